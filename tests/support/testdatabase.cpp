#include "support/testdatabase.h"

#include "db/schema/stationschema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>

#include <atomic>

namespace vask::test {

namespace {

QString uniqueSuffix()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

// The cluster's maintenance database, one connection for the whole program:
// every backend the server starts costs it tens of milliseconds, and a test
// needs the administrator for its database's creation and its drop. Open for
// the thread that opened it; another thread gets a connection of its own.
class AdminConnection;
AdminConnection &adminConnection();

class AdminConnection
{
public:

    bool exec(const QString &sql, QString *error)
    {
        const bool shared = QThread::currentThread() == m_thread || m_name.isEmpty();
        const QString conn = shared ? sharedName() : QStringLiteral("admin_") + uniqueSuffix();
        bool ok = false;
        {
            db::DbError err;
            QSqlDatabase db = shared ? QSqlDatabase::database(conn, false) : QSqlDatabase();
            if (!db.isOpen()) {
                if (shared)
                    db::closeConnection(conn);
                db = db::openPostgres(conn, TestDatabase::serverParams(), &err);
            }
            if (!db.isOpen()) {
                if (error)
                    *error = err.message;
            } else {
                QSqlQuery q(db);
                ok = q.exec(sql);
                if (!ok && error)
                    *error = q.lastError().text();
                // A lost session (a server that went away) is not kept.
                if (!ok && shared && !db.isOpen())
                    m_name.clear();
            }
        }
        if (!shared)
            db::closeConnection(conn);
        return ok;
    }

    void close()
    {
        if (!m_name.isEmpty())
            db::closeConnection(m_name);
        m_name.clear();
    }

private:
    QString sharedName()
    {
        if (m_name.isEmpty()) {
            m_name = QStringLiteral("admin_shared_") + uniqueSuffix();
            m_thread = QThread::currentThread();
            // Closed with the application, while the driver is still there.
            static bool registered = false;
            if (!registered)
                qAddPostRoutine([] { adminConnection().close(); });
            registered = true;
        }
        return m_name;
    }

    QString m_name;
    QThread *m_thread = nullptr;
};

AdminConnection &adminConnection()
{
    static AdminConnection a;
    return a;
}

// Runs one administrative statement on the cluster's maintenance database.
bool admin(const QString &sql, QString *error)
{
    return adminConnection().exec(sql, error);
}

// The templates this program found ready; the server is asked once each.
QSet<QString> &readyTemplates()
{
    static QSet<QString> s;
    return s;
}

// A digest of the schema files built into this program: a template is named
// with it, so a cluster kept between runs never hands out a template built
// from an older schema.
const QString &schemaDigest()
{
    static const QString digest = [] {
        QStringList files;
        for (const QString &folder : {QStringLiteral(":/schema"), QStringLiteral(":/headoffice")}) {
            QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        }
        files.sort();
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QString &name : files) {
            QFile f(name);
            hash.addData(name.toUtf8());
            if (f.open(QIODevice::ReadOnly))
                hash.addData(f.readAll());
        }
        return QString::fromLatin1(hash.result().toHex().left(10));
    }();
    return digest;
}

} // namespace

QString TestDatabase::templateDatabase(const QString &templateName)
{
    return templateName + QLatin1Char('_') + schemaDigest();
}

std::string schemaDump(const QString &database)
{
    QString pgDump = QStringLiteral("/usr/lib/postgresql/15/bin/pg_dump");
    if (!QFile::exists(pgDump))
        pgDump = QStringLiteral("pg_dump");
    const db::ConnectionParams server = TestDatabase::serverParams();
    QProcess p;
    p.start(pgDump, {QStringLiteral("--schema-only"), QStringLiteral("--no-owner"), QStringLiteral("-h"), server.host,
                     QStringLiteral("-U"), server.user, database});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return "pg_dump failed: " + p.readAllStandardError().toStdString();
    QStringList kept;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("\\restrict")) && !line.startsWith(QLatin1String("\\unrestrict")))
            kept << line;
    return kept.join(QLatin1Char('\n')).toStdString();
}

db::ConnectionParams TestDatabase::serverParams(const QString &database)
{
    db::ConnectionParams p;
    p.host = qEnvironmentVariable("VASK_TEST_PGHOST");
    p.port = 5432;
    p.user = QStringLiteral("postgres");
    p.database = database;
    return p;
}

bool TestDatabase::clusterAvailable()
{
    return !qEnvironmentVariable("VASK_TEST_PGHOST").isEmpty();
}

TestDatabase::TestDatabase()
{
    create({}, {});
}

TestDatabase::TestDatabase(const QString &templateName, const Builder &build)
{
    create(templateName, build);
}

void TestDatabase::create(const QString &givenName, const Builder &build)
{
    if (!clusterAvailable()) {
        m_error = QStringLiteral("no test cluster: run the tests through ctest");
        return;
    }
    const QString templateName = givenName.isEmpty() ? QString() : templateDatabase(givenName);
    if (!templateName.isEmpty() && !readyTemplates().contains(templateName)) {
        // Build the template once: the first test program to get here builds it,
        // the others wait on the advisory lock and then find it ready.
        const QString conn = QStringLiteral("tmpl_") + uniqueSuffix();
        {
            QSqlDatabase adm = db::openPostgres(conn, serverParams());
            QSqlQuery q(adm);
            q.exec(QStringLiteral("select pg_advisory_lock(hashtext('%1'))").arg(templateName));
            q.exec(QStringLiteral("select 1 from pg_database where datname = '%1' and datistemplate").arg(templateName));
            if (!q.next()) {
                const QString buildName = templateName + QStringLiteral("_build");
                q.exec(QStringLiteral("drop database if exists %1 with (force)").arg(buildName));
                if (!q.exec(QStringLiteral("create database %1").arg(buildName))) {
                    m_error = q.lastError().text();
                } else {
                    const QString bconn = conn + QStringLiteral("_b");
                    bool built = false;
                    {
                        QSqlDatabase bdb = db::openPostgres(bconn, serverParams(buildName));
                        QString err;
                        built = bdb.isOpen() && build(bdb, &err);
                        if (!built)
                            m_error = QStringLiteral("template %1 not built: %2").arg(templateName, err);
                    }
                    db::closeConnection(bconn);
                    if (built) {
                        q.exec(QStringLiteral("alter database %1 rename to %2").arg(buildName, templateName));
                        q.exec(QStringLiteral("alter database %1 is_template true").arg(templateName));
                    }
                }
            }
            q.exec(QStringLiteral("select pg_advisory_unlock(hashtext('%1'))").arg(templateName));
        }
        db::closeConnection(conn);
        if (!m_error.isEmpty())
            return;
        readyTemplates().insert(templateName);
    }

    m_name = QStringLiteral("t_") + uniqueSuffix();
    // A copy of the template's files is four times quicker than the default,
    // which writes every page of the template to the write-ahead log; the
    // checkpoint it takes costs little on the test cluster, which never syncs.
    const QString sql = templateName.isEmpty()
                            ? QStringLiteral("create database %1 strategy file_copy").arg(m_name)
                            : QStringLiteral("create database %1 template %2 strategy file_copy")
                                  .arg(m_name, templateName);
    // Two programs copying one template at the same moment may collide; try again.
    bool created = false;
    for (int attempt = 0; attempt < 20 && !created; ++attempt)
        created = admin(sql, &m_error);
    if (!created)
        return;
    m_error.clear();
    m_connection = QStringLiteral("test_") + m_name;
    db::DbError err;
    m_db = db::openPostgres(m_connection, params(), &err);
    if (!m_db.isOpen())
        m_error = err.message;
}

TestDatabase::~TestDatabase()
{
    m_db = QSqlDatabase();
    for (const QString &c : std::as_const(m_extraConnections))
        db::closeConnection(c);
    if (!m_connection.isEmpty())
        db::closeConnection(m_connection);
    if (!m_name.isEmpty())
        admin(QStringLiteral("drop database if exists %1 with (force)").arg(m_name), nullptr);
}

db::ConnectionParams TestDatabase::params() const
{
    return serverParams(m_name);
}

QSqlDatabase TestDatabase::openConnection(const QString &connectionName)
{
    m_extraConnections.append(connectionName);
    return db::openPostgres(connectionName, params());
}

void DatabaseTest::SetUp()
{
    m_database = std::make_unique<TestDatabase>();
    ASSERT_TRUE(m_database->isValid()) << m_database->error().toStdString();
}

void DatabaseTest::useDatabase(std::unique_ptr<TestDatabase> database)
{
    m_database = std::move(database);
    ASSERT_TRUE(m_database->isValid()) << m_database->error().toStdString();
}

namespace {

// A new station with its starter dictionaries and its shop warehouse emptied
// again and their key sequences back at the start: each test makes the few
// rows it reads, with the keys it names. The rate G stays, as an upgraded
// station has it.
bool buildBareStation(QSqlDatabase &db, QString *error)
{
    if (!db::createStationSchema(db, error))
        return false;
    const db::DbError e = db::execScript(db, QStringLiteral(
        "delete from grupypoztow; delete from dzialypoztow; delete from termplat; delete from formplat; "
        "delete from miary; delete from magazyny; delete from vat where symbol <> 256;\n"
        "select setval('seq_grupypoztow', 1, false), setval('seq_dzialypoztow', 1, false), "
        "setval('seq_formplat', 1, false), setval('seq_miary', 1, false), setval('seq_magazyny', 1, false), "
        "setval('seq_vat', coalesce((select max(id) from vat), 0) + 1, false);"));
    if (e.isError() && error)
        *error = e.message;
    return !e.isError();
}

} // namespace

void StationDatabaseTest::SetUp()
{
    useDatabase(std::make_unique<TestDatabase>(QStringLiteral("vask_station_2128_bare"), buildBareStation));
}

void NewStationDatabaseTest::SetUp()
{
    useDatabase(std::make_unique<TestDatabase>(
        QStringLiteral("vask_station_2128"),
        [](QSqlDatabase &db, QString *error) { return db::createStationSchema(db, error); }));
}

void DatabaseTest::exec(const QString &sql)
{
    // Several statements in one text: a failure after the first must fail the test too.
    const db::DbError e = db::execScript(db(), sql);
    ASSERT_FALSE(e.isError()) << e.sqlState.toStdString() << " " << e.message.toStdString()
                              << " in: " << sql.toStdString();
}

std::string DatabaseTest::rows(const QString &sql)
{
    return rowsOf(db(), sql);
}

std::string rowsOf(const QSqlDatabase &session, const QString &sql)
{
    db::SqlQuery q(session, sql);
    if (!q.exec())
        return "error: " + q.error().message.toStdString();
    QStringList out;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << (q.isNull(i) ? QStringLiteral("null") : q.text(i));
        out << r.join(QLatin1Char(' '));
    }
    return out.join(QStringLiteral(" | ")).toStdString();
}

} // namespace vask::test
