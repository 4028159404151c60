/*
 * Tests how UpgradeStructures() walks from one minor version to the next, using made-up script
 * steps in place of the real ones. For a version the driver asks the source for data commands,
 * runs them and then the registered step; a failure undoes that version and ends the walk. A test
 * fills a registry, points env.steps at it, runs the driver and then checks the outcome, the
 * database, the recorded messages and the logs.
 */
#include "upgradetestsupport.h"

#include "db/sql/sqlquery.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

namespace {

// A step whose SQL is given by the test. The base class does the running, logging and version
// handling, so these tests exercise the same path as real script steps.
class ScriptStep : public TScriptUpgradeStep
{
public:
    ScriptStep(int from, QString script) : TScriptUpgradeStep(from, from + 1), m_script(std::move(script)) {}

protected:
    QString script() const override { return m_script; }

private:
    QString m_script;
};

void addScript(UpgradeStepRegistry &reg, int toMinor, const QString &script)
{
    // The registry keeps a maker, not a step, and calls it after addScript() has returned. Both
    // captures are therefore copies; a reference to script would dangle. The step starts one
    // version lower: toMinor 61 gives TdmUpg_260_261.
    reg.add(toMinor, [toMinor, script] { return std::make_unique<ScriptStep>(toMinor - 1, script); });
}

class DriverTest : public UpgradeTest
{
protected:
    // Every version's data-upgrade command raises the version, as the outside
    // commands of the versions without a version-setting step do.
    void versionCommands(int from, int to)
    {
        for (int n = from; n <= to; ++n)
            source.commands[n] << QStringLiteral("update tablesver set minversion = %1").arg(n);
    }
};

} // namespace

TEST_F(DriverTest, RunsExactlyTheRegisteredStepsAfterTheVersionInOrder)
{
    makeVersionTable(60);
    exec(QStringLiteral("create table trail (step integer)"));
    UpgradeStepRegistry reg;
    // The database is at 60 already, so this step must be skipped. Version 63 has no step at all,
    // yet its commands must still be asked for.
    addScript(reg, 60, QStringLiteral("insert into trail values (60)"));
    addScript(reg, 61, QStringLiteral("insert into trail values (61)"));
    addScript(reg, 62, QStringLiteral("insert into trail values (62)"));
    addScript(reg, 64, QStringLiteral("insert into trail values (64)"));
    // Script steps below 2.74 do not raise the version, so without these commands the database
    // would still say 60 at the end.
    versionCommands(61, 64);
    UpgradeEnvironment env = environment();
    // The environment holds a plain pointer, so the registry has to outlive the call to
    // UpgradeStructures().
    env.steps = &reg;

    const UpgradeOutcome out = UpgradeStructures(db(), 2, 60, 64, 2, env);

    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.stepsRun, (QStringList{"TdmUpg_260_261", "TdmUpg_261_262", "TdmUpg_263_264"}));
    EXPECT_EQ(source.asked, (QList<int>{61, 62, 63, 64}));
    // The aggregate sorts by number, so it proves which scripts ran but not their order; the order
    // is checked through stepsRun.
    SqlQuery q(db(), QStringLiteral("select string_agg(step::text, ',' order by step) from trail"));
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.text(0), QStringLiteral("61,62,64"));
    EXPECT_EQ(minorVersion(), 64);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Aktualizacja struktur danych przebiegła pomyślnie.")});
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_TRUE(out.logs.isEmpty());
}

TEST_F(DriverTest, FailingCommandIsLoggedVersionStaysAndLaterStepsDoNotRun)
{
    makeVersionTable(60);
    exec(QStringLiteral("create table trail (step integer)"));
    UpgradeStepRegistry reg;
    addScript(reg, 61, QStringLiteral("insert into trail values (61)"));
    // The bad statement stands in the middle: the insert of 62 succeeds first and has to be
    // undone, and 620 must not remain either.
    addScript(reg, 62, QStringLiteral("insert into trail values (62);\ninsert into no_such_table values (1);\n"
                                      "insert into trail values (620)"));
    addScript(reg, 63, QStringLiteral("insert into trail values (63)"));
    versionCommands(61, 63);
    UpgradeEnvironment env = environment();
    env.steps = &reg;

    const UpgradeOutcome out = UpgradeStructures(db(), 2, 60, 63, 2, env);

    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.failedMinor, 62);
    // The failing step counts as run, because it was started. Version 63 is neither asked for nor
    // run.
    EXPECT_EQ(out.stepsRun, (QStringList{"TdmUpg_260_261", "TdmUpg_261_262"}));
    EXPECT_EQ(source.asked, (QList<int>{61, 62}));
    // The failed version is undone whole: its data command and the statement before the failure.
    EXPECT_EQ(minorVersion(), 61);
    EXPECT_EQ(count("select count(*) from trail"), 1);
    const QString log = logText(QStringLiteral("dm_261_262.log"));
    // The stamp has 19 characters and the line end two, which makes 21. The failed statement
    // follows on a line of its own, without the semicolon that the splitter removed.
    EXPECT_EQ(log.left(21), QStringLiteral("2026-03-05,14:07:09\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\ninsert into no_such_table values (1)\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("no_such_table"))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("\r\n")));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().startsWith(
        QStringLiteral("W czasie aktualizacji struktur danych wystąpiły błędy!\nIch treść została zapisana do pliku ")));
    EXPECT_TRUE(messages.warnings.first().contains(QStringLiteral("dm_261_262.log")));
}

TEST_F(DriverTest, FailingDataCommandStopsBeforeTheStepAndIsLoggedInTheVersionLog)
{
    makeVersionTable(99);
    exec(QStringLiteral("create table trail (step integer)"));
    UpgradeStepRegistry reg;
    addScript(reg, 100, QStringLiteral("insert into trail values (100)"));
    // The first command succeeds and sets version 100, the second fails. Expecting 99 below shows
    // that the commands of a version stand or fall together.
    source.commands[100] << QStringLiteral("update tablesver set minversion = 100")
                         << QStringLiteral("update no_such_table set x = 1");
    UpgradeEnvironment env = environment();
    env.steps = &reg;

    const UpgradeOutcome out = UpgradeStructures(db(), 2, 99, 128, 2, env);

    EXPECT_FALSE(out.ok);
    // Unlike a failure inside a step, this one comes before the step is started, so stepsRun stays
    // empty.
    EXPECT_TRUE(out.stepsRun.isEmpty());
    EXPECT_EQ(source.asked, QList<int>{100});
    EXPECT_EQ(minorVersion(), 99);
    EXPECT_EQ(count("select count(*) from trail"), 0);
    // File names join major and minor without a separator: 2.99 to 2.100 becomes 299_2100. The du_
    // file takes errors of data commands, the dm_ file those of a script step.
    EXPECT_TRUE(logText(QStringLiteral("du_299_2100.log")).contains(QStringLiteral("update no_such_table set x = 1")));
}

TEST_F(DriverTest, FinalMessageNamesEveryLogWithEntries)
{
    makeVersionTable(98);
    exec(QStringLiteral("create table existing (x integer)"));
    UpgradeStepRegistry reg;
    // Tolerated from 2.99 on: logged, the step succeeds and sets its version.
    addScript(reg, 99, QStringLiteral("create table existing (x integer); create table fresh99 (x integer)"));
    // The first statement is tolerated as in step 99, the second is a real error. Version 100 is
    // undone while 99 stays, since a finished version is not touched by a later failure.
    addScript(reg, 100, QStringLiteral("create table existing (x integer); insert into missing values (1)"));
    UpgradeEnvironment env = environment();
    env.steps = &reg;

    const UpgradeOutcome out = UpgradeStructures(db(), 2, 98, 101, 2, env);

    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.failedMinor, 100);
    EXPECT_EQ(minorVersion(), 99);
    // PostgreSQL refuses further statements in a transaction after an error unless it is rolled
    // back to a savepoint. The table fresh99 comes after the tolerated error, so its presence
    // shows that the step could carry on.
    EXPECT_EQ(count("select count(*) from information_schema.tables where table_name = 'fresh99'"), 1);
    // The log of the successful step 99 is listed too, because it has an entry. Success of a
    // version and an empty log are separate matters.
    ASSERT_EQ(out.logs.size(), 2);
    EXPECT_TRUE(out.logs.at(0).endsWith(QStringLiteral("/dm_298_299.log")));
    EXPECT_TRUE(out.logs.at(1).endsWith(QStringLiteral("/dm_299_2100.log")));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains(out.logs.at(0)));
    EXPECT_TRUE(messages.warnings.first().contains(out.logs.at(1)));
}

TEST_F(DriverTest, ExistingObjectCountsAsSuccessOnlyInTheTolerantSteps)
{
    struct Row
    {
        int from;
        const char *statement;
        bool ok;
    };
    // The number is the version the step starts from, so 88 means the step to 2.89. Tolerance
    // depends on both step and kind of error: at 88 an existing table or column passes but a
    // missing index does not, while at 98 the missing index passes too. The last row fails on a
    // bad value, which has nothing to do with existing objects.
    const Row rows[] = {
        {80, "create table existing (x integer)", false},
        {88, "create table existing (x integer)", true},
        {88, "alter table existing add x integer", true},
        {88, "drop index no_such_index", false},
        {89, "create table existing (x integer)", false},
        {90, "alter table existing add x integer", true},
        {98, "drop index no_such_index", true},
        {98, "create index idx_existing on existing (x)", true},
        {98, "create trigger trig_existing before insert on existing for each row execute function noop()", true},
        {126, "create or replace function noop() returns trigger language plpgsql as $$ begin return new; end $$;"
              "create function noop() returns trigger language plpgsql as $$ begin return new; end $$",
         true},
        {127, "insert into existing values ('x')", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.statement);
        SCOPED_TRACE(r.from);
        // Runs again for every row to start from a fresh database; otherwise the create table
        // below would meet the table left by the row before.
        SetUp();
        makeVersionTable(r.from);
        exec(QStringLiteral("create table existing (x integer)"));
        exec(QStringLiteral("create index idx_existing on existing (x)"));
        exec(QStringLiteral("create function noop() returns trigger language plpgsql as $$ begin return new; end $$"));
        exec(QStringLiteral("create trigger trig_existing before insert on existing for each row execute function noop()"));
        UpgradeStepRegistry reg;
        addScript(reg, r.from + 1, QString::fromUtf8(r.statement));
        UpgradeEnvironment env = environment();
        env.steps = &reg;
        const UpgradeOutcome out = UpgradeStructures(db(), 2, r.from, r.from + 1, 2, env);
        // No data commands are given here, so the version can come from the step alone: the
        // tolerated row at 88 ends at 89, the refused one at 80 stays at 80.
        EXPECT_EQ(out.ok, r.ok);
        // Script steps from 2.74 on raise the version themselves, and only when they succeed.
        EXPECT_EQ(minorVersion(), r.ok && r.from + 1 >= 74 ? r.from + 1 : r.from);
        // One log is expected in both cases, as a tolerated error is written down just like a
        // fatal one.
        EXPECT_EQ(out.logs.size(), 1u);
    }
}

TEST_F(DriverTest, NoStepsAndNoCommandsLeaveTheDatabaseAlone)
{
    makeVersionTable(127);
    UpgradeStepRegistry reg;
    UpgradeEnvironment env = environment();
    env.steps = &reg;
    // Success does not imply that the target was reached: with neither command nor step to raise
    // it, the version stays at 127 although ok is true.
    const UpgradeOutcome out = UpgradeStructures(db(), 2, 127, 128, 2, env);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(source.asked, QList<int>{128});
    EXPECT_EQ(minorVersion(), 127);
}
