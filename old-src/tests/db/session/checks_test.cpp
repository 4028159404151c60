/*
 * Runs the start-up checks of TdmMainODAC, and the station test of TTestBazy, against real
 * databases. A test first brings the version table or the set of tables into some state with SQL,
 * then builds a module and runs a check. The result is judged by the return value, the messages
 * and questions recorded, and the calls made to the environment's callbacks. VersionTest starts
 * from the full station schema, StructureTest from a database without it. The recorders belong to
 * the fixture and not to the module, so they add up over the modules of one test unless cleared.
 */
#include "sessiontestsupport.h"

#include "db/session/dmtestbazy.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;
using vask::test::s;

namespace {

// A module on the test's own database.
template <class Base>
class ModuleTest : public Base
{
protected:
    // Takes the caller's switches, such as UpgradeAllowed, but overwrites database, user and
    // password with those of the test. The callbacks hold this and pointers to the recorders, so
    // the module must not outlive the fixture.
    std::unique_ptr<TdmMainODAC> module(MainODACVariables v = {})
    {
        // Members of Base need "this->" here, since the base class depends on the template
        // parameter.
        const ConnectionParams p = this->database().params();
        const MainODACVariables base = varsFor(p);
        v.MainDBName = base.MainDBName;
        v.MainDBUserName = base.MainDBUserName;
        v.MainDBPassword = base.MainDBPassword;
        auto env = envFor(p, &messages, &clock);
        // Stands in for the real upgrade: it records the call and, if upgradeTo is set, writes
        // that minor version. With upgradeTo at 0 the schema stays old, as after an upgrade that
        // failed. Note that the target minor comes before the target major.
        env.upgradeStructures = [this](TdmMainODAC &, int maj, int min, int toMin, int toMaj) {
            upgrades.push_back({maj, min, toMin, toMaj});
            if (upgradeTo > 0)
                this->exec(QStringLiteral("update tablesver set minversion = %1").arg(upgradeTo));
        };
        env.alterTables = [this](TdmMainODAC &) { ++alterPasses; };
        env.schemaFileApplied = [this](const QString &file) { appliedFiles << file; };
        auto m = std::make_unique<TdmMainODAC>(v, env);
        EXPECT_TRUE(m->Connected());
        return m;
    }
    RecordingMessages messages;
    ManualClock clock;
    // In the callback's order: present major and minor, then target minor and major. An upgrade
    // from 2.127 to 2.128 is {2, 127, 128, 2}.
    std::vector<std::array<int, 4>> upgrades;
    int upgradeTo = 0;
    int alterPasses = 0;
    QStringList appliedFiles;
};

using VersionTest = ModuleTest<StationDatabaseTest>;
using StructureTest = ModuleTest<DatabaseTest>;

} // namespace

TEST_F(VersionTest, MatchingSchemaIsSilentAndRunsTheAlterationPass)
{
    auto m = module();
    EXPECT_TRUE(m->CheckVersion());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(messages.questions.empty());
    // The pass runs although no upgrade was needed.
    EXPECT_EQ(alterPasses, 1);
}

// A database an earlier release made lacks the files added since: the start
// applies them (named to the start's log) before the alteration pass; a
// released file found changed stops the start before anything runs.
TEST_F(VersionTest, StartAppliesTheMissingSchemaFilesAndRefusesAChangedOne)
{
    // Just the history records go; what the two files created remains. Both therefore have to run
    // cleanly over their own results.
    exec(QStringLiteral("delete from historiaschematu where nazwapliku in ('690_seed_rows.sql', '695_plain_key_triggers.sql')"));
    {
        auto m = module();
        EXPECT_TRUE(m->CheckVersion());
        EXPECT_EQ(appliedFiles, (QStringList{QStringLiteral("690_seed_rows.sql"), QStringLiteral("695_plain_key_triggers.sql")}));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(alterPasses, 1);
        // Both files are recorded again, so the next start would not repeat them.
        EXPECT_EQ(rows("select count(*) from historiaschematu where nazwapliku like '69%'"), "2");
    }
    // Changing the stored checksum makes the file look altered without touching it.
    exec(QStringLiteral("update historiaschematu set sumakontrolna = repeat('0', 64) where nazwapliku = '120_goods.sql'"));
    auto m = module();
    EXPECT_FALSE(m->CheckVersion());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Aktualizacja struktur danych"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("120_goods.sql"))) << messages.shown[0].text.toStdString();
    // Still 1 from the first module: the refused start ran no pass.
    EXPECT_EQ(alterPasses, 1);
}

TEST_F(VersionTest, NewerSchemaStopsTheStart)
{
    // 3.0 has a smaller minor than 2.128 yet counts as newer, so the major decides first. In the
    // message the schema's version is the one required.
    const struct { int maj, min; const char *shown; } rows[] = {
        {2, 129, "Uruchomiona wersja aplikacji (2.128) jest niewłaściwa dla struktur danych. Wymagana jest wersja 2.129"},
        {3, 0, "Uruchomiona wersja aplikacji (2.128) jest niewłaściwa dla struktur danych. Wymagana jest wersja 3.0"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.shown);
        exec(QStringLiteral("update tablesver set majversion = %1, minversion = %2").arg(r.maj).arg(r.min));
        messages.shown.clear();
        MainODACVariables v;
        // Even with upgrade rights, a newer schema must lead to an error and not to a question.
        v.UpgradeAllowed = true;
        auto m = module(v);
        EXPECT_FALSE(m->CheckVersion());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Błąd aplikacji"));
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(r.shown));
        EXPECT_TRUE(messages.questions.empty());
        EXPECT_TRUE(upgrades.empty());
    }
    EXPECT_EQ(alterPasses, 0);
}

TEST_F(VersionTest, DeclinedUpgradeStopsTheStart)
{
    exec(QStringLiteral("update tablesver set minversion = 127"));
    MainODACVariables v;
    v.UpgradeAllowed = true;
    auto m = module(v);
    messages.answer = false;
    EXPECT_FALSE(m->CheckVersion());
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].caption, QStringLiteral("Aktualizacja oprogramowania"));
    // The two spaces before the question mark are part of the compared text.
    EXPECT_EQ(messages.questions[0].text, QStringLiteral("Vask wymaga aktualizacji do wersji (2.128) - wykonać  ?"));
    EXPECT_TRUE(upgrades.empty());
    EXPECT_EQ(alterPasses, 0);
}

TEST_F(VersionTest, AcceptedUpgradeMustReachTheVersion)
{
    exec(QStringLiteral("update tablesver set minversion = 127"));
    MainODACVariables v;
    v.UpgradeAllowed = true;
    auto m = module(v);
    messages.answer = true;
    // An upgrade that stops short leaves the start stopped.
    EXPECT_FALSE(m->CheckVersion());
    // From now on the callback writes 128. The check passes on the same module because the version
    // is read again after the upgrade.
    upgradeTo = 128;
    EXPECT_TRUE(m->CheckVersion());
    // The failed first attempt is not remembered; the second check called the upgrade again.
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[1], (std::array<int, 4>{2, 127, 128, 2}));
    EXPECT_EQ(alterPasses, 1);
}

TEST_F(VersionTest, OlderSchemaWithoutUpgradeRightsPointsToTheOfficeProgram)
{
    exec(QStringLiteral("delete from tablesver")); // no row reads as 2.0
    auto m = module();
    EXPECT_FALSE(m->CheckVersion());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Aktualizacja oprogramowania"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("W celu aktualizacji oprogramowania do wersji (2.128), uruchom program biurowy !"));

    m.reset();
    MainODACVariables v;
    v.UpgradeAllowed = true;
    auto m2 = module(v);
    m2->CheckVersion();
    ASSERT_EQ(upgrades.size(), 0u); // declined
    messages.answer = true;
    m2->CheckVersion();
    ASSERT_EQ(upgrades.size(), 1u);
    // The empty table was taken as 2.0, hence the minor of 0. TAppDBTools::GetDBVersion gives 0
    // for the same state.
    EXPECT_EQ(upgrades[0], (std::array<int, 4>{2, 0, 128, 2}));

    m2.reset();
    // The version table is still empty here, so true can come only from the switch.
    MainODACVariables off;
    off.CheckVersionOn = false;
    messages.shown.clear();
    EXPECT_TRUE(module(off)->CheckVersion());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VersionTest, StationDatabaseIsToldByWersja)
{
    // The cases run in order on one database, each on what the last one left, so the column goes
    // before the table. Only the exact text "Stacja" marks a station: case matters, and an empty,
    // null or absent value says no. A missing column or table, by contrast, says yes.
    const struct { const char *sql; bool station; } rows[] = {
        {"update tablesver set wersja = 'Stacja'", true},
        {"update tablesver set wersja = 'stacja'", false},
        {"update tablesver set wersja = 'Centrala'", false},
        {"update tablesver set wersja = ''", false},
        {"update tablesver set wersja = null", false},
        {"delete from tablesver", false},
        {"alter table tablesver drop column wersja", true},
        {"drop table tablesver", true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.sql);
        exec(QString::fromLatin1(r.sql));
        EXPECT_EQ(TTestBazy(db()).TestBazy(), r.station);
    }
}

TEST_F(VersionTest, ChecksInsideATransactionLeaveItUsable)
{
    auto m = module();
    // Dropped before the transaction opens, so both checks meet the missing table inside it.
    exec(QStringLiteral("drop table tablesver"));
    ASSERT_TRUE(m->StartTransaction());
    EXPECT_TRUE(TTestBazy(m->GetSession()).TestBazy());
    EXPECT_FALSE(m->CheckVersion());
    // In PostgreSQL a failed statement makes the rest of its transaction fail until a rollback.
    // This query succeeds only if the checks left no such error behind.
    SqlQuery q(m->GetSession());
    EXPECT_TRUE(q.exec(QStringLiteral("select 1"))) << s(q.error().message);
    m->Rollback();
}

TEST_F(StructureTest, MissingTablesAreNamedSortedAndTheProceduresWait)
{
    // A few of the listed tables, in any case of their names.
    exec(QStringLiteral("create table tablesver (majversion integer)"));
    // PostgreSQL folds the unquoted name to "aktor", while the required list is in capitals.
    exec(QStringLiteral("create table Aktor (id integer)"));
    exec(QStringLiteral("create table zbiornik (id integer)"));
    exec(QStringLiteral("create view auto as select 1 as id")); // a view is no table
    auto m = module();
    EXPECT_FALSE(m->CheckStructures());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Error"));
    const QString text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Wśród obiektów typu TABLE nie odnaleziono następujących obiektów: AUTO,BANK,BANKKKI,BODZIAL,")))
        << s(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral(",WZD5. Program nie może zostać uruchomiony."))) << s(text);
    // AKTOR would sort first and so have no comma before it, which is why it is also looked for
    // bare.
    for (const char *present : {",AKTOR,", ",TABLESVER,", ",ZBIORNIK,", "AKTOR"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(present))) << present;
    EXPECT_FALSE(text.contains(QStringLiteral(", ")));
    // Of 101 required tables 3 exist, so 98 names are listed, joined by 97 commas. The message has
    // no other comma.
    EXPECT_EQ(text.count(QLatin1Char(',')), 101 - 3 - 1);

    m.reset();
    MainODACVariables off;
    off.CheckStructuresOn = false;
    messages.shown.clear();
    EXPECT_TRUE(module(off)->CheckStructures());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StructureTest, ProceduresAreCheckedOnceEveryTableIsThere)
{
    // A single id column is enough, as the check goes by name and not by structure.
    for (const QString &t : TdmMainODAC::requiredTables())
        exec(QStringLiteral("create table %1 (id integer)").arg(t));
    // A function and a procedure both count as PROCEDURE, in either case of their names.
    exec(QStringLiteral("create function fillwzd5() returns void language sql as 'select'"));
    exec(QStringLiteral("create procedure DELD5() language sql as 'select'"));
    auto m = module();
    EXPECT_FALSE(m->CheckStructures());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Wśród obiektów typu PROCEDURE nie odnaleziono następujących obiektów: ZAPISZSTANY. "
                             "Program nie może zostać uruchomiony."));
    exec(QStringLiteral("create function zapiszstany(a integer) returns integer language sql as 'select a'"));
    messages.shown.clear();
    // The same module finds the function just created, so the object list is read anew by each
    // check. Its argument and return type play no part.
    EXPECT_TRUE(m->CheckStructures());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StructureTest, ObjectNamesAreComparedInCapitals)
{
    exec(QStringLiteral("create table kasa (id integer)"));
    auto m = module();
    // Names may be split by CR LF or by LF alone, and a repeated name does no harm. Missing ones
    // are reported in capitals and sorted.
    EXPECT_TRUE(m->CheckObjects(QStringLiteral("TABLE"), QStringLiteral("Kasa\r\nKASA")));
    EXPECT_FALSE(m->CheckObjects(QStringLiteral("TABLE"), QStringLiteral("zz\nkasa\nB\na")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral(": A,B,ZZ. "))) << s(messages.shown[0].text);
    // Spaces around the name are trimmed before the comparison.
    EXPECT_TRUE(m->TableExists(QStringLiteral("  kAsA ")));
    EXPECT_FALSE(m->TableExists(QStringLiteral("nosuch")));
}

TEST_F(VersionTest, UnreadableVersionIsReportedNeverOfferedAsAnUpgrade)
{
    // A role of its own, with no rights on the station's tables.
    const QString role = QStringLiteral("bez_praw_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    // Roles belong to the whole server and not to one database, so a random part keeps test runs
    // from colliding, and the role has to be dropped at the end.
    exec(QStringLiteral("create role %1 login").arg(role));
    // The case that drops the table must come last; the first needs it present to be denied
    // access.
    const struct { const char *name; QString user; const char *sql; const char *error; } rows[] = {
        {"role without rights on the version table", role, nullptr,
         "permission denied for table tablesver [SQLSTATE 42501]"},
        {"no version table", QString(), "drop table tablesver", "[SQLSTATE 42P01]"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        if (r.sql)
            exec(QString::fromLatin1(r.sql));
        ConnectionParams p = database().params();
        if (!r.user.isEmpty())
            p.user = r.user;
        // module() would put the test's own user back, so the module is built by hand here.
        MainODACVariables v = varsFor(p);
        v.UpgradeAllowed = true;
        messages.shown.clear();
        // Were an upgrade offered by mistake, this answer would accept it and the call would show
        // in upgrades.
        messages.answer = true;
        auto env = envFor(p, &messages, &clock);
        env.upgradeStructures = [this](TdmMainODAC &, int maj, int min, int toMin, int toMaj) {
            upgrades.push_back({maj, min, toMin, toMaj});
        };
        TdmMainODAC m(v, env);
        ASSERT_TRUE(m.Connected());
        EXPECT_FALSE(m.CheckVersion());
        EXPECT_TRUE(messages.questions.empty());
        EXPECT_TRUE(upgrades.empty());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Błąd aplikacji"));
        const QString text = messages.shown[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Nie można odczytać wersji struktur danych z tabeli TablesVer "
                                                   "(użytkownik %1, baza %2): ")
                                        .arg(p.user, p.database)))
            << s(text);
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(r.error))) << s(text);
        // Both upgrade messages contain this word, so its absence shows that neither was used.
        EXPECT_FALSE(text.contains(QStringLiteral("aktualizacji"))) << s(text);
    }
    exec(QStringLiteral("drop role %1").arg(role));
}
