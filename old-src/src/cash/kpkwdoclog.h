#pragma once

// "KPKWDoc.log", the daily log of the cash documents' issue: 14 day files,
// made at its first line, which it precedes with "Started @ <program and
// kind> <version>"; every line reaches its file at once. Any thread may write.

#include <QString>

namespace vask::cash {

void KPKWDocLog(const QString &text);
// Frees the log; the next line makes it anew (with its "Started @" line).
void FreeKPKWDocLog();

} // namespace vask::cash
