#include "headoffice/raportwykonania.h"

#include <QLoggingCategory>

#include <mutex>

Q_LOGGING_CATEGORY(lcRaport, "vask.headoffice.raport")

namespace vask::headoffice {

namespace {
std::mutex g_mutex;
RaportWykonania g_sink;

QString opisWyjatku(const std::exception_ptr &p)
{
    try {
        std::rethrow_exception(p);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}
} // namespace

void TdmImpExpRapWyk::ZapiszRaport(const QSqlDatabase &, const QSqlDatabase &, const QString &blad,
                                   const QString &zdarzenie, const QString &modul)
{
    RaportWykonania sink;
    {
        std::lock_guard lock(g_mutex);
        sink = g_sink;
    }
    if (sink)
        sink(modul, blad, zdarzenie);
}

void ZapiszRaportWykonania(const QSqlDatabase &local, const QSqlDatabase &centrala, const QString &modul,
                           const QString &blad, const QString &zdarzenie)
{
    try {
        TdmImpExpRapWyk dm;
        dm.ZapiszRaport(local, centrala, blad, zdarzenie, modul);
    } catch (...) {
        qCWarning(lcRaport) << "execution report of" << modul << "not stored:" << opisWyjatku(std::current_exception());
    }
}

RaportWykonania UstawRaportWykonania(RaportWykonania sink)
{
    std::lock_guard lock(g_mutex);
    std::swap(g_sink, sink);
    return sink;
}

} // namespace vask::headoffice
