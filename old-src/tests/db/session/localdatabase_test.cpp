/*
 * Drives the program's own local PostgreSQL cluster through its first start, a repeated start, a
 * stop and the loss of its key file. One cluster, made once for the suite, serves the tests in
 * turn, so data and files left by one are met by the next; each test therefore starts the cluster
 * and ensures the station database itself before it goes on. Direct connections take their
 * parameters from as(), while TdmMainODAC runs the connect loop against the same cluster with
 * recorded messages and a manual clock.
 */
#include "sessiontestsupport.h"

#include "core/profiles/secretcipher.h"
#include "db/session/localdatabase.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;
using vask::test::s;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers that care
// about the difference must also ask QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

unsigned modeOf(const QString &path)
{
    // A failed stat gives 0, which matches none of the expected modes, so a missing path fails the
    // test. The mask drops the file type bits: a folder's 040700 becomes 0700.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// One cluster of the program's own kind for these tests, in a fresh folder
// that the server's user can reach (as root it runs as postgres); stopped and
// removed after the last test.
class LocalDatabaseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // mkdtemp writes the final name into this array, so it must be a writable buffer and not a
        // pointer to a literal. It creates the folder with mode 0700; the chmod below opens it for
        // passage by another user.
        char tmpl[] = "/tmp/vask-ldb-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        s_root = QString::fromLatin1(tmpl);
        ::chmod(tmpl, 0755);
        // The remaining layout values stay at their defaults; the three folders move under s_root,
        // so removing that root removes the whole cluster.
        LocalClusterLayout l = LocalDatabase::defaultLayout();
        l.baseDir = s_root + QStringLiteral("/pgsql");
        l.dataDir = l.baseDir + QStringLiteral("/data");
        l.socketDir = l.baseDir + QStringLiteral("/run");
        s_local = new LocalDatabase(l);
    }
    static void TearDownTestSuite()
    {
        // The server has to be down before its data folder is deleted under it.
        s_local->stop();
        delete s_local;
        s_local = nullptr;
        QDir(s_root).removeRecursively();
    }
    void SetUp() override
    {
        // The log is emptied before each test because the tests count its lines.
        m_local = s_local;
        removeMainLog();
    }
    ConnectionParams as(const QString &user, const QString &password) const
    {
        // The socket folder stands where a host name would: libpq reads a host that begins with a
        // slash as the folder of a Unix socket.
        return {m_local->layout().socketDir, m_local->layout().port, QStringLiteral("xe"), user, password, 10, {}};
    }

    static inline QString s_root;
    static inline LocalDatabase *s_local = nullptr;
    LocalDatabase *m_local = nullptr;
};

} // namespace

TEST_F(LocalDatabaseTest, FirstStartMakesAPrivateClusterWithTheStationDatabase)
{
    QString error;
    ASSERT_TRUE(m_local->start(&error)) << s(error);
    EXPECT_TRUE(m_local->isInitialized());
    EXPECT_TRUE(m_local->isRunning());
    EXPECT_EQ(modeOf(m_local->layout().baseDir), 0700u);
    EXPECT_EQ(modeOf(m_local->layout().dataDir), 0700u);
    EXPECT_EQ(modeOf(m_local->layout().baseDir + QStringLiteral("/admin.secret")), 0600u);
    EXPECT_FALSE(QFile::exists(m_local->layout().baseDir + QStringLiteral("/.initpw")));
    ASSERT_TRUE(m_local->ensureStationDatabase(QStringLiteral("xe"), QStringLiteral("vask"), QStringLiteral("tajne"), &error))
        << s(error);
    {
        // The block destroys the handle and its queries before closeConnection gives up the name;
        // Qt wants no copy of a connection in use when it is removed.
        DbError err;
        QSqlDatabase db = openPostgres(QStringLiteral("local_vask"), as(QStringLiteral("vask"), QStringLiteral("tajne")), &err);
        ASSERT_TRUE(db.isOpen()) << s(err.message);
        SqlQuery q(db, QStringLiteral("select majversion, minversion, wersja from tablesver"));
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.integer(0), 2);
        EXPECT_EQ(q.integer(1), 128);
        EXPECT_EQ(q.text(2), QStringLiteral("Stacja"));
        // The owner of the schema is the profile's user, not the administrator.
        EXPECT_EQ(SqlQuery::scalar(db, QStringLiteral("select tableowner from pg_tables where tablename = 'tablesver'"))
                      ->toString(),
                  QStringLiteral("vask"));
        EXPECT_EQ(SqlQuery::scalar(db, QStringLiteral("show listen_addresses"))->toString(), QString());
        // The first start opens the settings of its workstation: the new database has its key.
        EXPECT_EQ(SqlQuery::scalar(db, QStringLiteral("select count(*) from rejestr w join rejestr r on r.id = w.parentkeyid "
                                                      "where r.name = 'WORKSTATIONS' and r.parentkeyid = 0 "
                                                      "and w.keytype = 'K' and w.name = 'SERV'"))
                      ->toInt(),
                  1);
        // A marker for the second pass below: had the database been made anew, this table would be
        // gone.
        SqlQuery mark(db);
        ASSERT_TRUE(mark.exec(QStringLiteral("create table znacznik (id integer)")));
    }
    closeConnection(QStringLiteral("local_vask"));

    // A second start and check find everything in place and touch nothing.
    ASSERT_TRUE(m_local->start(&error)) << s(error);
    ASSERT_TRUE(m_local->ensureStationDatabase(QStringLiteral("xe"), QStringLiteral("vask"), QStringLiteral("tajne"), &error));
    {
        QSqlDatabase db = openPostgres(QStringLiteral("local_vask2"), as(QStringLiteral("vask"), QStringLiteral("tajne")));
        ASSERT_TRUE(db.isOpen());
        // The marker table is empty, so the count is 0; what matters is that the query gives a
        // value at all, which needs the table to exist.
        EXPECT_TRUE(SqlQuery::scalar(db, QStringLiteral("select count(*) from znacznik")).has_value());
    }
    closeConnection(QStringLiteral("local_vask2"));

    // Every login needs its password: a wrong one is the wrong-password case of the connect loop.
    RecordingMessages messages;
    ManualClock clock;
    MainODACVariables v = varsFor(as(QStringLiteral("vask"), {}));
    v.MainDBPassword = QStringLiteral("zle");
    auto env = envFor(as(QStringLiteral("vask"), {}), &messages, &clock);
    {
        TdmMainODAC m(v, env);
        EXPECT_FALSE(m.Connected());
        // The loop gives up a refused login after four attempts, one log line for each, and shows
        // a single message at the end.
        EXPECT_EQ(mainLogLines().size(), 4);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("password authentication failed")));
        EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("Błędna nazwa użytkownika lub hasło.")));
    }
    v.MainDBPassword = QStringLiteral("tajne");
    // The failed module has left its block by now. While it lived it stayed registered, and a
    // second module would have been refused.
    TdmMainODAC ok(v, env);
    EXPECT_TRUE(ok.Connected());
    EXPECT_TRUE(ok.CheckVersion());
}

TEST_F(LocalDatabaseTest, StoppedClusterIsNotUpForTheConnectLoop)
{
    QString error;
    ASSERT_TRUE(m_local->start(&error)) << s(error);
    ASSERT_TRUE(m_local->ensureStationDatabase(QStringLiteral("xe"), QStringLiteral("vask"), QStringLiteral("tajne"), &error));
    ASSERT_TRUE(m_local->stop(&error)) << s(error);
    EXPECT_FALSE(m_local->isRunning());

    // The loop's call at the fifteenth failure starts it again and the loop connects.
    RecordingMessages messages;
    ManualClock clock;
    const ConnectionParams p = as(QStringLiteral("vask"), QStringLiteral("tajne"));
    MainODACVariables v = varsFor(p);
    v.MainDBPassword = QStringLiteral("tajne");
    auto env = envFor(p, &messages, &clock);
    // The callback's true tells the loop that the server is up: fifteen attempts fail, the start
    // succeeds, the sixteenth connects and the error count stays at 15.
    env.startLocalDatabase = [&](TdmMainODAC &) { return m_local->start(); };
    TdmMainODAC m(v, env);
    EXPECT_TRUE(m.Connected());
    EXPECT_EQ(m.ErrorCount(), 15);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LocalDatabaseTest, LostOrForeignKeyStopsWithItsAdviceAndReplacesNothing)
{
    QString error;
    ASSERT_TRUE(m_local->start(&error)) << s(error);
    ASSERT_TRUE(m_local->ensureStationDatabase(QStringLiteral("xe"), QStringLiteral("vask"), QStringLiteral("tajne"), &error))
        << s(error);
    const QString key = secretKeyFilePath();
    const QString secretFile = m_local->layout().baseDir + QStringLiteral("/admin.secret");
    const QByteArray secret = readAll(secretFile);
    // The real key is only moved aside, since the stored administrator secret can be read with no
    // other; it comes back after the loop.
    ASSERT_TRUE(QFile::rename(key, key + QStringLiteral(".kopia")));

    // An empty key in a row means that no key file is put in place, not that an empty one is
    // written.
    const struct { const char *name; QByteArray key; QString message; } rows[] = {
        {"key file lost", QByteArray(), QStringLiteral("Brak pliku klucza ") + key},
        {"another installation's key", QByteArray(32, 'k'),
         QStringLiteral("Zaszyfrowanej wartości w pliku %1 nie da się odczytać kluczem z pliku %2").arg(secretFile, key)},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        if (!r.key.isEmpty()) {
            QFile f(key);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(r.key);
        }
        // The string is shared by the rows, so text left from the one before could satisfy the
        // checks.
        error.clear();
        EXPECT_FALSE(m_local->ensureStationDatabase(QStringLiteral("xe"), QStringLiteral("vask"), QStringLiteral("tajne"),
                                                    &error));
        EXPECT_TRUE(error.startsWith(r.message)) << s(error);
        EXPECT_TRUE(error.contains(secretFile)) << s(error);
        EXPECT_TRUE(error.contains(QStringLiteral("Przywróć plik ") + key + QStringLiteral(" z kopii zapasowej")))
            << s(error);
        EXPECT_EQ(readAll(key), r.key); // no new key made
        // With the key lost, readAll compares empty with empty and would accept an empty new file;
        // this line tells the two apart.
        EXPECT_EQ(QFile::exists(key), !r.key.isEmpty());
        EXPECT_EQ(readAll(secretFile), secret);
        // QFile::rename does not overwrite, so a planted key left here would block the return of
        // the real one.
        QFile::remove(key);
    }
    ASSERT_TRUE(QFile::rename(key + QStringLiteral(".kopia"), key));
    // With the old key back the untouched secret opens again, so the two failures did no lasting
    // damage.
    EXPECT_TRUE(m_local->ensureStationDatabase(QStringLiteral("xe"), QStringLiteral("vask"), QStringLiteral("tajne"), &error))
        << s(error);
}
