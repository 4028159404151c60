#pragma once

// The fiscal printer's part of the program's start: the printer's unique
// number, the clock and VAT-rate checks, and the printer's worker recorded
// in the workstation's Siec section (FiskalnaTyp, FiskalnaPort, FiskalnaIP,
// FiskalnaIPPort). A service that does not answer is logged in FiskRest.log
// and the start goes on.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask
namespace vask::net {
class IHttpClient;
}

namespace vask::devices {

// A null member or an invalid session: the program's own.
struct FiskStartupHost
{
    QSqlDatabase session;
    TRegAccess *local = nullptr;
    net::IHttpClient *http = nullptr;
    const Clock *clock = nullptr;
};

// The printer's unique number; empty when it gives none or does not answer.
QString FiskPrinterUniqueNumber(const FiskStartupHost &host = {});

// Reads the device service's folder and start flag, then checks the printer:
// its unique number, its clock ("Różnica czasu w drukarce jest większa niż
// 30 minut!" beyond 0.02 of a day) and its VAT rates against table VAT (a
// warning lists the letters that differ; 101 is a letter not in use), and
// records the type-1 worker. False when the service did not answer.
bool InitFiskDevice(const FiskStartupHost &host = {});

// Symbol 1 A, 2 B, 4 C, 8 D, 32 F, 64 E, 256 G; others none (empty letter).
QString PrinterVatLetter(qint32 symbol);

} // namespace vask::devices
