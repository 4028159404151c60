/*
 * Holds two registries, one from interface to server classes and one from class to factory. A run
 * walks the servers of one interface and hands each to a handler, which may build the object
 * through its factory. One failing server does not stop those after it.
 */
#include "fleet/extservers.h"

#include <QLoggingCategory>

namespace vask::fleet {

namespace {

Q_LOGGING_CATEGORY(lcExtSrv, "vask.fleet.extservers")

void logBleduSerwera(const QString &server, const QString &interfaceId, const char *what)
{
    qCWarning(lcExtSrv) << "server" << server << "of" << interfaceId << "failed:" << what;
}

// Both maps are written and read through this form, so " {ab}" and "{AB}" are one key.
QString klucz(const QString &id)
{
    return id.trimmed().toUpper();
}

} // namespace

void TExtSrvMgr::RegisterExtServer(const QString &interfaceId, const QString &serverClassId)
{
    QStringList &lista = m_servers[klucz(interfaceId)];
    const QString s = klucz(serverClassId);
    // The binary search relies on the list being sorted; inserting at its result keeps it so and
    // exposes duplicates.
    const auto at = std::lower_bound(lista.begin(), lista.end(), s);
    if (at != lista.end() && *at == s)
        return;
    lista.insert(at, s);
}

QStringList TExtSrvMgr::EnumExtServers(const QString &interfaceId) const
{
    return m_servers.value(klucz(interfaceId));
}

void TExtSrvMgr::RunExtServers(const QString &interfaceId, const TExtServerHandler &handler, void *userData) const
{
    // Thrown outside the loop's try, so it reaches the caller even when no server is registered.
    if (!handler)
        throw EExtSrvMgr(QStringLiteral("Nie określono procedury wykonania serwerów dla interfejsu %1").arg(interfaceId).toStdString());
    // The loop walks a returned copy, so servers registered by a handler wait until the next run.
    for (const QString &server : EnumExtServers(interfaceId)) {
        try {
            handler(server, klucz(interfaceId), userData);
        } catch (const std::exception &e) {
            logBleduSerwera(server, interfaceId, e.what());
        } catch (...) {
            logBleduSerwera(server, interfaceId, "unknown exception");
        }
    }
}

// Registering a class again replaces its earlier factory.
void TExtSrvMgr::RegisterFactory(const QString &classId, const QString &name, TExtObjectFactory factory)
{
    m_factories.insert(klucz(classId), {name, std::move(factory)});
}

std::unique_ptr<TExtObject> TExtSrvMgr::CreateObject(const QString &classId) const
{
    const auto it = m_factories.constFind(klucz(classId));
    if (it == m_factories.constEnd() || !it->second) {
        qCWarning(lcExtSrv) << "no extension object of class" << classId << "in this program: skipped";
        return nullptr;
    }
    return it->second();
}

TExtSrvMgr &ExtSrvMgr()
{
    static TExtSrvMgr mgr;
    return mgr;
}

void RunUserLoginAfterServers(const TExtSrvMgr &mgr)
{
    mgr.RunExtServers(IID_IUserLoginAfter, [&mgr](const QString &server, const QString &, void *) {
        std::unique_ptr<TExtObject> o = mgr.CreateObject(server);
        // A cross-cast between unrelated bases, which works because TExtObject is polymorphic. A
        // null object was already logged by CreateObject.
        if (auto *i = dynamic_cast<IUserLoginAfter *>(o.get()))
            i->AfterUserLogin();
        else if (o)
            qCWarning(lcExtSrv) << "class" << server << "does not implement IUserLoginAfter";
    });
}

} // namespace vask::fleet
