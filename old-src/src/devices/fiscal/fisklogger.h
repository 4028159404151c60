#pragma once

// The daily logs of the two device-service clients: "FiskRest.log" of the
// fiscal printer and "PayTermRest.log" of the payment terminal, 14 day files
// each. A log is made at its first line, which it precedes with
// "Started @ <program and kind> <version>", lives until the program ends (or
// FreeDeviceApiLogs) and writes every line to its file at once.
//
// Whatever a line would show of the fields the payment confirmation marks
// secret (the BLIK code, the application cryptogram) or of the service's
// access key is written as "***": their JSON members (any case) of a body,
// their "Name: value" items of a record written as text, and an "x-api-key"
// header. Records we write mask those fields themselves (json::Secrets::Masked,
// json::objectText); this guards the lines we do not write, such as a
// service's answer as it came. The stored rows keep the values.

#include <QString>

namespace vask::devices {

void FiskRestLog(const QString &text);
void PayTermRestLog(const QString &text);

// The line as both logs write it.
QString MaskDeviceLogSecrets(const QString &line);

// Frees both logs, writing what they hold; the next line makes each anew.
void FreeDeviceApiLogs();

} // namespace vask::devices
