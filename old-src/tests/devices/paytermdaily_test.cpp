/*
 * Tests the choice of a workstation's payment terminal and the daily report made on it, from the
 * menu action down to the stored rows. Terminal and fiscal printer talk to the same simulated
 * service and are told apart by worker number. The choice puts the worker and flags on the facade,
 * the report is then requested through it and stored, and a terminal without a printer has it
 * printed on the fiscal printer. Each outcome is checked by the tasks sent, the messages shown and
 * the database.
 */
#include "paytermconfigfixture.h"
#include "workstationsettings.h"

#include "core/ui/fwaitingwindow.h"
#include "core/util/appglobals.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/payterm/paytermchoice.h"
#include "devices/fiscal/payterm/paytermdaily.h"
#include "support/deviceapisimulator.h"
#include "support/recordedopeners.h"
#include "../core/ui/scriptedprompt.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;
using Step = test::DeviceApiSimulator::Step;
using Reply = test::HttpTestServer::Reply;

namespace {

// A successful terminal answer with one transaction, used wherever a report is expected to be
// stored.
const QByteArray kRecords =
    "{\"transactionProgressStatus\":20,\"transactionResultStatus\":1,\"commandResult\":{\"records\":["
    "{\"date\":\"2024-03-05T08:00:00.000+01:00\",\"type\":1,\"amount\":10,\"tid\":\"T1\",\"authorizationCode\":\"AC1\"}]}}";

// Terminal assignments of workstation 1 and the simulated service: the
// terminals' workers 3 and 4, the fiscal printer's worker 1.
class PayTermDailyTest : public test::PayTermConfigTest
{
protected:
    void SetUp() override
    {
        PayTermConfigTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the database is used.
        if (HasFatalFailure())
            return;
        // RodzajAplikacji is global; its value is kept so that TearDown can put it back for the
        // tests that follow.
        m_kind = RodzajAplikacji;
        RodzajAplikacji = 2;
        // The workstation key S1 has to stand under WORKSTATIONS before the settings path is set
        // to it below.
        exec("insert into rejestr (id, parentkeyid, keytype, name, datatype) "
             "select 0, id, 'K', 'S1', 'N' from rejestr where name = 'WORKSTATIONS'");
        local = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(local->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\S1"), true));
        // Both services get the simulator's address. What separates them is the worker: 1 for the
        // fiscal printer here, 3 or 4 for the terminals in their assignments.
        local->WriteString(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalUrl"), sim.url());
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), sim.url());
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        // The waiting window lives outside the fixture, so it is freed here and cannot be met by
        // the next test.
        FreeWaitingWin();
        RodzajAplikacji = m_kind;
        PayTermConfigTest::TearDown();
    }
    // The terminal's flags as configured.
    void flags(int id, int cancelEnabled, int withoutPrint)
    {
        exec(QStringLiteral("update paytermconfiguration set cancelenabled = %1, withoutprint = %2 where id = %3")
                 .arg(cancelEnabled).arg(withoutPrint).arg(id));
    }
    // The host carries plain pointers to members of the fixture, so a manager built from it must
    // not outlive the test.
    PayTermRestManagerHost host() { return {local.get(), nullptr, &logs.clock}; }
    std::function<std::unique_ptr<TFiskRestManager>()> fisk()
    {
        // Returns a way to make the printer's manager, not the manager itself, so one is built
        // when the factory is called.
        return [this] {
            return std::make_unique<TFiskRestManager>(db(), FiskRestManagerHost{local.get(), nullptr, nullptr, &logs.clock});
        };
    }
    int tasksOf(const char *worker) const
    {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto &t : sim.tasks())
            n += t.worker == QLatin1String(worker);
        return n;
    }

    std::unique_ptr<TRegAccess> local;
    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
    test::ScriptedPrompt boxes;

private:
    quint8 m_kind = 0;
};

TEST_F(PayTermDailyTest, ChoosingATerminalSetsItsWorkerAndItsFlagsOnTheFacade)
{
    TPayTermRestManager m(db(), host());
    // No assignment uses worker 9, so any change made by a failed choice would show.
    m.WorkerId = QStringLiteral("9");
    // No terminal for the workstation: the facade stays as it was.
    EXPECT_FALSE(WybierzTerminalPlatniczy(m, false, 0, db(), 1));
    EXPECT_EQ(m.WorkerId, QStringLiteral("9"));

    assignment(1, 1, "A", 1, 4, 1, 3);
    struct Case
    {
        int cancelEnabled, withoutPrint;
    } cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cancelEnabled << c.withoutPrint);
        flags(1, c.cancelEnabled, c.withoutPrint);
        // A new facade for each pair of flags, so that nothing set by the previous pair can pass
        // for a result of this one.
        TPayTermRestManager f(db(), host());
        TPayTerminalSettings chosen;
        // With a single terminal there is nothing to ask, so the choosing function may be left
        // empty.
        ASSERT_TRUE(WybierzTerminalPlatniczy(f, false, 0, db(), 1, {}, &chosen));
        EXPECT_EQ(f.WorkerId, QStringLiteral("3"));
        EXPECT_EQ(f.PaymentTerminalCancelEnabled, bool(c.cancelEnabled));
        EXPECT_EQ(f.PaymentTerminalWithountPrinter, bool(c.withoutPrint));
        EXPECT_EQ(chosen.ID, 1);
    }

    // Two terminals and Anuluj: nothing chosen, the facade untouched.
    assignment(2, 1, "B", 1, 4, 1, 4);
    // The flag without a printer is set because a new facade has it off; a cancelled choice that
    // still wrote it would be noticed.
    flags(2, 1, 1);
    TPayTermRestManager f(db(), host());
    EXPECT_FALSE(WybierzTerminalPlatniczy(f, false, 0, db(), 1, [](const QStringList &) { return std::nullopt; }));
    EXPECT_TRUE(f.WorkerId.isEmpty());
    EXPECT_FALSE(f.PaymentTerminalWithountPrinter);
    // The answer is a position counted from 0, so 1 is terminal B with worker 4. The same facade
    // is used again after the cancelled choice.
    EXPECT_TRUE(WybierzTerminalPlatniczy(f, false, 0, db(), 1, [](const QStringList &) { return 1; }));
    EXPECT_EQ(f.WorkerId, QStringLiteral("4"));
    EXPECT_TRUE(f.PaymentTerminalWithountPrinter);
}

TEST_F(PayTermDailyTest, TheDailyReportIsStoredAndWithoutAPrinterPrintedOnTheFiscalPrinter)
{
    struct Case
    {
        const char *name;
        bool withoutPrinter;
        QList<Step> terminal;
        QList<Step> printer;
        // The result of the whole run: when the printer fails it is false even though the report
        // was already stored.
        bool made;
        // Counts the tasks sent to the fiscal printer, a failed one included.
        int printed;
        QStringList shown;
    } cases[] = {
        {"with a printer", false, {Step{10, kRecords, {}}}, {}, true, 0, {}},
        {"without a printer", true, {Step{9, "{\"transactionProgressStatus\":16}", {}}, Step{10, kRecords, {}}},
         {Step{10, "null", {}}}, true, 1, {}},
        {"the day not closed", true,
         {Step{11, "{\"transactionProgressStatus\":26,\"transactionResultStatus\":25,\"message\":\"Dzień nie zamknięty\"}", {}}},
         {}, false, 0, {QStringLiteral("Błąd. Dzień nie zamknięty")}},
        {"no answer", true, {Step::failing(Reply::json(500, "{}"))}, {}, false, 0, {}},
        {"the printer failed", true, {Step{10, kRecords, {}}},
         {Step{11, "{\"message\":\"Brak papieru\"}", {}}}, false, 1, {QStringLiteral("Błąd. Brak papieru")}},
    };
    int stored = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        sim.setSteps(QStringLiteral("3"), c.terminal);
        sim.setSteps(QStringLiteral("1"), c.printer);
        // The simulator's tasks add up over the cases, so the number before the call is subtracted
        // afterwards. The messages are cleared instead.
        const int printedBefore = tasksOf("1");
        TPayTermRestManager m(db(), host());
        m.WorkerId = QStringLiteral("3");
        m.PaymentTerminalWithountPrinter = c.withoutPrinter;
        // Starts at -1 so that the 0 expected when nothing was stored must have been written by
        // the call.
        int reportId = -1;
        EXPECT_EQ(PayTermDailyReport(m, reportId, fisk()), c.made);
        EXPECT_EQ(tasksOf("1") - printedBefore, c.printed);
        // The name is a plain C string, so it is wrapped to compare its characters and not its
        // address. The rest of this message is not fixed by the test, only its beginning.
        if (QByteArray(c.name) == "no answer") {
            ASSERT_EQ(boxes.texts.size(), 1);
            EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Błąd. "))) << boxes.texts[0].toStdString();
        } else {
            EXPECT_EQ(boxes.texts, c.shown);
        }
        // A report counts as stored if the run succeeded or got as far as printing. That holds for
        // three of the five cases, so the final count in the table is 3.
        if (c.made || c.printed) {
            ++stored;
            EXPECT_GT(reportId, 0);
        } else {
            EXPECT_EQ(reportId, 0);
        }
        // The window must be gone after failures too; it may also never have been created.
        EXPECT_TRUE(!WaitingWin() || !WaitingWin()->isVisible());
    }
    EXPECT_EQ(rows("select count(*) from paytermdailyhdr"), std::to_string(stored));
}

TEST_F(PayTermDailyTest, TheMenuActionReportsOnTheWorkstationsTerminal)
{
    test::RecordedOpeners openers;
    RegisterPayTermDailyOpener(openers, db(), 1, host(), fisk());
    ASSERT_TRUE(openers.Has(QStringLiteral("acPayTermDaily")));
    // A host without a main window or any other windows is enough for this action.
    struct NoHost : ActionHost
    {
        QWidget *mainWindow() override { return nullptr; }
        bool bringToFront(const QString &) override { return false; }
        void showWindow(QObject *, const QString &, bool) override {}
    } h;
    ActionCall call{QStringLiteral("acPayTermDaily"), 0, h};

    // No terminal: nothing sent, and the user is told why.
    openers.Of(QStringLiteral("acPayTermDaily"))(call);
    EXPECT_TRUE(sim.tasks().isEmpty());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.at(0).toStdString(), "Brak terminala płatniczego skonfigurowanego dla tego stanowiska.");
    boxes.texts.clear();

    // The terminal has no printer: its report goes to the fiscal printer.
    assignment(1, 1, "A", 1, 4, 1, 3);
    flags(1, 1, 1);
    // No steps are set for worker 1; its task is still counted below, and no message may appear.
    sim.setSteps(QStringLiteral("3"), {Step{10, kRecords, {}}});
    openers.Of(QStringLiteral("acPayTermDaily"))(call);
    EXPECT_EQ(tasksOf("3"), 1);
    EXPECT_EQ(tasksOf("1"), 1);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('|')).toStdString();
    // The stored report belongs to the terminal's worker 3, not to the printer that put it on
    // paper.
    EXPECT_EQ(rows("select workerid from paytermdailyhdr"), "3");
}

} // namespace
