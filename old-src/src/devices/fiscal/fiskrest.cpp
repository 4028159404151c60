/*
 * Drives the fiscal printer through the device service's task queue. A command is posted to the
 * worker and, once accepted, leaves its id in TaskGuid; a matching check then asks for that id,
 * once or until the task ends, and hands over the result. Both report through TaskStatus,
 * TaskFinished and ErrorMessage, which the next operation overwrites. A program-wide set of
 * awaited workers keeps a second operation off a printer that is being waited on. The lookups at
 * the end read receipts, customers and terminal reports from the database.
 */
#include "devices/fiscal/fiskrest.h"

#include "core/util/clock.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/fisklogger.h"
#include "net/httpclient.h"

#include <QSet>

namespace vask::devices {

namespace {

const QString kNoConnection = QStringLiteral("Brak komunikacji z serverem drukarek fiskalnych");
const QString kConnectionError = QStringLiteral("Błąd komunikacji z serverem drukarek fiskalnych");
const QString kWorkerBusy = QStringLiteral("Drukarka fiskalna wykonuje poprzednie zadanie. Spróbuj ponownie po jego zakończeniu.");
const QString kBarcodeMarker = QStringLiteral("<KodKreskowy>");
constexpr quint32 kPollIntervalMs = 500;

// Workers whose task an operation is waiting on. The waits serve events, so
// a user's action may start another operation on the same printer meanwhile;
// it must not interleave with the one waiting.
QSet<QString> &waitedWorkers()
{
    // Static, so separate TFiskRest objects that address the same printer see each other's waits.
    static QSet<QString> workers;
    return workers;
}

// Holds a worker's key in the set for the length of a scope, so a return or an exception releases
// it as well. It cannot be copied, since the first copy destroyed would release the worker early.
class WaitedWorker
{
public:
    explicit WaitedWorker(QString key) : m_key(std::move(key)) { waitedWorkers().insert(m_key); }
    ~WaitedWorker() { waitedWorkers().remove(m_key); }
    WaitedWorker(const WaitedWorker &) = delete;
    WaitedWorker &operator=(const WaitedWorker &) = delete;

private:
    QString m_key;
};

// The service's failure answer, or the fallback when the body holds no JSON object.
QString failureText(const QByteArray &body, const QString &fallback)
{
    if (!json::isObject(body))
        return fallback;
    try {
        TFiskRespMessage m;
        json::fromJson(body, m);
        return m.Message;
    } catch (const json::Error &) {
        return fallback;
    }
}

// Expects a query with its values bound and the receipt number in column 0; no row gives an empty
// text.
QString firstReceiptNumber(db::SqlQuery &q)
{
    q.run();
    return q.next() ? q.text(0) : QString();
}

} // namespace

TFiskRest::TFiskRest(QSqlDatabase session, net::IHttpClient *http, const Clock *clock)
    : OraSession(std::move(session)), m_http(http), m_clock(clock ? clock : &systemClock())
{
}

// Fills the address, worker and key that workerKey and send use, so it has to run before the first
// request unless they are set otherwise.
void TFiskRest::ReadSettings(TRegAccess &local)
{
    URL = ReadFiskUrl(local);
    WorkerId = ReadFiskWorkerId(local);
    ApiKey = ReadDeviceApiKey(local);
}

// Null keeps the last known status, so during a wait an answer without one does not wipe the hints
// already gathered.
void TFiskRest::SetPrinterStatus(const TPrinterStatus *aStatus)
{
    if (aStatus)
        m_printerStatus = *aStatus;
}

// Puts what the user can do at the printer before the service's own message. Hints follow each
// other without a separator: an open cover and missing paper with message "E" give "Zamknij
// pokrywę.Sprawdź papier.", a line break and "E".
QString TFiskRest::FormatErrorMessage(const QString &aErrorMessage) const
{
    QString hints;
    if (m_printerStatus.TheMenuIsOpen)
        hints += QStringLiteral("Wyjdź z MENU.");
    if (m_printerStatus.TheCoverIsOpened)
        hints += QStringLiteral("Zamknij pokrywę.");
    if (m_printerStatus.WaitForInteraction)
        hints += QStringLiteral("Potwierdź na drukarce.");
    if (m_printerStatus.LackOfPaper)
        hints += QStringLiteral("Sprawdź papier.");
    if (m_printerStatus.MechanismError)
        hints += QStringLiteral("Błąd mechanizmu.");
    return hints.isEmpty() ? aErrorMessage : hints + QStringLiteral("\r\n") + aErrorMessage;
}

// Identifies a printer across objects. Trailing slashes and letter case of the address are evened
// out, so "HOST/" and "host" with worker "5" both give "host", a newline and "5". The worker id
// keeps its case.
QString TFiskRest::workerKey() const
{
    QString base = URL;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base.toLower() + QLatin1Char('\n') + WorkerId;
}

// True means the operation must stop here. The state is set as for a finished, failed task, so a
// caller that looks at TaskFinished does not go on waiting.
bool TFiskRest::refuseWhileWorkerBusy(const QString &operation)
{
    if (!waitedWorkers().contains(workerKey()))
        return false;
    TaskStatus = TFiskRestTaskStatus::Error;
    TaskFinished = true;
    ErrorMessage = kWorkerBusy;
    FiskRestLog(QStringLiteral("ERROR %1 %2").arg(operation, kWorkerBusy));
    return true;
}

// The resource is a worker id when a task is posted and a task id when one is queried. The status
// is left to the caller to judge.
net::HttpResponse TFiskRest::send(const QByteArray &method, const QString &resource, const QByteArray &body)
{
    QString base = URL;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    net::HttpRequest request = net::jsonRequest(method, base + QStringLiteral("/tasks/") + resource, body);
    request.addHeader("x-api-key", ApiKey.toUtf8(), true);
    return net::httpClientOr(m_http).send(request);
}

// Posts a command; true means that the service accepted the task, not that anything was printed.
// The log gets logBody in place of body, so the two may differ. On failure TaskGuid still holds
// the previous task's id, so the result must be checked before polling.
bool TFiskRest::submitBody(const QByteArray &body, const QByteArray &logBody, qint32 command, const QString &callText,
                           const QString &logName, const QString &errorName)
{
    if (refuseWhileWorkerBusy(logName))
        return false;
    TaskStatus = TFiskRestTaskStatus::Unknown;
    FiskRestLog(QStringLiteral("CALL %1 Body: %2").arg(callText, QString::fromUtf8(logBody)));
    const net::HttpResponse answer = send("POST", WorkerId, body);
    if (answer.status == 200) {
        TFiskRespGuid guid;
        json::fromJson(answer.body, guid);
        TaskGuid = guid.Guid;
        // The task now exists but has not run: the old error goes and TaskFinished stays false
        // until a poll sees a final status.
        ErrorMessage.clear();
        TaskFinished = false;
        FiskRestLog(QStringLiteral("STATUS %1 %2 GUID: %3").arg(answer.status).arg(logName, TaskGuid));
        return true;
    }
    TaskFinished = true;
    // The service's own message wins. Commands 7 and 20, the date and unique number queries, have
    // a different fallback text from the rest.
    ErrorMessage = failureText(answer.body, command == 7 || command == 20 ? kConnectionError : kNoConnection);
    FiskRestLog(QStringLiteral("ERROR Status %1 %2 %3").arg(answer.status).arg(errorName, ErrorMessage));
    return false;
}

// Asks for a task once, or with aWait until it ends. True means that the service answered, even if
// the task itself failed, so callers must look at TaskStatus as well. The read function turns a
// body into the task's state and, where there is a result to pass on, an action that stores it.
bool TFiskRest::pollTask(const QString &operation, const QString &aTaskGuid, bool aWait,
                         const std::function<PollAnswer(const QByteArray &)> &read)
{
    if (refuseWhileWorkerBusy(operation))
        return false;
    // Marked after the busy check, or the poll would refuse itself. A single query does not
    // reserve the worker, though it is refused while another operation waits on it.
    std::optional<WaitedWorker> waited;
    if (aWait)
        waited.emplace(workerKey());

    // Everything from the previous task is reset before the first request; a stale printer status
    // would add its hints to this task's error.
    TaskGuid = aTaskGuid;
    TaskFinished = false;
    TaskStatus = TFiskRestTaskStatus::Unknown;
    ErrorMessage.clear();
    ClearPrinterStatus();
    FiskRestLog(QStringLiteral("CALL %1 GUID: %2").arg(operation, aTaskGuid));
    for (;;) {
        const net::HttpResponse answer = send("GET", aTaskGuid, {});
        // An answer other than 200 ends the wait at once, with no further attempt.
        if (answer.status != 200) {
            TaskFinished = true;
            TaskStatus = TFiskRestTaskStatus::Error;
            ErrorMessage = failureText(answer.body, kNoConnection);
            FiskRestLog(QStringLiteral("ERROR Status %1 %2 %3").arg(answer.status).arg(operation, ErrorMessage));
            return false;
        }
        const PollAnswer task = read(answer.body);
        // Taken from the answer for the caller; the next round still asks for aTaskGuid.
        TaskGuid = task.taskId;
        TaskStatus = task.status;
        TaskFinished = isFinalTaskStatus(task.status);
        // Has to come before the error text is built, because FormatErrorMessage reads the stored
        // printer status.
        if (task.hasResult)
            SetPrinterStatus(task.printerStatus ? &*task.printerStatus : nullptr);
        // Results are delivered for this status alone, so after any other outcome the caller's
        // variables keep their values.
        if (task.status == TFiskRestTaskStatus::FinishSuccessful) {
            if (task.deliver)
                task.deliver();
            ErrorMessage.clear();
        } else {
            // Also filled while the task is running, so a wait can show "close the cover" before
            // the task ends. Without a result there is no message to format.
            ErrorMessage = task.hasResult ? FormatErrorMessage(task.message) : QString();
        }
        FiskRestLog(QStringLiteral("STATUS %1 Status zadania %2 %3 GUID: %4")
                        .arg(answer.status)
                        .arg(FiskTaskStatusName(TaskStatus), operation, TaskGuid));
        // With aWait, status 9 (in progress) or 13 (waiting for data) leads to another round,
        // while 7 (worker at its task limit) is final and returns.
        if (!aWait || TaskFinished)
            return true;
        m_clock->waitMs(kPollIntervalMs);
    }
}

// For commands with nothing to read back: the empty reader leaves only the status, error and
// printer hints.
bool TFiskRest::CheckStatus(const QString &aTaskGuid, bool aWaitUntilTaskFinished)
{
    return Poll<TFiskResultDataObject>(QStringLiteral("CheckStatus"), aTaskGuid, aWaitUntilTaskFinished, {});
}

// ---- Commands

bool TFiskRest::LoginCashier(const QString &aCashierName)
{
    // Used both as the call text and as the error name, so a failed login is logged with the
    // cashier too.
    const QString name = QStringLiteral("LoginCashier ") + aCashierName;
    return Submit(4, TLoginLogoutCashierData{aCashierName, WorkerId}, name, name);
}

bool TFiskRest::LogoutCashier(const QString &aCashierName)
{
    const QString name = QStringLiteral("LogoutCashier ") + aCashierName;
    return Submit(5, TLoginLogoutCashierData{aCashierName, WorkerId}, name, name);
}

// Queues the question only; the date arrives through CheckGetDate with the TaskGuid set here. The
// other Get commands pair with their checks in the same way.
bool TFiskRest::GetDate()
{
    return Submit(7, json::NoData{}, QStringLiteral("GetDate"), QStringLiteral("GetDate"));
}

// The reader works in two steps, as in the other typed checks: it first extracts and verifies the
// value, then returns an action that assigns it. FiskDate is therefore untouched unless the task
// succeeds.
bool TFiskRest::CheckGetDate(const QString &aTaskGuid, QDateTime &FiskDate, bool aWaitUntilTaskFinished)
{
    using R = TFiskResultDataObjectGetDate;
    return Poll<R>(QStringLiteral("CheckGetDate"), aTaskGuid, aWaitUntilTaskFinished,
                   [&FiskDate](const R &r) -> std::function<void()> {
                       const QString text = fiskCommandResult(r).DateTime;
                       const QDateTime date = json::isoDateTimeFromText(text);
                       // A text that is no date raises json::Error instead of passing an invalid
                       // QDateTime to the caller.
                       if (!date.isValid())
                           throw json::Error(QStringLiteral("Nieprawidłowa data drukarki: %1").arg(text));
                       // The date is captured by value because the action runs after the reader
                       // has returned; FiskDate is captured by reference and belongs to the
                       // caller, who is still inside this call.
                       return [&FiskDate, date] { FiskDate = date; };
                   });
}

bool TFiskRest::SetDate(const QDateTime &aDate)
{
    // Converted once, so the log shows exactly the text that is sent.
    const QString text = json::isoDateTimeText(aDate);
    return Submit(8, TFiskCommandGetSetDateResult{text}, QStringLiteral("SetDate ") + text, QStringLiteral("SetDate"));
}

bool TFiskRest::GetVATRates()
{
    return Submit(9, json::NoData{}, QStringLiteral("GetVATRates"), QStringLiteral("GetVATRates"));
}

bool TFiskRest::CheckGetVATRates(const QString &aTaskGuid, TFiskCommandResultGetSetVatRates &FiskVatRates,
                                 bool aWaitUntilTaskFinished)
{
    using R = TFiskResultDataObjectGetVatRates;
    return Poll<R>(QStringLiteral("CheckGetVATRates"), aTaskGuid, aWaitUntilTaskFinished,
                   [&FiskVatRates](const R &r) -> std::function<void()> {
                       // Copied out of the result, since the assignment happens later, when the
                       // task is known to have succeeded.
                       const TFiskCommandResultGetSetVatRates rates = fiskCommandResult(r);
                       return [&FiskVatRates, rates] { FiskVatRates = rates; };
                   });
}

// Takes the same structure that CheckGetVATRates fills, so rates read from a printer can be edited
// and sent back.
bool TFiskRest::SetVatRates(const TFiskCommandResultGetSetVatRates &FiskVatRates)
{
    return Submit(10, FiskVatRates, QStringLiteral("SetVatRates"), QStringLiteral("SetVatRates"));
}

bool TFiskRest::GetVatTotalizers()
{
    return Submit(11, json::NoData{}, QStringLiteral("GetVatTotalizers"), QStringLiteral("GetVatTotalizers"));
}

bool TFiskRest::CheckGetVatTotalizers(const QString &aTaskGuid, TFiskCommandResultGetVatTotalizers &FiskVatTotalizers,
                                      bool aWaitUntilTaskFinished)
{
    using R = TFiskResultDataObjectGetVatTotalizers;
    return Poll<R>(QStringLiteral("CheckGetVatTotalizers"), aTaskGuid, aWaitUntilTaskFinished,
                   [&FiskVatTotalizers](const R &r) -> std::function<void()> {
                       // The totals are copied for the same reason as the rates: storing them
                       // waits for success.
                       const TFiskCommandResultGetVatTotalizers totals = fiskCommandResult(r);
                       return [&FiskVatTotalizers, totals] { FiskVatTotalizers = totals; };
                   });
}

bool TFiskRest::OpenDrawer()
{
    return Submit(12, json::NoData{}, QStringLiteral("OpenDrawer"), QStringLiteral("OpenDrawer"));
}

bool TFiskRest::PrintOutDailyReport()
{
    return Submit(13, json::NoData{}, QStringLiteral("PrintOutDailyReport"), QStringLiteral("PrintOutDailyReport"));
}

bool TFiskRest::PrintOutPeriodReport(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aReportType)
{
    // The dates are turned to text here so that the payload and the call's log line share them.
    // The report type is passed on unchanged.
    const TPrintoutPeriodData data{json::isoDateTimeText(aDateFrom), json::isoDateTimeText(aDateTo), aReportType};
    return Submit(14, data, QStringLiteral("PrintOutPeriodReport %1 %2").arg(data.DateFrom, data.DateTo),
                  QStringLiteral("PrintOutPeriodReport"));
}

bool TFiskRest::PrintOutShiftReport(const QString &ShiftName, const QString &CashierName)
{
    return Submit(15, TPrintoutShiftReportData{ShiftName, CashierName},
                  QStringLiteral("PrintOutShiftReport ") + CashierName, QStringLiteral("PrintOutShiftReport"));
}

bool TFiskRest::PrintOutFromMemory(const QDateTime &aDateFrom, const QDateTime &aDateTo, int DocType)
{
    // The document type comes first in this payload, whereas the period report has its type last;
    // the braces fill members by position.
    const TFiskReqPeriodDocType data{DocType, json::isoDateTimeText(aDateFrom), json::isoDateTimeText(aDateTo)};
    return Submit(17, data, QStringLiteral("PrintOutFromMemory %1 %2").arg(data.DateFrom, data.DateTo),
                  QStringLiteral("PrintOutFromMemory"));
}

bool TFiskRest::GetPrinterUniqueNumber()
{
    return Submit(20, json::NoData{}, QStringLiteral("GetPrinterUniqueNumber"),
                  QStringLiteral("GetPrinterUniqueNumber"));
}

bool TFiskRest::CheckGetPrinterUniqueNumber(const QString &aTaskGuid, QString &PrinterUniqueNumber,
                                            bool aWaitUntilTaskFinished)
{
    using R = TFiskResultDataObjectGetUniqueNumber;
    return Poll<R>(QStringLiteral("CheckGetPrinterUniqueNumber"), aTaskGuid, aWaitUntilTaskFinished,
                   [&PrinterUniqueNumber](const R &r) -> std::function<void()> {
                       // Column-like values such as this are held in the action until the task's
                       // status allows delivery.
                       const QString number = fiskCommandResult(r).UniqueNumber;
                       return [&PrinterUniqueNumber, number] { PrinterUniqueNumber = number; };
                   });
}

// Drops the currency conversion block when its foreign amount equals the default Currency(), so
// the payload then carries no conversion. It changes its argument, which is why printConfirmation
// hands it a copy.
void TFiskRest::CheckDCC(TPaymentConfirmationPrintout &Data)
{
    if (Data.DccInfo && Data.DccInfo->AmountInForeignCurrency == Currency())
        Data.DccInfo.reset();
}

// Shared by the card and fleet confirmations, which differ in command number and operation name.
// The caller's data is copied first, so CheckDCC cannot alter it.
bool TFiskRest::printConfirmation(qint32 command, const QString &operation, const TPaymentConfirmationPrintout &Data)
{
    TPaymentConfirmationPrintout payload;
    Data.Copy(&payload);
    CheckDCC(payload);
    return Submit(command, payload, operation, operation);
}

bool TFiskRest::PrintOutCreditCardPaymentConfirmation(const TPaymentConfirmationPrintout &Data)
{
    return printConfirmation(23, QStringLiteral("PrintOutCreditCardPaymentConfirmation"), Data);
}

bool TFiskRest::PrintOutFleetTransactionConfirmation(const TPaymentConfirmationPrintout &Data)
{
    return printConfirmation(30, QStringLiteral("PrintOutFleetTransactionConfirmation"), Data);
}

// Sorts lines into text (0) and barcodes (1). "<KodKreskowy>123" becomes type 1 with "123". The
// marker counts only at the very start and in this exact case; elsewhere the line stays plain
// text, marker included.
TFiskReqNoFiscal TFiskRest::NoFiscalLines(const QStringList &Lines)
{
    TFiskReqNoFiscal data;
    for (const QString &line : Lines) {
        if (line.startsWith(kBarcodeMarker))
            data.Lines.append({1, QString(line).remove(kBarcodeMarker, Qt::CaseInsensitive)});
        else
            data.Lines.append({0, line});
    }
    return data;
}

// Returns as soon as the task is accepted or refused; CheckStatus follows the printing itself.
bool TFiskRest::PrintOutNoFiscalLines(const QStringList &Lines, bool /*aWaitUntilTaskFinished*/)
{
    return Submit(24, NoFiscalLines(Lines), QStringLiteral("PrintOutNoFiscalLines"),
                  QStringLiteral("PrintOutNoFiscalLines"));
}

bool TFiskRest::PrintOutFiscalCustomer(int aCustomerId, bool /*aWaitUntilTaskFinished*/)
{
    TFiskReqNoFiscal data;
    // Customer data goes out as plain text without passing through NoFiscalLines, so a barcode
    // marker in a name is not interpreted. An unknown customer yields no lines.
    for (const QString &line : PrepareCustomerLines(aCustomerId))
        data.Lines.append({0, line});
    return Submit(24, data, QStringLiteral("PrintOutFiscalCustomer %1").arg(aCustomerId),
                  QStringLiteral("PrintOutFiscalCustomer"));
}

bool TFiskRest::PrintOutCurrencyConfirmationPayment(const QList<TFiskReqCurrencyPaymentConfirmationItem> &Currencies)
{
    return Submit(28, TFiskReqCurrencyPaymentConfirmation{Currencies},
                  QStringLiteral("PrintOutCurrencyConfirmationPayment"),
                  QStringLiteral("PrintOutCurrencyConfirmationPayment"));
}

bool TFiskRest::PrintOutPaymentTerminalDailyReport(int ReportId)
{
    // The report is read from the database before anything is posted, so a query that raises
    // leaves no task behind.
    TFiskReqPaymentTerminalDailyReportPrintout data;
    PreparePaymentTerminalDailyReportBody(ReportId, data);
    return Submit(29, data, QStringLiteral("PrintOutPaymentTerminalDailyReport %1").arg(ReportId),
                  QStringLiteral("PrintOutPaymentTerminalDailyReport"));
}

// ---- Lookups

void TFiskRest::PreparePaymentTerminalDailyReportBody(int ReportId, TFiskReqPaymentTerminalDailyReportPrintout &BodyData)
{
    // Clears what a reused BodyData may hold, since rows are appended below. Date remains empty;
    // each record carries its own.
    BodyData.Detailed = true;
    BodyData.Date.clear();
    BodyData.Tid.clear();
    BodyData.Mid.clear();
    BodyData.Records.clear();
    // No order is asked for; the rows' own keep a printout stable.
    db::SqlQuery q(OraSession, QStringLiteral(
        "select terminalid, pointofsaleid, transactiontype, issuedate, amount, cashbackamount, transactionnumber, "
        "authorizationcode, maskedcardnumber, cardname, amountinforeigncurrency, foreigncurrency, licenseplate, "
        "odometer, fleetoperator from paytermdaily where headerid = :headerid order by id"));
    q.bind(QStringLiteral(":headerid"), ReportId);
    q.run();
    bool first = true;
    while (q.next()) {
        // The report's Tid and Mid come from the row with the lowest id; later rows do not change
        // them. With no rows both stay empty.
        if (first) {
            BodyData.Tid = q.text(0);
            BodyData.Mid = q.text(1);
            first = false;
        }
        TFiskReqPaymentTerminalDailyReportTransaction r;
        // Columns are read by position, so the numbers must follow the select list; a column
        // inserted in the middle shifts every index after it.
        r.Type = qint32(q.integer(2));
        r.Date = json::isoDateTimeText(q.dateTime(3));
        r.Amount = q.currency(4);
        r.CashbackAmount = q.currency(5);
        r.Number = q.text(6);
        r.AuthorizationCode = q.text(7);
        r.MaskedCardNumber = q.text(8);
        r.CardName = q.text(9);
        r.AmountInForeignCurrency = q.currency(10);
        r.ForeignCurrency = q.text(11);
        r.RegistrationNumber = q.text(12);
        r.Odometer = qint32(q.integer(13));
        r.FleetOperator = qint32(q.integer(14));
        BodyData.Records.append(r);
    }
}

QString TFiskRest::GetReceiptNumberNaglTr(int NaglTrID)
{
    db::SqlQuery q(OraSession, QStringLiteral("select nrparagonu, fisk from nagltr where nagltrid = :id"));
    q.bind(QStringLiteral(":id"), NaglTrID);
    return firstReceiptNumber(q);
}

namespace {

// Both receipt queries return number, fiscal flag and header id in this order, because
// firstReceiptNumber and IsFiscalized read them by position. A receipt is reached through its
// items, so without distinct it would repeat for each of them.
const QString kReceiptsOfDocument = QStringLiteral(
    "select distinct t.nrparagonu, t.fisk, t.nagltrid from nagldokrozch d "
    "join pozdokrozch p on p.nagldokrozchid = d.id join nagltr t on t.nagltrid = p.nagltrid where d.id = :id");
const QString kReceiptsOfTillTransaction = QStringLiteral(
    "select distinct t.nrparagonu, t.fisk, t.nagltrid from poztrsprz s "
    "join pozdokrozch p on p.poztransakcid = s.id join nagltr t on t.nagltrid = p.nagltrid where s.numer = :id");

} // namespace

// If the document was settled by several receipts, the first row returned supplies the number.
QString TFiskRest::GetReceiptNumberNDRID(int NDRID)
{
    db::SqlQuery q(OraSession, kReceiptsOfDocument);
    q.bind(QStringLiteral(":id"), NDRID);
    return firstReceiptNumber(q);
}

QString TFiskRest::GetReceiptNumberNrTr(int NrTr)
{
    db::SqlQuery q(OraSession, kReceiptsOfTillTransaction);
    q.bind(QStringLiteral(":id"), NrTr);
    return firstReceiptNumber(q);
}

// Document types 12 and 31 take DocId as a till transaction number, the others as a document id.
// NaglTrID is 0 when no receipt is found; false with a non-zero NaglTrID means that the receipt
// exists but its flag is not 1. The first row decides.
bool TFiskRest::IsFiscalized(int DocType, int DocId, int &NaglTrID)
{
    NaglTrID = 0;
    db::SqlQuery q(OraSession, DocType == 12 || DocType == 31 ? kReceiptsOfTillTransaction : kReceiptsOfDocument);
    q.bind(QStringLiteral(":id"), DocId);
    q.run();
    if (!q.next())
        return false;
    NaglTrID = int(q.integer(2));
    return q.integer(1) == 1;
}

bool TFiskRest::PaymentFormExists(int PaymentFormType, int NaglTrID, int DocType)
{
    db::SqlQuery q(OraSession, QStringLiteral("select typ from fpl where nagltrid = :id and typdok = :doctype"));
    q.bind(QStringLiteral(":id"), NaglTrID).bind(QStringLiteral(":doctype"), DocType);
    q.run();
    // The query picks the payments of the receipt and document type; the payment form is compared
    // here, stopping at the first match.
    while (q.next()) {
        if (q.integer(0) == PaymentFormType)
            return true;
    }
    return false;
}

// Gives either no lines, for an unknown customer, or exactly three: name, address and tax number,
// even if some are blank.
QStringList TFiskRest::PrepareCustomerLines(int aCustomerId)
{
    db::SqlQuery q(OraSession, QStringLiteral(
        "select nazwa, ulicanumer, kodpoczt, poczta, miejscowosc, nip from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), aCustomerId);
    q.run();
    if (!q.next())
        return {};
    QString address;
    // A blank street is left out together with its space. Otherwise "Polna 1", "00-001",
    // "Warszawa" and "Warszawa" give "Polna 1 00-001 Warszawa Warszawa", post office before town.
    if (!q.text(1).trimmed().isEmpty())
        address = q.text(1) + QLatin1Char(' ');
    address += q.text(2) + QLatin1Char(' ') + q.text(3) + QLatin1Char(' ') + q.text(4);
    return {q.text(0), address, q.text(5)};
}

} // namespace vask::devices
