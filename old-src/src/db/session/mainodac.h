#pragma once

#include "core/util/clock.h"
#include "db/sql/connection.h"
#include "db/sql/dberror.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace vask::db {

class TdmMainODAC;

// The connection values and switches of the main session. The shell fills them
// from the chosen profile before the module is made.
struct MainODACVariables
{
    QString MainProfileName;
    QString MainDBName = QStringLiteral("vask");     // the database; with MainDBNetON off, on the local station cluster
    QString MainDBUserName = QStringLiteral("vask");
    QString MainDBPassword;
    QString MainDBSerwer = QStringLiteral("127.0.0.1"); // server of a direct connection
    QString MainDBPort = QStringLiteral("1521");        // its port
    bool MainDBNetON = false;                           // direct connection to MainDBSerwer:MainDBPort
    QString MainStationName = QStringLiteral("SERV");
    bool ConnectErrorHandling = true; // the connect loop reacts to the error codes
    bool ConnectOnce = false;         // the connect loop ends after its first failure
    bool CheckVersionOn = true;
    bool CheckStructuresOn = true;
    bool DisconnectedModeOn = false;  // no counterpart here: kept for the callers that set it
    bool FirstRowsOptimizer = false;  // no counterpart here: kept for the callers that set it
    bool UpgradeAllowed = false;      // CheckVersion may offer the upgrade
};

// The process-wide values.
MainODACVariables &MainODACVars();

// Where the local station cluster listens (a socket folder and the port naming
// its socket); filled by the local database start.
struct LocalServerAddress
{
    QString socketDir;
    int port = 5432;
};

// The server of a profile's connection: 'server' and 'port' (5432 when not a
// number) for a network connection, else the local cluster at 'local' (its own
// layout when 'local' names no socket folder). Database, user and password stay
// for the caller.
ConnectionParams profileServerParams(bool netOn, const QString &server, const QString &port,
                                     const LocalServerAddress &local);

// The messages and questions of the session, so that tests read them instead of
// dialogs. 'caption' is the dialog's title.
class SessionMessages
{
public:
    virtual ~SessionMessages() = default;
    virtual void showError(const QString &caption, const QString &text) = 0;
    virtual bool askYesNo(const QString &caption, const QString &text) = 0;
};

// What the module reaches outside itself; every member may stay empty.
struct MainODACEnvironment
{
    SessionMessages *messages = nullptr; // none: the text goes to stderr
    const Clock *clock = nullptr;        // the connect loop's; none: the system's clock and real sleeps
    LocalServerAddress localServer;      // empty socketDir: the local cluster's own layout
    // Starts the local database; none: StartOracleInstance.
    std::function<bool(TdmMainODAC &)> startLocalDatabase;
    // Brings an older schema to the target version; none: no upgrade can run.
    std::function<void(TdmMainODAC &, int major, int minor, int toMinor, int toMajor)> upgradeStructures;
    // The base alteration pass run after a successful version check.
    std::function<void(TdmMainODAC &)> alterTables;
    // Told each schema file the start applied, for the start's log.
    std::function<void(const QString &fileName)> schemaFileApplied;
    QString connectionName = QStringLiteral("dmMainODAC.OraSession");
};

class EMainODAC : public std::runtime_error
{
public:
    explicit EMainODAC(const QString &msg) : std::runtime_error(msg.toStdString()) {}
};

// The main database session of the program. Made once, by the database manager;
// its construction runs the connect loop (up to 300 s while the database does
// not answer). The caller then tests Connected(), runs TTestBazy, CheckVersion
// and CheckStructures, and stops the start when any of them fails.
class TdmMainODAC
{
public:
    explicit TdmMainODAC(const MainODACVariables &vars = MainODACVars(), MainODACEnvironment env = {});
    ~TdmMainODAC();
    TdmMainODAC(const TdmMainODAC &) = delete;
    TdmMainODAC &operator=(const TdmMainODAC &) = delete;

    void dmMainDatabaseCreate();
    void ConnectToDataBase();

    // The tables of the schema, then its procedures; true when all are there or
    // CheckStructuresOn is off. At most one message: the first type with gaps.
    bool CheckStructures();
    // True when every name (one a line) is a user object of 'objectType'
    // ("TABLE" or "PROCEDURE"); otherwise the message with the missing names.
    bool CheckObjects(const QString &objectType, const QString &objectNames);
    // True only when the schema is at the program's version (after an upgrade the
    // user accepted); a newer or older schema stops the start, and so does a
    // version that cannot be read (shown with its SQLSTATE; no upgrade offered).
    bool CheckVersion();
    // Applies the program's schema files the database has not recorded yet
    // (run by CheckVersion once the version matches, before the alteration
    // pass); a changed or failing file stops the start with a message.
    bool CompleteSchema();
    bool TableExists(const QString &tableName);
    void UpgradeStructures(int major, int minor, int toMinor, int toMajor);

    bool Connected() const { return m_db.isOpen(); }
    bool Ping();
    bool CheckConnection();
    void Disconnect();
    bool Commit();
    bool Rollback();
    // Starts a transaction on the session. With one already open it answers
    // false and leaves it as it is (logged): it never commits or rolls back
    // work it did not start. Document writers use a db::Transaction guard.
    bool StartTransaction();
    // Names are identifiers: letters, digits and '_' (anything else is refused).
    bool Savepoint(const QString &name);
    bool RollbackToSavepoint(const QString &name);

    // The main session's parameters for another connection.
    ConnectionParams GetConnectParams() const { return m_params; }
    // Closes 'other' and gives it the main session's parameters; it stays closed.
    void GetConnectParams(QSqlDatabase &other) const;
    QSqlDatabase GetSession() const { return m_db; }
    int ErrorCount() const { return m_errorCount; }
    const MainODACVariables &vars() const { return m_vars; }

    void ShowErrorMessage(const QString &text);
    SessionMessages &messages();

    // The tables and procedures the program needs.
    static QStringList requiredTables();
    static QStringList requiredProcedures();

private:
    // False, with the error, when TablesVer cannot be read; no row reads as 2.0.
    bool readVersion(int *major, int *minor, DbError *error);
    qint64 now();
    void sleep(int ms);

    MainODACVariables m_vars;
    MainODACEnvironment m_env;
    ConnectionParams m_params;
    QSqlDatabase m_db;
    int m_errorCount = 0;
};

// The main session module of the program and the registered instance.
extern TdmMainODAC *dmMainODAC;
extern TdmMainODAC *MainODACInstance;

// When set, ShowErrorMessage hands its text here instead of to the messages.
extern std::function<void(const QString &)> OnMainODACError;

bool IsMainSessionConnected();
// Closes 'session', gives it the main parameters and opens it again.
bool ReconnectSession(QSqlDatabase &session);

// One line in "MainODAC.Log" of the log folder:
// "yyyy-mm-dd  HH:MM  Błąd : <code> - <text>". Never fails its caller.
void LogMainODAC(int code, const QString &text);

} // namespace vask::db
