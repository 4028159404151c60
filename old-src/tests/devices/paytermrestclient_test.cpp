/*
 * Runs the terminal client against a simulated device service. A command posts a task to the queue
 * of a worker and keeps the GUID from the answer; CheckStatus or CheckCloseAndDailyReport then
 * reads that task, once or until a final status, and fills the client's status, progress, error
 * and transaction data. Scripted steps decide what successive reads return, and the clock from the
 * log capture counts the waits between them. The steps therefore have to be set before the task is
 * read, and the key saved in the settings must equal the one the simulator demands. One test
 * replaces the HTTP client itself to look at the raw requests.
 */
#include "workstationsettings.h"

#include "core/settings/sharedvalues.h"
#include "core/util/appglobals.h"
#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/payterm/paytermrest.h"
#include "support/deviceapisimulator.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace vask;
using namespace vask::devices;

namespace {

using Step = test::DeviceApiSimulator::Step;
using Reply = test::HttpTestServer::Reply;

const QByteArray kClientKey = QByteArray("Ab3").repeated(85) + "Z";  // 256 letters and digits

// Starts each test with one client for worker 2. Further clients from makeClient share the
// simulator, settings, log and clock, so two of them with the same worker act as two users of one
// terminal.
class PayTermClientTest : public test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        // RodzajAplikacji is a global of the whole program, so its value is kept here and put back
        // in TearDown; otherwise the setting would leak into later tests.
        m_kind = RodzajAplikacji;
        RodzajAplikacji = 2;
        // The client takes the key from the settings and the simulator checks it, so both sides
        // must get the same one before the first request.
        ASSERT_TRUE(SaveDeviceApiKey(*local, QString::fromLatin1(kClientKey)));
        sim.requireKey(kClientKey);
        client = makeClient();
    }
    void TearDown() override
    {
        // The client points at the settings held by the base fixture, so it goes before the base
        // is torn down.
        client.reset();
        RodzajAplikacji = m_kind;
        WorkstationSettingsTest::TearDown();
    }

    std::unique_ptr<TPayTermRest> makeClient(const QString &worker = QStringLiteral("2"))
    {
        auto c = std::make_unique<TPayTermRest>(db(), &logs.clock);
        c->URL = sim.url();
        c->WorkerId = worker;
        c->WorkstationId = 7;
        // A plain pointer: the settings stay with the fixture and must outlive the client.
        c->Settings = local.get();
        return c;
    }

    // A task on worker 2 through its steps, read by CheckStatus.
    bool runTask(const QList<Step> &steps, bool wait = true)
    {
        // Set first, so that the task submitted on the next line follows these steps.
        sim.setSteps(QStringLiteral("2"), steps);
        // This command takes no arguments, which makes it the shortest way to get a task GUID.
        EXPECT_TRUE(client->LastTransactionInfo()) << client->ErrorMessage.toStdString();
        // The result says whether the reads succeeded, not whether the task did: a task that ended
        // with status 11 or 12 gives true as well.
        return client->CheckStatus(client->TaskGuid, wait);
    }

    // Counts the reads of a task only; the POST that submitted it is left out.
    int gets() const
    {
        int n = 0;
        for (const auto &r : sim.requests())
            n += r.method == QLatin1String("GET");
        return n;
    }
    QString log() const { return logs.text("PayTermRest"); }

    // The clock in logs and the simulator's address are used by the client, so both are declared
    // before it and outlive it.
    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
    std::unique_ptr<TPayTermRest> client;

private:
    quint8 m_kind = 0;
};

TEST_F(PayTermClientTest, StartTransactionPostsThePaymentToTheWorkersQueueWithTheKey)
{
    // What the last transaction left behind: the command clears the
    // transaction's own values and keeps the rest.
    TPaymentConfirmationPrintout &t = client->TransactionData;
    // Each of these starts with a value other than its default, so that the checks after the
    // command can tell a cleared field from one it did not touch.
    t.TransactionSucceed = t.Authorization = t.PinCorrect = true;
    t.TransactionType = 1;
    t.Amount = Currency::fromInt(5);
    t.CashbackAmount = Currency::fromInt(2);
    t.CardType = 3;
    t.Odometer = 9;
    t.FleetOperator = 4;
    for (QString *s : {&t.TransactionNumber, &t.CardName, &t.MaskedCardNumber, &t.AuthorizationCode,
                       &t.ApplicationCryptogram, &t.Tid, &t.Mid, &t.Aid, &t.Cashier, &t.DocInfo, &t.LicensePlate})
        *s = QStringLiteral("old");
    t.Rrn = QStringLiteral("RRN1");
    t.BlikCode = QStringLiteral("777123");
    t.DccInfo->AmountInForeignCurrency = Currency::fromInt(3);
    client->PayTermProgress = TPayTermTransactionProgress::Finished;
    client->PayTermResult = TPayTermTransactionResult::Accepted;
    client->TaskStatus = TPayTermRestTaskStatus::Error;

    // Raw 125000 is 12.5: the body carries it as 12.5, while the log line writes it with two
    // decimals as 12.50.
    ASSERT_TRUE(client->StartTransaction(Currency::fromRaw(125000), Currency(), QStringLiteral("0")));

    ASSERT_EQ(sim.requests().size(), 1);
    const auto request = sim.requests().first();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.path, QStringLiteral("/device-api/tasks/2"));
    EXPECT_EQ(request.header("x-api-key"), kClientKey);
    EXPECT_EQ(request.header("Accept"), "application/json");
    // Compared as whole text, so the order of the fields and the form of the numbers count too.
    // Fields without a value are sent as well, here cashback as 0 and url as empty text.
    EXPECT_EQ(request.body, "{\"command\":7,\"data\":{\"amount\":12.5,\"cashback\":0,\"transactionNumber\":\"0\"},\"url\":\"\"}");
    ASSERT_EQ(sim.tasks().size(), 1);
    EXPECT_EQ(client->TaskGuid, sim.tasks().first().guid);
    EXPECT_FALSE(client->TaskFinished);
    // The Error left from before must go, or a caller would take the new task for a failed one
    // before its first read.
    EXPECT_EQ(client->TaskStatus, TPayTermRestTaskStatus::Unknown);
    EXPECT_TRUE(client->ErrorMessage.isEmpty());

    EXPECT_FALSE(t.TransactionSucceed || t.Authorization || t.PinCorrect);
    EXPECT_EQ(t.TransactionType, 0);
    EXPECT_EQ(t.Amount, Currency());
    EXPECT_EQ(t.CardType, 0);
    EXPECT_EQ(t.Odometer, 0);
    EXPECT_EQ(t.FleetOperator, 0);
    for (const QString *s : {&t.TransactionNumber, &t.CardName, &t.MaskedCardNumber, &t.AuthorizationCode,
                             &t.ApplicationCryptogram, &t.Tid, &t.Mid, &t.Aid, &t.Cashier, &t.DocInfo, &t.LicensePlate})
        EXPECT_TRUE(s->isEmpty()) << s->toStdString();
    // Now, as the terminal's dates go: local time with its offset.
    EXPECT_TRUE(t.Date.startsWith(QStringLiteral("2024-03-05T14:07:09.042"))) << t.Date.toStdString();
    // Reading the text back must give the clock's exact moment, which shows that the offset
    // written after the local time is right.
    EXPECT_EQ(json::isoDateTimeFromText(t.Date), logs.clock.now());
    EXPECT_EQ(t.CashbackAmount, Currency::fromInt(2));
    EXPECT_EQ(t.Rrn, QStringLiteral("RRN1"));
    EXPECT_EQ(t.BlikCode, QStringLiteral("777123"));
    EXPECT_EQ(t.DccInfo->AmountInForeignCurrency, Currency::fromInt(3));
    EXPECT_EQ(client->PayTermProgress, TPayTermTransactionProgress::NoProgress);
    EXPECT_EQ(client->PayTermResult, TPayTermTransactionResult::NoneTransactionResult);

    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("Started @ Vask Office ")));
    EXPECT_TRUE(text.contains(QStringLiteral("CALL StarTransaction 12.50 Method: POST BaseURL: ") + sim.url()
                              + QStringLiteral(" Resource: tasks/2 Body: {\"command\":7,\"data\":{\"amount\":12.5,"
                                               "\"cashback\":0,\"transactionNumber\":\"0\"},\"url\":\"\"}")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("STATUS 200 StartTransaction 12.50 GUID: ") + client->TaskGuid));
    // The key was sent in the header of this very request, yet the log of the request must not
    // contain it.
    EXPECT_FALSE(text.contains(QString::fromLatin1(kClientKey)));
}

// Every command: its code, data and log lines, accepted and refused.
struct CommandCase
{
    const char *name;
    // Takes the client as an argument, so that one entry can be run on a client that is accepted
    // and on one that is refused.
    std::function<bool(TPayTermRest &)> call;
    // The exact body expected. It also completes the log line of the call.
    QByteArray body;
    QString callLine;
    QString acceptedLine; // before the GUID
    QString refusedLine;  // before the error text
};

TEST_F(PayTermClientTest, EveryCommandSendsItsCodeAndDataAndLogsItsLines)
{
    TPayTermReqFleetTransaction fleet;
    fleet.Amount = Currency::fromRaw(2503400);
    fleet.RegistrationNumber = QStringLiteral("WA 12345");
    fleet.Odometer = 120500;
    TPayTermFleetProduct on;
    on.ProductCode = QStringLiteral("ON");
    on.Quantity = Currency::fromRaw(405000);
    on.MeasureUnit = 1;
    on.PricePerUnit = Currency::fromRaw(61800);
    on.TaxCode = QStringLiteral("A");
    fleet.Products = {on, on};
    // Changes only the second copy; the first product keeps the code "ON".
    fleet.Products[1].ProductCode = QStringLiteral("PB95");
    // The part of the JSON after productCode, the same for both products: raw 405000 is 40.5 and
    // 61800 is 6.18.
    const QByteArray product = "\"quantity\":40.5,\"unit\":1,\"pricePerUnit\":6.18,\"taxCode\":\"A\",\"additionalProductCode\":\"\"}";

    const QString res = QStringLiteral(" Method: POST BaseURL: ") + sim.url() + QStringLiteral(" Resource: tasks/2 Body: ");
    // The refund of raw 10 shows the two number formats apart: the body carries the full 0.001,
    // while the log rounds to 0.00. The logged amount is therefore not proof of what was sent.
    const CommandCase cases[] = {
        {"StartFleetTransaction", [&](TPayTermRest &c) { return c.StartFleetTransaction(fleet); },
         "{\"command\":14,\"data\":{\"amount\":250.34,\"registrationNumber\":\"WA 12345\",\"odometer\":120500,"
         "\"products\":[{\"productCode\":\"ON\"," + product + ",{\"productCode\":\"PB95\"," + product + "]},\"url\":\"\"}",
         QStringLiteral("CALL StartFleetTransaction 250.34") + res, QStringLiteral("STATUS 200 StartFleetTransaction 250.34 GUID: "),
         QStringLiteral("ERROR Status 400 StartFleetTransaction 250.34 ")},
        {"CancelTransaction",
         [](TPayTermRest &c) { return c.CancelTransaction(Currency::fromRaw(99900), QStringLiteral("000123"), QStringLiteral("A1B2C3")); },
         "{\"command\":9,\"data\":{\"amount\":9.99,\"transactionNumber\":\"000123\",\"authorizationCode\":\"A1B2C3\"},\"url\":\"\"}",
         QStringLiteral("CALL CancelTransaction Amount: 9.99 TrNr: 000123 AuthCode: A1B2C3 Body: "),
         QStringLiteral("STATUS 200 CancelTransaction Amount: 9.99 TrNr: 000123 AuthCode: A1B2C3 GUID: "),
         QStringLiteral("ERROR Status 400 CancelTransaction Amount: 9.99 TrNr: 000123 AuthCode: A1B2C3 Error: ")},
        {"RefundTransaction", [](TPayTermRest &c) { return c.RefundTransaction(Currency::fromRaw(10)); },
         "{\"command\":21,\"data\":{\"amount\":0.001},\"url\":\"\"}", QStringLiteral("CALL RefundTransaction 0.00 Body: "),
         QStringLiteral("STATUS 200 RefundTransaction 0.00 GUID: "), QStringLiteral("ERROR Status 400 RefundTransaction 0.00 ")},
        {"LastTransactionInfo", [](TPayTermRest &c) { return c.LastTransactionInfo(); },
         "{\"command\":8,\"data\":{},\"url\":\"\"}", QStringLiteral("CALL LastTransactionInfo Body: "),
         QStringLiteral("STATUS 200 LastTransactionInfo GUID: "), QStringLiteral("ERROR Status 400 LastTransactionInfo ")},
        {"CloseAndDailyReport", [](TPayTermRest &c) { return c.CloseAndDailyReport(); },
         "{\"command\":22,\"data\":{},\"url\":\"\"}", QStringLiteral("CALL DailyReport"),
         QStringLiteral("STATUS 200 DailyReport GUID: "), QStringLiteral("ERROR Status 400 DailyReport ")},
        // The payment form's type picks the terminal's method: card 1, credit 2, others 0.
        {"PhoneTopUp card", [](TPayTermRest &c) { return c.PhoneTopUp(4); },
         "{\"command\":20,\"data\":{\"paymentMethod\":1},\"url\":\"\"}", QStringLiteral("CALL PhoneTopUp 1 Body: "),
         QStringLiteral("STATUS 200 PhoneTopUp 1 GUID: "), QStringLiteral("ERROR Status 400 PhoneTopUp 1 ")},
        {"PhoneTopUp credit", [](TPayTermRest &c) { return c.PhoneTopUp(2); },
         "{\"command\":20,\"data\":{\"paymentMethod\":2},\"url\":\"\"}", QStringLiteral("CALL PhoneTopUp 2 Body: "),
         QStringLiteral("STATUS 200 PhoneTopUp 2 GUID: "), QStringLiteral("ERROR Status 400 PhoneTopUp 2 ")},
        {"PhoneTopUp cash", [](TPayTermRest &c) { return c.PhoneTopUp(1); },
         "{\"command\":20,\"data\":{\"paymentMethod\":0},\"url\":\"\"}", QStringLiteral("CALL PhoneTopUp 0 Body: "),
         QStringLiteral("STATUS 200 PhoneTopUp 0 GUID: "), QStringLiteral("ERROR Status 400 PhoneTopUp 0 ")},
    };
    // Worker 9 refuses each submission, while worker 2 goes on accepting, so both outcomes of a
    // command can be tried in one pass of the loop.
    sim.failSubmissions(QStringLiteral("9"), Reply::json(400, test::DeviceApiSimulator::message(QStringLiteral("Terminal nieaktywny"))));
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the count below cover just this command and not those of earlier passes.
        sim.server().clearRequests();
        auto accepted = makeClient();
        ASSERT_TRUE(c.call(*accepted));
        ASSERT_EQ(sim.requests().size(), 1);
        EXPECT_EQ(sim.requests().first().body, c.body);
        EXPECT_EQ(sim.requests().first().header("x-api-key"), kClientKey);
        EXPECT_EQ(accepted->TaskGuid, sim.tasks().last().guid);
        EXPECT_FALSE(accepted->TaskFinished);
        const QString text = log();
        // The expected line for the day report is only its beginning, so no body is added to it.
        const QString call = c.callLine == QLatin1String("CALL DailyReport") ? c.callLine : c.callLine + QString::fromUtf8(c.body);
        EXPECT_TRUE(text.contains(call)) << call.toStdString();
        EXPECT_TRUE(text.contains(c.acceptedLine + accepted->TaskGuid)) << c.acceptedLine.toStdString();

        auto refused = makeClient(QStringLiteral("9"));
        EXPECT_FALSE(c.call(*refused));
        // A refused command counts as finished because there is no task to wait for. Its status
        // stays Unknown, unlike after a failed read, which sets Error.
        EXPECT_TRUE(refused->TaskFinished);
        EXPECT_EQ(refused->TaskStatus, TPayTermRestTaskStatus::Unknown);
        EXPECT_EQ(refused->ErrorMessage, QStringLiteral("Terminal nieaktywny"));
        EXPECT_TRUE(log().contains(c.refusedLine + QStringLiteral("Terminal nieaktywny"))) << c.refusedLine.toStdString();
    }
}

TEST_F(PayTermClientTest, ARefusalWithoutTheServicesMessageIsACommunicationError)
{
    // The service's own text is used only if the body is JSON with a textual message. A page, an
    // empty body or the number 5 as message gives the general communication error instead.
    struct Case
    {
        const char *name;
        Reply reply;
        QString error;
    } cases[] = {
        {"message", Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("Brak workera 2"))), QStringLiteral("Brak workera 2")},
        {"text page", Reply::text(403, "Forbidden"), QStringLiteral("Błąd komunikacji z terminalem")},
        {"empty body", Reply::text(400, ""), QStringLiteral("Błąd komunikacji z terminalem")},
        {"message not a text", Reply::json(400, "{\"message\":5}"), QStringLiteral("Błąd komunikacji z terminalem")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The submission.
        sim.failSubmissions(QStringLiteral("2"), c.reply);
        // A refused submission leaves the GUID of the earlier task in place. Callers must go by
        // the result, since the GUID alone does not show that a new task exists.
        client->TaskGuid = QStringLiteral("previous");
        EXPECT_FALSE(client->RefundTransaction(Currency::fromInt(7)));
        EXPECT_TRUE(client->TaskFinished);
        EXPECT_EQ(client->TaskGuid, QStringLiteral("previous"));
        EXPECT_EQ(client->ErrorMessage, c.error);
        EXPECT_TRUE(log().contains(QStringLiteral("ERROR Status %1 RefundTransaction 7.00 ").arg(c.reply.status) + c.error));

        // A read of the task.
        sim.setSteps(QStringLiteral("3"), {Step::failing(c.reply)});
        auto reader = makeClient(QStringLiteral("3"));
        ASSERT_TRUE(reader->LastTransactionInfo());
        // Waiting is asked for, yet the first refused read ends the call; the count of waits after
        // the loop confirms it.
        EXPECT_FALSE(reader->CheckStatus(reader->TaskGuid, true));
        EXPECT_TRUE(reader->TaskFinished);
        EXPECT_EQ(reader->TaskStatus, TPayTermRestTaskStatus::Error);
        EXPECT_EQ(reader->ErrorMessage, c.error);
        EXPECT_TRUE(log().contains(QStringLiteral("ERROR Status %1 CheckStatus ").arg(c.reply.status) + c.error));
        // Starts at -1 to show that a failed read writes 0. The single scripted step answers this
        // second read of the same task too.
        int reportId = -1;
        EXPECT_FALSE(reader->CheckCloseAndDailyReport(reader->TaskGuid, reportId, false));
        EXPECT_EQ(reportId, 0);
        EXPECT_EQ(reader->TaskStatus, TPayTermRestTaskStatus::Error);
        EXPECT_EQ(reader->ErrorMessage, c.error);
        EXPECT_TRUE(log().contains(QStringLiteral("ERROR Status %1 CheckCloseAndDailyReport ").arg(c.reply.status) + c.error));
    }
    EXPECT_EQ(logs.clock.waits(), 0);
}

TEST_F(PayTermClientTest, TheKeyIsReadForEveryRequestAndWithoutOneNoHeaderGoes)
{
    // A slash at the end of the base address must not become a double slash in the path.
    client->URL = sim.url() + QLatin1Char('/');
    ASSERT_TRUE(client->LastTransactionInfo());
    EXPECT_EQ(sim.requests().last().path, QStringLiteral("/device-api/tasks/2"));

    // The client made in SetUp is used on: since the removed key is missing from its next request,
    // the key cannot have been kept from the first one.
    ASSERT_TRUE(SaveDeviceApiKey(*local, QString()));
    // The simulator answers the missing key with status 401, which is handled like other refusals:
    // false and the service's message, no exception.
    EXPECT_FALSE(client->CheckStatus(client->TaskGuid, false));
    EXPECT_FALSE(sim.requests().last().hasHeader("x-api-key"));
    EXPECT_EQ(client->ErrorMessage, QStringLiteral("Nieprawidłowy klucz API"));
    EXPECT_TRUE(log().contains(QStringLiteral("ERROR Status 401 CheckStatus Nieprawidłowy klucz API")));
}

TEST_F(PayTermClientTest, NoAnswerOrAnAnswerThatIsNoTaskRaisesToTheCaller)
{
    // These failures differ from the refusals with a 4xx status, which return false. A 5xx status
    // or a lost connection throws HttpError, and a 200 answer that is no task object throws
    // json::Error, so callers need to handle both ways.
    struct Case
    {
        const char *name;
        Reply reply;
        bool http; // net::HttpError, else json::Error
    } cases[] = {
        {"server error", Reply::json(500, test::DeviceApiSimulator::message(QStringLiteral("awaria"))), true},
        {"bad gateway", Reply::text(502, "Bad Gateway"), true},
        {"closed socket", Reply::closeConnection(), true},
        {"200 page", Reply::text(200, "<html>OK</html>"), false},
        {"200 array", Reply::json(200, "[]"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim.failSubmissions(QStringLiteral("4"), c.reply);
        auto submitter = makeClient(QStringLiteral("4"));
        // The first read returns the non-final status 9, so the failure arrives on the second
        // read, in the middle of a wait.
        sim.setSteps(QStringLiteral("5"), {Step{9, "null", {}}, Step::failing(c.reply)});
        auto reader = makeClient(QStringLiteral("5"));
        // From the second case on this also shows that a read ended by an exception no longer
        // holds the terminal of worker 5: while held, it would refuse this command.
        ASSERT_TRUE(reader->StartTransaction(Currency::fromInt(1), Currency(), QStringLiteral("1")));
        if (c.http) {
            EXPECT_THROW(submitter->StartTransaction(Currency::fromInt(1), Currency(), QStringLiteral("1")), net::HttpError);
            EXPECT_THROW(reader->CheckStatus(reader->TaskGuid, true), net::HttpError);
        } else {
            EXPECT_THROW(submitter->StartTransaction(Currency::fromInt(1), Currency(), QStringLiteral("1")), json::Error);
            EXPECT_THROW(reader->CheckStatus(reader->TaskGuid, true), json::Error);
        }
        // The exception comes before any GUID is taken over, so the new client still has none.
        EXPECT_TRUE(submitter->TaskGuid.isEmpty());
    }

    // The key goes only over https or to this machine: nothing is sent elsewhere.
    auto remote = makeClient();
    remote->URL = QStringLiteral("http://192.0.2.10:5000/device-api");
    try {
        remote->LastTransactionInfo();
        // Reached only if the call returns. The try block replaces EXPECT_THROW because the kind
        // of the error is checked as well: Refused tells it apart from a connection that failed.
        ADD_FAILURE() << "no refusal";
    } catch (const net::HttpError &e) {
        EXPECT_EQ(e.kind(), net::HttpError::Kind::Refused);
    }
}

TEST_F(PayTermClientTest, WaitingReadsUntilAFinalStatusAndAReadWithoutWaitingIsOneRequest)
{
    struct Case
    {
        int status;
        // Statuses 5, 6, 8, 9 and 13 keep a wait going; the others from 0 to 12 end it.
        bool final;
    } cases[] = {{0, true},  {1, true},  {2, true},  {3, true},   {4, true},   {5, false}, {6, false},
                 {7, true},  {8, false}, {9, false}, {10, true},  {11, true},  {12, true}, {13, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        for (const bool wait : {false, true}) {
            SCOPED_TRACE(wait ? "waiting" : "once");
            sim.server().clearRequests();
            // The clock adds up the waits of the whole test, so each run is measured from here.
            const int waits = logs.clock.waits();
            // A second non-final status first, so that a wait goes on past one pass.
            EXPECT_TRUE(runTask({Step{c.status, "null", {}}, Step{9, "null", {}}, Step{12, "null", {}}}, wait));
            // Waiting on status 5 reads 5, 9 and 12: three requests with two waits between them. A
            // final status, or a read without waiting, takes one request and no wait.
            const int expected = !wait || c.final ? 1 : 3;
            EXPECT_EQ(gets(), expected);
            EXPECT_EQ(logs.clock.waits() - waits, expected - 1);
            // After a single read this flag tells the caller whether to read again; after a wait
            // it is true in each case.
            EXPECT_EQ(client->TaskFinished, wait ? true : c.final);
            // A wait that went on ends with the status of the third step, 12; otherwise the first
            // status stays.
            EXPECT_EQ(int(client->TaskStatus), !wait || c.final ? c.status : 12);
        }
    }
    // The pause between two reads is 500 ms.
    EXPECT_EQ(logs.clock.waitedMs(), 500 * logs.clock.waits());
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("CALL CheckStatus GUID: ") + client->TaskGuid));
    EXPECT_TRUE(text.contains(QStringLiteral("STATUS 200 Status zadania Problem z Workerem CheckStatus GUID: ") + client->TaskGuid));

    // A read that fails in the middle of the wait ends it.
    sim.server().clearRequests();
    // The first read returns status 8 and the wait goes on; the second is refused with 404.
    EXPECT_FALSE(runTask({Step{8, "null", {}}, Step::failing(Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("Zadanie usunięte"))))}));
    EXPECT_EQ(gets(), 2);
    EXPECT_EQ(client->TaskStatus, TPayTermRestTaskStatus::Error);
    EXPECT_EQ(client->ErrorMessage, QStringLiteral("Zadanie usunięte"));

    // A task the service does not know.
    EXPECT_FALSE(client->CheckStatus(QStringLiteral("no-such-task"), true));
    EXPECT_EQ(client->TaskStatus, TPayTermRestTaskStatus::Error);
    EXPECT_TRUE(client->TaskFinished);
    EXPECT_EQ(client->ErrorMessage, QStringLiteral("Nie znaleziono zadania no-such-task"));
}

TEST_F(PayTermClientTest, TheTasksConfirmationBecomesTheTransactionWithTheCommandsFleetValues)
{
    // The ID, odometer, plate and fleet operator here are decoys: 99, 5, "XX 1" and 9 must not
    // reach the transaction. The ID stays the client's own, and the fleet values are taken from
    // the command's result.
    const QByteArray confirmation =
        "\"paymentConfirmationPrintout\":{\"iD\":99,\"transactionSucceed\":true,\"transactionType\":1,"
        "\"amount\":12.5,\"authorizationCode\":\"A1B2C3\",\"applicationCryptogram\":\"9F26CAFE\","
        "\"blikCode\":\"777123\",\"date\":\"2024-03-05T13:07:09.120Z\",\"odometer\":5,\"licensePlate\":\"XX 1\","
        "\"FleetOperator\":9,\"acceptedWithoutCashback\":false,\"dccInfo\":null}";
    const QByteArray commandResult =
        "\"commandResult\":{\"transactionType\":1,\"amount\":12.5,\"odometer\":120500,\"licensePlate\":\"WA 12345\","
        "\"fleetOperator\":3}";
    struct Case
    {
        const char *name;
        int taskStatus;
        QByteArray result;
        bool withConfirmation;
        // Without a command result the fleet values come out as 0 and empty, not as those in the
        // confirmation.
        int odometer;
        QString plate;
        int fleetOperator;
        // Follows from result status 29 and not from the confirmation, which says false in the
        // case where true is expected.
        bool acceptedWithoutCashback;
        TPayTermTransactionProgress progress;
        // In these cases the result's message becomes the error only when the task failed: "Odmowa
        // banku" with status 11 is kept, while "Bez cashbacku" with status 10 leaves the error
        // empty.
        QString error;
    } cases[] = {
        {"result 29 with the command's result", 10,
         "{\"transactionProgressStatus\":7,\"transactionResultStatus\":29," + commandResult + "," + confirmation
             + ",\"majorError\":0,\"message\":\"Bez cashbacku\"}",
         true, 120500, QStringLiteral("WA 12345"), 3, true, TPayTermTransactionProgress::Finished, QString()},
        {"no command result", 10,
         "{\"transactionProgressStatus\":7,\"transactionResultStatus\":1,\"commandResult\":null," + confirmation + "}",
         true, 0, QString(), 0, false, TPayTermTransactionProgress::Finished, QString()},
        {"refused by the host", 11,
         "{\"transactionProgressStatus\":26,\"transactionResultStatus\":3," + commandResult
             + ",\"paymentConfirmationPrintout\":null,\"message\":\"Odmowa banku\"}",
         false, 0, QString(), 0, false, TPayTermTransactionProgress::ProgressTimeout, QStringLiteral("Odmowa banku")},
        // What the last read with a result object said stays.
        {"no result object", 11, "null", false, 0, QString(), 0, false, TPayTermTransactionProgress::WaitPin, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        client->TransactionData = TPaymentConfirmationPrintout();
        // The ID belongs to the client's record and must outlast the command and the reads. The
        // odometer, the flag and the old error text set below must not.
        client->TransactionData.ID = 41;
        client->TransactionData.Odometer = 77;
        client->TransactionData.AcceptedWithoutCashback = true;
        client->ErrorMessage = QStringLiteral("stale");
        // The first step reports progress 4 with the message "PIN". The progress stays if the last
        // read has no result object, but the message must not turn up as an error.
        ASSERT_TRUE(runTask({Step{9, "{\"transactionProgressStatus\":4,\"message\":\"PIN\"}", {}}, Step{c.taskStatus, c.result, {}}}));
        const TPaymentConfirmationPrintout &t = client->TransactionData;
        EXPECT_EQ(t.ID, 41);
        EXPECT_EQ(t.TransactionSucceed, c.withConfirmation);
        EXPECT_EQ(t.AuthorizationCode, c.withConfirmation ? QStringLiteral("A1B2C3") : QString());
        EXPECT_EQ(t.BlikCode, c.withConfirmation ? QStringLiteral("777123") : QString());
        EXPECT_EQ(t.Odometer, c.withConfirmation ? c.odometer : 0);
        EXPECT_EQ(t.LicensePlate, c.plate);
        EXPECT_EQ(t.FleetOperator, c.fleetOperator);
        EXPECT_EQ(t.AcceptedWithoutCashback, c.acceptedWithoutCashback);
        EXPECT_EQ(client->PayTermProgress, c.progress);
        EXPECT_EQ(client->ErrorMessage, c.error);
    }

    // The stored row keeps the secrets; the log never shows them, nor the key.
    client->SavePayTermTr(901, 104, client->WorkerId, 7, &client->TransactionData);
    const QString text = log();
    // The first line after the day's heading.
    const qsizetype first = text.indexOf(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d{3} "),
                                                            QRegularExpression::MultilineOption));
    EXPECT_EQ(text.mid(first, 35), QStringLiteral("14:07:09:042 Started @ Vask Office ")) << text.left(200).toStdString();
    for (const char *secret : {"777123", "9F26CAFE"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
    // Only the first 20 characters are searched for, so a shortened key in the log would be found
    // too.
    EXPECT_FALSE(text.contains(QString::fromLatin1(kClientKey).left(20)));
}

TEST_F(PayTermClientTest, TheDayCloseStoresItsReportWhenItFinishes)
{
    // The second record has no mid, so its pointofsaleid is expected to be null in the table.
    const QByteArray records =
        "{\"records\":[{\"date\":\"2024-03-05T08:00:00.000+01:00\",\"type\":1,\"amount\":10,\"tid\":\"T1\","
        "\"authorizationCode\":\"AC1\",\"mid\":\"M1\",\"aid\":\"A1\"},"
        "{\"date\":\"2024-03-05T09:00:00.000+01:00\",\"type\":3,\"amount\":2.5,\"tid\":\"T1\",\"authorizationCode\":\"AC2\"}]}";
    sim.setSteps(QStringLiteral("2"), {Step{9, "{\"transactionProgressStatus\":16}", {}},
                                       Step{10, "{\"transactionProgressStatus\":20,\"transactionResultStatus\":1,\"commandResult\":" + records + "}", {}}});
    ASSERT_TRUE(client->CloseAndDailyReport());
    // Neither 0 nor a real ID, so the value seen afterwards was written by the call.
    int reportId = -1;
    // The first read finds the task still running and stores nothing; the report is saved when the
    // second read brings status 10.
    ASSERT_TRUE(client->CheckCloseAndDailyReport(client->TaskGuid, reportId, true)) << client->ErrorMessage.toStdString();
    EXPECT_GT(reportId, 0);
    EXPECT_EQ(client->PayTermProgress, TPayTermTransactionProgress::DailyReportCompleted);
    EXPECT_EQ(client->PayTermResult, TPayTermTransactionResult::Accepted);
    EXPECT_TRUE(client->ErrorMessage.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select terminalid, workerid, workstationid from paytermdailyhdr where id = %1").arg(reportId)), "T1 2 7");
    EXPECT_EQ(rows(QStringLiteral("select transactiontype, amount::text, authorizationcode, pointofsaleid from paytermdaily "
                                  "where headerid = %1 order by issuedate").arg(reportId)),
              "1 10.0000 AC1 M1 | 3 2.5000 AC2 null");
    EXPECT_TRUE(log().contains(QStringLiteral("CALL CheckCloseAndDailyReport GUID: ") + client->TaskGuid));

    // In all four cases the read itself works and the call returns true, but no report is stored
    // and the ID is 0. The failed task even sends records, which must be ignored because its
    // status is 11.
    struct Case
    {
        const char *name;
        int taskStatus;
        QByteArray result;
        QString error;
    } cases[] = {
        {"failed", 11, "{\"transactionProgressStatus\":26,\"transactionResultStatus\":25,\"commandResult\":" + records
                           + ",\"message\":\"Dzień nie zamknięty\"}", QStringLiteral("Dzień nie zamknięty")},
        {"finished without a result", 10, "null", QString()},
        {"finished without a report", 10, "{\"commandResult\":null,\"message\":\"x\"}", QString()},
        {"finished without records", 10, "{\"commandResult\":{\"records\":[]}}", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim.setSteps(QStringLiteral("2"), {Step{c.taskStatus, c.result, {}}});
        ASSERT_TRUE(client->CloseAndDailyReport());
        reportId = -1;
        EXPECT_TRUE(client->CheckCloseAndDailyReport(client->TaskGuid, reportId, true));
        EXPECT_EQ(reportId, 0);
        EXPECT_EQ(client->ErrorMessage, c.error);
    }
    // The four cases added nothing: what is there is the header and the two records from the first
    // close.
    EXPECT_EQ(rows("select count(*) from paytermdailyhdr"), "1");
    EXPECT_EQ(rows("select count(*) from paytermdaily"), "2");

    // The same report again: a header of its own, no record twice.
    sim.setSteps(QStringLiteral("2"), {Step{10, "{\"commandResult\":" + records + "}", {}}});
    ASSERT_TRUE(client->CloseAndDailyReport());
    // No waiting is needed here, since the only step is already final. Both records match stored
    // ones by time, terminal and code, so only a header is added.
    ASSERT_TRUE(client->CheckCloseAndDailyReport(client->TaskGuid, reportId, false));
    EXPECT_GT(reportId, 0);
    EXPECT_EQ(rows("select count(*) from paytermdailyhdr"), "2");
    EXPECT_EQ(rows("select count(*) from paytermdaily"), "2");
}

TEST_F(PayTermClientTest, AnOperationOnATerminalAReadWaitsOnEndsAtOnceAndSendsNothing)
{
    QList<std::pair<bool, QString>> during;
    int requestsDuring = -1;
    // The clock calls this from inside the wait of the outer CheckStatus, so the commands below
    // run while that read holds the terminal. This gives an overlap at a known moment without a
    // second thread.
    logs.clock.onWait = [&](int n) {
        // Only the first wait is used, so the attempts are made once however often the clock is
        // called.
        if (n != 1)
            return;
        const int before = sim.server().requestCount();
        // A separate client for the same worker: the terminal is held for the worker and not just
        // for the object that reads it.
        auto same = makeClient();
        during.append({same->StartTransaction(Currency::fromInt(3), Currency(), QStringLiteral("1")), same->ErrorMessage});
        // A busy terminal sets Error, whereas a command refused by the service leaves the status
        // Unknown.
        EXPECT_EQ(same->TaskStatus, TPayTermRestTaskStatus::Error);
        EXPECT_TRUE(same->TaskFinished);
        // Even a single read of the very task being waited on is turned away.
        during.append({same->CheckStatus(client->TaskGuid, false), same->ErrorMessage});
        // Taken before the other terminal is tried, because that command does send a request.
        requestsDuring = sim.server().requestCount() - before;
        // Another terminal is free.
        auto other = makeClient(QStringLiteral("3"));
        during.append({other->RefundTransaction(Currency::fromInt(1)), other->ErrorMessage});
    };
    ASSERT_TRUE(runTask({Step{9, "null", {}}, Step{10, "null", {}}}));
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    logs.clock.onWait = nullptr;

    const QString busy = QStringLiteral("Terminal płatniczy jest zajęty innym zadaniem");
    // In order: the command and the read on the held terminal, both refused, then the refund on
    // worker 3, which goes through.
    EXPECT_EQ(during, (QList<std::pair<bool, QString>>{{false, busy}, {false, busy}, {true, QString()}}));
    EXPECT_EQ(requestsDuring, 0);
    // The refused attempts did not disturb the outer read, which went on to its final status.
    EXPECT_EQ(client->TaskStatus, TPayTermRestTaskStatus::FinishSuccessful);
    EXPECT_TRUE(log().contains(QStringLiteral("ERROR StartTransaction ") + busy));
    // The read is over: the terminal takes commands again.
    EXPECT_TRUE(makeClient()->StartTransaction(Currency::fromInt(3), Currency(), QStringLiteral("1")));
}

// The program's HTTP client replaced: what the terminal client asks of it.
class RecordingHttpClient : public net::IHttpClient
{
public:
    // Answers by position and not by address: the first request gets the GUID of a new task, later
    // ones get that task as finished with status 10. A test has to send its command before its
    // read.
    net::HttpResponse send(const net::HttpRequest &request) override
    {
        requests << request;
        net::HttpResponse r;
        r.status = 200;
        // The request was added above, so the size is 1 while the first one is answered.
        r.body = requests.size() == 1 ? "{\"guid\":\"g-1\",\"message\":\"\"}"
                                      : "{\"taskId\":\"g-1\",\"taskStatus\":10,\"resultDataObject\":null}";
        return r;
    }
    QList<net::HttpRequest> requests;
};

TEST_F(PayTermClientTest, RequestsGoThroughTheGivenClientWithTheKeyAsASecretAndTheTimeOuts)
{
    // Declared before the client, which is given its address and must not outlive it.
    RecordingHttpClient http;
    TPayTermRest c(db(), &logs.clock, &http);
    c.URL = QStringLiteral("http://127.0.0.1:5000/device-api");
    c.WorkerId = QStringLiteral("2");
    c.Settings = local.get();
    ASSERT_TRUE(c.RefundTransaction(Currency::fromInt(4)));
    ASSERT_TRUE(c.CheckStatus(c.TaskGuid, true));
    EXPECT_EQ(c.TaskStatus, TPayTermRestTaskStatus::FinishSuccessful);
    // Fatal, because the loop below indexes both requests.
    ASSERT_EQ(http.requests.size(), 2);
    const std::pair<const char *, const char *> expected[] = {
        {"POST", "http://127.0.0.1:5000/device-api/tasks/2"}, {"GET", "http://127.0.0.1:5000/device-api/tasks/g-1"}};
    for (int i = 0; i < 2; ++i) {
        const net::HttpRequest &r = http.requests[i];
        SCOPED_TRACE(r.method.constData());
        EXPECT_EQ(r.method, QByteArray(expected[i].first));
        EXPECT_EQ(r.url, QString::fromLatin1(expected[i].second));
        // Both limits are 30 seconds, for the command as well as for the read.
        EXPECT_EQ(r.connectTimeoutMs, 30000);
        EXPECT_EQ(r.readTimeoutMs, 30000);
        EXPECT_TRUE(r.carriesSecret());
        bool key = false;
        // Name, value and secret mark must be found on the same header; three separate checks
        // could be met by different headers.
        for (const net::HttpHeader &h : r.headers)
            key = key || (h.name == "x-api-key" && h.value == kClientKey && h.secret);
        EXPECT_TRUE(key);
    }
    // Nothing went past the given client to the simulator.
    EXPECT_TRUE(sim.requests().isEmpty());
}

TEST(PayTermClientTexts, RequestMethodNames)
{
    // The names are compared with case, so "post" is unknown, as are HEAD and an empty method.
    const std::pair<const char *, const char *> cases[] = {
        {"POST", "POST"}, {"PUT", "PUT"}, {"GET", "GET"}, {"DELETE", "DELETE"}, {"PATCH", "PATCH"},
        {"HEAD", "UNKNOWN"}, {"post", "UNKNOWN"}, {"", "UNKNOWN"}};
    for (const auto &[method, text] : cases)
        EXPECT_EQ(RestMethodToStr(method), QString::fromLatin1(text)) << method;
}

} // namespace
