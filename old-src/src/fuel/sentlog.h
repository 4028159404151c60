#pragma once

#include <QString>

namespace vask::fuel {

// "SENT_.log": a file a day, the last 14 days kept. No password or token
// ever goes in.
void LogSENT(const QString &text);

} // namespace vask::fuel
