#include "fuel/sentlog.h"

#include "core/log/displog.h"

namespace vask::fuel {

void LogSENT(const QString &text)
{
    // Made for each line: the log follows the log folder of the moment, and
    // the SENT calls are few.
    const std::unique_ptr<TVASKlog> log = TVASKlog::New(QStringLiteral("SENT_.log"));
    // The deletion keeps MaxFileCount - 2 days.
    log->SetMaxFileCount(16);
    log->Put(text, true);
}

} // namespace vask::fuel
