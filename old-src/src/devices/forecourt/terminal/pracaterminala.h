#pragma once

// The terminal's run log "TankInfoPraca.log": one line per call with the
// process's working set, 7 days of files kept.

#include <QString>

#include <optional>

namespace vask::forecourt {

// Writes text (an empty one becomes "Praca") + "  mem:" + the working set in
// bytes, at once. When the size cannot be read, the reason goes to
// "ViduvoriCzasPracy.log" and the size is written as 0.
void LogPracaTerminala(const QString &text);
// The last line at the program's end, then the log is closed.
void ZakonczLogPracaTerminala();

// The working set of this process in bytes (resident pages of
// /proc/self/statm); nullopt with the reason when it cannot be read.
std::optional<qint64> ZestawRoboczyProcesu(QString *blad = nullptr);

} // namespace vask::forecourt
