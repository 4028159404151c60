/*
 * Runs TFiskRest over HTTP against a simulated device service and checks what it sends, what it
 * logs and what it leaves in its public fields. A command is submitted with a POST that yields a
 * GUID in TaskGuid, and a later check polls that GUID with GETs until the scripted status is final
 * or, without waiting, once. Where a test scripts the statuses it does so before submitting, and
 * the pauses between polls pass on a manual clock. The main fixture sets address, worker and key
 * by hand, the second reads them from workstation settings, and the third adds a station database
 * for the lookups that fill printed lines and reports.
 */
#include "workstationsettings.h"

#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/fiskrest.h"
#include "net/httpclient.h"
#include "support/deviceapisimulator.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

using namespace vask;
using namespace vask::devices;
using Step = test::DeviceApiSimulator::Step;
using Reply = test::HttpTestServer::Reply;

namespace {

// 256 characters with a different head and tail: left(40) is all k, right(60) is four k and 56
// sevens. The log checks search for such pieces, so a shortened key is found as well.
const QByteArray kKey = QByteArray(200, 'k') + QByteArray(56, '7');
// These two fallback texts differ in the first word, and which one appears depends on the command
// that was refused.
const QString kNoConnection = QStringLiteral("Brak komunikacji z serverem drukarek fiskalnych");
const QString kConnectionError = QStringLiteral("Błąd komunikacji z serverem drukarek fiskalnych");

// The fiscal client against the simulated service, its log on a manual clock.
class FiskRestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sim.requireKey(kKey);
        fisk = client();
    }

    // Each call gives a separate client on the same clock and service; with the default argument
    // they also share worker 1. QSqlDatabase() is an invalid connection, so these clients suit
    // commands that look nothing up.
    std::unique_ptr<TFiskRest> client(const QString &worker = QStringLiteral("1"))
    {
        auto c = std::make_unique<TFiskRest>(QSqlDatabase(), nullptr, &logs.clock);
        c->URL = sim.url();
        c->WorkerId = worker;
        c->ApiKey = QString::fromLatin1(kKey);
        return c;
    }

    // Submits OpenDrawer and gives its task's GUID.
    QString submitted()
    {
        // The ASSERT macros need a function returning void, so a failed submission is recorded
        // here and the caller goes on with whatever TaskGuid holds.
        EXPECT_TRUE(fisk->OpenDrawer());
        return fisk->TaskGuid;
    }
    // Submissions are POSTs and do not count. The number covers the requests since the last
    // clearRequests, so tests clear after submitting and before polling.
    int polls() const
    {
        int n = 0;
        for (const auto &r : sim.requests())
            n += r.method == QLatin1String("GET") ? 1 : 0;
        return n;
    }
    QString log() const { return logs.text("FiskRest"); }

    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
    // Declared last and therefore destroyed first, while the clock it points to and the service
    // still exist.
    std::unique_ptr<TFiskRest> fisk;
};

TEST_F(FiskRestTest, OpenDrawerPostsTheBareEnvelopeWithTheKeyAndLogsItsGuid)
{
    ASSERT_TRUE(fisk->OpenDrawer());

    const auto requests = sim.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, QStringLiteral("POST"));
    EXPECT_EQ(requests[0].path, QStringLiteral("/device-api/tasks/1"));
    EXPECT_EQ(requests[0].header("x-api-key"), kKey);
    EXPECT_EQ(requests[0].header("Accept"), QByteArray("application/json"));
    // Compared byte for byte, so the order of the members and the absence of blanks are fixed too.
    // A command without parameters still sends an empty data object and an empty url.
    EXPECT_EQ(requests[0].body, QByteArray(R"({"command":12,"data":{},"url":""})"));

    ASSERT_EQ(sim.tasks().size(), 1);
    const QString guid = sim.tasks()[0].guid;
    EXPECT_EQ(fisk->TaskGuid, guid);
    // A submission yields the GUID and nothing about the outcome: the task stays unfinished with
    // status Unknown until a poll says otherwise.
    EXPECT_FALSE(fisk->TaskFinished);
    EXPECT_EQ(fisk->TaskStatus, TFiskRestTaskStatus::Unknown);
    EXPECT_TRUE(fisk->ErrorMessage.isEmpty());

    const QString text = log();
    const qsizetype call = text.indexOf(QStringLiteral(R"(CALL OpenDrawer Body: {"command":12,"data":{},"url":""})"));
    // If the CALL line were missing, indexOf would give -1 and the comparison would fail, so this
    // covers presence as well as order.
    EXPECT_GT(call, text.indexOf(QStringLiteral("Started @ "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("STATUS 200 OpenDrawer GUID: ") + guid));
    EXPECT_FALSE(text.contains(QString::fromLatin1(kKey.left(40))));
}

// How many GETs a poll makes, and where it ends, for scripted status sequences.
TEST_F(FiskRestTest, PollingEndsOnAFinalStatusAndWithoutWaitingAfterOneGet)
{
    // Without waiting there is one GET whatever it returns; the 10 that follows in several rows
    // shows that the next step is not fetched. With waiting, polling goes on over 5, 6, 8, 9, 13
    // and the unnamed 14, and stops at 0 to 4, 7, 10, 11 and 12. The row {5, 13, 6, 8, 9, 10}
    // therefore takes six GETs.
    struct Case
    {
        QList<int> statuses;
        bool wait;
        int gets;
        int status;
        bool finished;
        const char *name; // in the log line of the last GET
    } cases[] = {
        {{6, 10}, false, 1, 6, false, "IdleWaitForAssignToWorker"},
        {{8, 10}, false, 1, 8, false, "AssignedToWorker"},
        {{9, 10}, false, 1, 9, false, "InProgressExecutingByWorker"},
        {{10}, false, 1, 10, true, "FinishSuccessful"},
        {{10}, true, 1, 10, true, "FinishSuccessful"},
        {{5, 13, 6, 8, 9, 10}, true, 6, 10, true, "FinishSuccessful"},
        {{9, 0}, true, 2, 0, true, "Unknown"},
        {{9, 1}, true, 2, 1, true, "NoWorkerFound"},
        {{9, 2}, true, 2, 2, true, "ToRelease"},
        {{9, 3}, true, 2, 3, true, "Canceled"},
        {{9, 4}, true, 2, 4, true, "WrongDataForWorkerCommand"},
        {{9, 7}, true, 2, 7, true, "ReachedMaxTasksRunningByWorker"},
        {{9, 11}, true, 2, 11, true, "Error"},
        {{9, 12}, true, 2, 12, true, "ProblemWithWorker"},
        {{13, 10}, false, 1, 13, false, "WaitingForAdditionalData"},
        {{5, 10}, false, 1, 5, false, "CouldNotDeserializeData"},
        {{14, 10}, false, 1, 14, false, "Unknown"}, // outside the names: not final
        {{14, 10}, true, 2, 10, true, "FinishSuccessful"},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << round++);
        QList<Step> steps;
        for (int s : c.statuses)
            steps << Step{s, "null", {}};
        sim.setSteps(QStringLiteral("1"), steps);
        const QString guid = submitted();
        // Drops the POST just made, so the loop over the requests below meets polls only.
        sim.server().clearRequests();
        // The clock runs on through all cases, so each case measures the difference from here.
        const qint64 waitedBefore = logs.clock.waitedMs();

        // True means that the poll was answered, not that the task succeeded: the rows ending in
        // 11 or 4 return true as well. Callers must look at TaskStatus for the outcome.
        EXPECT_TRUE(fisk->CheckStatus(guid, c.wait));
        EXPECT_EQ(polls(), c.gets);
        // There is a pause of 500 ms between two GETs and none after the last: six GETs wait 2500
        // ms, a single one waits nothing.
        EXPECT_EQ(logs.clock.waitedMs() - waitedBefore, 500 * (c.gets - 1));
        // A status outside the names keeps its number here, so 14 stays 14 although the log line
        // calls it Unknown.
        EXPECT_EQ(int(fisk->TaskStatus), c.status);
        EXPECT_EQ(fisk->TaskFinished, c.finished);
        EXPECT_EQ(fisk->TaskGuid, guid);
        EXPECT_TRUE(fisk->ErrorMessage.isEmpty());
        for (const auto &r : sim.requests()) {
            EXPECT_EQ(r.path, QStringLiteral("/device-api/tasks/") + guid);
            EXPECT_EQ(r.header("x-api-key"), kKey);
        }
        const QString text = log();
        EXPECT_TRUE(text.contains(QStringLiteral("CALL CheckStatus GUID: ") + guid));
        // The log grows over the cases, so the end of the text is compared: the line of the final
        // GET must be the last one written.
        EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("STATUS 200 Status zadania %1 CheckStatus GUID: %2")
                                                .arg(QString::fromLatin1(c.name), guid)))
            << text.right(200).toStdString();
    }
}

TEST_F(FiskRestTest, APollAnsweredBelow500OtherThan200EndsWithStatus11)
{
    // The service's own message is used when the body is JSON that carries one. The plain text
    // Forbidden is not passed on, and the general text takes its place in both ErrorMessage and
    // the log.
    struct Case
    {
        Reply reply;
        QString error;
        const char *logged;
    } cases[] = {
        {Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("Nie znaleziono zadania"))),
         QStringLiteral("Nie znaleziono zadania"), "ERROR Status 404 CheckStatus Nie znaleziono zadania"},
        {Reply::text(403, "Forbidden"), kNoConnection,
         "ERROR Status 403 CheckStatus Brak komunikacji z serverem drukarek fiskalnych"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.logged);
        // The first poll finds the task running, the second gets the refusal. The successful step
        // behind it must stay unread, hence two GETs and no third.
        sim.setSteps(QStringLiteral("1"), {Step{9, "null", {}}, Step::failing(c.reply), Step{10, "null", {}}});
        const QString guid = submitted();
        sim.server().clearRequests();

        // Here status 11 is set by the client itself and the call returns false. A task that the
        // device reports with 11 returns true, so the return value tells the two apart.
        EXPECT_FALSE(fisk->CheckStatus(guid, true));
        EXPECT_EQ(polls(), 2);
        EXPECT_EQ(fisk->TaskStatus, TFiskRestTaskStatus::Error);
        EXPECT_TRUE(fisk->TaskFinished);
        EXPECT_EQ(fisk->ErrorMessage, c.error);
        EXPECT_TRUE(log().contains(QString::fromUtf8(c.logged)));
    }
}

TEST_F(FiskRestTest, ServerErrorsBrokenConnectionsAndUnreadableAnswersRaise)
{
    // A poll.
    sim.setSteps(QStringLiteral("1"), {Step::failing(Reply::json(500, "{\"message\":\"awaria\"}"))});
    QString guid = submitted();
    // A 5xx answer raises instead of setting status 11, in contrast to the answers below 500, so
    // callers must be ready for an exception as well as for false.
    EXPECT_THROW(fisk->CheckStatus(guid, true), net::HttpError);

    sim.setSteps(QStringLiteral("1"), {Step::failing(Reply::closeConnection())});
    guid = submitted();
    EXPECT_THROW(fisk->CheckStatus(guid, true), net::HttpError);

    // A 200 that is not the task object takes nothing of the task over.
    sim.setSteps(QStringLiteral("1"), {Step::failing(Reply::text(200, "<html>ok</html>"))});
    guid = submitted();
    EXPECT_THROW(fisk->CheckStatus(guid, true), json::Error);
    // The state left by the submission stands: the task counts as unfinished, and a caller may
    // still ask for it again.
    EXPECT_EQ(fisk->TaskStatus, TFiskRestTaskStatus::Unknown);
    EXPECT_FALSE(fisk->TaskFinished);

    // A submission.
    sim.failSubmissions(QStringLiteral("1"), Reply::json(503, "{\"message\":\"zajęty\"}"));
    // Caught by hand because the kind and the text of the error are checked; ADD_FAILURE covers
    // the case that nothing is raised.
    try {
        fisk->OpenDrawer();
        ADD_FAILURE() << "no error";
    } catch (const net::HttpError &e) {
        EXPECT_EQ(e.kind(), net::HttpError::Kind::ServerError);
        EXPECT_TRUE(e.text().contains(QStringLiteral("503")));
    }
    // The HTTP status is fine, but an array holds no task to take a GUID from, so this is a JSON
    // error and not an HTTP one.
    sim.failSubmissions(QStringLiteral("1"), Reply::json(200, "[]"));
    EXPECT_THROW(fisk->OpenDrawer(), json::Error);

    // The key goes over plain http to this machine only: 0.0.0.0 is no
    // loopback address, so nothing may leave (were it sent, it would reach
    // this machine's closed port 1).
    fisk->URL = QStringLiteral("http://0.0.0.0:1/device-api");
    // Submitting and polling both carry the key, so both have to be refused. The GUID "g" belongs
    // to no task and is never looked up, as the address is turned down first.
    for (const std::function<void()> &run : {std::function<void()>([&] { fisk->OpenDrawer(); }),
                                              std::function<void()>([&] { fisk->CheckStatus(QStringLiteral("g"), false); })}) {
        try {
            run();
            ADD_FAILURE() << "no error";
        } catch (const net::HttpError &e) {
            EXPECT_EQ(e.kind(), net::HttpError::Kind::Refused) << e.text().toStdString();
            // The error text may be shown or logged by a caller, so the key must not be in it
            // either.
            EXPECT_FALSE(e.text().contains(QString::fromLatin1(kKey.left(40))));
        }
    }
}

TEST_F(FiskRestTest, ARefusedSubmissionGivesTheServicesMessageOrTheCommandsFallback)
{
    using Run = std::function<bool(TFiskRest &)>;
    // The fallback belongs to the command: opening the drawer and printing the daily report use
    // kNoConnection, reading the date or the unique number uses kConnectionError. It applies when
    // the body has no usable message, as with plain or empty text; the JSON message for
    // GetVATRates is passed on as it is.
    struct Case
    {
        const char *operation;
        Run run;
        Reply reply;
        QString error;
    } cases[] = {
        {"OpenDrawer", [](TFiskRest &f) { return f.OpenDrawer(); }, Reply::text(400, "Bad Request"), kNoConnection},
        {"PrintOutDailyReport", [](TFiskRest &f) { return f.PrintOutDailyReport(); }, Reply::text(404, ""),
         kNoConnection},
        {"GetDate", [](TFiskRest &f) { return f.GetDate(); }, Reply::text(400, "Bad Request"), kConnectionError},
        {"GetPrinterUniqueNumber", [](TFiskRest &f) { return f.GetPrinterUniqueNumber(); },
         Reply::text(401, "Unauthorized"), kConnectionError},
        {"GetVATRates", [](TFiskRest &f) { return f.GetVATRates(); },
         Reply::json(409, test::DeviceApiSimulator::message(QStringLiteral("Drukarka zajęta"))),
         QStringLiteral("Drukarka zajęta")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        sim.failSubmissions(QStringLiteral("1"), c.reply);
        fisk->TaskGuid = QStringLiteral("poprzedni");
        EXPECT_FALSE(c.run(*fisk));
        EXPECT_EQ(fisk->ErrorMessage, c.error);
        // Finished together with status Unknown means that no task came about. Code that waits for
        // TaskFinished ends, and the status claims no result from the printer.
        EXPECT_TRUE(fisk->TaskFinished);
        EXPECT_EQ(fisk->TaskStatus, TFiskRestTaskStatus::Unknown);
        // The number fills %1 first, then the two texts fill %2 and %3 in one call, so a percent
        // sign inside the first text could not be taken for a placeholder.
        EXPECT_TRUE(log().contains(QStringLiteral("ERROR Status %1 %2 %3")
                                       .arg(c.reply.status)
                                       .arg(QString::fromLatin1(c.operation), c.error)));
    }
    EXPECT_TRUE(sim.tasks().isEmpty());

    // The cashier operations name the cashier in their lines.
    sim.failSubmissions(QStringLiteral("1"), Reply::text(400, "x"));
    EXPECT_FALSE(fisk->LoginCashier(QStringLiteral("Anna")));
    EXPECT_TRUE(log().contains(QStringLiteral("ERROR Status 400 LoginCashier Anna ") + kNoConnection));
}

TEST_F(FiskRestTest, TheErrorTextPutsThePrintersHintsBeforeTheMessage)
{
    // The hints follow a fixed order (menu, cover, confirmation, paper, mechanism) and are joined
    // without blanks, then comes a line break and the message. With no hint the message stands
    // alone, without a leading break. RunningOutOfPaper adds no hint, so six flags set give five
    // hints.
    struct Case
    {
        TPrinterStatus status;
        QString text;
    } cases[] = {
        {{}, QStringLiteral("Awaria")},
        {{.RunningOutOfPaper = true}, QStringLiteral("Awaria")},
        {{.TheCoverIsOpened = true, .LackOfPaper = true}, QStringLiteral("Zamknij pokrywę.Sprawdź papier.\r\nAwaria")},
        {{true, true, true, true, true, true},
         QStringLiteral("Wyjdź z MENU.Zamknij pokrywę.Potwierdź na drukarce.Sprawdź papier.Błąd mechanizmu.\r\nAwaria")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        fisk->SetPrinterStatus(&c.status);
        EXPECT_EQ(fisk->FormatErrorMessage(QStringLiteral("Awaria")), c.text);
    }
    // A null status changes nothing: the flags of the last case remain until ClearPrinterStatus
    // resets them.
    fisk->SetPrinterStatus(nullptr);
    EXPECT_EQ(fisk->PrinterStatus(), cases[3].status);
    fisk->ClearPrinterStatus();
    EXPECT_EQ(fisk->PrinterStatus(), TPrinterStatus{});
}

TEST_F(FiskRestTest, AFailedTaskReportsTheDevicesMessageWithTheHintsOfItsStatus)
{
    // The hints come from the status object inside the result; the printerStatus and majorError
    // numbers do not show in the text. Flags missing from that object count as false, a null
    // status gives the bare message, and a null result gives an empty text.
    struct Case
    {
        QByteArray result;
        QString error;
        TPrinterStatus status;
    } cases[] = {
        {R"({"printerStatus":3,"majorError":7,"message":"Brak papieru","status":{"theMenuIsOpen":false,)"
         R"("theCoverIsOpened":true,"runningOutOfPaper":true,"waitForInteraction":false,"lackOfPaper":true,)"
         R"("mechanismError":false}})",
         QStringLiteral("Zamknij pokrywę.Sprawdź papier.\r\nBrak papieru"),
         {.TheCoverIsOpened = true, .RunningOutOfPaper = true, .LackOfPaper = true}},
        {R"({"message":"Kończy się papier","status":{"runningOutOfPaper":true}})", QStringLiteral("Kończy się papier"),
         {.RunningOutOfPaper = true}},
        {R"({"message":"Bez statusu","status":null})", QStringLiteral("Bez statusu"), {}},
        {"null", QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        sim.setSteps(QStringLiteral("1"), {Step{11, c.result, {}}});
        const QString guid = submitted();
        // Flags are set beforehand so that the last two cases, which expect none, fail if the poll
        // leaves old ones standing.
        fisk->SetPrinterStatus(&cases[0].status); // cleared by the poll
        // A waiting poll ends at once on 11 and returns true; the failure is read from TaskStatus
        // and ErrorMessage.
        EXPECT_TRUE(fisk->CheckStatus(guid, true));
        EXPECT_EQ(fisk->TaskStatus, TFiskRestTaskStatus::Error);
        EXPECT_EQ(fisk->ErrorMessage, c.error);
        EXPECT_EQ(fisk->PrinterStatus(), c.status);
    }
    // A successful task clears the text but keeps the printer's flags.
    sim.setSteps(QStringLiteral("1"), {Step{10, R"({"message":"uwaga","status":{"runningOutOfPaper":true}})", {}}});
    EXPECT_TRUE(fisk->CheckStatus(submitted(), false));
    EXPECT_TRUE(fisk->ErrorMessage.isEmpty());
    EXPECT_TRUE(fisk->PrinterStatus().RunningOutOfPaper);
}

TEST_F(FiskRestTest, TheReadingVariantsDeliverTheCommandResultOnlyOnStatus10)
{
    // One hour east of UTC, given in seconds, to match the +01:00 in the scripted answer.
    const QTimeZone plusOne = QTimeZone(3600);
    sim.setSteps(QStringLiteral("1"),
                 {Step{9, "null", {}},
                  Step{10, R"({"printerStatus":0,"majorError":0,"message":"","status":null,)"
                           R"("commandResult":{"dateTime":"2024-03-05T14:07:09.120+01:00"}})", {}}});
    QDateTime date;
    ASSERT_TRUE(fisk->GetDate());
    // The first step is still in progress, so the waiting variant has to poll twice before it
    // fills the date.
    EXPECT_TRUE(fisk->CheckGetDate(fisk->TaskGuid, date, true));
    // QDateTime compares points in time, so this holds in whatever zone the machine runs. The next
    // line checks separately that the value is handed over as local time.
    EXPECT_EQ(date, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120), plusOne));
    EXPECT_EQ(date.timeSpec(), Qt::LocalTime);
    // The log names the reading variant that was called, not the general CheckStatus.
    EXPECT_TRUE(log().contains(QStringLiteral("STATUS 200 Status zadania FinishSuccessful CheckGetDate GUID: ")));

    sim.setSteps(QStringLiteral("1"), {Step{10, R"({"commandResult":{"vatA":23,"vatB":8,"vatC":5,"vatD":0,)"
                                                R"("vatE":101,"vatF":101,"vatG":0.5}})", {}}});
    TFiskCommandResultGetSetVatRates rates;
    ASSERT_TRUE(fisk->GetVATRates());
    EXPECT_TRUE(fisk->CheckGetVATRates(fisk->TaskGuid, rates, false));
    // Raw currency values count ten-thousandths: a rate of 23 is 230000, 101 is 1010000 and 0.5 is
    // 5000.
    EXPECT_EQ(rates.VatA, Currency::fromRaw(230000));
    EXPECT_EQ(rates.VatE, Currency::fromRaw(1010000));
    EXPECT_EQ(rates.VatG, Currency::fromRaw(5000));

    sim.setSteps(QStringLiteral("1"), {Step{10, R"({"commandResult":{"totalizatorA":1234.56,"totalizatorB":0,)"
                                                R"("totalizatorC":0,"totalizatorD":0,"totalizatorE":0,)"
                                                R"("totalizatorF":0,"totalizatorG":7.01,"vatA":99}})", {}}});
    TFiskCommandResultGetVatTotalizers totals;
    ASSERT_TRUE(fisk->GetVatTotalizers());
    EXPECT_TRUE(fisk->CheckGetVatTotalizers(fisk->TaskGuid, totals, true));
    // The totals come from the totalizator members: 1234.56 gives 12345600. The stray vatA of 99
    // would give 990000 and must be ignored, although the field filled here is also called VatA.
    EXPECT_EQ(totals.VatA, Currency::fromRaw(12345600));
    EXPECT_EQ(totals.VatG, Currency::fromRaw(70100));

    sim.setSteps(QStringLiteral("1"), {Step{10, R"({"commandResult":{"uniqueNumber":"BEA12345678"}})", {}}});
    QString number;
    ASSERT_TRUE(fisk->GetPrinterUniqueNumber());
    EXPECT_TRUE(fisk->CheckGetPrinterUniqueNumber(fisk->TaskGuid, number, true));
    EXPECT_EQ(number, QStringLiteral("BEA12345678"));
    EXPECT_TRUE(log().contains(QStringLiteral("CALL CheckGetPrinterUniqueNumber GUID: ")));
}

TEST_F(FiskRestTest, AReadingThatDidNotSucceedKeepsTheCallersValues)
{
    // With status 11 or 9 a commandResult is ignored even when it is present, and the call returns
    // true. With status 10 the result is required, so a missing or null one raises.
    struct Case
    {
        Step step;
        bool raises;
    } cases[] = {
        {Step{11, R"({"message":"błąd","commandResult":{"vatA":1,"dateTime":"2020-01-01T00:00:00Z"}})", {}}, false},
        {Step{9, R"({"commandResult":{"vatA":1,"dateTime":"2020-01-01T00:00:00Z"}})", {}}, false},
        {Step{10, R"({"message":""})", {}}, true},
        {Step{10, R"({"commandResult":null})", {}}, true},
        {Step{10, "null", {}}, true},
    };
    // Differs from the dates in the answers, so a write to the caller's value would show.
    const QDateTime kept(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step.resultDataObject.toStdString());
        sim.setSteps(QStringLiteral("1"), {c.step});
        TFiskCommandResultGetSetVatRates rates;
        rates.VatA = Currency::fromRaw(10000);
        ASSERT_TRUE(fisk->GetVATRates());
        if (c.raises)
            EXPECT_THROW(fisk->CheckGetVATRates(fisk->TaskGuid, rates, false), json::Error);
        else
            EXPECT_TRUE(fisk->CheckGetVATRates(fisk->TaskGuid, rates, false));
        EXPECT_EQ(rates.VatA, Currency::fromRaw(10000));

        QDateTime date = kept;
        ASSERT_TRUE(fisk->GetDate());
        if (c.raises)
            EXPECT_THROW(fisk->CheckGetDate(fisk->TaskGuid, date, false), json::Error);
        else
            EXPECT_TRUE(fisk->CheckGetDate(fisk->TaskGuid, date, false));
        EXPECT_EQ(date, kept);
    }

    // A date the printer sent unreadably.
    sim.setSteps(QStringLiteral("1"), {Step{10, R"({"commandResult":{"dateTime":"05.03.2024 14:07"}})", {}}});
    QDateTime date = kept;
    ASSERT_TRUE(fisk->GetDate());
    EXPECT_THROW(fisk->CheckGetDate(fisk->TaskGuid, date, true), json::Error);
    EXPECT_EQ(date, kept);
    // A caller that catches the error and then looks at TaskStatus must not read a success there,
    // since no date was delivered.
    EXPECT_NE(fisk->TaskStatus, TFiskRestTaskStatus::FinishSuccessful);
}

TEST_F(FiskRestTest, AnOperationOnAWorkerBeingWaitedOnEndsAtOnceAndSendsNothing)
{
    // Two steps in progress make two pauses before the final status; the other clients act during
    // the first of them.
    sim.setSteps(QStringLiteral("1"), {Step{9, "null", {}}, Step{9, "null", {}}, Step{10, "null", {}}});
    sim.setSteps(QStringLiteral("2"), {Step{10, "null", {}}});
    const QString guid = submitted();

    // Filled inside the pause and checked after the wait. The flags, the status and the error text
    // start at the opposite of what is expected, so the test fails if the callback never runs.
    struct Seen
    {
        bool drawer = true;
        TFiskRestTaskStatus drawerStatus = TFiskRestTaskStatus::Unknown;
        bool drawerFinished = false;
        QString drawerError;
        bool poll = true;
        qsizetype sentBefore = 0, sentAfter = 0;
        bool otherWorker = false;
    } seen;
    // A different client object with the same worker: being busy belongs to the worker, not to the
    // client that waits on it. The third client uses worker 2 and must get through meanwhile.
    auto other = client();
    auto third = client(QStringLiteral("2"));
    logs.clock.onWait = [&](int n) {
        if (n != 1)
            return;
        seen.sentBefore = sim.requests().size();
        seen.drawer = other->OpenDrawer();
        seen.drawerStatus = other->TaskStatus;
        seen.drawerFinished = other->TaskFinished;
        seen.drawerError = other->ErrorMessage;
        // A poll is turned away like a command, even for the very GUID that is being waited on and
        // even without waiting.
        seen.poll = other->CheckStatus(guid, false);
        // Counted before the third client submits, because that one does send a request; the equal
        // counts then speak for the two refused calls alone.
        seen.sentAfter = sim.requests().size();
        seen.otherWorker = third->OpenDrawer();
    };
    EXPECT_TRUE(fisk->CheckStatus(guid, true));
    // The callback refers to local variables and would run again in the later waits of this test,
    // so it is taken off as soon as the wait is over.
    logs.clock.onWait = {};

    EXPECT_EQ(fisk->TaskStatus, TFiskRestTaskStatus::FinishSuccessful);
    EXPECT_FALSE(seen.drawer);
    EXPECT_EQ(seen.drawerStatus, TFiskRestTaskStatus::Error);
    EXPECT_TRUE(seen.drawerFinished);
    EXPECT_FALSE(seen.drawerError.isEmpty());
    EXPECT_FALSE(seen.poll);
    EXPECT_EQ(seen.sentAfter, seen.sentBefore);
    EXPECT_TRUE(seen.otherWorker);
    EXPECT_TRUE(log().contains(QStringLiteral("ERROR OpenDrawer ") + seen.drawerError));

    // Once the wait is over the worker takes commands again, also after a raise.
    EXPECT_TRUE(other->OpenDrawer());
    sim.setSteps(QStringLiteral("1"), {Step{9, "null", {}}, Step::failing(Reply::closeConnection())});
    // The connection breaks in the second poll, after one pause. The exception must still release
    // the worker, which the next OpenDrawer shows.
    EXPECT_THROW(fisk->CheckStatus(submitted(), true), net::HttpError);
    EXPECT_TRUE(other->OpenDrawer());
}

// Each command's envelope as sent and its "CALL" line.
TEST_F(FiskRestTest, EachCommandSendsItsCodeAndPayload)
{
    using Run = std::function<bool(TFiskRest &)>;
    // A fixed offset makes the expected texts end in +01:00 on a machine in whatever zone.
    const QTimeZone plusOne = QTimeZone(3600);
    const QDateTime from(QDate(2024, 3, 1), QTime(0, 0), plusOne);
    const QDateTime to(QDate(2024, 3, 5), QTime(14, 7, 9, 120), plusOne);
    const QString fromText = QStringLiteral("2024-03-01T00:00:00.000+01:00");
    const QString toText = QStringLiteral("2024-03-05T14:07:09.120+01:00");
    // VatD, VatF and VatG are left unset and are expected as 0 in the body; they are not left out.
    TFiskCommandResultGetSetVatRates rates;
    rates.VatA = Currency::fromRaw(230000);
    rates.VatB = Currency::fromRaw(80000);
    rates.VatC = Currency::fromRaw(50000);
    rates.VatE = Currency::fromRaw(1010000);
    // The values follow the order of the struct's fields, in ten-thousandths: 43125 is a rate of
    // 4.3125 for 1 unit. The amounts fit together, 25 at that rate being 107.8125 and the change
    // of 5 being 21.5625.
    TFiskReqCurrencyPaymentConfirmationItem eur{QStringLiteral("EUR"), Currency::fromRaw(43125),
                                                Currency::fromRaw(10000), Currency::fromRaw(250000),
                                                Currency::fromRaw(300000), Currency::fromRaw(1078125),
                                                Currency::fromRaw(50000), Currency::fromRaw(215625)};
    // The two log texts differ because the CALL line also carries parameters such as dates or the
    // cashier, while the STATUS line leaves them out except for logging a cashier in or out.
    struct Case
    {
        Run run;
        QString body;
        QString call;    // before " Body: "
        QString status;  // before " GUID: "
    } cases[] = {
        {[](TFiskRest &f) { return f.LoginCashier(QStringLiteral("Anna Nowak")); },
         R"({"command":4,"data":{"cashierName":"Anna Nowak","posName":"1"},"url":""})",
         "LoginCashier Anna Nowak", "LoginCashier Anna Nowak"},
        {[](TFiskRest &f) { return f.LogoutCashier(QStringLiteral("Anna")); },
         R"({"command":5,"data":{"cashierName":"Anna","posName":"1"},"url":""})", "LogoutCashier Anna",
         "LogoutCashier Anna"},
        {[](TFiskRest &f) { return f.GetDate(); }, R"({"command":7,"data":{},"url":""})", "GetDate", "GetDate"},
        {[&](TFiskRest &f) { return f.SetDate(to); },
         QStringLiteral(R"({"command":8,"data":{"dateTime":"%1"},"url":""})").arg(toText), "SetDate " + toText,
         "SetDate"},
        {[](TFiskRest &f) { return f.GetVATRates(); }, R"({"command":9,"data":{},"url":""})", "GetVATRates",
         "GetVATRates"},
        {[&](TFiskRest &f) { return f.SetVatRates(rates); },
         R"({"command":10,"data":{"vatA":23,"vatB":8,"vatC":5,"vatD":0,"vatE":101,"vatF":0,"vatG":0},"url":""})",
         "SetVatRates", "SetVatRates"},
        {[](TFiskRest &f) { return f.GetVatTotalizers(); }, R"({"command":11,"data":{},"url":""})",
         "GetVatTotalizers", "GetVatTotalizers"},
        {[](TFiskRest &f) { return f.PrintOutDailyReport(); }, R"({"command":13,"data":{},"url":""})",
         "PrintOutDailyReport", "PrintOutDailyReport"},
        {[&](TFiskRest &f) { return f.PrintOutPeriodReport(from, to, 2); },
         QStringLiteral(R"({"command":14,"data":{"dateFrom":"%1","dateTo":"%2","reportType":2},"url":""})")
             .arg(fromText, toText),
         "PrintOutPeriodReport " + fromText + " " + toText, "PrintOutPeriodReport"},
        {[](TFiskRest &f) { return f.PrintOutShiftReport(QStringLiteral("Zmiana 1"), QStringLiteral("Anna")); },
         R"({"command":15,"data":{"shift":"Zmiana 1","cashier":"Anna"},"url":""})", "PrintOutShiftReport Anna",
         "PrintOutShiftReport"},
        {[&](TFiskRest &f) { return f.PrintOutFromMemory(from, to, 3); },
         QStringLiteral(R"({"command":17,"data":{"documentType":3,"dateFrom":"%1","dateTo":"%2"},"url":""})")
             .arg(fromText, toText),
         "PrintOutFromMemory " + fromText + " " + toText, "PrintOutFromMemory"},
        {[](TFiskRest &f) { return f.GetPrinterUniqueNumber(); }, R"({"command":20,"data":{},"url":""})",
         "GetPrinterUniqueNumber", "GetPrinterUniqueNumber"},
        {[](TFiskRest &f) {
             // A line that starts with exactly <KodKreskowy> becomes line type 1, and the marker
             // is then removed wherever it stands and in whatever case:
             // <KodKreskowy>12<kodKRESKOWY>34 gives 1234. A marker further in, or one written
             // differently at the start, leaves the line as text of type 0 with nothing removed.
             // An empty line is kept.
             return f.PrintOutNoFiscalLines({QStringLiteral("<KodKreskowy>5901234123457"),
                                             QStringLiteral("Rabat <KodKreskowy>1"),
                                             QStringLiteral("<KodKreskowy>12<kodKRESKOWY>34"),
                                             QStringLiteral("<kodkreskowy>99"), QString()},
                                            true);
         },
         R"({"command":24,"data":{"lines":[{"lineType":1,"value":"5901234123457"},)"
         R"({"lineType":0,"value":"Rabat <KodKreskowy>1"},{"lineType":1,"value":"1234"},)"
         R"({"lineType":0,"value":"<kodkreskowy>99"},{"lineType":0,"value":""}]},"url":""})",
         "PrintOutNoFiscalLines", "PrintOutNoFiscalLines"},
        {[](TFiskRest &f) { return f.PrintOutNoFiscalLines({}, false); },
         R"({"command":24,"data":{"lines":[]},"url":""})", "PrintOutNoFiscalLines", "PrintOutNoFiscalLines"},
        {[&](TFiskRest &f) { return f.PrintOutCurrencyConfirmationPayment({eur}); },
         R"({"command":28,"data":{"currencyExchanges":[{"currencyShortName":"EUR","currencyRate":4.3125,)"
         R"("currencyUnit":1,"currencySum":25,"currencyPaid":30,"plnPaid":107.8125,"currencyChange":5,)"
         R"("plnChange":21.5625}]},"url":""})",
         "PrintOutCurrencyConfirmationPayment", "PrintOutCurrencyConfirmationPayment"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call.toStdString());
        sim.server().clearRequests();
        ASSERT_TRUE(c.run(*fisk));
        const auto requests = sim.requests();
        // Fatal, because the next lines read the first request.
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].path, QStringLiteral("/device-api/tasks/1"));
        EXPECT_EQ(QString::fromUtf8(requests[0].body), c.body);
        const QString text = log();
        EXPECT_TRUE(text.contains(QStringLiteral("CALL ") + c.call + QStringLiteral(" Body: ") + c.body));
        // The log keeps the lines of earlier cases, so the GUID is what ties this STATUS line to
        // the command just sent.
        EXPECT_TRUE(text.contains(QStringLiteral("STATUS 200 ") + c.status + QStringLiteral(" GUID: ") + fisk->TaskGuid));
    }
}

TEST_F(FiskRestTest, AConfirmationGoesAsACopyWithoutAnEmptyConversionAndItsSecretsStayOutOfTheLog)
{
    TPaymentConfirmationPrintout card;
    // The number is not passed on: the body below must say iD 0, while the caller's record still
    // has 77 at the end.
    card.ID = 77;
    card.TransactionType = 1;
    card.Amount = Currency::fromRaw(125000);
    card.BlikCode = QStringLiteral("777123");
    card.ApplicationCryptogram = QStringLiteral("9F26CAFE");
    card.DccInfo->AmountInForeignCurrency = Currency();
    card.DccInfo->TransactionCurrencySymbol = QStringLiteral("EUR");
    TFiskReqPaymentTerminalDailyReportPrintout unused;

    // Both commands take the same record and differ in their code, 23 or 30, so the same checks
    // run on each.
    struct Case
    {
        const char *operation;
        int command;
        std::function<bool(TFiskRest &, const TPaymentConfirmationPrintout &)> run;
    } cases[] = {
        {"PrintOutCreditCardPaymentConfirmation", 23,
         [](TFiskRest &f, const TPaymentConfirmationPrintout &d) { return f.PrintOutCreditCardPaymentConfirmation(d); }},
        {"PrintOutFleetTransactionConfirmation", 30,
         [](TFiskRest &f, const TPaymentConfirmationPrintout &d) { return f.PrintOutFleetTransactionConfirmation(d); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        // A zero foreign amount means no conversion, and dccInfo is sent as null even though a
        // currency symbol is set. A raw 125000 is 12.5 and keeps the object.
        for (const qint64 foreign : {0LL, 125000LL}) {
            card.DccInfo->AmountInForeignCurrency = Currency::fromRaw(foreign);
            sim.server().clearRequests();
            ASSERT_TRUE(c.run(*fisk, card));
            // With no request recorded, value(0) gives an empty entry, so the checks below fail
            // instead of reading past the list.
            const QByteArray body = sim.requests().value(0).body;
            EXPECT_TRUE(body.startsWith(QByteArray(R"({"command":)") + QByteArray::number(c.command)
                                        + R"(,"data":{"iD":0,"transactionSucceed":false,)"));
            // The service receives the code and the cryptogram in clear; they are masked on the
            // way to the log, as the end of the test shows.
            EXPECT_TRUE(body.contains(R"("blikCode":"777123")"));
            EXPECT_TRUE(body.contains(R"("applicationCryptogram":"9F26CAFE")"));
            if (foreign == 0)
                EXPECT_TRUE(body.contains(R"("dccInfo":null,)")) << body.constData();
            else
                EXPECT_TRUE(body.contains(R"("dccInfo":{"iD":0,"amountInForeignCurrency":12.5,)")) << body.constData();
        }
    }
    // The caller's record is its own.
    ASSERT_TRUE(card.DccInfo.has_value());
    // Had the client worked on the caller's object instead of a copy, the ID would be 0 here.
    EXPECT_EQ(card.ID, 77);

    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("CALL PrintOutCreditCardPaymentConfirmation Body: {\"command\":23,")));
    EXPECT_TRUE(text.contains(QStringLiteral("CALL PrintOutFleetTransactionConfirmation Body: {\"command\":30,")));
    EXPECT_FALSE(text.contains(QStringLiteral("777123")));
    EXPECT_FALSE(text.contains(QStringLiteral("9F26CAFE")));
}

// Adds the simulated service and the captured log to the workstation settings; the client is
// created in the test, since it has to read settings written there first.
class FiskRestSettingsTest : public test::WorkstationSettingsTest
{
protected:
    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
};

TEST_F(FiskRestSettingsTest, TheClientTakesItsAddressWorkerAndDecipheredKeyFromTheWorkstation)
{
    sim.requireKey(kKey);
    // The slash at the end is put there on purpose: the request path below must not contain a
    // double one.
    ASSERT_TRUE(local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), sim.url() + "/"));
    ASSERT_TRUE(local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("3")));
    // The header further down must equal this key, so what is saved here and what ReadSettings
    // makes of it have to be exact opposites.
    ASSERT_TRUE(SaveDeviceApiKey(*local, QString::fromLatin1(kKey)));

    TFiskRest fisk(QSqlDatabase(), nullptr, &logs.clock);
    // Must come after the three writes, as address, worker and key are taken from the store at
    // this call and nothing is set by hand.
    fisk.ReadSettings(*local);
    EXPECT_EQ(fisk.WorkerId, QStringLiteral("3"));
    ASSERT_TRUE(fisk.OpenDrawer());
    const auto requests = sim.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, QStringLiteral("/device-api/tasks/3"));
    EXPECT_EQ(requests[0].header("x-api-key"), kKey);
    EXPECT_TRUE(fisk.CheckStatus(fisk.TaskGuid, true));
    EXPECT_EQ(fisk.TaskStatus, TFiskRestTaskStatus::FinishSuccessful);
    // The last 60 characters, to catch the tail of the key where other tests look for its head.
    EXPECT_FALSE(logs.text("FiskRest").contains(QString::fromLatin1(kKey.right(60))));
}

// The lookups on a station database.
class FiskRestLookupTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it is asked for
        // here before db() is used.
        if (HasFatalFailure())
            return;
        // Unlike the main fixture this passes a real connection, which the lookups query.
        fisk = std::make_unique<TFiskRest>(db(), nullptr, &logs.clock);
        fisk->URL = sim.url();
        fisk->WorkerId = QStringLiteral("1");
        fisk->ApiKey = QString::fromLatin1(kKey);
    }

    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
    std::unique_ptr<TFiskRest> fisk;
};

TEST_F(FiskRestLookupTest, TheCustomersLinesLeaveABlankStreetOut)
{
    // Customer 6 has a street of blanks and customer 7 a null one; both must give an address line
    // without a leading space.
    exec(QStringLiteral(
        "insert into kontrahent (id, nazwa, ulicanumer, kodpoczt, poczta, miejscowosc, nip) values "
        "(5, 'Firma Sp. z o.o.', 'ul. Długa 5', '00-950', 'Warszawa', 'Warszawa', '5260250274'), "
        "(6, 'Jan Kowalski', '   ', '05-800', 'Pruszków', 'Żbików', ''), "
        "(7, 'Bez ulicy', null, '30-001', 'Kraków', 'Kraków', '123')"));
    // The lines are the name, the address joined with single blanks, and the tax number. An empty
    // tax number still takes its line, while an unknown customer gives no lines at all instead of
    // three empty ones.
    struct Case
    {
        int id;
        QStringList lines;
    } cases[] = {
        {5, {"Firma Sp. z o.o.", "ul. Długa 5 00-950 Warszawa Warszawa", "5260250274"}},
        {6, {"Jan Kowalski", "05-800 Pruszków Żbików", ""}},
        {7, {"Bez ulicy", "30-001 Kraków Kraków", "123"}},
        {8, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(fisk->PrepareCustomerLines(c.id), c.lines);
    }

    // The lines go out with command 24, the one PrintOutNoFiscalLines uses, but the log names this
    // operation, with the customer's ID in the CALL line only.
    ASSERT_TRUE(fisk->PrintOutFiscalCustomer(6, true));
    const QByteArray body = R"({"command":24,"data":{"lines":[{"lineType":0,"value":"Jan Kowalski"},)"
                            R"({"lineType":0,"value":"05-800 Pruszków Żbików"},{"lineType":0,"value":""}]},"url":""})";
    EXPECT_EQ(sim.requests().value(0).body, body);
    EXPECT_TRUE(logs.text("FiskRest").contains(QStringLiteral("CALL PrintOutFiscalCustomer 6 Body: ") + QString::fromUtf8(body)));
    EXPECT_TRUE(logs.text("FiskRest").contains(QStringLiteral("STATUS 200 PrintOutFiscalCustomer GUID: ")));
}

TEST_F(FiskRestLookupTest, ReceiptNumbersAndFiscalisationFollowTheDocumentsLinks)
{
    // Numer 5001 leads through row 100 and link 300 to header 10, which is not fiscalised, and
    // 5002 through 101 and 302 to header 11, which is. Document 200 has two links to the same
    // header, 201 one to header 11, and the link of 202 names no header.
    exec(QStringLiteral(
        "insert into nagltr (nagltrid, nrparagonu, fisk) values (10, 'P/10', 0), (11, 'P/11', 1), (12, null, 1);"
        "insert into poztrsprz (id, numer) values (100, 5001), (101, 5002);"
        "insert into nagldokrozch (id, typdok) values (200, 1), (201, 1), (202, 1);"
        "insert into pozdokrozch (id, nagldokrozchid, nagltrid, poztransakcid) values "
        "(300, 200, 10, 100), (301, 200, 10, null), (302, 201, 11, 101), (303, 202, null, null)"));

    // Types 12 and 31 take docId as the numer of a sale, type 1 takes it as the ID in
    // nagldokrozch. That is why 5001 finds header 10 with type 12 and nothing with type 1.
    struct Case
    {
        int docType;
        int docId;
        bool fiscalised;
        int naglTrId;
    } cases[] = {
        {12, 5001, false, 10}, // the receipt is not fiscalised, its header is still named
        {31, 5002, true, 11},
        {12, 9999, false, 0},
        {1, 200, false, 10},
        {1, 201, true, 11},
        {1, 202, false, 0},
        {1, 5001, false, 0},   // a sales document's ID, not a till number
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.docType << " " << c.docId);
        // Starts at -1 to show that the argument is written even when nothing is found: it must
        // then be 0, so a caller cannot keep an old number.
        int naglTrId = -1;
        EXPECT_EQ(fisk->IsFiscalized(c.docType, c.docId, naglTrId), c.fiscalised);
        EXPECT_EQ(naglTrId, c.naglTrId);
    }

    EXPECT_EQ(fisk->GetReceiptNumberNaglTr(11), QStringLiteral("P/11"));
    // Header 12 exists with a null number and header 13 does not exist; both give an empty text,
    // so the result does not tell them apart.
    EXPECT_EQ(fisk->GetReceiptNumberNaglTr(12), QString());
    EXPECT_EQ(fisk->GetReceiptNumberNaglTr(13), QString());
    // The receipt number is given although header 10 is not fiscalised, and the two links of
    // document 200 still yield one number.
    EXPECT_EQ(fisk->GetReceiptNumberNDRID(200), QStringLiteral("P/10"));
    EXPECT_EQ(fisk->GetReceiptNumberNDRID(202), QString());
    EXPECT_EQ(fisk->GetReceiptNumberNrTr(5002), QStringLiteral("P/11"));
    EXPECT_EQ(fisk->GetReceiptNumberNrTr(5003), QString());
}

TEST_F(FiskRestLookupTest, APaymentFormExistsWhenTheTransactionHasAPaymentRowOfItsType)
{
    // One payment of 50 is booked on header 10 with form 904, whose type is 4, and the sale behind
    // that header has document type 12. The form of type 1 exists but is not used in a payment.
    exec(QStringLiteral(
        "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (904, 'Karta', 4);"
        "insert into nagltr (nagltrid, nrparagonu, fisk) values (10, 'P/10', 1);"
        "insert into poztrsprz (id, numer, typdok) values (100, 5001, 12);"
        "insert into pozdokrozch (id, nagldokrozchid, nagltrid, poztransakcid) values (300, null, 10, 100);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota) values (400, 10, 104, 904, 50)"));
    // The type is the typ of the payment form, not its ID. The three negative rows each change one
    // value of the first: another form type, another document type, another header.
    struct Case
    {
        int type;
        int naglTrId;
        int docType;
        bool exists;
    } cases[] = {
        {4, 10, 12, true},
        {1, 10, 12, false},
        {4, 10, 31, false},
        {4, 11, 12, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.naglTrId << " " << c.docType);
        EXPECT_EQ(fisk->PaymentFormExists(c.type, c.naglTrId, c.docType), c.exists);
    }
}

TEST_F(FiskRestLookupTest, TheTerminalsDailyReportIsPrintedFromItsStoredRows)
{
    // Rows 1 and 2 belong to report 3, row 3 to report 4 and must not be printed. Row 2 has null
    // in the date, odometer, operator and foreign amount columns to show what is sent in their
    // place.
    exec(QStringLiteral(
        "insert into paytermdaily (id, headerid, issuedate, transactiontype, amount, cashbackamount, "
        "transactionnumber, applicationid, authorizationcode, terminalid, maskedcardnumber, cardname, pointofsaleid, "
        "licenseplate, odometer, fleetoperator, amountinforeigncurrency, foreigncurrency) values "
        "(1, 3, '2024-03-05 14:07:09.120', 1, 12.5, 0, '000123', 'A0', 'AUTH1', 'T0001', '****1234', 'VISA', "
        "'M77', 'WA 12345', 123456, 4, 2.95, 'EUR'), "
        "(2, 3, null, 2, 100, 20, '000124', 'A0', '', 'T0002', '****9', 'MC', 'M78', '', null, null, null, null), "
        "(3, 4, '2024-03-05 10:00:00', 1, 1, 0, 'x', '', '', 'T9', '', '', 'M9', '', 0, 0, 0, '')"));

    ASSERT_TRUE(fisk->PrintOutPaymentTerminalDailyReport(3));
    // The stored time has no zone and is read as local, so the expected text is built on the
    // machine that runs the test instead of being written out.
    const QString date = json::isoDateTimeText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120)));
    // The mid and tid of the whole report come from the first row, M77 and T0001, although the
    // second row names others. A null date or currency becomes an empty text and a null number
    // becomes 0, so the members are present in each record.
    const QString body =
        QStringLiteral(R"({"command":29,"data":{"detailed":true,"date":"","mid":"M77","tid":"T0001","records":[)"
                       R"({"type":1,"date":"%1","amount":12.5,"cashbackAmount":0,"number":"000123",)"
                       R"("authorizationCode":"AUTH1","maskedCardNumber":"****1234","cardName":"VISA",)"
                       R"("amountInForeignCurrency":2.95,"foreignCurrency":"EUR","registrationNumber":"WA 12345",)"
                       R"("odometer":123456,"fleetOperator":4},)"
                       R"({"type":2,"date":"","amount":100,"cashbackAmount":20,"number":"000124",)"
                       R"("authorizationCode":"","maskedCardNumber":"****9","cardName":"MC",)"
                       R"("amountInForeignCurrency":0,"foreignCurrency":"","registrationNumber":"",)"
                       R"("odometer":0,"fleetOperator":0}]},"url":""})")
            .arg(date);
    EXPECT_EQ(sim.requests().value(0).body.toStdString(), body.toStdString());
    EXPECT_TRUE(logs.text("FiskRest").contains(QStringLiteral("CALL PrintOutPaymentTerminalDailyReport 3 Body: ") + body));

    // The record is filled with leftovers first. Report 5 has no rows, yet the old tid and the old
    // transaction must be gone afterwards, so a record can be used again without clearing it.
    TFiskReqPaymentTerminalDailyReportPrintout empty;
    empty.Tid = QStringLiteral("stare");
    empty.Records.append(TFiskReqPaymentTerminalDailyReportTransaction{});
    fisk->PreparePaymentTerminalDailyReportBody(5, empty);
    EXPECT_EQ(json::toJson(empty), QByteArray(R"({"detailed":true,"date":"","mid":"","tid":"","records":[]})"));
}

} // namespace
