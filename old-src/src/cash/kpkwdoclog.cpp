/*
 * Keeps one log object, made on first use, behind a mutex; writing and freeing take the same lock,
 * so neither can meet a half-made or deleted log.
 */
#include "cash/kpkwdoclog.h"

#include "core/log/displog.h"
#include "core/settings/sharedvalues.h"
#include "core/util/appglobals.h"

#include <QMutex>

#include <memory>

namespace vask::cash {

namespace {

QMutex &logLock()
{
    static QMutex m;
    return m;
}

// Hold logLock() while using the reference: callers create or reset the pointer through it.
std::unique_ptr<TVASKlog> &docLog()
{
    static std::unique_ptr<TVASKlog> log;
    return log;
}

} // namespace

void KPKWDocLog(const QString &text)
{
    QMutexLocker lock(&logLock());
    std::unique_ptr<TVASKlog> &log = docLog();
    if (!log) {
        log = TVASKlog::New(QStringLiteral("KPKWDoc.log"));
        log->SetMaxFileCount(14);
        log->Put(QStringLiteral("Started @ ") + ProductName(true) + QLatin1Char(' ') + ExeVersionText(), true);
    }
    log->Put(text, true);
}

void FreeKPKWDocLog()
{
    QMutexLocker lock(&logLock());
    docLog().reset();
}

} // namespace vask::cash
