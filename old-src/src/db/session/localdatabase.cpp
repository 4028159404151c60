/*
 * Sets up and runs a PostgreSQL cluster for the station and makes the station's role and database
 * in it. StartOracleInstance drives the sequence: start runs initialize when the data folder holds
 * no PG_VERSION, prepares the socket folder and launches pg_ctl; ensureStationDatabase then logs
 * in as the administrator and creates what is absent. The two halves share the admin.secret file,
 * which initialize writes encrypted and adminPassword decrypts. The server's programs run as
 * postgres when the process is root, otherwise as the current user.
 */
#include "db/session/localdatabase.h"

#include "core/profiles/secretcipher.h"
#include "db/schema/stationdatabase.h"
#include "db/session/mainodac.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "platform/installpaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDriver>
#include <QUuid>

#include <libpq-fe.h>
#include <sodium.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vask::db {

namespace {

const QString kServerUser = QStringLiteral("postgres");

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// The uid and gid the server runs under: postgres when we are root, else ourselves.
bool serverIds(uid_t *uid, gid_t *gid)
{
    if (!runningAsRoot()) {
        *uid = ::geteuid();
        *gid = ::getegid();
        return true;
    }
    const passwd *pw = ::getpwnam("postgres");
    if (!pw)
        return false;
    *uid = pw->pw_uid;
    *gid = pw->pw_gid;
    return true;
}

// A folder only the server's user may enter.
bool makePrivateDir(const QString &path, QString *error)
{
    if (!QDir().mkpath(path)) {
        *error = QStringLiteral("nie można utworzyć folderu %1").arg(path);
        return false;
    }
    uid_t uid;
    gid_t gid;
    if (!serverIds(&uid, &gid)) {
        *error = QStringLiteral("brak użytkownika systemowego postgres");
        return false;
    }
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (::stat(p.constData(), &st) != 0) {
        *error = QStringLiteral("nie można odczytać folderu %1").arg(path);
        return false;
    }
    // A folder that mkpath made under root belongs to root, so it is handed to postgres here.
    // Without root another user's folder cannot be taken over and is refused.
    if (st.st_uid != uid) {
        if (!runningAsRoot() || ::chown(p.constData(), uid, gid) != 0) {
            *error = QStringLiteral("folder %1 należy do innego użytkownika").arg(path);
            return false;
        }
    }
    // Set on each call, so a folder that already existed with wider rights ends at 0700 too.
    if (::chmod(p.constData(), 0700) != 0) {
        *error = QStringLiteral("nie można ustawić praw folderu %1").arg(path);
        return false;
    }
    return true;
}

// The server's user must be able to walk down to the cluster's folder.
bool reachableByServer(const QString &path, QString *error)
{
    if (!runningAsRoot())
        return true;
    uid_t uid;
    gid_t gid;
    if (!serverIds(&uid, &gid)) {
        *error = QStringLiteral("brak użytkownika systemowego postgres");
        return false;
    }
    // The walk starts at the parent, because makePrivateDir has already given the folder itself to
    // the server's user. For /opt/vask/pgsql it looks at /opt/vask, /opt and /, and stops at the
    // first one postgres cannot pass.
    QDir d(QFileInfo(path).absolutePath());
    for (;;) {
        struct stat st {};
        if (::stat(QFile::encodeName(d.absolutePath()).constData(), &st) == 0) {
            // Passing through a folder needs its execute bit, not its read bit: root's folder with
            // mode 0711 lets postgres through, one with 0700 does not.
            const bool ok = (st.st_mode & S_IXOTH) || (st.st_uid == uid && (st.st_mode & S_IXUSR))
                || (st.st_gid == gid && (st.st_mode & S_IXGRP));
            if (!ok) {
                *error = QStringLiteral("serwer bazy (użytkownik postgres) nie ma dostępu do folderu %1; "
                                        "ustaw VASK_ROOT na folder, do którego ma dostęp")
                             .arg(d.absolutePath());
                return false;
            }
        }
        if (d.isRoot())
            return true;
        d.cdUp();
    }
}

// pg_ctl hands its paths to a shell inside double quotes.
bool shellSafePath(const QString &path)
{
    // These keep a meaning for the shell even inside double quotes: a quote would end the string,
    // and a dollar sign or backtick would start an expansion.
    for (QChar c : path)
        if (c == QLatin1Char('"') || c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('\\')
            || c == QLatin1Char('\n'))
            return false;
    return true;
}

QString confQuoted(const QString &value)
{
    // An inner quote is doubled, as postgresql.conf expects: /a'b becomes '/a''b'.
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool writePrivateFile(const QString &path, const QByteArray &data)
{
    const QByteArray p = QFile::encodeName(path);
    ::unlink(p.constData());
    // O_EXCL makes the open fail if something is at the path again after the unlink, so the mode
    // 0600 belongs to a file made here and not to an older one with wider rights.
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as a failure, since a cut-off password or secret would be useless
    // later.
    const bool ok = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    ::close(fd);
    return ok;
}

} // namespace

LocalClusterLayout LocalDatabase::defaultLayout()
{
    LocalClusterLayout l;
    l.baseDir = platform::installRoot() + QStringLiteral("/pgsql");
    l.dataDir = l.baseDir + QStringLiteral("/data");
    l.socketDir = l.baseDir + QStringLiteral("/run");
    // A socket path must stay short (the system's limit is near 108 bytes).
    if (QFile::encodeName(l.socketDir + QStringLiteral("/.s.PGSQL.5432")).size() >= 100) {
        // The name is derived from baseDir, so each start of the same installation finds the same
        // socket folder, while installations in other folders get their own.
        const QByteArray h = QCryptographicHash::hash(l.baseDir.toUtf8(), QCryptographicHash::Md5).toHex().left(12);
        l.socketDir = QStringLiteral("/tmp/vask-local-") + QString::fromLatin1(h);
    }
    l.binDir = QStringLiteral("/usr/lib/postgresql/15/bin");
    // Without initdb at the fixed path pg_config is asked instead. If that fails or takes longer
    // than 10 seconds, the fixed path stands and the failure shows when a tool is run.
    if (!QFileInfo(l.binDir + QStringLiteral("/initdb")).isExecutable()) {
        QProcess p;
        p.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
        if (p.waitForFinished(10000) && p.exitCode() == 0)
            l.binDir = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    return l;
}

LocalDatabase::LocalDatabase(LocalClusterLayout layout) : m_layout(std::move(layout)) {}

bool LocalDatabase::isInitialized() const
{
    // initdb puts this file into the data folder, and its presence alone decides whether start
    // runs initialize.
    return QFileInfo::exists(m_layout.dataDir + QStringLiteral("/PG_VERSION"));
}

bool LocalDatabase::runServerTool(const QString &tool, const QStringList &args, QString *output) const
{
    QProcess p;
    // Error output is merged in, so that 'output' carries the tool's own message for the callers'
    // error texts.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(m_layout.baseDir);
    const QString program = m_layout.binDir + QLatin1Char('/') + tool;
    // initdb and pg_ctl refuse to run as root, hence the switch to postgres. The "--" keeps the
    // tool's options from being read as runuser's.
    if (runningAsRoot())
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), kServerUser, QStringLiteral("--"), program} + args);
    else
        p.start(program, args);
    // Three minutes leave room for initdb and for pg_ctl start, which itself waits up to 60
    // seconds.
    const bool finished = p.waitForFinished(180000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (!finished) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool LocalDatabase::isRunning() const
{
    if (!isInitialized())
        return false;
    // pg_ctl status exits with 0 when a server runs on this data folder, so a tool that cannot be
    // started also counts as "not running".
    return runServerTool(QStringLiteral("pg_ctl"), {QStringLiteral("status"), QStringLiteral("-D"), m_layout.dataDir},
                         nullptr);
}

QString LocalDatabase::adminSecretPath() const
{
    return m_layout.baseDir + QStringLiteral("/admin.secret");
}

QString LocalDatabase::adminPassword(QString *error) const
{
    QFile f(adminSecretPath());
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("nie można odczytać hasła administratora bazy z pliku %1: %2")
                         .arg(f.fileName(), f.errorString());
        return {};
    }
    CipherStatus st;
    const QString password = DeSzyfr(QString::fromLatin1(f.readAll()), &st);
    // A file that decrypts to nothing is treated as damaged, so that ensureStationDatabase, which
    // tests for an empty password, also gets a text to report.
    if (st == CipherStatus::Ok && password.isEmpty())
        st = CipherStatus::Damaged;
    if (st != CipherStatus::Ok && error)
        *error = isKeyProblem(st) ? secretKeyProblemText(st, f.fileName())
                                  : QStringLiteral("plik hasła administratora bazy %1 jest uszkodzony").arg(f.fileName());
    return password;
}

ConnectionParams LocalDatabase::adminParams(const QString &database) const
{
    ConnectionParams p;
    // libpq takes a host that begins with a slash as the folder of a Unix socket; the port then
    // only selects the socket file's name in it.
    p.host = m_layout.socketDir;
    p.port = m_layout.port;
    p.database = database;
    p.user = kServerUser;
    // The reason for an unreadable secret is dropped here, so a caller that wants to report it
    // must call adminPassword itself first.
    p.password = adminPassword();
    return p;
}

bool LocalDatabase::initialize(QString *error)
{
    if (!shellSafePath(m_layout.baseDir) || !shellSafePath(m_layout.socketDir)) {
        *error = QStringLiteral("niedozwolone znaki w ścieżce %1").arg(m_layout.baseDir);
        return false;
    }
    if (!makePrivateDir(m_layout.baseDir, error) || !reachableByServer(m_layout.baseDir, error))
        return false;
    if (sodium_init() < 0) {
        *error = QStringLiteral("libsodium nie działa");
        return false;
    }
    unsigned char raw[24];
    // 24 random bytes become 48 hex digits, plain ASCII that fits on the password file's single
    // line and survives the Latin-1 conversions unchanged.
    randombytes_buf(raw, sizeof raw);
    const QString password = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(raw), sizeof raw).toHex());
    CipherStatus st;
    // Encrypting comes before initdb, so a problem with the key stops the work while there is no
    // cluster yet.
    const QString secret = Szyfr(password, &st);
    if (secret.isEmpty()) {
        *error = isKeyProblem(st) ? secretKeyProblemText(st)
                                  : QStringLiteral("nie można zaszyfrować hasła administratora bazy");
        return false;
    }
    const QString pwfile = m_layout.baseDir + QStringLiteral("/.initpw");
    if (!writePrivateFile(pwfile, password.toLatin1() + '\n')) {
        *error = QStringLiteral("nie można zapisać pliku %1").arg(pwfile);
        return false;
    }
    uid_t uid;
    gid_t gid;
    // The file was made by root with mode 0600; initdb runs as postgres and could not read it
    // without this change of owner.
    if (runningAsRoot() && serverIds(&uid, &gid))
        ::chown(QFile::encodeName(pwfile).constData(), uid, gid);
    QString out;
    // Socket and network logins both demand a SCRAM password, so the administrator's secret is
    // needed for later connections. The ICU locale gives Polish sorting without a Polish locale
    // installed on the system.
    const bool ok = runServerTool(QStringLiteral("initdb"),
                                  {QStringLiteral("-D"), m_layout.dataDir, QStringLiteral("-U"), kServerUser,
                                   QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                                   QStringLiteral("--locale-provider=icu"), QStringLiteral("--icu-locale=pl-PL"),
                                   QStringLiteral("--auth-local=scram-sha-256"),
                                   QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--pwfile=") + pwfile},
                                  &out);
    // Removed before the result is looked at, so the plain password goes on success and on failure
    // alike.
    QFile::remove(pwfile);
    if (!ok) {
        *error = QStringLiteral("initdb: ") + out;
        // A PG_VERSION left behind would make isInitialized true, and the next start would skip
        // the set-up.
        QDir(m_layout.dataDir).removeRecursively();
        return false;
    }
    // Appending is enough, because the last setting of a name in postgresql.conf wins over the
    // ones initdb wrote above it.
    QFile conf(m_layout.dataDir + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = QStringLiteral("nie można zapisać %1").arg(conf.fileName());
        QDir(m_layout.dataDir).removeRecursively();
        return false;
    }
    // The station's server: its own socket only, no network.
    conf.write(QStringLiteral("\n# Vask Office\nlisten_addresses = ''\nunix_socket_directories = %1\n"
                              "unix_socket_permissions = 0700\nport = %2\n")
                   .arg(confQuoted(m_layout.socketDir))
                   .arg(m_layout.port)
                   .toUtf8());
    conf.close();
    // The old secret is replaced only now that the new cluster stands. Without a stored secret
    // nobody could log in as administrator, so a failed write discards the cluster.
    if (!writePrivateFile(adminSecretPath(), secret.toLatin1())) {
        *error = QStringLiteral("nie można zapisać hasła administratora bazy");
        QDir(m_layout.dataDir).removeRecursively();
        return false;
    }
    return true;
}

// Can be called again at any stage: an existing cluster is not initialized anew and a running
// server is not launched twice. The first failure sets ok to false, which skips the remaining
// steps.
bool LocalDatabase::start(QString *error)
{
    QString e;
    bool ok = true;
    if (!isInitialized())
        ok = initialize(&e);
    // Done on each start and not just at set-up, because the folder may lie under /tmp and be gone
    // since the last run.
    if (ok)
        ok = makePrivateDir(m_layout.socketDir, &e);
    if (ok && !isRunning()) {
        QString out;
        // With -w pg_ctl returns only once the server accepts connections or the 60 seconds of -t
        // are over; ensureStationDatabase connects right afterwards and relies on that.
        ok = runServerTool(QStringLiteral("pg_ctl"),
                           {QStringLiteral("-D"), m_layout.dataDir, QStringLiteral("-l"),
                            m_layout.baseDir + QStringLiteral("/server.log"), QStringLiteral("-w"),
                            QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                           &out);
        if (!ok)
            e = QStringLiteral("pg_ctl start: ") + out;
    }
    if (!ok && error)
        *error = e;
    return ok;
}

bool LocalDatabase::stop(QString *error)
{
    // Nothing to stop is a success, and so is a cluster that was never initialized.
    if (!isRunning())
        return true;
    QString out;
    // The fast mode rolls back open transactions and disconnects the clients instead of waiting
    // for them to leave.
    const bool ok = runServerTool(QStringLiteral("pg_ctl"),
                                  {QStringLiteral("-D"), m_layout.dataDir, QStringLiteral("-m"),
                                   QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
                                  &out);
    if (!ok && error)
        *error = out;
    return ok;
}

namespace {

// The key \WORKSTATIONS\<workstation> of the settings tree, in a database just made.
bool addWorkstationKey(const ConnectionParams &owner, const QString &workstation, QString *error)
{
    // Qt finds connections by name, so a fresh UUID keeps this one from colliding with another.
    const QString conn = QStringLiteral("vask_local_owner_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        // The inner block ends the life of the query and the database handle before
        // closeConnection, as Qt wants neither in use when a connection is removed.
        DbError err;
        QSqlDatabase db = openPostgres(conn, owner, &err);
        if (db.isOpen()) {
            // The parent's id is read from the WORKSTATIONS row within the same statement, so it
            // need not be known or fetched beforehand.
            SqlQuery q(db, QStringLiteral("insert into rejestr (id, securitylevel, parentkeyid, keytype, name, datatype) "
                                          "select 0, 1000, id, 'K', :name, 'N' from rejestr "
                                          "where parentkeyid = 0 and keytype = 'K' and name = 'WORKSTATIONS'"));
            // A blank name becomes SERV, and outer spaces are cut: " K1 " is stored as K1.
            q.bind(QStringLiteral(":name"), workstation.trimmed().isEmpty() ? QStringLiteral("SERV") : workstation.trimmed());
            ok = q.exec();
            err = q.error();
        }
        if (!ok && error)
            *error = err.message;
    }
    closeConnection(conn);
    return ok;
}

} // namespace

// Creates only what is absent. A role that exists keeps its password, even if 'password' differs,
// and a database that exists is left as it is; the workstation key is added only along with a new
// database.
bool LocalDatabase::ensureStationDatabase(const QString &database, const QString &user, const QString &password,
                                          QString *error, const QString &workstation)
{
    // Without its secret the administrator cannot log in: say why, rather than
    // the server's refusal of an empty password.
    QString e;
    if (adminPassword(&e).isEmpty()) {
        if (error)
            *error = e;
        return false;
    }
    const QString conn = QStringLiteral("vask_local_admin_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        DbError err;
        QSqlDatabase adm = openPostgres(conn, adminParams(), &err);
        if (!adm.isOpen()) {
            e = err.message;
        } else {
            const auto roles = SqlQuery::scalar(adm, QStringLiteral("select count(*) from pg_roles where rolname = :u"),
                                                {{QStringLiteral(":u"), user}}, &err);
            // An empty optional means the query failed, which must not be mistaken for a count of
            // 0 and lead to a create.
            ok = roles.has_value();
            if (!ok)
                e = err.message;
            if (ok && roles->toInt() == 0) {
                // Only the password's verifier travels in the statement, never the password.
                PGconn *pg = pgConnection(adm);
                char *verifier = PQencryptPasswordConn(pg, password.toUtf8().constData(), user.toUtf8().constData(),
                                                       "scram-sha-256");
                if (!verifier) {
                    ok = false;
                    e = QString::fromUtf8(PQerrorMessage(pg));
                } else {
                    // Copied first, because the buffer belongs to libpq and is gone after
                    // PQfreemem.
                    const QString v = QString::fromLatin1(verifier);
                    PQfreemem(verifier);
                    const auto stmt = SqlQuery::scalar(
                        adm, QStringLiteral("select format('create role %I login password %L', :u::text, :v::text)"),
                        {{QStringLiteral(":u"), user}, {QStringLiteral(":v"), v}}, &err);
                    SqlQuery q(adm);
                    ok = stmt && q.exec(stmt->toString());
                    if (!ok)
                        e = stmt ? q.error().message : err.message;
                }
            }
            if (ok) {
                const auto dbs = SqlQuery::scalar(adm, QStringLiteral("select count(*) from pg_database where datname = :d"),
                                                  {{QStringLiteral(":d"), database}}, &err);
                ok = dbs.has_value();
                if (!ok)
                    e = err.message;
                if (ok && dbs->toInt() == 0) {
                    // The owner's parameters differ from the administrator's just in user and
                    // password, so both go through the same socket and port.
                    ConnectionParams owner = adminParams(database);
                    owner.user = user;
                    owner.password = password;
                    // The key can be inserted only after the database has its settings tree, hence
                    // the order.
                    ok = createStationDatabase(adminParams(), owner, &e)
                         && addWorkstationKey(owner, workstation, &e);
                }
            }
        }
    }
    closeConnection(conn);
    if (!ok && error)
        *error = e;
    return ok;
}

bool StartOracleInstance(TdmMainODAC &module)
{
    try {
        LocalDatabase local;
        QString error;
        const auto &v = module.vars();
        // The second call needs a running server and is skipped when start fails, so 'error' holds
        // the text of the step that failed.
        const bool ok = local.start(&error)
            && local.ensureStationDatabase(v.MainDBName, v.MainDBUserName, v.MainDBPassword, &error, v.MainStationName);
        if (!ok)
            LogMainODAC(0, QStringLiteral("StartOracleInstance ") + error);
        return ok;
    } catch (...) {
        // An exception ends as the same false as an ordinary failure, but without a log line.
        return false;
    }
}

} // namespace vask::db
