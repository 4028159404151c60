/*
 * Drives the payment terminal facade, and the payment flow built on it, against a simulated device
 * service, then checks the facade's state, the tasks received, the boxes shown and the rows in
 * paytermtr. Answers are scripted by worker before a payment starts: the facade submits a task,
 * reads its status until a final one comes, and the flow stores the confirmation under the
 * document. The fiscal printer is a second worker of the same service, so printed copies are
 * counted as tasks. Waits go through the log capture's clock, whose hook lets a test look between
 * two reads.
 */
#include "workstationsettings.h"

#include "core/ui/fwaitingwindow.h"
#include "core/util/appglobals.h"
#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/payterm/paytermrestmanager.h"
#include "devices/fiscal/payterm/paytermvask.h"
#include "support/deviceapisimulator.h"
#include "../core/ui/scriptedprompt.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <deque>

using namespace vask;
using namespace vask::devices;
using Step = test::DeviceApiSimulator::Step;
using Reply = test::HttpTestServer::Reply;
using Status = TPayTermRestTaskStatus;

namespace {

// A port nothing listens on: the service is down.
const QString kDownUrl = QStringLiteral("http://127.0.0.1:9/device-api");

Currency money(const QString &text)
{
    return Currency::fromDecimalString(text).value();
}

// Builds the body of a finished read whose result counts as accepted. The tests use type 1 for a
// sale and 4 for a refund; the amount is always 40, whatever was asked for.
QByteArray confirmation(int type, const char *number, const char *code, const char *tid = "T9")
{
    // The type is filled in first, which leaves %2 to %4 as the lowest markers; the three texts
    // then go in through one call, so a percent sign inside one of them cannot be taken for a
    // marker.
    return QStringLiteral("{\"transactionProgressStatus\":7,\"transactionResultStatus\":1,"
                          "\"paymentConfirmationPrintout\":{\"transactionSucceed\":true,\"transactionType\":%1,"
                          "\"amount\":40,\"transactionNumber\":\"%2\",\"authorizationCode\":\"%3\",\"tid\":\"%4\","
                          "\"date\":\"2024-03-05T13:07:09.000Z\"}}")
        .arg(type)
        .arg(QLatin1String(number), QLatin1String(code), QLatin1String(tid))
        .toUtf8();
}

// Answers the boxes in turn from 'answers' (then No), remembering them.
class QueuedPrompt : public test::ScriptedPrompt
{
public:
    Prompt::StandardButton message(PromptParent p, Prompt::Icon icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons buttons) override
    {
        // The base class records the box before an answer is picked, so texts, captions and icons
        // also hold the boxes answered from the queue. Its own answer is dropped.
        test::ScriptedPrompt::message(p, icon, caption, text, buttons);
        // With nothing queued a question gets No and a plain notice gets Ok, so a loop that asks
        // whether to try again comes to an end.
        if (answers.empty())
            return buttons.testFlag(Prompt::No) ? Prompt::No : Prompt::Ok;
        const Prompt::StandardButton a = answers.front();
        answers.pop_front();
        return a;
    }
    // Taken from the front, one for each box, without a check that the box offers that button.
    std::deque<Prompt::StandardButton> answers;
};

// The facade on a station database, its service the simulated one (the
// terminal worker "2", the fiscal printer worker "1").
class PayTermRestManagerTest : public test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        // A global that outlives the test, hence kept here and put back in TearDown.
        m_kind = RodzajAplikacji;
        RodzajAplikacji = 2;
        useUrl(sim.url());
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), sim.url());
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        FreeWaitingWin();
        RodzajAplikacji = m_kind;
        WorkstationSettingsTest::TearDown();
    }
    void useUrl(const QString &url)
    {
        local->WriteString(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalUrl"), url);
    }
    // Lends the fixture's settings and clock as plain pointers, so whatever is built on this host
    // must not outlive the fixture.
    PayTermRestManagerHost host() { return {local.get(), nullptr, &logs.clock}; }
    std::unique_ptr<TPayTermRestManager> facade()
    {
        auto m = std::make_unique<TPayTermRestManager>(db(), host());
        m->WorkerId = QStringLiteral("2");
        return m;
    }
    // Builds the whole payment flow. It makes its terminal facade and fiscal printer manager
    // through the two callbacks, on the same session, settings and clock as the fixture, so the
    // rows it stores can be read back with rows().
    std::unique_ptr<TPayTermVask> vask(bool withoutPrinter = false)
    {
        PayTermVaskHost h;
        h.manager = [this] { return std::make_unique<TPayTermRestManager>(db(), host()); };
        h.fiskRest = [this] {
            return std::make_unique<TFiskRestManager>(db(), FiskRestManagerHost{local.get(), nullptr, nullptr, &logs.clock});
        };
        h.clock = &logs.clock;
        auto v = std::make_unique<TPayTermVask>(std::move(h));
        v->PayTermManager->WorkerId = QStringLiteral("2");
        v->PayTermManager->PaymentTerminalWithountPrinter = withoutPrinter;
        return v;
    }
    QString log() const { return logs.text("PayTermRest"); }
    int tasksOf(const char *worker) const
    {
        int n = 0;
        for (const auto &t : sim.tasks())
            n += t.worker == QLatin1String(worker);
        return n;
    }

    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
    QueuedPrompt boxes;

private:
    quint8 m_kind = 0;
};

// A facade made from the host alone has its TransactionData from the start, one made on a database
// session gets it with the first confirmation read, so callers have to test the optional.
TEST_F(PayTermRestManagerTest, CreationReadsTheTerminalServiceAndStartsWithNothingChosen)
{
    TPayTermRestManager plain(host());
    EXPECT_EQ(plain.URL, sim.url());
    EXPECT_TRUE(plain.WorkerId.isEmpty());
    EXPECT_TRUE(plain.TransactionData.has_value());
    EXPECT_EQ(plain.TaskStatus, Status::Unknown);
    EXPECT_FALSE(plain.PaymentTerminalWithountPrinter);
    EXPECT_FALSE(plain.PaymentTerminalCancelEnabled);

    // On a session of its own the record is made when first given.
    auto m = facade();
    EXPECT_FALSE(m->TransactionData.has_value());
    sim.setSteps(QStringLiteral("2"), {Step{10, confirmation(1, "N1", "A1"), {}}});
    ASSERT_TRUE(m->StartTransaction(money(("40")), Currency(), QStringLiteral("0")));
    ASSERT_TRUE(m->CheckStatus(m->TaskGuid, true));
    ASSERT_TRUE(m->TransactionData.has_value());
    EXPECT_EQ(m->TransactionData->AuthorizationCode, QStringLiteral("A1"));
    EXPECT_EQ(m->TaskStatus, Status::FinishSuccessful);
    EXPECT_EQ(m->TransactionResult, TPayTermTransactionResult::Accepted);
}

// Takes seven commands through the same three endings on one facade. The order matters: the
// accepted run leaves a TaskGuid behind, so the refused one shows that an old GUID is cleared and
// not kept.
TEST_F(PayTermRestManagerTest, EveryCommandAcceptedRefusedOrBrokenEndsInItsOwnState)
{
    const Currency amount = money(("12.50"));
    struct Op
    {
        const char *name;
        std::function<bool(TPayTermRestManager &)> run;
    } ops[] = {
        {"StartTransaction", [&](TPayTermRestManager &m) { return m.StartTransaction(amount, Currency(), QStringLiteral("7")); }},
        {"StartFleetTransaction", [](TPayTermRestManager &m) { return m.StartFleetTransaction({}); }},
        {"CancelTransaction", [&](TPayTermRestManager &m) { return m.CancelTransaction(amount, QStringLiteral("N"), QStringLiteral("A")); }},
        {"RefundTransaction", [&](TPayTermRestManager &m) { return m.RefundTransaction(amount); }},
        {"LastTransactionInfo", [](TPayTermRestManager &m) { return m.LastTransactionInfo(); }},
        {"CloseAndDailyReport", [](TPayTermRestManager &m) { return m.CloseAndDailyReport(); }},
        {"PhoneTopUp", [](TPayTermRestManager &m) { return m.PhoneTopUp(4); }},
    };
    for (const Op &op : ops) {
        SCOPED_TRACE(op.name);
        auto m = facade();

        // Accepted: the task's GUID kept.
        test::DeviceApiSimulator fresh;
        // A simulator of its own makes the task count start at zero for this command; the URL is
        // changed on the facade, since the settings were read when it was made.
        m->URL = fresh.url();
        ASSERT_TRUE(op.run(*m)) << m->ErrorMessage.toStdString();
        ASSERT_EQ(fresh.tasks().size(), 1);
        EXPECT_EQ(m->TaskGuid, fresh.tasks()[0].guid);
        EXPECT_TRUE(m->ErrorMessage.isEmpty());

        // Refused: no task, status 11 and the service's message.
        fresh.failSubmissions(QStringLiteral("2"), Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("Nie ma terminala"))));
        // A refusal carries the service's text unchanged, while a broken connection below puts the
        // class and method name in front, so the two can be told apart by the message.
        EXPECT_FALSE(op.run(*m));
        EXPECT_TRUE(m->TaskGuid.isEmpty());
        EXPECT_EQ(m->TaskStatus, Status::Error);
        EXPECT_EQ(m->ErrorMessage, QStringLiteral("Nie ma terminala"));

        // Broken: nothing raises, the operation's name heads the error.
        m->URL = kDownUrl;
        EXPECT_FALSE(op.run(*m));
        EXPECT_EQ(m->TaskStatus, Status::Error);
        const QString prefix = QStringLiteral("TPayTermRestManager.%1 ").arg(QLatin1String(op.name));
        EXPECT_TRUE(m->ErrorMessage.startsWith(prefix)) << m->ErrorMessage.toStdString();
        EXPECT_GT(m->ErrorMessage.size(), prefix.size());
        EXPECT_TRUE(log().contains(QStringLiteral("ERROR ") + m->ErrorMessage)) << log().right(400).toStdString();
    }
}

// The second argument overrides the worker for that one task; WorkerId stays "2" throughout, so
// the next refund goes back to it.
TEST_F(PayTermRestManagerTest, ARefundGoesToTheWorkerAskedForElseToTheFacadesOwn)
{
    auto m = facade();
    ASSERT_TRUE(m->RefundTransaction(money(("5")), 5));
    ASSERT_TRUE(m->RefundTransaction(money(("5"))));
    ASSERT_EQ(sim.tasks().size(), 2);
    EXPECT_EQ(sim.tasks()[0].worker, QStringLiteral("5"));
    EXPECT_EQ(sim.tasks()[1].worker, QStringLiteral("2"));
    EXPECT_EQ(m->WorkerId, QStringLiteral("2"));
}

TEST_F(PayTermRestManagerTest, TheTerminalsLastTransactionIsComparedWithTheNewestStoredSale)
{
    // The newest stored sale of worker 2: N2 / A2.
    auto m = facade();
    // The digit in the name feeds the rest: N1 gets code A1 and hour 11, N2 gets A2 and hour 12,
    // so N2 is the newer by date as well as by order of storing.
    for (const char *n : {"N1", "N2"}) {
        TPaymentConfirmationPrintout t;
        t.TransactionType = 1;
        t.TransactionNumber = QLatin1String(n);
        t.AuthorizationCode = QStringLiteral("A") + QLatin1String(n).mid(1);
        t.Tid = QStringLiteral("T9");
        t.Date = QStringLiteral("2024-03-05T1%1:00:00.000Z").arg(QLatin1String(n).mid(1));
        m->SavePayTermTr(300, 18, t, 7, 0);
    }
    // A mismatch needs a transaction of the asked type that differs: a changed number or a changed
    // code gives false. A terminal that names no transaction, one whose type is not the one asked
    // for, or a failed read proves nothing and gives true.
    struct Case
    {
        const char *name;
        QByteArray answer;
        int askedType;
        bool same;
        QString terminalNumber;
    } cases[] = {
        {"the same sale", confirmation(1, "N2", "A2"), 1, true, QStringLiteral("N2")},
        {"another number", confirmation(1, "N3", "A2"), 1, false, QStringLiteral("N3")},
        {"the same number, another code", confirmation(1, "N2", "A9"), 1, false, QStringLiteral("N2")},
        {"no number or code on the terminal", confirmation(1, "", ""), 1, true, QString()},
        {"another type than asked", confirmation(1, "N3", "A9"), 3, true, QStringLiteral("N3")},
        {"the read failed", "null", 1, true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim.setSteps(QStringLiteral("2"), {Step{QByteArray(c.name) == "the read failed" ? 11 : 10, c.answer, {}}});
        // Both start as "x", so the cases that expect an empty number show that the old value is
        // overwritten.
        QString termNr = QStringLiteral("x"), termCode = QStringLiteral("x"), dbNr, dbCode;
        EXPECT_EQ(m->CheckLastTrNumberAuthCode(QStringLiteral("2"), c.askedType, termNr, termCode, dbNr, dbCode), c.same);
        EXPECT_EQ(termNr, c.terminalNumber);
        EXPECT_EQ(dbNr, QStringLiteral("N2"));
        EXPECT_EQ(dbCode, QStringLiteral("A2"));
    }
    EXPECT_TRUE(log().contains(QStringLiteral("INFO TPayTermRestManager.CheckLastTrNumberAuthCode { ")));

    // No stored sale, the request refused or the service down: nothing to
    // tell, so true, and no task.
    for (const QString &url : {sim.url(), kDownUrl}) {
        SCOPED_TRACE(url.toStdString());
        QString termNr, termCode, dbNr, dbCode;
        sim.failSubmissions(QStringLiteral("2"), Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("nie"))));
        m->URL = url;
        m->TaskGuid = QStringLiteral("old");
        EXPECT_TRUE(m->CheckLastTrNumberAuthCode(QStringLiteral("8"), 1, termNr, termCode, dbNr, dbCode));
        EXPECT_TRUE(m->TaskGuid.isEmpty());
        EXPECT_TRUE(dbNr.isEmpty());
        EXPECT_TRUE(termNr.isEmpty());
    }
}

// The last two arguments are the workstation and the worker. Worker 0 stands for the facade's own,
// so the first stored row has worker 2, while the explicit 4 is kept as given.
TEST_F(PayTermRestManagerTest, StoringNeedsATerminalAndTakesTheFacadesWorkerForNone)
{
    auto m = facade();
    TPaymentConfirmationPrintout t;
    t.TransactionNumber = QStringLiteral("N1");
    m->SavePayTermTr(300, 18, t, 7, 0);   // no Tid: nothing
    t.Tid = QStringLiteral("T9");
    m->SavePayTermTr(300, 18, t, 7, 0);
    m->SavePayTermTr(301, 104, t, 7, 4);
    EXPECT_EQ(rows("select docid, tabledok, workerid, workstationid from paytermtr order by id"),
              "300 18 2 7 | 301 104 4 7");
    EXPECT_EQ(PayTermTableDok(12), 104);
    EXPECT_EQ(PayTermTableDok(31), 104);
    EXPECT_EQ(PayTermTableDok(3), 18);

    // The null manager stores nothing and reads nothing.
    TPayTermRestManagerNull none;
    none.SavePayTermTr(302, 18, t, 7, 4);
    EXPECT_EQ(rows("select count(*) from paytermtr"), "2");
    EXPECT_TRUE(none.URL.isEmpty());
}

// The amount cases come first, before the simulator is told to refuse, so their boxes come from
// the amount and not from a refusal. Each case has to show exactly one box.
TEST_F(PayTermRestManagerTest, APaymentThatCannotStartOrIsRefusedIsShownAndNothingStored)
{
    struct Case
    {
        const char *name;
        bool refund;
        const char *amount;
        std::optional<Reply> refusal;
        QString text;
    } cases[] = {
        {"no amount", false, "0", {}, QStringLiteral("Błąd terminala...")},
        {"no amount to refund", true, "-1", {}, QStringLiteral("Błąd terminala")},
        {"refused", false, "40", Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("Brak papieru"))),
         QStringLiteral("Błąd. Brak papieru")},
        {"refund refused", true, "40", Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("Brak papieru"))),
         QStringLiteral("Błąd. Brak papieru")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        boxes.captions.clear();
        if (c.refusal)
            sim.failSubmissions(QStringLiteral("2"), *c.refusal);
        auto v = vask();
        const Currency amount = money(QLatin1String(c.amount));
        const bool ok = c.refund ? v->RefundAmount(300, 3, amount, true, QStringLiteral("2"), 7)
                                 : v->PayAmount(300, 3, amount, QStringLiteral("0"), true, QStringLiteral("2"), 7);
        EXPECT_FALSE(ok);
        EXPECT_EQ(boxes.texts, QStringList{c.text});
        EXPECT_EQ(boxes.captions, QStringList{QStringLiteral("Błąd")});
        EXPECT_EQ(boxes.icons.last(), Prompt::Critical);
    }
    EXPECT_EQ(rows("select count(*) from paytermtr"), "0");
}

// Texts that give no positive worker number leave the facade's worker 2 in use, and the same
// number is then stored with the row. The stored text reads document, table, worker: "500 104 3"
// is document 500 in table 104 paid at worker 3.
TEST_F(PayTermRestManagerTest, AFinishedPaymentIsKeptAndStoredUnderItsDocumentsTable)
{
    struct Case
    {
        const char *name;
        int kind;
        bool refund;
        bool showStatus;
        const char *worker;
        const char *usedWorker;
        const char *stored;
    } cases[] = {
        {"a receipt return", 31, false, true, "3", "3", "500 104 3"},
        {"a receipt, worker as it was", 12, false, false, "0", "2", "501 104 2"},
        {"an invoice, worker not a number", 3, false, true, "abc", "2", "502 18 2"},
        {"a refund for an invoice", 3, true, true, "", "2", "503 18 2"},
        {"no document", 0, false, true, "2", "2", ""},
    };
    int dok = 500;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString worker = QLatin1String(c.usedWorker);
        // Scripted for the worker the payment should end up with. Two running steps and a final
        // one make three reads, which is the poll count checked below with the status window and
        // without it.
        sim.setSteps(worker, {Step{9, "{\"transactionProgressStatus\":3}", {}},
                              Step{9, "{\"transactionProgressStatus\":4}", {}},
                              Step{10, confirmation(c.refund ? 4 : 1, "N7", "A7"), {}}});
        boxes.texts.clear();
        const int before = sim.tasks().size();
        auto v = vask();
        // Without a document kind the id is 0 too: the payment still succeeds and is kept in
        // PayTermTransactionData, but no row is written.
        const qint32 id = c.kind ? dok : 0;
        const Currency amount = money(("40"));
        const bool ok = c.refund ? v->RefundAmount(id, c.kind, amount, c.showStatus, QLatin1String(c.worker), 7)
                                 : v->PayAmount(id, c.kind, amount, QStringLiteral("0"), c.showStatus,
                                                QLatin1String(c.worker), 7);
        ++dok;
        EXPECT_TRUE(ok) << boxes.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(boxes.texts.isEmpty());
        ASSERT_EQ(sim.tasks().size(), before + 1);
        EXPECT_EQ(sim.tasks().last().worker, worker);
        // Followed read by read, or waited for in one read that polls.
        EXPECT_EQ(sim.tasks().last().polls, 3);
        EXPECT_EQ(v->PayTermTransactionData.TransactionNumber, QStringLiteral("N7"));
        if (*c.stored) {
            EXPECT_EQ(rows(QStringLiteral("select docid, tabledok, workerid from paytermtr where docid = %1").arg(id)),
                      c.stored);
        }
        // The waiting window is gone afterwards.
        EXPECT_TRUE(!WaitingWin() || !WaitingWin()->isVisible());
    }
    EXPECT_EQ(rows("select count(*) from paytermtr"), "4");

    // Storing again for a document: nothing below 1.
    auto v = vask();
    EXPECT_FALSE(v->SavePayTermTr(0, 3, nullptr, 7));
    EXPECT_FALSE(v->SavePayTermTr(510, 0, nullptr, 7));
    // This flow has made no payment, so the record has to be created first; with a null record
    // passed, the manager's own one is stored, and it needs the Tid.
    v->PayTermManager->TransactionData.emplace().Tid = QStringLiteral("T9");
    EXPECT_TRUE(v->SavePayTermTr(510, 12, nullptr, 7));
    EXPECT_EQ(rows("select tabledok from paytermtr where docid = 510"), "104");
}

// Four reads have three waits between them, and the text trails the reads. At the first wait the
// opening text is still up although progress 3 has been read; at the third the window still shows
// WaitCard although the read before it brought 4.
TEST_F(PayTermRestManagerTest, TheWaitingWindowShowsTheTerminalsProgressAsItChanges)
{
    QStringList shown;
    sim.setSteps(QStringLiteral("2"), {Step{9, "{\"transactionProgressStatus\":3}", {}},
                                       Step{9, "{\"transactionProgressStatus\":3}", {}},
                                       Step{9, "{\"transactionProgressStatus\":4}", {}},
                                       Step{10, confirmation(1, "N7", "A7"), {}}});
    // Each wait between reads looks at the window.
    logs.clock.onWait = [&](int) {
        if (WaitingWin() && WaitingWin()->Info)
            shown << WaitingWin()->Info->text();
    };
    auto v = vask();
    EXPECT_TRUE(v->PayAmount(0, 0, money(("40")), QStringLiteral("0"), true, {}, 7));
    // The hook refers to the local list, while the clock lives on in the fixture, so it is removed
    // before the list goes.
    logs.clock.onWait = {};
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("Transakcja na terminalu płatniczym w toku. Proszę czekać..."));
    EXPECT_EQ(shown[1], PayTermTransactionProgressToStr(TPayTermTransactionProgress::WaitCard));
    EXPECT_EQ(shown[2], PayTermTransactionProgressToStr(TPayTermTransactionProgress::WaitCard));
}

TEST_F(PayTermRestManagerTest, WithoutAPrinterTheConfirmationGoesToTheFiscalPrinterEvenAfterAFailure)
{
    // A refused payment, the customer's copy wanted: two copies printed.
    sim.failSubmissions(QStringLiteral("2"), Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("Odmowa"))));
    // The error box takes Ok and the question takes Yes, which gives the copy printed without
    // asking and the customer's one: two tasks at worker "1".
    boxes.answers = {Prompt::Ok, Prompt::Yes};
    auto v = vask(true);
    EXPECT_FALSE(v->PayAmount(300, 3, money(("40")), QStringLiteral("0"), true, {}, 7));
    EXPECT_EQ(boxes.texts, (QStringList{QStringLiteral("Błąd. Odmowa"),
                                        QStringLiteral("Czy drukować potwierdzenie płatności dla klienta?")}));
    EXPECT_EQ(boxes.captions.last(), QStringLiteral("Pytanie")) << boxes.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tasksOf("1"), 2);

    // A failed copy is offered again; No ends the printing.
    boxes.texts.clear();
    boxes.captions.clear();
    sim.setSteps(QStringLiteral("1"), {Step{11, "{\"message\":\"Brak papieru\"}", {}}});
    // The first No declines the customer's copy; the remaining copy fails, Yes sends it once more,
    // it fails again and No stops. That is two more tasks, 2 + 2 = 4, and three boxes.
    boxes.answers = {Prompt::No, Prompt::Yes, Prompt::No};
    v->PrintOutConfirmationKVD(*v->PayTermManager);
    EXPECT_EQ(tasksOf("1"), 4);
    ASSERT_EQ(boxes.texts.size(), 3);
    EXPECT_TRUE(boxes.texts[1].startsWith(QStringLiteral("Błąd. Czy wydrukować potwierdzenie ponownie? \r\n")))
        << boxes.texts[1].toStdString();
    EXPECT_EQ(boxes.captions[1], QStringLiteral("Błąd"));

    // With a printer of its own nothing goes to the fiscal printer.
    v->PayTermManager->PaymentTerminalWithountPrinter = false;
    v->PrintOutConfirmationKVD(*v->PayTermManager);
    EXPECT_EQ(tasksOf("1"), 4);
}

} // namespace
