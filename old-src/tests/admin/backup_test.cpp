/*
 * Runs DatabaseBackup against a real, throwaway PostgreSQL cluster and looks at what it leaves
 * behind: the file, its mode, the log, the environment and the restored rows. The suite starts and
 * fills the cluster once, while each test has a folder of its own and a fixed clock that makes the
 * file name predictable. Failed and stopped runs must leave the folder empty. The last test needs
 * no cluster, because its backups are refused before a dump is made.
 */
#include "admin/databasebackup.h"
#include "core/log/debugut.h"
#include "db/session/localdatabase.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "support/manualclock.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vask;
using namespace vask::db;
using vask::test::s;

namespace {

// The mask keeps the permission bits and drops the file type. A file that cannot be read by stat
// gives 0, so a missing file fails a comparison with 0600.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The stamp of the copies' file names.
const QDateTime kBackupTime(QDate(2026, 12, 17), QTime(4, 5, 6));

// The colon and the backslash have a meaning in a pgpass file, the apostrophe and the backslash in
// a connection string. The letters before the colon need no escaping, so the leak checks look for
// those and would find the password in an escaped form too.
const QString kPassword = QStringLiteral("Tajne:Haslo\\kopii'9");

// A cluster of the program's own kind (every login with a password), with a
// station database "xe" of the user vask holding rows in several tables.
class DatabaseBackupTest : public ::testing::Test
{
protected:
    // A failure to start or fill the cluster is only noted in s_ready and s_error here; SetUp
    // turns it into a failure of each test, with the message.
    static void SetUpTestSuite()
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/vask-bkp-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        s_root = QString::fromLatin1(tmpl);
        ::chmod(tmpl, 0755);
        // The binaries and the port stay as the default layout has them; only the directories move
        // under the temporary root. A Unix socket path may hold only about a hundred bytes, so the
        // root has to stay short.
        LocalClusterLayout l = LocalDatabase::defaultLayout();
        l.baseDir = s_root + QStringLiteral("/pgsql");
        l.dataDir = l.baseDir + QStringLiteral("/data");
        l.socketDir = l.baseDir + QStringLiteral("/run");
        s_local = new LocalDatabase(l);
        QString error;
        // The database is asked for only if the server started, so error tells of the step that
        // failed.
        s_ready = s_local->start(&error)
            && s_local->ensureStationDatabase(QStringLiteral("xe"), QStringLiteral("vask"), kPassword, &error);
        s_error = error;
        if (!s_ready)
            return;
        {
            // The block ends the life of db and q before closeConnection: a Qt connection still
            // held by a handle cannot be removed cleanly.
            QSqlDatabase db = openPostgres(QStringLiteral("bkp_fill"), station(kPassword));
            SqlQuery q(db);
            // The 500 rows are spread over the 30 headers: i = 29 gives naglid 30, i = 30 gives 1
            // again, and i = 500 gives 21. Dividing by 4.0 puts fractions into ilosc, for example
            // 0.25 for i = 1.
            s_ready = db.isOpen()
                && q.exec(QStringLiteral("insert into remnagl (id, datado) select i, timestamp '2025-01-01' + i * "
                                         "interval '1 day' from generate_series(1, 30) i"))
                && q.exec(QStringLiteral("insert into remstanewid (naglid, pozmagid, ilosc) select 1 + i % 30, i, "
                                         "i / 4.0 from generate_series(1, 500) i"))
                && q.exec(QStringLiteral("insert into kasa (id, nazwa) values (1, 'Kasa 1'), (2, 'Kasa 2')"));
            if (!s_ready)
                s_error = q.error().message;
        }
        closeConnection(QStringLiteral("bkp_fill"));
    }
    static void TearDownTestSuite()
    {
        // The server has its files open under s_root, so it stops before the tree is removed.
        s_local->stop();
        delete s_local;
        s_local = nullptr;
        QDir(s_root).removeRecursively();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running against a cluster that is not
        // there.
        ASSERT_TRUE(s_ready) << s(s_error);
        ASSERT_TRUE(m_folder.isValid());
    }

    // The host is the socket directory: libpq takes a host starting with a slash as the place of a
    // Unix socket, so these connections do not go over TCP.
    static ConnectionParams station(const QString &password, const QString &database = QStringLiteral("xe"))
    {
        const LocalClusterLayout &l = s_local->layout();
        return {l.socketDir, l.port, database, QStringLiteral("vask"), password, 10, {}};
    }

    // The exact row count of every table of the public schema.
    static QMap<QString, qint64> rowCounts(const ConnectionParams &p)
    {
        QMap<QString, qint64> counts;
        {
            QSqlDatabase db = openPostgres(QStringLiteral("bkp_counts"), p);
            // The names come from the server's catalogue, so a table added to the schema is
            // counted without a change here. If the connection or this query fails, the map stays
            // empty.
            SqlQuery tables(db, QStringLiteral("select tablename from pg_tables where schemaname = 'public'"));
            if (db.isOpen() && tables.exec())
                while (tables.next()) {
                    const QString t = tables.text(0);
                    // The name is put in unquoted, which holds for plain lower-case table names;
                    // PostgreSQL would fold capitals.
                    counts[t] = SqlQuery::scalar(db, QStringLiteral("select count(*) from ") + t)->toLongLong();
                }
        }
        closeConnection(QStringLiteral("bkp_counts"));
        return counts;
    }

    // Hidden files are listed as well, so a partial copy under a dot name would be noticed.
    QStringList filesInFolder() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

    // The statics are shared by the suite. The two members below are new for each test, as
    // googletest builds a fixture object per test, and QTemporaryDir removes its folder when
    // destroyed.
    static inline QString s_root;
    static inline LocalDatabase *s_local = nullptr;
    static inline bool s_ready = false;
    static inline QString s_error;
    QTemporaryDir m_folder;
    test::ManualClock m_clock{kBackupTime};
};

} // namespace

TEST_F(DatabaseBackupTest, ACopyRestoresWithTheSameRowsAndItsPasswordIsNowhereToBeSeen)
{
    const QString logFile = GetLogFolder() + QStringLiteral("KopiaBazy.log");
    // The folder kopia does not exist yet in the fresh temporary folder; the backup has to make
    // it.
    DatabaseBackup backup(station(kPassword), s_local->layout().binDir, m_folder.path() + QStringLiteral("/kopia"),
                          m_clock);
    QStringList lines;
    QObject::connect(&backup, &DatabaseBackup::line, [&](const QString &l) { lines << l; });
    int finishedCalls = 0;
    QObject::connect(&backup, &DatabaseBackup::finished, [&](bool) { ++finishedCalls; });
    // run() returns when the copy is over, so the signal count and the collected lines can be
    // checked straight after it.
    ASSERT_TRUE(backup.run()) << s(backup.errorText());
    EXPECT_EQ(finishedCalls, 1);

    // The name is the database, the date and the time with leading zeros: 17 December 2026,
    // 4:05:06 becomes 20261217_040506.
    const QString file = m_folder.path() + QStringLiteral("/kopia/xe_20261217_040506.dump");
    EXPECT_EQ(backup.targetFile(), file);
    // The dump must be the one file there, hidden ones included, so no temporary file is left
    // beside it.
    EXPECT_EQ(QDir(m_folder.path() + QStringLiteral("/kopia")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("xe_20261217_040506.dump")});
    // The copy holds the whole database, so only its owner may read or write it.
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_GT(lines.size(), 10) << "the tool's progress lines";

    // Neither on the command line, nor in the environment, nor shown, nor logged.
    EXPECT_EQ(backup.program(), s_local->layout().binDir + QStringLiteral("/pg_dump"));
    // -Fc writes the custom format, which pg_restore below can read; a plain SQL script would have
    // to go through psql.
    EXPECT_TRUE(backup.arguments().contains(QStringLiteral("-Fc")));
    // With this option pg_dump fails on a missing or refused password instead of waiting at a
    // prompt.
    EXPECT_TRUE(backup.arguments().contains(QStringLiteral("--no-password")));
    for (const QString &a : backup.arguments())
        EXPECT_FALSE(a.contains(QStringLiteral("Tajne"))) << s(a);
    QString pgpass;
    // The environment names the pgpass file but must not carry the password. "PGPASSFILE=" has 11
    // characters, so mid(11) is the path.
    for (const QString &e : backup.environment()) {
        EXPECT_FALSE(e.contains(QStringLiteral("Tajne"))) << s(e);
        EXPECT_FALSE(e.startsWith(QStringLiteral("PGPASSWORD="))) << s(e);
        if (e.startsWith(QStringLiteral("PGPASSFILE=")))
            pgpass = e.mid(11);
    }
    // Without this check an absent variable would leave pgpass empty, and the two checks below
    // would pass without testing anything.
    ASSERT_FALSE(pgpass.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pgpass)) << "the pgpass file is removed";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pgpass).path())) << "and so is its folder";
    for (const QString &l : lines)
        EXPECT_FALSE(l.contains(QStringLiteral("Tajne"))) << s(l);
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    // The file name has to be found first; an empty log would also hold no password.
    EXPECT_TRUE(logged.contains("xe_20261217_040506.dump"));
    EXPECT_FALSE(logged.contains("Tajne"));

    // pg_restore reads the file and a restore gives the same rows.
    QProcess list;
    // --list reads only the table of contents of the dump and needs no server.
    list.start(s_local->layout().binDir + QStringLiteral("/pg_restore"), {QStringLiteral("--list"), file});
    ASSERT_TRUE(list.waitForFinished(60000));
    EXPECT_EQ(list.exitCode(), 0) << list.readAllStandardError().toStdString();
    EXPECT_TRUE(list.readAllStandardOutput().contains("TABLE DATA public remstanewid"));

    const ConnectionParams admin = s_local->adminParams();
    {
        QSqlDatabase adm = openPostgres(QStringLiteral("bkp_admin"), admin);
        SqlQuery q(adm);
        // The restore goes into a second database, so the original stays there to be compared
        // with. It is created over the administrator's connection and owned by vask, the user who
        // counts its rows later.
        ASSERT_TRUE(q.exec(QStringLiteral("create database odtworzona owner vask"))) << s(q.error().message);
    }
    closeConnection(QStringLiteral("bkp_admin"));
    QProcess restore;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The restore is the test's own tool, not the backup, so the rule against a password in the
    // environment does not apply to it.
    env.insert(QStringLiteral("PGPASSWORD"), admin.password);
    restore.setProcessEnvironment(env);
    // By default pg_restore goes on after an error; --exit-on-error ends it at the first one.
    restore.start(s_local->layout().binDir + QStringLiteral("/pg_restore"),
                  {QStringLiteral("--host=") + admin.host, QStringLiteral("--port=") + QString::number(admin.port),
                   QStringLiteral("--username=postgres"), QStringLiteral("--dbname=odtworzona"),
                   QStringLiteral("--exit-on-error"), file});
    ASSERT_TRUE(restore.waitForFinished(120000));
    EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();

    const QMap<QString, qint64> before = rowCounts(station(kPassword));
    const QMap<QString, qint64> after = rowCounts(station(kPassword, QStringLiteral("odtworzona")));
    // Two empty maps would be equal as well, so the size and two known counts are checked before
    // the comparison.
    EXPECT_GT(before.size(), 50);
    EXPECT_EQ(before.value(QStringLiteral("remstanewid")), 500);
    EXPECT_EQ(before.value(QStringLiteral("kasa")), 2);
    EXPECT_EQ(after, before);
}

TEST_F(DatabaseBackupTest, AWrongPasswordFailsWithTheToolsMessageAndLeavesNoFile)
{
    // The cluster asks for a password on its socket too, so the wrong one is really refused by the
    // server.
    DatabaseBackup backup(station(QStringLiteral("zle")), s_local->layout().binDir, m_folder.path(), m_clock);
    EXPECT_FALSE(backup.run());
    EXPECT_FALSE(backup.succeeded());
    // The text comes from PostgreSQL, and the match relies on its English messages.
    EXPECT_TRUE(backup.errorText().contains(QStringLiteral("password authentication failed"))) << s(backup.errorText());
    EXPECT_TRUE(filesInFolder().isEmpty()) << s(filesInFolder().join(QLatin1Char(' ')));
    // The environment can still be read after the run and gives the path, which must be gone after
    // a failure as after a success.
    for (const QString &e : backup.environment()) {
        if (e.startsWith(QStringLiteral("PGPASSFILE="))) {
            EXPECT_FALSE(QFileInfo::exists(e.mid(11)));
        }
    }
}

TEST_F(DatabaseBackupTest, AStoppedCopyLeavesNoFile)
{
    DatabaseBackup backup(station(kPassword), s_local->layout().binDir, m_folder.path(), m_clock);
    // The first progress line stops the copy, so pg_dump is already at work when cancel is called.
    // Qt drops the signal's argument, which cancel does not take. Lines that still arrive call
    // cancel again, so it has to bear repeated calls.
    QObject::connect(&backup, &DatabaseBackup::line, &backup, &DatabaseBackup::cancel);
    EXPECT_FALSE(backup.run());
    EXPECT_EQ(backup.errorText(), QStringLiteral("Kopia bazy danych przerwana"));
    EXPECT_TRUE(filesInFolder().isEmpty()) << s(filesInFolder().join(QLatin1Char(' ')));
}

TEST(DatabaseBackupArguments, TheDatabaseNameIsOneQuotedValueAndNeverLeavesTheFolder)
{
    // pg_dump may read a database name as a whole connection string. Unquoted, "xe host=inny"
    // would mean database xe on another host; in quotes it is one odd name. Inside the quotes an
    // apostrophe and a backslash each get a backslash before them, so a'b\c becomes a\'b\\c.
    EXPECT_EQ(conninfoDatabase(QStringLiteral("xe")), QStringLiteral("dbname='xe'"));
    EXPECT_EQ(conninfoDatabase(QStringLiteral("xe host=inny")), QStringLiteral("dbname='xe host=inny'"));
    EXPECT_EQ(conninfoDatabase(QStringLiteral("a'b\\c")), QStringLiteral("dbname='a\\'b\\\\c'"));

    QTemporaryDir folder;
    test::ManualClock clock{kBackupTime};
    const struct
    {
        const char *name;
        QString database;
        QString password;
        QString binDir;
        // Null where the message is checked only by its beginning.
        const char *error;
    } rowsToTry[] = {
        {"a folder in the name", QStringLiteral("../xe"), QStringLiteral("a"), QStringLiteral("/usr/bin"),
         "Nazwa bazy danych \"../xe\" nie nadaje się na nazwę pliku kopii"},
        {"no database", QString(), QStringLiteral("a"), QStringLiteral("/usr/bin"),
         "Nazwa bazy danych \"\" nie nadaje się na nazwę pliku kopii"},
        {"a line break in the password", QStringLiteral("xe"), QStringLiteral("a\nb"), QStringLiteral("/usr/bin"),
         "Hasło bazy danych zawiera znak końca wiersza"},
        {"no pg_dump", QStringLiteral("xe"), QStringLiteral("a"), folder.path(), nullptr},
    };
    // Each row breaks one condition and leaves the others valid. A slash in the database name
    // would lead out of the copy folder, and a line break would split the password's entry in the
    // pgpass file. The last row uses the empty temporary folder as binDir, so no pg_dump is found
    // there.
    for (const auto &r : rowsToTry) {
        SCOPED_TRACE(r.name);
        ConnectionParams p;
        p.database = r.database;
        p.password = r.password;
        DatabaseBackup backup(p, r.binDir, folder.path(), clock);
        // start() itself returns false for these, so no event loop is needed to learn of the
        // refusal.
        EXPECT_FALSE(backup.start());
        EXPECT_FALSE(backup.isRunning());
        if (r.error) {
            EXPECT_EQ(s(backup.errorText()), r.error);
        } else {
            EXPECT_TRUE(backup.errorText().startsWith(QStringLiteral("Nie znaleziono programu"))) << s(backup.errorText());
        }
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }
}
