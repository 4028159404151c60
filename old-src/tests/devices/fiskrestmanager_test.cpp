/*
 * Drives TFiskRestManager against a simulated device service and a station database, checking how
 * operations become submitted tasks and how task statuses come back as a bool, a status and an
 * error text. A test scripts the service's answers with setSteps, builds a manager through
 * facade(), runs operations and compares the results with what the simulator recorded in
 * sim.tasks(). The service address and worker are written to the local settings before a manager
 * is built, while the fiscalisation rules' global values are rewritten between calls on one
 * manager. Later tests replace the service with a dead address or the session with a closed one to
 * reach the failure paths, and the last ones cover rules and lookups that need the database alone.
 */
#include "workstationsettings.h"

#include "devices/fiscal/fiskrestmanager.h"
#include "support/builders.h"
#include "support/deviceapisimulator.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>
#include <map>

using namespace vask;
using namespace vask::devices;
using Step = test::DeviceApiSimulator::Step;
using Reply = test::HttpTestServer::Reply;
using Status = TFiskRestTaskStatus;

namespace {

// A port nothing listens on: the service is down.
const QString kDownUrl = QStringLiteral("http://127.0.0.1:9/device-api");

// The facade on a station database, its settings pointing at the simulated
// service (worker "1"), its log and waits on a manual clock.
class FiskRestManagerTest : public test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        // A fatal assertion in the base set-up leaves that function but not this one, so without
        // the check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The address and worker go into the workstation's local settings, where a newly built
        // facade looks for them.
        useUrl(sim.url());
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("1"));
        // The global scope lives in the test's database, reached through a session fixed to db(),
        // unlike the local settings written above.
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The rule tests afterwards name keys such as Sprzedaz without the \GLOBAL prefix. This is
        // the last step of the set-up, so an assertion failing here skips nothing else.
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    }

    void useUrl(const QString &url)
    {
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), url);
    }

    // Without an argument the facade gets the fixture's own db(). QSqlDatabase::isValid() asks
    // whether the connection has a driver, not whether it is open, so a closed connection passes
    // through unchanged; the tests of failing reads depend on that. The host structure holds raw
    // pointers into the fixture, so a facade must not outlive the test.
    std::unique_ptr<TFiskRestManager> facade(QSqlDatabase session = {})
    {
        return std::make_unique<TFiskRestManager>(session.isValid() ? session : db(),
                                                  FiskRestManagerHost{local.get(), global.get(), nullptr, &logs.clock});
    }

    QString log() const { return logs.text("FiskRest"); }

    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
    std::unique_ptr<TRegAccess> global;
};

TEST_F(FiskRestManagerTest, CreationReadsTheWorkstationsServiceAndWorker)
{
    const auto fisk = facade();
    EXPECT_EQ(fisk->URL, sim.url());
    EXPECT_EQ(fisk->WorkerId, QStringLiteral("1"));
    // Before any task has run the paper flag starts as false.
    EXPECT_FALSE(fisk->RunningOutOfPaper());

    // Both values sit under this key, so a facade built afterwards finds neither. Missing settings
    // give empty strings, and construction still succeeds.
    local->DelKey(QStringLiteral("RESTService"));
    const auto bare = facade();
    EXPECT_TRUE(bare->URL.isEmpty());
    EXPECT_TRUE(bare->WorkerId.isEmpty());
}

TEST_F(FiskRestManagerTest, ACommandThatEndsWellTakesOverTheTaskAndThePaperFlag)
{
    // The simulator hands out one step per poll: 9 keeps the waiting facade polling and 10 ends
    // the task, which makes two polls. The paper flag comes with the second answer.
    sim.setSteps(QStringLiteral("1"), {Step{9, "null", {}},
                                       Step{10, R"({"message":"","status":{"runningOutOfPaper":true}})", {}}});
    const auto fisk = facade();
    Status status = Status::Unknown;
    // Seeded with text so that the empty check below proves the call clears an earlier error.
    QString error = QStringLiteral("old");
    ASSERT_TRUE(fisk->OpenDrawer(status, error, true));
    EXPECT_EQ(status, Status::FinishSuccessful);
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(sim.tasks().size(), 1);
    EXPECT_EQ(fisk->TaskGuid, sim.tasks()[0].guid);
    EXPECT_EQ(sim.tasks()[0].polls, 2);
    EXPECT_TRUE(fisk->RunningOutOfPaper());

    // The next operation describes itself only.
    sim.setSteps(QStringLiteral("1"), {Step{10, "null", {}}});
    // This answer carries no printer status, so the flag left true by the first task has to be
    // reset, and the new task's guid has to replace the old one.
    ASSERT_TRUE(fisk->OpenDrawer(status, error, true));
    EXPECT_FALSE(fisk->RunningOutOfPaper());
    EXPECT_EQ(fisk->TaskGuid, sim.tasks()[1].guid);
}

// Each operation sends its own command; a task the printer refused (status
// 3) fails a command but a value operation still answers true, its value
// untouched.
TEST_F(FiskRestManagerTest, EveryOperationSendsItsCommandAndReadsARefusedTaskByItsKind)
{
    using Op = std::function<bool(TFiskRestManager &, Status &, QString &)>;
    // Sentinel values. The refused answer scripted below does contain a date, a unique number and
    // a VAT rate, so an unchanged sentinel shows that the facade ignored them, not that there was
    // nothing to read.
    QDateTime date(QDate(2001, 2, 3), QTime(4, 5));
    QString number = QStringLiteral("keep");
    TFiskCommandResultGetSetVatRates rates;
    TFiskCommandResultGetVatTotalizers totals;
    const QDateTime from(QDate(2024, 5, 1), QTime(0, 0));
    const QDateTime to(QDate(2024, 5, 31), QTime(0, 0));
    TPaymentConfirmationPrintout confirmation;
    struct Case
    {
        const char *name;
        int command;
        // The return value expected for a refused task, which also tells the two kinds of
        // operation apart. A caller of a value operation therefore has to look at the status as
        // well.
        bool value;
        Op op;
    } cases[] = {
        {"GetDate", 7, true, [&](auto &f, auto &s, auto &e) { return f.GetDate(date, s, e, true); }},
        {"GetPrinterUniqueNumber", 20, true,
         [&](auto &f, auto &s, auto &e) { return f.GetPrinterUniqueNumber(number, s, e, true); }},
        {"GetVATRates", 9, true, [&](auto &f, auto &s, auto &e) { return f.GetVATRates(rates, s, e, true); }},
        {"GetVATTotalizers", 11, true,
         [&](auto &f, auto &s, auto &e) { return f.GetVATTotalizers(totals, s, e, true); }},
        {"LoginCashier", 4, false,
         [&](auto &f, auto &s, auto &e) { return f.LoginCashier(QStringLiteral("Nowak J,"), s, e, true); }},
        {"LogoutCashier", 5, false,
         [&](auto &f, auto &s, auto &e) { return f.LogoutCashier(QStringLiteral("Nowak J,"), s, e, true); }},
        {"SetDate", 8, false, [&](auto &f, auto &s, auto &e) { return f.SetDate(from, s, e, true); }},
        {"SetVATRates", 10, false, [&](auto &f, auto &s, auto &e) { return f.SetVATRates(rates, s, e, true); }},
        {"OpenDrawer", 12, false, [&](auto &f, auto &s, auto &e) { return f.OpenDrawer(s, e, true); }},
        {"PrintOutDailyReport", 13, false, [&](auto &f, auto &s, auto &e) { return f.PrintOutDailyReport(s, e, true); }},
        {"PrintOutPeriodReport", 14, false,
         [&](auto &f, auto &s, auto &e) { return f.PrintOutPeriodReport(from, to, 1, s, e, true); }},
        {"PrintOutShiftReport", 15, false,
         [&](auto &f, auto &s, auto &e) {
             return f.PrintOutShiftReport(QStringLiteral("1"), QStringLiteral("Nowak J,"), s, e, true);
         }},
        {"PrintOutFromMemory", 17, false,
         [&](auto &f, auto &s, auto &e) { return f.PrintOutFromMemory(from, to, 1, s, e, true); }},
        {"PrintOutCreditCardPaymentConfirmation", 23, false,
         [&](auto &f, auto &s, auto &e) { return f.PrintOutCreditCardPaymentConfirmation(confirmation, s, e, true); }},
        {"PrintOutPaymentCancellationConfirmation", 23, false,
         [&](auto &f, auto &s, auto &e) { return f.PrintOutPaymentCancellationConfirmation(confirmation, s, e, true); }},
        {"PrintOutFleetTransactionConfirmation", 30, false,
         [&](auto &f, auto &s, auto &e) { return f.PrintOutFleetTransactionConfirmation(confirmation, s, e, true); }},
        {"PrintOutCurrencyConfirmationPayment", 28, false,
         [&](auto &f, auto &s, auto &e) { return f.PrintOutCurrencyConfirmationPayment({}, s, e, true); }},
        {"PrintOutNoFiscalLines", 24, false,
         [&](auto &f, auto &s, auto &e) { return f.PrintOutNoFiscalLines({QStringLiteral("x")}, s, e, true); }},
        {"PrintOutNoFiscalCustomer", 24, false,
         [&](auto &f, auto &s, auto &e) { return f.PrintOutNoFiscalCustomer(1, s, e, true); }},
        {"PrintOutPaymentTerminalDailyReport", 29, false,
         [&](auto &f, auto &s, auto &e) { return f.PrintOutPaymentTerminalDailyReport(1, s, e, true); }},
    };
    // The customer printout below is called with id 1 and needs a customer to describe.
    exec("insert into kontrahent (id, nazwa) values (1, 'Firma')");
    // Set once for the whole loop: each new task starts the script from its beginning, so each
    // operation meets the same refusal.
    sim.setSteps(QStringLiteral("1"), {Step{3, R"({"message":"Odmowa drukarki","commandResult":{"vatA":5,)"
                                                R"("dateTime":"2020-01-01T00:00:00Z","uniqueNumber":"X"}})", {}}});
    const auto fisk = facade();
    int sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Status status = Status::Unknown;
        QString error;
        EXPECT_EQ(c.op(*fisk, status, error), c.value);
        EXPECT_EQ(status, Status::Canceled);
        EXPECT_TRUE(error.contains(QStringLiteral("Odmowa drukarki"))) << error.toStdString();
        // Exactly one submission per operation. The check is fatal because last() on an empty list
        // is not allowed.
        ASSERT_EQ(sim.tasks().size(), ++sent);
        // The command has to be the first member of the body. The comma closes the number; without
        // it an expected 4 would also accept 40.
        EXPECT_TRUE(sim.tasks().last().body.startsWith("{\"command\":" + QByteArray::number(c.command) + ','))
            << sim.tasks().last().body.toStdString();
    }
    // Checked after the loop, so this covers the value operations and whatever the later commands
    // did with the same variables.
    EXPECT_EQ(date, QDateTime(QDate(2001, 2, 3), QTime(4, 5)));
    EXPECT_EQ(number, QStringLiteral("keep"));
    // The answer offered a vatA of 5; a default amount here means it was not copied.
    EXPECT_EQ(rates.VatA, Currency());
}

TEST_F(FiskRestManagerTest, AValueIsDeliveredOnlyWhenTheTaskEndedWell)
{
    const QByteArray result = R"({"commandResult":{"dateTime":"2024-03-05T14:07:09.120+01:00"}})";
    struct Case
    {
        int status;
        bool wait;
        bool delivered;
    } cases[] = {{6, false, false}, {8, false, false}, {9, false, false}, {10, false, true}, {10, true, true}};
    // GetDate answers true in all five cases, including those where the task is still at 6, 8 or
    // 9. Only status 10 fills in the date, with or without waiting.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // The second step would end the task well. One recorded poll therefore proves that a call
        // without waiting asks once and stops, and that a waiting call stops at the first final
        // status.
        sim.setSteps(QStringLiteral("1"), {Step{c.status, result, {}}, Step{10, result, {}}});
        const QDateTime kept(QDate(2001, 2, 3), QTime(4, 5));
        QDateTime date = kept;
        Status status = Status::Unknown;
        QString error;
        EXPECT_TRUE(facade()->GetDate(date, status, error, c.wait));
        // The unfinished status is passed on as the service gave it.
        EXPECT_EQ(int(status), c.status);
        EXPECT_EQ(sim.tasks().last().polls, 1);
        // The service's 14:07:09.120 at offset +01:00 is 13:07:09.120 UTC. Comparing milliseconds
        // since the epoch leaves the time zone in which the facade expresses the date out of the
        // test.
        if (c.delivered)
            EXPECT_EQ(date.toMSecsSinceEpoch(), QDateTime(QDate(2024, 3, 5), QTime(13, 7, 9, 120), QTimeZone::utc()).toMSecsSinceEpoch());
        else
            EXPECT_EQ(date, kept);
    }
}

TEST_F(FiskRestManagerTest, CheckStatusFollowsTheGivenTask)
{
    // The steps are shared by two calls on one task: OpenDrawer without waiting uses up the 9, and
    // the later CheckStatus receives the 10.
    sim.setSteps(QStringLiteral("1"), {Step{9, "null", {}}, Step{10, "null", {}}});
    const auto fisk = facade();
    Status status = Status::Unknown;
    QString error;
    // Not ended yet: a command's result is false, its task known.
    EXPECT_FALSE(fisk->OpenDrawer(status, error, false));
    EXPECT_EQ(status, Status::InProgressExecutingByWorker);
    // Copied because the guid is all that the second facade is given.
    const QString guid = fisk->TaskGuid;

    // A separate facade that did not submit the task can still follow it, so following needs no
    // state beyond the guid.
    const auto other = facade();
    EXPECT_TRUE(other->CheckStatus(guid, status, error, true));
    EXPECT_EQ(status, Status::FinishSuccessful);
    EXPECT_EQ(other->TaskGuid, guid);
    // Still one task: checking a status polls and submits nothing.
    EXPECT_EQ(sim.tasks().size(), 1);
}

TEST_F(FiskRestManagerTest, ARefusedSubmissionIsStatusElevenWithTheServicesText)
{
    // The service is reachable here and answers with an HTTP error, which is a different path from
    // a failed connection.
    sim.failSubmissions(QStringLiteral("1"),
                        Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("Nie ma takiej drukarki"))));
    const auto fisk = facade();
    // A leftover guid, so that the empty check below shows it was cleared. Otherwise a caller
    // could go on to follow an earlier task.
    fisk->TaskGuid = QStringLiteral("stale");
    Status status = Status::Unknown;
    QString error;
    EXPECT_FALSE(fisk->PrintOutDailyReport(status, error, true));
    EXPECT_EQ(status, Status::Error);
    // The service's text arrives unchanged, without the operation prefix that failures raised in
    // the client get.
    EXPECT_EQ(error, QStringLiteral("Nie ma takiej drukarki"));
    EXPECT_TRUE(fisk->TaskGuid.isEmpty());
    // A refusal by the service is an ordinary result and is not logged as an error of the facade.
    EXPECT_FALSE(log().contains(QStringLiteral("ERROR TFiskRestManager")));
}

// A service that is down raises in the client; the facade turns it into
// status 11 with its prefix and logs it.
TEST_F(FiskRestManagerTest, AServiceDownGivesStatusElevenWithTheOperationsPrefix)
{
    // Has to come before facade() is called in the loop, so that each facade is built with the
    // dead address.
    useUrl(kDownUrl);
    struct Case
    {
        // The exact text callers see, which is not always the method's name: GetVATRates reports
        // itself as GetVatRates, and PrintOutCreditCardPaymentConfirmation as
        // PrintOutCreditCardConfirmationPayment.
        const char *prefix;
        // False for each case, value operations included: GetVATRates answers true for a task the
        // printer refused, but false when the service could not be reached.
        bool result;
        std::function<bool(TFiskRestManager &, Status &, QString &)> op;
    } cases[] = {
        {"TFiskRestManager.OpenDrawer ", false, [](auto &f, auto &s, auto &e) { return f.OpenDrawer(s, e, true); }},
        {"TFiskRestManager.GetVatRates ", false,
         [](auto &f, auto &s, auto &e) {
             TFiskCommandResultGetSetVatRates r;
             return f.GetVATRates(r, s, e, true);
         }},
        {"TFiskRestManager.PrintOutCreditCardConfirmationPayment ", false,
         [](auto &f, auto &s, auto &e) { return f.PrintOutCreditCardPaymentConfirmation({}, s, e, true); }},
        {"TFiskRestManager.CheckStatus ", false,
         [](auto &f, auto &s, auto &e) { return f.CheckStatus(QStringLiteral("abc"), s, e, true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix);
        Status status = Status::Unknown;
        QString error;
        const auto fisk = facade();
        fisk->TaskGuid = QStringLiteral("stale");
        EXPECT_EQ(c.op(*fisk, status, error), c.result);
        EXPECT_EQ(status, Status::Error);
        ASSERT_TRUE(error.startsWith(QString::fromLatin1(c.prefix))) << error.toStdString();
        // Something must follow the prefix, namely the description of the failure.
        EXPECT_GT(error.size(), qsizetype(qstrlen(c.prefix)));
        // The log keeps growing over the cases; the prefix inside the error ties the entry to the
        // current operation.
        EXPECT_TRUE(log().contains(QStringLiteral("ERROR ") + error)) << log().toStdString();
        // CheckStatus follows the task it was given; the others sent none.
        EXPECT_EQ(fisk->TaskGuid, QString::fromLatin1(c.prefix).contains(QStringLiteral("CheckStatus"))
                                      ? QStringLiteral("abc")
                                      : QString());
    }
}

// A payload whose reading fails (here its session is gone) carries the
// document's id in the prefix.
TEST_F(FiskRestManagerTest, AReceiptThatFailsNamesItsDocument)
{
    // A named connection that is closed again at once keeps its driver, so facade() accepts it and
    // the first query on it fails.
    QSqlDatabase closed = database().openConnection(QStringLiteral("fisk_closed"));
    closed.close();
    const auto fisk = facade(closed);
    Status status = Status::Unknown;
    QString error;
    EXPECT_FALSE(fisk->PrintOutReceiptByNDRID(1234, false, status, error, true));
    EXPECT_EQ(status, Status::Error);
    // The 1234 is the id passed in, so the message identifies the document although it could not
    // be read.
    EXPECT_TRUE(error.startsWith(QStringLiteral("TFiskRestManager.PrintOutReceiptByNDRID(1234) "))) << error.toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("ERROR ") + error));
    // The payload is read before anything is submitted, so a failed read leaves the service
    // untouched.
    EXPECT_TRUE(sim.tasks().isEmpty());
}

// No document 77 is stored. All five printouts treat that as an error of their own and stop before
// submitting.
TEST_F(FiskRestManagerTest, ReceiptsOfAMissingDocumentAreNotSent)
{
    const auto fisk = facade();
    struct Case
    {
        const char *name;
        std::function<bool(Status &, QString &)> op;
    } cases[] = {
        {"receipt", [&](auto &s, auto &e) { return fisk->PrintOutReceiptByNDRID(77, true, s, e, true); }},
        {"till receipt", [&](auto &s, auto &e) { return fisk->PrintOutReceiptByNrTr(77, false, s, e, true); }},
        {"invoice", [&](auto &s, auto &e) { return fisk->PrintOutInvoiceByNDRID(77, s, e, true); }},
        {"non-fiscal invoice", [&](auto &s, auto &e) { return fisk->PrintOutNoFiscalInvoiceByNDRID(77, s, e, true); }},
        {"confirmation", [&](auto &s, auto &e) { return fisk->PrintOutSaleConfirmationByNDRID(77, s, e, true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Status status = Status::Unknown;
        QString error;
        // Set again for each case because the facade is shared and the previous call has already
        // emptied the guid.
        fisk->TaskGuid = QStringLiteral("stale");
        EXPECT_FALSE(c.op(status, error));
        EXPECT_EQ(status, Status::Error);
        EXPECT_TRUE(fisk->TaskGuid.isEmpty());
    }
    EXPECT_TRUE(sim.tasks().isEmpty());
}

// One stored receipt: a line, its till header 20 and a cash payment.
void addReceipt(const std::function<void(const QString &)> &exec)
{
    // Referenced rows are inserted before the rows that point to them. The tests reach this
    // receipt by different keys: 200 is the document, 5001 the number of till transaction 100, and
    // 20 the till header that holds the receipt number P/20. The line with id 300 ties the three
    // together, and the payment is attached to document 200 through tabledok 18.
    exec(QStringLiteral(
        "insert into miary (id, nazwa, nazwaskr) values (2, 'sztuka', 'szt');"
        "insert into poztow (id, nazwa, indtow, typpoztow, nazwaskr) values (12, 'Hot-dog', 'HD', 2, 'Hot-dog');"
        "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1);"
        "insert into nagltr (nagltrid, nrparagonu, fisk) values (20, 'P/20', 1);"
        "insert into poztrsprz (id, numer, typdok, data) values (100, 5001, 12, '2024-03-05 10:00');"
        "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy) values "
        "(200, 12, 'PAR/1/2024', '2024-03-05 10:00', '2024-03-05 10:00');"
        "insert into pozdokrozch (id, nagldokrozchid, nagltrid, poztransakcid, poztowid, poztownazwa, ilosc, "
        "vatsymbol, cenajed, rabatproc, rabatwartosc, jedsprzedid, sww, cenajednprzedrabatem) values "
        "(300, 200, 20, 100, 12, 'Hot-dog', 1, 1, 900, 0, 0, 2, '', 900);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (400, 200, 18, 901, 9.00, 0)"));
}

TEST_F(FiskRestManagerTest, AStoredReceiptIsSentAndFollowedToItsEnd)
{
    // addReceipt is a free function, so it gets the fixture's exec wrapped in a lambda.
    addReceipt([this](const QString &sql) { exec(sql); });
    struct Case
    {
        int finalStatus;
        bool result;
    } cases[] = {{10, true}, {11, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.finalStatus);
        // One unfinished poll and then the final status, hence the two polls expected below. Both
        // cases send the same message, so the text alone does not decide the outcome.
        sim.setSteps(QStringLiteral("1"), {Step{9, "null", {}}, Step{c.finalStatus, R"({"message":"Brak papieru"})", {}}});
        const auto fisk = facade();
        Status status = Status::Unknown;
        QString error;
        EXPECT_EQ(fisk->PrintOutReceiptByNDRID(200, false, status, error, true), c.result) << error.toStdString();
        EXPECT_EQ(int(status), c.finalStatus);
        // The message reaches the error text for status 11 and is dropped for status 10.
        EXPECT_EQ(error.contains(QStringLiteral("Brak papieru")), !c.result) << error.toStdString();
        EXPECT_TRUE(sim.tasks().last().body.startsWith(R"({"command":21,)"));
        EXPECT_EQ(sim.tasks().last().polls, 2);
        EXPECT_EQ(fisk->TaskGuid, sim.tasks().last().guid);
    }
    // Two routes to one receipt number: by the document's id 200 and by the till transaction's
    // number 5001, both ending at header 20.
    EXPECT_EQ(facade()->GetReceiptNumberNDRID(200), QStringLiteral("P/20"));
    EXPECT_EQ(facade()->GetReceiptNumberNrTr(5001), QStringLiteral("P/20"));
}

// IsFiscalized reads through the program's default connection, not the facade's.
TEST_F(FiskRestManagerTest, IsFiscalizedAsksTheDefaultConnection)
{
    addReceipt([this](const QString &sql) { exec(sql); });
    // Opens the unnamed connection that QSqlDatabase::database() returns by default. The facade
    // gets a closed one instead, so a right answer can come only from this connection.
    database().openConnection(QString::fromLatin1(QSqlDatabase::defaultConnection));
    QSqlDatabase closed = database().openConnection(QStringLiteral("fisk_is_closed"));
    closed.close();
    const auto fisk = facade(closed);
    // A value no lookup returns, so the 20 below must have been written by the call.
    int naglTrID = -1;
    EXPECT_TRUE(fisk->IsFiscalized(18, 200, naglTrID));
    EXPECT_EQ(naglTrID, 20);
    // The type selects how the second argument is read: 18 goes with the document's id 200, 12
    // with the till transaction's number 5001.
    EXPECT_TRUE(fisk->IsFiscalized(12, 5001, naglTrID));
    EXPECT_FALSE(fisk->IsFiscalized(18, 201, naglTrID));
    // A miss overwrites the 20 from the previous call with 0, so the output does not keep an old
    // header.
    EXPECT_EQ(naglTrID, 0);
    // The default connection is global to the program, so it is closed here and not left open for
    // the tests that follow.
    QSqlDatabase::database().close();
}

// The rules' settings (global scope) and payment rows for one case.
struct RuleCase
{
    const char *name;
    qint32 docType;
    // The type of the document this one was made from: 12 for a receipt, 3 for a WZ, 0 for none.
    qint32 docTypeRef;
    QList<qint16> payments;       // NeedToBeFiscalizedDoc: the transaction's payment form types
    std::optional<qint32> formType; // else NeedToBeFiscalizedPaymentForm with this type
    // Values not listed are absent, which differs from false: an absent value lets the decision
    // fall through to ZawszeParagon, while a false one settles it.
    QList<std::pair<const char *, bool>> values; // "section|value" → boolean
    int zawszeParagon;
    bool expected;
};

TEST_F(FiskRestManagerTest, TheFiscalisationRules)
{
    // For type 1 the origin counts first: from a receipt the answer is no even with both values
    // true and ZawszeParagon 1, and from a WZ only FiskalizowacFVdoWZ helps. Otherwise one payment
    // type picks the section, whatever the row order: payments 64, 8, 4 with Karta true and Czek
    // false give true, because card outranks the other two. If the section has no value,
    // ZawszeParagon decides. Without payments, or with form type 32, the root's FiskalizowacFV is
    // asked before ZawszeParagon.
    const RuleCase cases[] = {
        {"cash and card from nothing: cash's section", 1, 0, {1, 4}, {},
         {{"Sprzedaz\\Fiskalizacja\\Gotowka|FiskalizowacFV", true}, {"Sprzedaz\\Fiskalizacja\\Karta|FiskalizowacFV", false}},
         0, true},
        {"made from a receipt: never", 1, 12, {1}, {},
         {{"Sprzedaz\\Fiskalizacja\\Gotowka|FiskalizowacFV", true}, {"Sprzedaz\\Fiskalizacja\\Gotowka|FiskalizowacFVdoWZ", true}},
         1, false},
        {"made from a WZ without FiskalizowacFVdoWZ", 1, 3, {1}, {},
         {{"Sprzedaz\\Fiskalizacja\\Gotowka|FiskalizowacFV", true}}, 1, false},
        {"made from a WZ with FiskalizowacFVdoWZ", 1, 3, {2}, {},
         {{"Sprzedaz\\Fiskalizacja\\Kredyt|FiskalizowacFVdoWZ", true}}, 0, true},
        {"credit only, no value, ZawszeParagon 1", 1, 0, {2}, {}, {}, 1, true},
        {"credit only, no value, ZawszeParagon 0", 1, 0, {2}, {}, {}, 0, false},
        {"card before cheque and voucher", 1, 0, {64, 8, 4}, {},
         {{"Sprzedaz\\Fiskalizacja\\Karta|FiskalizowacFV", true}, {"Sprzedaz\\Fiskalizacja\\Czek|FiskalizowacFV", false}},
         0, true},
        {"no payment rows: ZawszeParagon", 1, 0, {}, {}, {}, 1, true},
        {"no payment rows: the root's value", 1, 0, {}, {}, {{"|FiskalizowacFV", false}}, 1, false},
        {"fleet form: ZawszeParagon", 1, 0, {}, 32, {{"Sprzedaz\\Fiskalizacja\\Gotowka|FiskalizowacFV", false}}, 1, true},
        {"fleet form: the root's value first", 1, 0, {}, 32, {{"|FiskalizowacFV", false}}, 1, false},
        {"voucher form: its section", 1, 0, {}, 64, {{"Sprzedaz\\Fiskalizacja\\BonRolniczy|FiskalizowacFV", true}}, 0, true},
        {"receipt: always", 12, 0, {}, {}, {}, 0, true},
        {"receipt by form: always", 12, 0, {}, 1, {}, 0, true},
        {"kind 38: never", 38, 0, {}, {}, {{"|FiskalizowacFV", true}}, 1, false},
        {"WZ", 3, 0, {}, 1, {{"Sprzedaz\\Fiskalizacja\\Gotowka|FiskalizowacWZ", true}}, 0, true},
        {"RW", 4, 0, {}, {}, {{"Sprzedaz\\Fiskalizacja|FiskalizowacRW", true}}, 0, true},
        {"kind 7", 7, 0, {}, {}, {{"Sprzedaz\\Fiskalizacja|FiskalizowacPrzelania", true}}, 0, true},
        {"kind 7 unset", 7, 0, {}, {}, {}, 1, false},
    };
    // Maps a payment form type to the id of its stored row. Type 32 is left out because its cases
    // pass the type directly and store no payment.
    std::map<qint16, qint32> forms;
    for (const qint16 type : {1, 2, 4, 8, 64})
        forms[type] = test::addPaymentForm(db(), {.Typ = type}).ID;

    // One facade serves all the cases while the settings change beneath it, so the rules have to
    // read them at each call.
    const auto fisk = facade();
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the sections below it together with ZawszeParagon. The root's FiskalizowacFV
        // lies outside this key and needs its own deletion; if either stayed, one case would
        // decide the next.
        global->DelKey(QStringLiteral("Sprzedaz"));
        global->DelValue(QString(), QStringLiteral("FiskalizowacFV"));
        for (const auto &[where, value] : c.values) {
            // The part before the bar is the section. For "|FiskalizowacFV" it is empty, which
            // addresses the root.
            const QStringList parts = QString::fromLatin1(where).split(QLatin1Char('|'));
            ASSERT_TRUE(global->WriteBool(parts[0], parts[1], value));
        }
        // Written for each case, after the deletion above, which would otherwise remove it.
        ASSERT_TRUE(global->WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("ZawszeParagon"), c.zawszeParagon));
        // A case with a form type tests the rule that needs no stored document, so the rest of the
        // loop is skipped.
        if (c.formType) {
            EXPECT_EQ(fisk->NeedToBeFiscalizedPaymentForm(c.docType, c.docTypeRef, *c.formType), c.expected);
            continue;
        }
        // The stored document is type 1 in each case. The type under test travels as an argument,
        // so the database contributes the payments found through the transaction header.
        test::SalesDocument doc;
        doc.Naglowek.TypDok = 1;
        doc.Naglowek.Data = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        doc.Pozycje.push_back({});
        // Without a header the stored document would have no NaglTrID to pass to the rule below.
        doc.NaglTr = test::SaleTransactionHeader{};
        // Each type used here must also be in the list that fills forms: operator[] on a missing
        // key would quietly insert id 0.
        for (const qint16 type : c.payments)
            doc.Platnosci.push_back({.FormaPlID = forms[type], .Kwota = Currency::fromInt(10)});
        const test::StoredSalesDocument stored = test::addSalesDocument(db(), doc);
        EXPECT_EQ(fisk->NeedToBeFiscalizedDoc(c.docType, c.docTypeRef, stored.NaglTr->NaglTrID), c.expected);
    }
}

TEST_F(FiskRestManagerTest, TheLookupsAnswerFromTheDatabase)
{
    exec("insert into nagltr (nagltrid, nrparagonu) values (5, 'P/5')");
    const auto fisk = facade();
    EXPECT_EQ(fisk->GetReceiptNumberNaglTr(5), QStringLiteral("P/5"));
    // An unknown header gives an empty string, not an exception.
    EXPECT_TRUE(fisk->GetReceiptNumberNaglTr(6).isEmpty());

    QSqlDatabase closed = database().openConnection(QStringLiteral("fisk_lookup_closed"));
    closed.close();
    // This lookup has no status or error argument, so a database failure leaves it as an
    // exception, unlike the printing operations, which turn one into status 11.
    EXPECT_THROW(facade(closed)->GetReceiptNumberNaglTr(5), std::exception);
}

} // namespace
