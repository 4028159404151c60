#pragma once

#include "db/sql/connection.h"

#include <QString>

namespace vask::db {

class TdmMainODAC;

// Where the program's own PostgreSQL cluster lives: a folder under the
// installation root holding the data folder (private to the server's user) and
// the folder of its Unix socket. It listens on that socket only.
struct LocalClusterLayout
{
    QString baseDir;   // <install root>/pgsql
    QString dataDir;   // <base>/data
    QString socketDir; // <base>/run, or a short folder in /tmp when that path is too long for a socket
    int port = 5432;   // names the socket file
    QString binDir;    // the PostgreSQL 15 programs
};

// The local station database: the cluster is made (initdb) on first use and
// started by the program itself. Run by root, the server runs as the postgres
// system user. The cluster's superuser "postgres" has a generated password kept
// enciphered in <base>/admin.secret; every login uses a password.
class LocalDatabase
{
public:
    explicit LocalDatabase(LocalClusterLayout layout = defaultLayout());

    static LocalClusterLayout defaultLayout();
    const LocalClusterLayout &layout() const { return m_layout; }

    bool isInitialized() const;
    bool isRunning() const;
    // Makes the cluster when there is none and starts it when it is not running.
    bool start(QString *error = nullptr);
    bool stop(QString *error = nullptr);

    // Makes sure the role 'user' (with 'password', when it is new) and its station
    // database 'database' at the program's schema version exist. A database made
    // here also gets the settings key of 'workstation', so that the first start
    // can open the settings of the workstation it starts as.
    bool ensureStationDatabase(const QString &database, const QString &user, const QString &password,
                               QString *error = nullptr, const QString &workstation = QStringLiteral("SERV"));

    ConnectionParams adminParams(const QString &database = QStringLiteral("postgres")) const;

private:
    bool initialize(QString *error);
    bool runServerTool(const QString &tool, const QStringList &args, QString *output) const;
    QString adminSecretPath() const;
    // Empty, with the reason in 'error', when the secret is missing, damaged or
    // its key does not open it.
    QString adminPassword(QString *error = nullptr) const;

    LocalClusterLayout m_layout;
};

// Starts the local station database for the module's connection values (the
// cluster, and the profile's role and database when they are missing).
// Answers whether it runs; never raises.
bool StartOracleInstance(TdmMainODAC &module);

} // namespace vask::db
