#include "support/testdatabase.h"

#include "db/schema/schemahistory.h"
#include "db/schema/stationschema.h"
#include "db/sql/connection.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <atomic>
#include <thread>

using namespace vask;
using vask::test::DatabaseTest;
using vask::test::StationDatabaseTest;
using vask::test::TestDatabase;
using vask::test::schemaDump;

namespace {

QList<db::SchemaFile> stationFiles()
{
    return db::loadSchemaFiles(db::stationSchemaFiles());
}

// What a build before the history made: the first files, run as they stood.
void runFilesWithoutHistory(const QSqlDatabase &database, const QList<db::SchemaFile> &files)
{
    for (const db::SchemaFile &f : files) {
        const db::DbError e = db::execScript(database, QString::fromUtf8(f.text));
        ASSERT_FALSE(e.isError()) << f.name.toStdString() << ": " << e.message.toStdString();
    }
}

struct PartialCase
{
    int files;        // how many of the first files the old database has; <0: all but that many
    bool withHistory; // made by a build that recorded them
};

class PartialDatabaseTest : public DatabaseTest, public ::testing::WithParamInterface<PartialCase>
{
};

// The database a new installation gets, dumped once per program.
const std::string &newDatabaseDump()
{
    static const std::string dump = [] {
        TestDatabase fresh(QStringLiteral("vask_station_2128"),
                           [](QSqlDatabase &d, QString *e) { return db::createStationSchema(d, e); });
        return schemaDump(fresh.name());
    }();
    return dump;
}

} // namespace

// A database made from the first files, by this build or by one before the
// history, gets the rest at start and is then a new database's equal; a
// second pass finds nothing to do.
TEST_P(PartialDatabaseTest, GetsTheRestAndEqualsANewDatabase)
{
    const QList<db::SchemaFile> all = stationFiles();
    const PartialCase c = GetParam();
    const int n = c.files >= 0 ? c.files : int(all.size()) + c.files;
    ASSERT_GT(n, 0);
    ASSERT_LT(n, all.size());
    const QList<db::SchemaFile> first = all.mid(0, n);
    if (c.withHistory) {
        QStringList paths = db::stationSchemaFiles().mid(0, n);
        QString error;
        ASSERT_TRUE(db::runSchemaScripts(db(), paths, &error)) << error.toStdString();
    } else {
        runFilesWithoutHistory(db(), first);
    }

    const db::SchemaPassResult pass = db::applyPendingSchemaFiles(db(), all);
    ASSERT_TRUE(pass.ok) << pass.failedFile.toStdString() << ": " << pass.error.toStdString();
    QStringList expected;
    for (const db::SchemaFile &f : c.withHistory ? all.mid(n) : all)
        expected << f.name;
    EXPECT_EQ(pass.applied, expected);

    EXPECT_EQ(schemaDump(database().name()), newDatabaseDump());
    QStringList history;
    for (const db::SchemaFile &f : all)
        history << f.name + QLatin1Char(' ') + db::schemaChecksum(f.text) + QLatin1Char(' ')
                       + db::schemaProgramVersion();
    EXPECT_EQ(rows("select nazwapliku || ' ' || sumakontrolna || ' ' || wersjaprogramu from historiaschematu "
                   "order by nazwapliku"),
              history.join(QStringLiteral(" | ")).toStdString());

    const db::SchemaPassResult again = db::applyPendingSchemaFiles(db(), all);
    EXPECT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_TRUE(again.applied.isEmpty()) << again.applied.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(FirstFiles, PartialDatabaseTest,
                         // A build before the history knew at most the first 65 files (to
                         // 695_plain_key_triggers.sql); counted from the end, that case would
                         // move into files no such build ever ran as new files are added.
                         ::testing::Values(PartialCase{2, true}, PartialCase{2, false}, PartialCase{17, false},
                                           PartialCase{-12, true}, PartialCase{65, false}, PartialCase{-1, true}),
                         [](const ::testing::TestParamInfo<PartialCase> &i) {
                             return (i.param.files < 0 ? "AllBut" + std::to_string(-i.param.files)
                                                       : "First" + std::to_string(i.param.files))
                                    + (i.param.withHistory ? "Recorded" : "BeforeTheHistory");
                         });

TEST_F(StationDatabaseTest, NewDatabaseRecordsEveryFileAndTheStartAppliesNothing)
{
    EXPECT_EQ(rows("select count(*) from historiaschematu"), std::to_string(stationFiles().size()));
    const db::SchemaPassResult pass = db::applyPendingSchemaFiles(db(), stationFiles());
    EXPECT_TRUE(pass.ok) << pass.error.toStdString();
    EXPECT_TRUE(pass.applied.isEmpty());
}

// A released file that changed stops the pass before anything runs, a new
// file behind it included.
TEST_F(StationDatabaseTest, ChangedFileStopsThePassNamingItAndChangesNothing)
{
    QList<db::SchemaFile> files = stationFiles();
    files[5].text += "\n-- edited after release\n";
    files.append({QStringLiteral("990_new_table.sql"), "create table nowa_tabela (a integer);"});
    const std::string before = rows("select nazwapliku, sumakontrolna, zastosowano from historiaschematu order by 1");

    const db::SchemaPassResult pass = db::applyPendingSchemaFiles(db(), files);
    EXPECT_FALSE(pass.ok);
    EXPECT_EQ(pass.failedFile, files[5].name);
    EXPECT_TRUE(pass.error.contains(files[5].name)) << pass.error.toStdString();
    EXPECT_TRUE(pass.applied.isEmpty());
    EXPECT_EQ(rows("select to_regclass('nowa_tabela') is null"), "true");
    EXPECT_EQ(rows("select nazwapliku, sumakontrolna, zastosowano from historiaschematu order by 1"), before);
}

// A failing file is rolled back whole, the server's words reach the message,
// and the files after it wait for the next start.
TEST_F(StationDatabaseTest, FailingFileIsRolledBackAndStopsThePass)
{
    QList<db::SchemaFile> files = stationFiles();
    files.append({QStringLiteral("990_first.sql"), "create table pierwsza (a integer);"});
    files.append({QStringLiteral("991_fails.sql"),
                  "create table polowiczna (a integer);\ninsert into polowiczna values (1);\n"
                  "alter table polowiczna add column b integer;\nselect 1 / 0;"});
    files.append({QStringLiteral("992_after.sql"), "create table po_bledzie (a integer);"});

    const db::SchemaPassResult pass = db::applyPendingSchemaFiles(db(), files);
    EXPECT_FALSE(pass.ok);
    EXPECT_EQ(pass.failedFile, QStringLiteral("991_fails.sql"));
    EXPECT_EQ(pass.applied, QStringList{QStringLiteral("990_first.sql")});
    EXPECT_TRUE(pass.error.contains(QStringLiteral("991_fails.sql"))) << pass.error.toStdString();
    EXPECT_TRUE(pass.error.contains(QStringLiteral("division by zero"))) << pass.error.toStdString();
    EXPECT_EQ(rows("select to_regclass('pierwsza') is not null, to_regclass('polowiczna') is null, "
                   "to_regclass('po_bledzie') is null"),
              "true true true");
    EXPECT_EQ(rows("select string_agg(nazwapliku, ' ' order by nazwapliku) from historiaschematu "
                   "where nazwapliku in ('990_first.sql', '991_fails.sql', '992_after.sql')"),
              "990_first.sql");

    // Mended, the next start goes on from the failed file.
    files[files.size() - 2].text = "create table polowiczna (a integer);";
    const db::SchemaPassResult next = db::applyPendingSchemaFiles(db(), files);
    EXPECT_TRUE(next.ok) << next.error.toStdString();
    EXPECT_EQ(next.applied, (QStringList{QStringLiteral("991_fails.sql"), QStringLiteral("992_after.sql")}));
}

// Workstations starting at one moment apply each file once between them.
TEST_F(StationDatabaseTest, TwoStartsAtOnceApplyEachFileOnce)
{
    QList<db::SchemaFile> files = stationFiles();
    for (int i = 0; i < 6; ++i)
        files.append({QStringLiteral("99%1_rows.sql").arg(i),
                      QStringLiteral("create table if not exists licznik_plikow (n integer);\n"
                                     "insert into licznik_plikow values (%1);\nselect pg_sleep(0.05);")
                          .arg(i)
                          .toUtf8()});
    const db::ConnectionParams params = database().params();
    std::atomic<int> applied{0};
    std::atomic<int> failures{0};
    auto start = [&](int k) {
        const QString name = QStringLiteral("start_%1_%2").arg(k).arg(QUuid::createUuid().toString(QUuid::Id128));
        {
            db::DbError error;
            QSqlDatabase c = db::openPostgres(name, params, &error);
            const db::SchemaPassResult pass = c.isOpen() ? db::applyPendingSchemaFiles(c, files)
                                                         : db::SchemaPassResult{false, {}, {}, error.message};
            if (!pass.ok)
                ++failures;
            applied += int(pass.applied.size());
        }
        db::closeConnection(name);
    };
    std::thread a(start, 0), b(start, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(applied.load(), 6);
    EXPECT_EQ(rows("select string_agg(n::text, ' ' order by n) from licznik_plikow"), "0 1 2 3 4 5");
}

// Files run in the order of their names compared as text, so the numbers go
// on past 999 as a000..a999: a four-digit name would run before 101_.
TEST(SchemaFileNames, RunInTheOrderOfTheirNumbersPastThreeDigits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *n : {"a001_x.sql", "999_y.sql", "a000_z.sql", "100_w.sql"}) {
        QFile f(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("select 1;");
    }
    QStringList order;
    for (const db::SchemaFile &f : db::loadSchemaFiles(db::schemaFilesIn(dir.path())))
        order << f.name;
    EXPECT_EQ(order, QStringList({"100_w.sql", "999_y.sql", "a000_z.sql", "a001_x.sql"}));

    const QRegularExpression numbered(QStringLiteral("^a?[0-9]{3}_[a-z0-9_]+\\.sql$"));
    for (const db::SchemaFile &f : stationFiles())
        EXPECT_TRUE(numbered.match(f.name).hasMatch()) << f.name.toStdString();
}
