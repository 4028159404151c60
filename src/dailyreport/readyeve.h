#pragma once

// The event file ready.eve ("Transmisja") that tells the fuel company's
// transfer a new file waits: written after the daily report's .D5 file and
// after the SAP transaction and stock files.

#include <QString>

namespace vask {
class TConfigFile;
} // namespace vask

namespace vask::dailyreport {

// ready.eve in SAPEventDir of section SAP, a Windows folder mapped under this
// machine's installation root; the current folder when it is missing or blank.
QString SciezkaReadyEve(TConfigFile *config);
// Raises std::runtime_error ("Nie zapisano pliku ready.eve: " and the reason)
// when the file cannot be written whole; a file that was there is replaced.
void ZapiszReadyEve(TConfigFile *config);

} // namespace vask::dailyreport
