#pragma once

// Extension servers: features attach themselves to fixed moments of the
// program by registering a server class identifier under the identifier of
// an extension interface; the moment that owns the interface runs every
// server registered for it. Objects are made only by factories compiled into
// the program, keyed by class identifier: an identifier without one is
// logged and skipped, never looked up anywhere else.

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask::fleet {

class EExtSrvMgr : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The interfaces, by the text form of their GUIDs.
inline const QString IID_IUserLoginAfter = QStringLiteral("{52940700-4F7A-4C63-B118-37A377D4B869}");
inline const QString IID_IDayReportExport = QStringLiteral("{18583A95-B360-45D3-99E3-F811EAD3F5D9}");

// The class identifiers of the program's own extension objects.
inline const QString CLASS_ImportOnUserLogin = QStringLiteral("{2B61F4D3-6137-4738-B611-E0CC78E09159}");
inline const QString CLASS_ExportPersonalization = QStringLiteral("{35682318-B39A-4E24-884A-DDDDB585485D}");

// An extension object; the interfaces it implements are found with
// dynamic_cast.
class TExtObject
{
public:
    virtual ~TExtObject() = default;
};

class IUserLoginAfter
{
public:
    virtual ~IUserLoginAfter() = default;
    virtual void AfterUserLogin() = 0;
};

class IDayReportExport
{
public:
    virtual ~IDayReportExport() = default;
    virtual void Export() = 0;
};

// Called once per server: its class identifier, the interface identifier
// and the caller's data.
using TExtServerHandler = std::function<void(const QString &serverClassId, const QString &interfaceId, void *userData)>;
using TExtObjectFactory = std::function<std::unique_ptr<TExtObject>()>;

class TExtSrvMgr
{
public:
    // Identifiers compare without regard to case, as GUID texts do.
    void RegisterExtServer(const QString &interfaceId, const QString &serverClassId);
    // The servers of the interface in the sorted order of their identifiers
    // (none for an interface nobody registered).
    QStringList EnumExtServers(const QString &interfaceId) const;
    // 'handler' once per server; an exception in one call is logged and the
    // next server follows. Without a handler raises EExtSrvMgr.
    void RunExtServers(const QString &interfaceId, const TExtServerHandler &handler, void *userData = nullptr) const;

    // The compiled-in makers of extension objects.
    void RegisterFactory(const QString &classId, const QString &name, TExtObjectFactory factory);
    // The object of that class; null (logged) for a class without a maker.
    std::unique_ptr<TExtObject> CreateObject(const QString &classId) const;

private:
    QMap<QString, QStringList> m_servers;   // interface -> sorted servers
    QMap<QString, QPair<QString, TExtObjectFactory>> m_factories;
};

// The program's registry, from start to end.
TExtSrvMgr &ExtSrvMgr();

// The login's step: every IUserLoginAfter server of 'mgr' made from its
// class identifier and, when it implements the interface, its
// AfterUserLogin run.
void RunUserLoginAfterServers(const TExtSrvMgr &mgr);

} // namespace vask::fleet
