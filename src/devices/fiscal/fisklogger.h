#pragma once

// The daily logs of the two device-service clients: "FiskRest.log" of the
// fiscal printer and "PayTermRest.log" of the payment terminal, 14 day files
// each. A log is made at its first line, which it precedes with
// "Started @ <program and kind> <version>", lives until the program ends (or
// FreeDeviceApiLogs) and writes every line to its file at once.
//
// Whatever a line would show of a BLIK code, an application cryptogram or the
// service's access key is written as "***": the JSON members "blikCode" and
// "applicationCryptogram" (any case) of a body, the "BlikCode: ..." and
// "ApplicationCryptogram: ..." items of a record written as text, and an
// "x-api-key" header. The stored rows keep the values; only the logs lose them.

#include <QString>

namespace vask::devices {

void FiskRestLog(const QString &text);
void PayTermRestLog(const QString &text);

// The line as both logs write it.
QString MaskDeviceLogSecrets(const QString &line);

// Frees both logs, writing what they hold; the next line makes each anew.
void FreeDeviceApiLogs();

} // namespace vask::devices
