/*
 * Checks what the terminal client writes to the database, without sending it any command. A
 * confirmation becomes a row of paytermtr, with a row of paytermtrdcc when there is a currency
 * conversion; a day report becomes a header in paytermdailyhdr and its records in paytermdaily.
 * The fixture gives the client the test connection and a fixed clock, sale() and record() build
 * the input, and SQL reads the result back. The store commits by itself when the caller has no
 * transaction open and otherwise leaves commit and rollback to the caller, which the tests watch
 * through a second connection.
 */
#include "workstationsettings.h"

#include "db/sql/transaction.h"
#include "devices/fiscal/payterm/paytermrest.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;

namespace {

// The worker and workstation set on the client go into report headers, while SavePayTermTr takes
// both as arguments.
class PayTermStoreTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // client would be built on a database that is not ready.
        if (HasFatalFailure())
            return;
        client = std::make_unique<TPayTermRest>(db(), &logs.clock);
        client->WorkerId = QStringLiteral("2");
        client->WorkstationId = 7;
    }

    // A confirmation with its fields filled. The texts all differ, so that a value bound to the
    // wrong column shows up in the comparison.
    static TPaymentConfirmationPrintout sale()
    {
        TPaymentConfirmationPrintout t;
        t.ID = 55;
        t.TransactionSucceed = true;
        t.Authorization = true;
        t.PinCorrect = false;
        t.TransactionType = 1;
        t.TransactionNumber = QStringLiteral("000123");
        // Raw amounts count ten-thousandths: 125000 is 12.5000.
        t.Amount = Currency::fromRaw(125000);
        t.CashbackAmount = Currency::fromRaw(200000);
        t.CardType = 3;
        t.CardName = QStringLiteral("VISA");
        t.MaskedCardNumber = QStringLiteral("************1234");
        t.AuthorizationCode = QStringLiteral("A1B2C3");
        t.ApplicationCryptogram = QStringLiteral("9F26CAFE");
        t.TerminalType = 2;
        t.Tid = QStringLiteral("T0001");
        t.Mid = QStringLiteral("M77");
        t.Aid = QStringLiteral("A0000000031010");
        t.Cashier = QStringLiteral("Anna");
        t.Date = QStringLiteral("2024-03-05T13:07:09.120Z");
        t.DocInfo = QStringLiteral("PAR 5/2024");
        t.OperatorCode = QStringLiteral("OP1");
        t.Batch = QStringLiteral("B9");
        t.Rrn = QStringLiteral("RRN1");
        t.AuthorizationProvider = QStringLiteral("HOST");
        t.CardReader = QStringLiteral("CTLS");
        t.BlikCode = QStringLiteral("777123");
        t.BlikReference = QStringLiteral("BR1");
        t.CryptogramType = QStringLiteral("ARQC");
        t.DriverCode = QStringLiteral("D1");
        t.ExternalTransactionId = QStringLiteral("EXT1");
        t.DriverNumber = QStringLiteral("DN1");
        t.Odometer = 123456;
        t.LicensePlate = QStringLiteral("WA 12345");
        t.FleetOperator = 4;
        // A new confirmation already has its conversion part, so it can be filled without creating
        // it first. 29500 is 2.9500 and the rate 42373 is 4.2373.
        t.DccInfo->AmountInForeignCurrency = Currency::fromRaw(29500);
        t.DccInfo->CurrencyExchangeRate = Currency::fromRaw(42373);
        t.DccInfo->TerminalCurrencySymbol = QStringLiteral("PLN");
        t.DccInfo->TransactionCurrencySymbol = QStringLiteral("EUR");
        t.DccInfo->Text1 = QStringLiteral("t1");
        t.DccInfo->Text2 = QStringLiteral("t2");
        t.DccInfo->MarkUpValue = Currency::fromRaw(3500);
        t.DccInfo->MarkUpText = QStringLiteral("mt");
        t.DccInfo->MarkUpInfo = QStringLiteral("mi");
        t.DccInfo->SaleRateText = QStringLiteral("sr");
        return t;
    }

    // Only the date, terminal and authorization code vary, because these three decide whether a
    // daily record is already stored.
    static TPayTermTransactionResp record(const char *date, const char *terminal, const char *authCode)
    {
        TPayTermTransactionResp r;
        r.Date = QString::fromLatin1(date);
        r.TransactionType = 1;
        r.Amount = Currency::fromRaw(99900);
        r.Number = QStringLiteral("N1");
        r.AuthorizationCode = QString::fromLatin1(authCode);
        r.TerminalIdentifier = QString::fromLatin1(terminal);
        r.CardName = QStringLiteral("MC");
        return r;
    }

    std::string count(const char *table) { return rows(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))); }

    test::DeviceLogCapture logs;
    // Declared after logs and so destroyed before it: the client was given a pointer to the clock
    // inside logs.
    std::unique_ptr<TPayTermRest> client;
};

TEST_F(PayTermStoreTest, ATransactionIsStoredWithItsCurrencyConversion)
{
    const TPaymentConfirmationPrintout t = sale();
    // Worker 3 and workstation 12 differ from the client's own 2 and 7, so the row shows that the
    // arguments are what gets stored.
    client->SavePayTermTr(901, 104, QStringLiteral("3"), 12, &t);

    // Flags are stored as 1 and 0, and the amounts are cast to text to compare all four decimals.
    // Aid is read back from appid, Tid from termid and Mid from posid.
    EXPECT_EQ(rows("select docid, tabledok, transactionsucced, \"authorization\", pincorrect, transactiontype, amount::text, "
                   "cashbackamount::text, transactionnumber, appid, authorizationcode, termid, applicationcryptogram, cardname, "
                   "cardtype, maskedcardnumber, posid, odometer, licenseplate, fleetoperator, cashier, docinfo, workerid, "
                   "workstationid from paytermtr"),
              "901 104 1 1 0 1 12.5000 20.0000 000123 A0000000031010 A1B2C3 T0001 9F26CAFE VISA 3 ************1234 M77 "
              "123456 WA 12345 4 Anna PAR 5/2024 3 12");
    EXPECT_EQ(rows("select operatorcode, batch, rrn, authorizationprovider, cardreader, blikcode, blikreference, "
                   "cryptogramtype, terminaltype, drivercode, drivernumber, externaltransactionid from paytermtr"),
              "OP1 B9 RRN1 HOST CTLS 777123 BR1 ARQC 2 D1 DN1 EXT1");
    // The record's own ID is not the row's.
    EXPECT_EQ(rows("select count(*) from paytermtr where id = 55"), "0");
    db::SqlQuery q(db(), QStringLiteral("select issuedate from paytermtr"));
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    // The text is in UTC and the column holds local time. Converting the expected value the same
    // way keeps the test independent of the machine's time zone.
    EXPECT_EQ(q.dateTime(0), QDateTime::fromString(t.Date, Qt::ISODateWithMs).toLocalTime());
    // Each table holds one row, so joining on true is enough, and the first column then checks
    // that the conversion row points at its transaction.
    EXPECT_EQ(rows("select d.paytermtrid = t.id, amountinforeigncurrency::text, currencyexchangerate::text, terminalcurrencysymbol, "
                   "transactioncurrencysymbol, text1, text2, markupvalue::text, markuptext, markupinfo, saleratetext "
                   "from paytermtrdcc d join paytermtr t on true"),
              "true 2.9500 4.2373 PLN EUR t1 t2 0.3500 mt mi sr");
}

TEST_F(PayTermStoreTest, NoConversionRowWithoutAForeignAmount)
{
    TPaymentConfirmationPrintout zero = sale();
    // A conversion part with a zero foreign amount counts as no conversion, the same as a missing
    // part.
    zero.DccInfo->AmountInForeignCurrency = Currency();
    TPaymentConfirmationPrintout none = sale();
    none.DccInfo.reset();
    client->SavePayTermTr(1, 18, QStringLiteral("2"), 1, &zero);
    client->SavePayTermTr(2, 18, QStringLiteral("2"), 1, &none);
    // Without a confirmation nothing is stored at all, so document 3 is absent from the result
    // below.
    client->SavePayTermTr(3, 18, QStringLiteral("2"), 1, nullptr);
    EXPECT_EQ(rows("select docid from paytermtr order by docid"), "1 | 2");
    EXPECT_EQ(count("paytermtrdcc"), "0");
}

// The confirmation as a terminal's answer fills it: a null DCC part stores no conversion row.
TEST_F(PayTermStoreTest, AConfirmationReadFromAnAnswerIsStored)
{
    TPaymentConfirmationPrintout t;
    // The null must remove the conversion part that a new confirmation starts with; otherwise the
    // check for a conversion would look at an object the answer never sent.
    json::fromJson(QByteArrayLiteral(R"({"transactionSucceed":true,"transactionType":1,"amount":12.5,)"
                                     R"("blikCode":"777123","date":"2024-03-05T14:07:09.120+01:00",)"
                                     R"("fleetOperator":4,"dccInfo":null})"),
                   t);
    ASSERT_FALSE(t.DccInfo);
    client->SavePayTermTr(7, 18, QStringLiteral("2"), 1, &t);
    EXPECT_EQ(rows("select docid, transactionsucced, amount::text, blikcode, fleetoperator from paytermtr"),
              "7 1 12.5000 777123 4");
    EXPECT_EQ(count("paytermtrdcc"), "0");
    db::SqlQuery q(db(), QStringLiteral("select issuedate from paytermtr"));
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    // The answer's 14:07:09.120 at +01:00 is 13:07:09.120 in UTC, so the offset has to be applied
    // before the time is stored as local.
    EXPECT_EQ(q.dateTime(0), QDateTime(QDate(2024, 3, 5), QTime(13, 7, 9, 120), QTimeZone::utc()).toLocalTime());
}

TEST_F(PayTermStoreTest, WithoutACallersTransactionBothRowsCommitTogether)
{
    // A second connection sees only committed rows, which the client's own connection could not
    // prove.
    auto other = database().openConnection(QStringLiteral("other"));
    const auto seen = [&](const char *table) {
        db::SqlQuery q(other, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
        // A failed query gives -1, which cannot be taken for a count of 0.
        return q.exec() && q.next() ? q.integer(0) : -1;
    };
    const TPaymentConfirmationPrintout t = sale();
    client->SavePayTermTr(1, 104, QStringLiteral("2"), 1, &t);
    EXPECT_EQ(seen("paytermtr"), 1);
    EXPECT_EQ(seen("paytermtrdcc"), 1);

    // A conversion row the database refuses takes its transaction row with it.
    TPaymentConfirmationPrintout bad = sale();
    bad.DccInfo->TerminalCurrencySymbol = QStringLiteral("WAY-TOO-LONG");
    // The failure reaches the caller as an exception and not as a return value, so callers of
    // SavePayTermTr must be ready for one.
    EXPECT_THROW(client->SavePayTermTr(2, 104, QStringLiteral("2"), 1, &bad), std::exception);
    EXPECT_EQ(seen("paytermtr"), 1);
    // Read through the client's own connection: document 2 is gone, and the connection still works
    // after the refused write.
    EXPECT_EQ(rows("select docid from paytermtr"), "1");
}

TEST_F(PayTermStoreTest, InsideACallersTransactionTheRowsAreItsPart)
{
    const TPaymentConfirmationPrintout t = sale();
    {
        auto tx = db::Transaction::begin(db());
        client->SavePayTermTr(1, 104, QStringLiteral("2"), 1, &t);
        // Opened while the caller's transaction is still pending, so it must not see the new row.
        auto other = database().openConnection(QStringLiteral("other"));
        db::SqlQuery q(other, QStringLiteral("select count(*) from paytermtr"));
        ASSERT_EXEC(q);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.integer(0), 0); // not committed by the store
        // Had the store committed by itself, this rollback would leave both rows behind.
        tx.rollback();
    }
    EXPECT_EQ(count("paytermtr"), "0");
    EXPECT_EQ(count("paytermtrdcc"), "0");
}

TEST_F(PayTermStoreTest, TheLastStoredSaleOfTheWorker)
{
    // Each of the other rows would win if one condition were dropped. The undated one would come
    // first in a descending PostgreSQL sort, the refund is a day later but has type 3, and the
    // latest of all belongs to worker 9. That leaves document 2, the newer of the two dated sales
    // of worker 2.
    exec("insert into paytermtr (id, docid, tabledok, transactiontype, workerid, issuedate, transactionnumber, "
         "authorizationcode) values "
         "(0, 1, 104, 1, '2', '2024-03-01 10:00', 'old', 'a1'),"
         "(0, 2, 104, 1, '2', '2024-03-04 10:00', 'newest', 'a2'),"
         "(0, 3, 104, 1, '2', null, 'undated', 'a3'),"
         "(0, 4, 104, 3, '2', '2024-03-05 10:00', 'refund', 'a4'),"
         "(0, 5, 104, 1, '9', '2024-03-05 11:00', 'other worker', 'a5')");
    QString number = QStringLiteral("x");
    QString code = QStringLiteral("y");
    client->GetLastTrNumberAuthCode(QStringLiteral("2"), 3, number, code);
    EXPECT_EQ(number, QStringLiteral("newest"));
    EXPECT_EQ(code, QStringLiteral("a2"));

    // With no sale found the call leaves both arguments as they were, so a caller must set them
    // beforehand. The values x and y make that visible.
    number = QStringLiteral("x");
    code = QStringLiteral("y");
    client->GetLastTrNumberAuthCode(QStringLiteral("5"), 1, number, code);
    EXPECT_EQ(number, QStringLiteral("x"));
    EXPECT_EQ(code, QStringLiteral("y"));
}

TEST_F(PayTermStoreTest, AReportWithoutRecordsStoresNothing)
{
    // Starts at 5 to show that the call writes 0 itself. An empty report is a success, so the ID
    // and not the result tells that nothing was stored.
    int reportId = 5;
    EXPECT_TRUE(client->SaveDailyReport(TPayTermDailyReportResp{}, reportId));
    EXPECT_EQ(reportId, 0);
    EXPECT_EQ(count("paytermdailyhdr"), "0");
}

TEST_F(PayTermStoreTest, TheSameReportTwiceGetsTwoHeadersAndEachRecordOnce)
{
    TPayTermDailyReportResp report;
    // In UTC the records are at 07:00, 07:30 and 08:00. The third has no authorization code and
    // must still be recognized when the report comes again.
    report.PaymentTerminalReportResp = {record("2024-03-05T08:00:00.000+01:00", "T1", "C1"),
                                        record("2024-03-05T07:30:00.250Z", "T1", "C2"),
                                        record("2024-03-05T09:00:00.000+01:00", "T1", "")};
    int first = 0;
    int second = 0;
    ASSERT_TRUE(client->SaveDailyReport(report, first));
    // The second pass finds all three records by time, terminal and code, so its new header stays
    // without records.
    ASSERT_TRUE(client->SaveDailyReport(report, second));
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from paytermdaily where headerid = %1").arg(first)), "3");
    EXPECT_EQ(rows(QStringLiteral("select count(*) from paytermdaily where headerid = %1").arg(second)), "0");
    // The time of the header is the fixed clock's, not that of a record. The terminal comes from
    // the records, the worker and workstation from the client.
    EXPECT_EQ(rows("select state, terminalid, workerid, workstationid, to_char(issuedate, 'YYYY-MM-DD HH24:MI:SS.MS') from paytermdailyhdr order by id"),
              "0 T1 2 7 2024-03-05 14:07:09.042 | 0 T1 2 7 2024-03-05 14:07:09.042");
    db::SqlQuery q(db(), QStringLiteral("select issuedate from paytermdaily where authorizationcode = 'C2'"));
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.dateTime(0), QDateTime::fromString(QStringLiteral("2024-03-05T07:30:00.250Z"), Qt::ISODateWithMs).toLocalTime());

    const QString log = logs.text("PayTermRest");
    EXPECT_TRUE(log.contains(QStringLiteral("SaveDailyReport (%1): saved 3 from 3").arg(first))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SaveDailyReport (%1): saved 0 from 3").arg(second)));
    // The log keeps the record's date as it was received, unlike the column, which holds local
    // time. The raw amount 99900 is written as 9.99.
    EXPECT_TRUE(log.contains(QStringLiteral("SaveDailyReport:  {\"date\":\"2024-03-05T07:30:00.250Z\",\"type\":1,"
                                            "\"amount\":9.99,\"cashbackAmount\":0,\"number\":\"N1\",\"aid\":\"\","
                                            "\"authorizationCode\":\"C2\",\"tid\":\"T1\"")));
    // Skipping records that are already stored is no error.
    EXPECT_TRUE(client->ErrorMessage.isEmpty());
}

TEST_F(PayTermStoreTest, ARecordThatCannotBeStoredIsSkippedAndTheOthersKept)
{
    TPayTermDailyReportResp report;
    TPayTermTransactionResp tooLong = record("2024-03-05T08:00:00.000+01:00", "T1", "C2");
    tooLong.CardName = QString(101, QLatin1Char('X'));
    // The two bad records stand between two good ones. In PostgreSQL a failed statement blocks the
    // rest of its transaction until a rollback, so finding C4 stored shows that a failure is
    // confined to its own record.
    report.PaymentTerminalReportResp = {record("2024-03-05T07:00:00.000+01:00", "T1", "C1"), tooLong,
                                        record("not a date", "T1", "C3"),
                                        record("2024-03-05T09:00:00.000+01:00", "T1", "C4")};
    int reportId = 0;
    // The result is true although two records were lost: it speaks for the report as a whole, and
    // ErrorMessage tells of the records.
    EXPECT_TRUE(client->SaveDailyReport(report, reportId));
    EXPECT_GT(reportId, 0);
    EXPECT_EQ(client->ErrorMessage, QStringLiteral("Błąd zapisu transakcji dziennego raportu"));
    EXPECT_EQ(rows("select authorizationcode from paytermdaily order by authorizationcode"), "C1 | C4");
    const QString log = logs.text("PayTermRest");
    EXPECT_EQ(log.count(QStringLiteral("ErrorSaveDailyReportTransaction: {")), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("saved 2 from 4")));
}

TEST_F(PayTermStoreTest, AFailedHeaderStoresNothing)
{
    // This constraint refuses the header of terminal T9, so the failure comes before there is a
    // header for the records to belong to. Here, unlike with a bad record, the call returns false.
    exec("alter table paytermdailyhdr add constraint no_t9 check (terminalid <> 'T9')");
    TPayTermDailyReportResp report;
    report.PaymentTerminalReportResp = {record("2024-03-05T07:00:00.000+01:00", "T9", "C1")};
    int reportId = 3;
    EXPECT_FALSE(client->SaveDailyReport(report, reportId));
    EXPECT_EQ(reportId, 0);
    EXPECT_EQ(client->ErrorMessage, QStringLiteral("Błąd zapisu dziennego raportu"));
    EXPECT_EQ(count("paytermdaily"), "0");
    EXPECT_TRUE(logs.text("PayTermRest").contains(QStringLiteral("ErrorSaveDailyReport: ")));
}

TEST_F(PayTermStoreTest, ADailyTransactionIsKnownByItsTimeTerminalAndCode)
{
    exec("insert into paytermdaily (id, headerid, issuedate, terminalid, authorizationcode) values "
         "(0, 1, '2024-03-05 08:00:00.120', 'T1', 'C1'), (0, 1, '2024-03-05 09:00:00', 'T1', null)");
    // Local time, as the column holds it, with the milliseconds of the first row.
    const QDateTime at(QDate(2024, 3, 5), QTime(8, 0, 0, 120));
    struct Case
    {
        const char *name;
        QDateTime when;
        const char *terminal;
        // An empty code here must match a null in the table. In SQL null = '' is not true, so a
        // plain comparison would miss such a record and store it again with each repeated report.
        const char *code;
        bool exists;
    } cases[] = {
        {"same", at, "T1", "C1", true},
        {"a millisecond later", at.addMSecs(1), "T1", "C1", false},
        {"another terminal", at, "T2", "C1", false},
        {"another code", at, "T1", "C9", false},
        {"no code on both", QDateTime(QDate(2024, 3, 5), QTime(9, 0)), "T1", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(client->IsDailyReportTransactionExists(c.when, QString::fromLatin1(c.terminal),
                                                         QString::fromLatin1(c.code)),
                  c.exists);
    }
}

TEST_F(PayTermStoreTest, AReportInsideACallersTransactionGoesWithIt)
{
    TPayTermDailyReportResp report;
    report.PaymentTerminalReportResp = {record("2024-03-05T07:00:00.000+01:00", "T1", "C1")};
    {
        auto tx = db::Transaction::begin(db());
        int reportId = 0;
        // True here means only that the rows were written; whether they stay is up to the caller's
        // transaction.
        ASSERT_TRUE(client->SaveDailyReport(report, reportId));
        tx.rollback();
    }
    EXPECT_EQ(count("paytermdailyhdr"), "0");
    EXPECT_EQ(count("paytermdaily"), "0");
}

} // namespace
