/*
 * Passes each run report to a single process-wide sink that can be replaced at run time.
 */
#include "headoffice/raportwykonania.h"

#include <QLoggingCategory>

#include <mutex>

Q_LOGGING_CATEGORY(lcRaport, "vask.headoffice.raport")

namespace vask::headoffice {

namespace {
std::mutex g_mutex;
RaportWykonania g_sink;
} // namespace

void ZapiszRaportWykonania(const QSqlDatabase &, const QSqlDatabase &, const QString &modul, const QString &blad,
                           const QString &zdarzenie)
{
    RaportWykonania sink;
    {
        // Copied under the lock but called outside it: a sink may then call UstawRaportWykonania
        // without deadlock, and a slow one does not block other threads.
        std::lock_guard lock(g_mutex);
        sink = g_sink;
    }
    try {
        if (sink)
            sink(modul, blad, zdarzenie);
    } catch (const std::exception &e) {
        qCWarning(lcRaport) << "execution report of" << modul << "not stored:" << e.what();
    }
}

RaportWykonania UstawRaportWykonania(RaportWykonania sink)
{
    std::lock_guard lock(g_mutex);
    std::swap(g_sink, sink);
    return sink;
}

} // namespace vask::headoffice
