/*
 * Stores in the database what the payment terminal reports: single document transactions and whole
 * daily reports. SavePayTermTr writes a transaction and its optional currency-conversion row as
 * one unit, and GetLastTrNumberAuthCode later finds the newest sale among those rows.
 * SaveDailyReport writes a header and then each record under its own savepoint, asking
 * IsDailyReportTransactionExists first so that a repeated report adds no duplicates. All of them
 * work on OraSession, which must be set before the first call. The daily report passes its outcome
 * through ErrorMessage and ReportId, while the other methods let exceptions reach the caller.
 */
#include "devices/fiscal/payterm/paytermrest.h"

#include "core/settings/stationvalues.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/fiscal/devicejson.h"
#include "devices/fiscal/fisklogger.h"

#include <stdexcept>

namespace vask::devices {

namespace {

// The terminal's dates arrive as ISO 8601 text and are stored in local time.
QVariant payTermDateValue(const QString &text)
{
    // Text that is no valid date becomes a null of the date-time type, so a transaction is still
    // stored when its date cannot be read. SaveDailyReport does not use this helper and rejects
    // such a record instead.
    const QDateTime d = json::isoDateTimeFromText(text);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDateTime>());
}

// A record as the log shows it: its JSON, secret fields "***".
template <json::Described R>
QString payTermRecordJson(const R &r)
{
    // Log lines must go through this function, because an unmasked conversion would write the
    // secret fields to the log in full.
    return QString::fromUtf8(json::toJson(r, json::Secrets::Masked));
}

// This text stands for single records that were skipped while the report went on; the next one
// stands for a report that was given up as a whole.
const QString kSaveDailyReportRecordError = QStringLiteral("Błąd zapisu transakcji dziennego raportu");
const QString kSaveDailyReportError = QStringLiteral("Błąd zapisu dziennego raportu");

} // namespace

// The clock and the HTTP client are kept as plain pointers and not owned, so when given they must
// outlive this object. The workstation number is read once here; a later change of the setting
// does not reach an existing object.
TPayTermRest::TPayTermRest(QSqlDatabase session, const Clock *clock, net::IHttpClient *http)
    : OraSession(std::move(session)), WorkstationId(WorkstationNumber()), m_clock(clock), m_http(http)
{
}

void TPayTermRest::SavePayTermTr(int DocId, int DocType, const QString &TrWorkerID, int TrWorkstationID,
                                 const TPaymentConfirmationPrintout *TransactionData)
{
    if (!TransactionData)
        return;
    const TPaymentConfirmationPrintout &t = *TransactionData;
    // An exception between here and commitOrThrow leaves the method before the commit, so a failed
    // conversion row does not leave the main row committed alone.
    auto tx = db::Transaction::begin(OraSession);
    // The column authorization is quoted because the bare word is reserved in SQL. The id is
    // passed as 0 and the real one comes back through the returning clause, which the conversion
    // row needs.
    db::SqlQuery tr(OraSession, QStringLiteral(
        "insert into paytermtr (id, docid, tabledok, transactionsucced, \"authorization\", transactiontype, "
        "pincorrect, amount, cashbackamount, transactionnumber, appid, authorizationcode, termid, "
        "applicationcryptogram, cardname, cardtype, maskedcardnumber, posid, odometer, licenseplate, "
        "fleetoperator, cashier, issuedate, docinfo, workerid, workstationid, operatorcode, batch, rrn, "
        "authorizationprovider, cardreader, blikcode, blikreference, cryptogramtype, terminaltype, drivercode, "
        "drivernumber, externaltransactionid) values (0, :docid, :tabledok, :succed, :auth, :trtype, :pin, "
        ":amount, :cashback, :trnumber, :appid, :authcode, :termid, :cryptogram, :cardname, :cardtype, "
        ":masked, :posid, :odometer, :plate, :fleetop, :cashier, :issuedate, :docinfo, :workerid, "
        ":workstationid, :opcode, :batch, :rrn, :authprovider, :cardreader, :blikcode, :blikref, "
        ":cryptogramtype, :terminaltype, :drivercode, :drivernumber, :exttrid) returning id"));
    // Some fields have other names in the table: Tid goes to termid, Mid to posid and Aid to
    // appid. Flags are stored as 1 or 0. A new column needs its name, its placeholder and its bind
    // added together.
    tr.bind(QStringLiteral(":docid"), DocId)
        .bind(QStringLiteral(":tabledok"), DocType)
        .bind(QStringLiteral(":succed"), t.TransactionSucceed ? 1 : 0)
        .bind(QStringLiteral(":auth"), t.Authorization ? 1 : 0)
        .bind(QStringLiteral(":trtype"), t.TransactionType)
        .bind(QStringLiteral(":pin"), t.PinCorrect ? 1 : 0)
        .bind(QStringLiteral(":amount"), t.Amount)
        .bind(QStringLiteral(":cashback"), t.CashbackAmount)
        .bind(QStringLiteral(":trnumber"), t.TransactionNumber)
        .bind(QStringLiteral(":appid"), t.Aid)
        .bind(QStringLiteral(":authcode"), t.AuthorizationCode)
        .bind(QStringLiteral(":termid"), t.Tid)
        .bind(QStringLiteral(":cryptogram"), t.ApplicationCryptogram)
        .bind(QStringLiteral(":cardname"), t.CardName)
        .bind(QStringLiteral(":cardtype"), t.CardType)
        .bind(QStringLiteral(":masked"), t.MaskedCardNumber)
        .bind(QStringLiteral(":posid"), t.Mid)
        .bind(QStringLiteral(":odometer"), t.Odometer)
        .bind(QStringLiteral(":plate"), t.LicensePlate)
        .bind(QStringLiteral(":fleetop"), t.FleetOperator)
        .bind(QStringLiteral(":cashier"), t.Cashier)
        .bind(QStringLiteral(":issuedate"), payTermDateValue(t.Date))
        .bind(QStringLiteral(":docinfo"), t.DocInfo)
        .bind(QStringLiteral(":workerid"), TrWorkerID)
        .bind(QStringLiteral(":workstationid"), TrWorkstationID)
        .bind(QStringLiteral(":opcode"), t.OperatorCode)
        .bind(QStringLiteral(":batch"), t.Batch)
        .bind(QStringLiteral(":rrn"), t.Rrn)
        .bind(QStringLiteral(":authprovider"), t.AuthorizationProvider)
        .bind(QStringLiteral(":cardreader"), t.CardReader)
        .bind(QStringLiteral(":blikcode"), t.BlikCode)
        .bind(QStringLiteral(":blikref"), t.BlikReference)
        .bind(QStringLiteral(":cryptogramtype"), t.CryptogramType)
        .bind(QStringLiteral(":terminaltype"), t.TerminalType)
        .bind(QStringLiteral(":drivercode"), t.DriverCode)
        .bind(QStringLiteral(":drivernumber"), t.DriverNumber)
        .bind(QStringLiteral(":exttrid"), t.ExternalTransactionId);
    tr.run();
    // Without the new row's number the conversion row could not be linked to it, so a missing
    // result row ends the whole save.
    if (!tr.next())
        throw std::runtime_error("paytermtr: brak identyfikatora nowego wiersza");
    const qint64 trId = tr.integer(0);

    // Conversion data is stored only when it is present and its foreign amount differs from a
    // default Currency. A terminal that sends the block with no amount therefore gets no second
    // row.
    if (t.DccInfo && t.DccInfo->AmountInForeignCurrency != Currency()) {
        const auto &d = *t.DccInfo;
        db::SqlQuery dcc(OraSession, QStringLiteral(
            "insert into paytermtrdcc (id, paytermtrid, amountinforeigncurrency, currencyexchangerate, "
            "terminalcurrencysymbol, transactioncurrencysymbol, text1, text2, markupvalue, markuptext, markupinfo, "
            "saleratetext) values (0, :trid, :amount, :rate, :termsymbol, :trsymbol, :text1, :text2, :markup, "
            ":markuptext, :markupinfo, :saleratetext)"));
        dcc.bind(QStringLiteral(":trid"), trId)
            .bind(QStringLiteral(":amount"), d.AmountInForeignCurrency)
            .bind(QStringLiteral(":rate"), d.CurrencyExchangeRate)
            .bind(QStringLiteral(":termsymbol"), d.TerminalCurrencySymbol)
            .bind(QStringLiteral(":trsymbol"), d.TransactionCurrencySymbol)
            .bind(QStringLiteral(":text1"), d.Text1)
            .bind(QStringLiteral(":text2"), d.Text2)
            .bind(QStringLiteral(":markup"), d.MarkUpValue)
            .bind(QStringLiteral(":markuptext"), d.MarkUpText)
            .bind(QStringLiteral(":markupinfo"), d.MarkUpInfo)
            .bind(QStringLiteral(":saleratetext"), d.SaleRateText);
        dcc.run();
    }
    tx.commitOrThrow();
}

void TPayTermRest::GetLastTrNumberAuthCode(const QString &aWorkerId, int /*TransactionType*/,
                                           QString &TransactionNumber, QString &AuthorizationCode)
{
    // The newest sale is the one with the latest issue date. Rows whose date could not be read
    // hold a null there and sort last, so they do not hide a dated sale; equal dates are settled
    // by the higher id.
    db::SqlQuery q(OraSession, QStringLiteral(
        "select transactionnumber, authorizationcode from paytermtr where transactiontype = 1 "
        "and workerid = :workerid order by issuedate desc nulls last, id desc limit 1"));
    // The worker is compared as text with what SavePayTermTr stored, so both callers must write
    // the number in the same form.
    q.bind(QStringLiteral(":workerid"), aWorkerId);
    q.run();
    if (q.next()) {
        TransactionNumber = q.text(0);
        AuthorizationCode = q.text(1);
    }
}

bool TPayTermRest::IsDailyReportTransactionExists(const QDateTime &IssueDate, const QString &TerminalID,
                                                  const QString &AuthorizationCode)
{
    // In SQL a null never equals a null, so both sides are turned into empty text before they are
    // compared. Otherwise a record without an authorisation code would never be found again.
    db::SqlQuery q(OraSession, QStringLiteral(
        "select 1 from paytermdaily where issuedate = :issuedate and coalesce(terminalid, '') = coalesce(:termid, '') "
        "and coalesce(authorizationcode, '') = coalesce(:authcode, '') limit 1"));
    // An invalid date is bound as null, and a comparison with null is never true, so the answer is
    // then false.
    q.bind(QStringLiteral(":issuedate"), IssueDate.isValid() ? QVariant(IssueDate)
                                                             : QVariant(QMetaType::fromType<QDateTime>()))
        .bind(QStringLiteral(":termid"), TerminalID)
        .bind(QStringLiteral(":authcode"), AuthorizationCode);
    q.run();
    return q.next();
}

// Two levels of error handling work here. The inner one gives up a single record and continues;
// the outer one gives up the report, including the records already written. The method can
// therefore return true with ErrorMessage set, when some records were skipped.
bool TPayTermRest::SaveDailyReport(const TPayTermDailyReportResp &Transactions, int &ReportId)
{
    // The out value is cleared first, so an early return does not leave the number of an earlier
    // report in it.
    ReportId = 0;
    const auto &records = Transactions.PaymentTerminalReportResp;
    if (records.isEmpty())
        return true;
    // Points at the record being stored, so that the outer handler can log which one the report
    // stopped at. It is declared outside the try block to be visible there.
    const TPayTermTransactionResp *current = nullptr;
    try {
        // The transaction starts inside the try block, so a failure to open it also ends as false
        // and not as an exception.
        auto tx = db::Transaction::begin(OraSession);
        db::SqlQuery hdr(OraSession, QStringLiteral(
            "insert into paytermdailyhdr (id, state, issuedate, terminalid, workerid, workstationid) "
            "values (0, 0, :issuedate, :termid, :workerid, :workstationid) returning id"));
        // The terminal is taken from the first record, which is why an empty report has to return
        // before this point. A WorkerId that is not a number is stored as 0.
        hdr.bind(QStringLiteral(":issuedate"), clock().now())
            .bind(QStringLiteral(":termid"), records.first().TerminalIdentifier)
            .bind(QStringLiteral(":workerid"), WorkerId.trimmed().toInt())
            .bind(QStringLiteral(":workstationid"), WorkstationId);
        hdr.run();
        if (!hdr.next())
            throw std::runtime_error("paytermdailyhdr: brak identyfikatora nowego wiersza");
        const int headerId = static_cast<int>(hdr.integer(0));
        // The number is handed out before the commit, so the outer handler has to take it back if
        // something fails later.
        ReportId = headerId;

        int saved = 0;
        for (const TPayTermTransactionResp &r : records) {
            current = &r;
            try {
                // The savepoint limits a failure to this record: its own work is undone, while the
                // header and the records before it stay. The lambda returns whether a row was
                // added.
                const bool inserted = db::withSavepoint(OraSession, [&] {
                    const QDateTime issueDate = json::isoDateTimeFromText(r.Date);
                    // The time is part of the key by which duplicates are recognised, so a record
                    // without a valid one is refused. The throw lands in the inner handler, which
                    // logs the record and goes on.
                    if (!issueDate.isValid())
                        throw std::runtime_error("niepoprawna data transakcji");
                    // The check runs in the same transaction as the inserts, so it also finds a
                    // record repeated within this report. A duplicate is not an error: it is
                    // neither counted nor logged.
                    if (IsDailyReportTransactionExists(issueDate, r.TerminalIdentifier, r.AuthorizationCode))
                        return false;
                    // Each row carries the header's id, which ties it to this report.
                    db::SqlQuery q(OraSession, QStringLiteral(
                        "insert into paytermdaily (id, issuedate, transactiontype, amount, cashbackamount, "
                        "transactionnumber, applicationid, authorizationcode, terminalid, maskedcardnumber, cardname, "
                        "pointofsaleid, licenseplate, odometer, amountinforeigncurrency, rateexchangecurrency, "
                        "cardholderverificationmethod, authorizationmethod, fleetoperator, headerid) values (0, "
                        ":issuedate, :trtype, :amount, :cashback, :number, :appid, :authcode, :termid, :masked, "
                        ":cardname, :posid, :plate, :odometer, :foreign, :rate, :cvm, :authmethod, :fleetop, :hdr)"));
                    q.bind(QStringLiteral(":issuedate"), issueDate)
                        .bind(QStringLiteral(":trtype"), r.TransactionType)
                        .bind(QStringLiteral(":amount"), r.Amount)
                        .bind(QStringLiteral(":cashback"), r.CashbackAmount)
                        .bind(QStringLiteral(":number"), r.Number)
                        .bind(QStringLiteral(":appid"), r.ApplicationIdentifier)
                        .bind(QStringLiteral(":authcode"), r.AuthorizationCode)
                        .bind(QStringLiteral(":termid"), r.TerminalIdentifier)
                        .bind(QStringLiteral(":masked"), r.MaskedCardNumber)
                        .bind(QStringLiteral(":cardname"), r.CardName)
                        .bind(QStringLiteral(":posid"), r.PointOfSaleIdentifier)
                        .bind(QStringLiteral(":plate"), r.LicensePlate)
                        .bind(QStringLiteral(":odometer"), r.Odometer)
                        .bind(QStringLiteral(":foreign"), r.AmountInForeignCurrency)
                        .bind(QStringLiteral(":rate"), r.RateExchangeCurrency)
                        .bind(QStringLiteral(":cvm"), r.CardHolderVerificationMethod)
                        .bind(QStringLiteral(":authmethod"), r.AuthorizationMethod)
                        .bind(QStringLiteral(":fleetop"), r.FleetOperator)
                        .bind(QStringLiteral(":hdr"), headerId);
                    q.run();
                    return true;
                });
                // Counting and logging come after the savepoint has ended, so a record that was
                // undone is not reported as saved.
                if (inserted) {
                    ++saved;
                    PayTermRestLog(QStringLiteral("SaveDailyReport:  ") + payTermRecordJson(r));
                }
            } catch (const std::exception &) {
                // Only a failure of the savepoint itself leaves the transaction unusable;
                // the next statement then ends the whole report.
                PayTermRestLog(QStringLiteral("ErrorSaveDailyReportTransaction: ")
                               + payTermRecordJson(r));
                // The text stays set while the loop continues, and the successful end below does
                // not clear it.
                ErrorMessage = kSaveDailyReportRecordError;
            }
        }
        // From here on a failure belongs to the commit and not to the last record, so the log must
        // not name one.
        current = nullptr;
        tx.commitOrThrow();
        // For ten records, three of them stored before and one with a bad date, the line reads
        // "saved 6 from 10". When all ten were stored before, it reads "saved 0 from 10" and the
        // new header is still committed without rows.
        PayTermRestLog(QStringLiteral("SaveDailyReport (%1): saved %2 from %3")
                           .arg(headerId)
                           .arg(saved)
                           .arg(records.size()));
        return true;
    } catch (const std::exception &) {
        // A text that is already set, such as the one from a skipped record, is kept as the
        // reason, and this log line is then left out.
        if (ErrorMessage.isEmpty()) {
            PayTermRestLog(QStringLiteral("ErrorSaveDailyReport: ")
                           + (current ? payTermRecordJson(*current) : QString()));
            ErrorMessage = kSaveDailyReportError;
        }
        // ReportId may already hold the number of a header that was not committed, so it is
        // cleared before the caller can use it.
        ReportId = 0;
        return false;
    }
}

} // namespace vask::devices
