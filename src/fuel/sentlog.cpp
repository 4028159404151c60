/*
 * Appends messages to one process-wide log made on first use, with a mutex guarding both its
 * creation and each write.
 */
#include "fuel/sentlog.h"

#include "core/log/displog.h"

#include <QMutex>

#include <memory>

namespace vask::fuel {

void LogSENT(const QString &text)
{
    static QMutex lock;
    static std::unique_ptr<TVASKlog> log;
    QMutexLocker guard(&lock);
    if (!log) {
        log = TVASKlog::New(QStringLiteral("SENT_.log"));
        // The deletion keeps MaxFileCount - 2 days.
        log->SetMaxFileCount(16);
    }
    log->Put(text, true);
}

} // namespace vask::fuel
