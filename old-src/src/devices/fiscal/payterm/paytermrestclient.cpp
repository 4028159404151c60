// TPayTermRest's half that talks to the device service: the terminal's
// commands and the reading of their tasks.

#include "devices/fiscal/payterm/paytermrest.h"

#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/devicejson.h"
#include "devices/fiscal/fisklogger.h"

#include <QSet>

namespace vask::devices {

namespace {

// Doubles as the fallback of refusalText, so it is shown both when the terminal cannot be reached
// and when an answer holds no readable message.
const QString kNoTerminal = QStringLiteral("Błąd komunikacji z terminalem");
const QString kTerminalBusy = QStringLiteral("Terminal płatniczy jest zajęty innym zadaniem");
// The pause between two reads of a waiting pollTask, not a limit on the whole wait.
constexpr quint32 kPollIntervalMs = 500;

// The terminals a read is waiting on ("<URL>|<worker>"): while it waits the
// windows run, and a second operation on the same terminal must not start.
QSet<QString> &busyTerminals()
{
    // One set for the whole process, so two TPayTermRest objects with the same URL and WorkerId
    // see each other's waits. The check in refuseWhileBusy and the insertion in pollTask must
    // build the key in the same way, or the check finds nothing.
    static QSet<QString> busy;
    return busy;
}

// Scope guard for one entry of busyTerminals. The entry goes when the guard dies, so a read that
// leaves by return or by a json::Error frees the terminal alike. Copying is deleted because the
// first copy to die would remove the key while the other still stands for a running wait.
class BusyTerminal
{
public:
    explicit BusyTerminal(QString key) : m_key(std::move(key)) { busyTerminals().insert(m_key); }
    ~BusyTerminal() { busyTerminals().remove(m_key); }
    BusyTerminal(const BusyTerminal &) = delete;
    BusyTerminal &operator=(const BusyTerminal &) = delete;

private:
    // Kept as a text of its own, so the destructor removes exactly the key that was inserted even
    // if URL or WorkerId change during the wait.
    QString m_key;
};

QString amountText(Currency amount)
{
    return amount.toDecimalString(2);
}

// Gives the log its own copy of a body, written with secrets masked. sendCommand serialises the
// envelope a second time for the request, and the two must stay apart: the masked text is not what
// the service should receive.
template <json::Described R>
QString bodyText(const R &r)
{
    return QString::fromUtf8(json::toJson(r, json::Secrets::Masked));
}

} // namespace

// Maps the payment type of a phone top-up to the number sent as PaymentMethod: 4 becomes 1, 2
// stays 2, and any other value, such as 3, becomes 0 without an error.
qint32 PaymentTypeToPayTermMethodType(qint32 PaymentType)
{
    switch (PaymentType) {
    case 4:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

// Names the method for log lines only. The comparison is exact, so "POST" comes back as it is
// while "post" gives UNKNOWN.
QString RestMethodToStr(const QByteArray &method)
{
    for (const char *known : {"POST", "PUT", "GET", "DELETE", "PATCH"}) {
        if (method == known)
            return QString::fromLatin1(known);
    }
    return QStringLiteral("UNKNOWN");
}

// Both the date stamp of resetTransactionState and the pauses of pollTask go through here, so
// setting m_clock replaces the time for both at once.
const Clock &TPayTermRest::clock() const
{
    return m_clock ? *m_clock : systemClock();
}

// The same path serves two kinds of id: sendCommand puts the WorkerId here to create a task,
// pollTask puts the task's GUID here to read it.
QString TPayTermRest::resource(const QString &id) const
{
    return QStringLiteral("tasks/") + id;
}

QString TPayTermRest::requestUrl(const QString &id) const
{
    // Works on a copy, so URL itself keeps its spelling. A base with or without the closing slash
    // leads to the same address: "X" and "X/" with id 5 both give "X/tasks/5".
    QString base = URL;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + resource(id);
}

// The one way out to the service for commands and reads alike. It does not judge the status;
// sendCommand and pollTask each do that for themselves.
net::HttpResponse TPayTermRest::send(const QByteArray &method, const QString &id, const QByteArray &body)
{
    net::HttpRequest request = net::jsonRequest(method, requestUrl(id), body);
    // AddApiKey: read at every request, so a key changed meanwhile is taken.
    // Without a key there is no header; the service then answers why.
    TRegAccess *settings = Settings ? Settings : LocalRegAccess();
    const QString key = settings ? ReadDeviceApiKey(*settings) : QString();
    if (!key.isEmpty())
        request.addHeader("x-api-key", key.toUtf8(), true);
    return net::httpClientOr(m_http).send(request);
}

// Turns an answer other than 200 into text for the user. Message is returned as it was read, even
// if empty; the general communication error is used only when the body is no JSON object or
// reading it throws.
QString TPayTermRest::refusalText(const net::HttpResponse &answer) const
{
    if (json::isObject(answer.body)) {
        try {
            TPayTermRespMessage m;
            json::fromJson(answer.body, m);
            return m.Message;
        } catch (const json::Error &) {
            // A message that is no text is no message.
        }
    }
    return kNoTerminal;
}

// Returns true when the operation must not go on; the caller then returns false before sending
// anything. The refusal is written into this object's task fields, so whoever looks at
// TaskFinished and ErrorMessage sees an ended task with a reason.
bool TPayTermRest::refuseWhileBusy(const QString &operation)
{
    if (!busyTerminals().contains(URL + QLatin1Char('|') + WorkerId))
        return false;
    TaskFinished = true;
    TaskStatus = TPayTermRestTaskStatus::Error;
    ErrorMessage = kTerminalBusy;
    PayTermRestLog(QStringLiteral("ERROR %1 %2").arg(operation, ErrorMessage));
    return true;
}

// Clears what the previous transaction left, so that its card, amount or authorisation cannot be
// taken for those of the new command while no confirmation has come yet.
void TPayTermRest::resetTransactionState()
{
    PayTermProgress = TPayTermTransactionProgress::NoProgress;
    PayTermResult = TPayTermTransactionResult::NoneTransactionResult;
    TPaymentConfirmationPrintout &t = TransactionData;
    t.TransactionSucceed = false;
    t.Authorization = false;
    t.PinCorrect = false;
    t.TransactionType = 0;
    t.Amount = Currency();
    t.CardType = 0;
    t.Odometer = 0;
    t.FleetOperator = 0;
    t.TransactionNumber.clear();
    t.CardName.clear();
    t.MaskedCardNumber.clear();
    t.AuthorizationCode.clear();
    t.ApplicationCryptogram.clear();
    t.Tid.clear();
    t.Mid.clear();
    t.Aid.clear();
    t.Cashier.clear();
    t.DocInfo.clear();
    t.LicensePlate.clear();
    // The date is the one value here set to the present rather than emptied, so the record carries
    // a time even if the terminal never sends a confirmation.
    t.Date = json::isoDateTimeText(clock().now());
}

// Common path of all commands: refuse if busy, reset, post, then log. True means only that the
// service took the task and TaskGuid names it; whether the payment went through is learned later
// from CheckStatus, or for a daily report from CheckCloseAndDailyReport. The three callbacks
// differ just in the log wording and run before this method returns, which is why callers may
// capture locals by reference.
template <class D>
bool TPayTermRest::sendCommand(qint32 command, const D &data, const QString &operation,
                               const std::function<QString(const QString &)> &callLine,
                               const std::function<QString(int, const QString &)> &acceptedLine,
                               const std::function<QString(int, const QString &)> &refusedLine)
{
    // Must stay before the reset: a waiting read on this same object may be filling
    // TransactionData, and a refused command must not wipe it.
    if (refuseWhileBusy(operation))
        return false;
    resetTransactionState();
    TaskStatus = TPayTermRestTaskStatus::Unknown;

    TPayTermReqCommand<D> envelope;
    envelope.Command = command;
    envelope.Data = data;
    const QByteArray body = json::toJson(envelope);
    PayTermRestLog(callLine(bodyText(envelope)));

    const net::HttpResponse answer = send("POST", WorkerId, body);
    // Only 200 counts as accepted; any other status, 201 and 202 included, takes the refusal path
    // below.
    if (answer.status == 200) {
        TPayTermRespGuid guid;
        json::fromJson(answer.body, guid);
        TaskGuid = guid.Guid;
        ErrorMessage.clear();
        TaskFinished = false;
        PayTermRestLog(acceptedLine(answer.status, TaskGuid));
        return true;
    }
    // Marked finished because there is no task to wait for. TaskStatus keeps the Unknown set
    // above, so a refused command is recognised by the false result and ErrorMessage.
    TaskFinished = true;
    ErrorMessage = refusalText(answer);
    PayTermRestLog(refusedLine(answer.status, ErrorMessage));
    return false;
}

// Reads a task once, or with aWait again and again until it ends. R is the kind of result expected
// and must suit the command that created the task, since the GUID alone does not tell. onAnswer
// takes over the result and its return value becomes the outcome; a status other than 200 gives
// false without calling it.
template <class R, class OnAnswer>
bool TPayTermRest::pollTask(const QString &aTaskGuid, bool aWait, const QString &operation, OnAnswer onAnswer)
{
    if (refuseWhileBusy(operation))
        return false;
    // Filled only for a waiting read. A single read does not run the windows in between, so it has
    // nothing to guard, yet it too is refused above while another read waits.
    std::optional<BusyTerminal> busy;
    if (aWait)
        busy.emplace(URL + QLatin1Char('|') + WorkerId);

    TaskGuid = aTaskGuid;
    TaskFinished = false;
    TaskStatus = TPayTermRestTaskStatus::Unknown;
    ErrorMessage.clear();
    PayTermRestLog(QStringLiteral("CALL %1 GUID: %2").arg(operation, aTaskGuid));
    for (;;) {
        const net::HttpResponse answer = send("GET", aTaskGuid, {});
        bool outcome = false;
        if (answer.status == 200) {
            TPayTermResp<R> task;
            json::fromJson(answer.body, task);
            TaskGuid = task.TaskId;
            TaskStatus = task.TaskStatus;
            // Set before onAnswer runs, as are TaskStatus and TaskGuid; the callbacks read
            // TaskStatus from the object to choose between result and error.
            TaskFinished = isFinalTaskStatus(task.TaskStatus);
            PayTermRestLog(QStringLiteral("STATUS %1 Status zadania %2 %3 GUID: %4")
                               .arg(answer.status)
                               .arg(PayTermTaskStatusToStr(TaskStatus), operation, TaskGuid));
            // Called on every 200, also while the task is still running, so progress is kept up to
            // date between pauses. Only the last call's value is returned.
            outcome = onAnswer(task);
        } else {
            // One failed read ends the wait; there is no second try. Error here says that the
            // status could not be read, which is not the same as the terminal having declined the
            // payment.
            TaskFinished = true;
            TaskStatus = TPayTermRestTaskStatus::Error;
            ErrorMessage = refusalText(answer);
            // The number goes in first and the texts together in one arg call, so a "%2" inside
            // the service's message is not taken for a placeholder.
            PayTermRestLog(QStringLiteral("ERROR Status %1 %2 %3").arg(answer.status).arg(operation, ErrorMessage));
        }
        if (!aWait || TaskFinished)
            return outcome;
        // With quick answers, a task that ends after 1.2 s is seen by the fourth read, at 1.5 s.
        // An operation refused during this pause may have overwritten TaskFinished and TaskStatus;
        // the next answer sets them again before they are tested.
        clock().waitMs(kPollIntervalMs);
    }
}

// True means the status was read, not that the payment was accepted; for that the caller looks at
// TaskStatus, PayTermResult and ErrorMessage.
bool TPayTermRest::CheckStatus(const QString &aTaskGuid, bool aWaitUntilTaskFinished)
{
    return pollTask<TPayTermResultDataObject>(
        aTaskGuid, aWaitUntilTaskFinished, QStringLiteral("CheckStatus"),
        [this](const TPayTermResp<TPayTermResultDataObject> &task) {
            if (const auto &result = task.ResultDataObject) {
                if (const auto &confirmation = result->PaymentConfirmationPrintout) {
                    confirmation->Copy(&TransactionData);
                    // The fleet values the terminal confirms are those of the
                    // command's own result, never the confirmation's.
                    const TPaymentTransactionResponse none;
                    // Without a command result the fleet values come from the empty record, so
                    // whatever Copy brought into these three fields is still replaced.
                    const TPaymentTransactionResponse &r = result->CommandResult ? *result->CommandResult : none;
                    TransactionData.Odometer = r.Odometer;
                    TransactionData.LicensePlate = r.LicensePlate;
                    TransactionData.FleetOperator = r.FleetOperator;
                }
                // Taken over even when no confirmation has come, so a caller can follow the
                // progress of a running task.
                PayTermProgress = result->TransactionProgressStatus;
                PayTermResult = result->TransactionResultStatus;
                TransactionData.AcceptedWithoutCashback =
                    PayTermResult == TPayTermTransactionResult::AcceptedWithoutCashback;
            }
            // Empty in two cases: success, and an answer without a result. A failed task that
            // brings no result thus leaves no text, and TaskStatus must be checked as well. A task
            // still running passes its Message through here too.
            ErrorMessage = TaskStatus == TPayTermRestTaskStatus::FinishSuccessful || !task.ResultDataObject
                               ? QString()
                               : FormatErrorMessage(task.ResultDataObject->Message);
            return true;
        });
}

bool TPayTermRest::CheckCloseAndDailyReport(const QString &aTaskGuid, int &ReportId, bool aWaitUntilTaskFinished)
{
    // Zero stands for no report saved and is what the caller keeps if the read is refused or
    // fails.
    ReportId = 0;
    return pollTask<TPayTermDailyReportResultDataObject>(
        aTaskGuid, aWaitUntilTaskFinished, QStringLiteral("CheckCloseAndDailyReport"),
        [this, &ReportId](const TPayTermResp<TPayTermDailyReportResultDataObject> &task) {
            const auto &result = task.ResultDataObject;
            if (result) {
                PayTermProgress = result->TransactionProgressStatus;
                PayTermResult = result->TransactionResultStatus;
            }
            if (TaskStatus == TPayTermRestTaskStatus::FinishSuccessful) {
                ErrorMessage.clear();
                // Success without a result is still true, with ReportId left at 0.
                if (!result)
                    return true;
                // The saving decides the outcome here: false can mean that the terminal closed the
                // day but the report was not stored. A missing command result is handed over as an
                // empty report.
                return SaveDailyReport(result->CommandResult ? *result->CommandResult : TPayTermDailyReportResp(),
                                       ReportId);
            }
            ErrorMessage = result ? FormatErrorMessage(result->Message) : QString();
            return true;
        });
}

// Amount and Cashback travel as separate fields; the log lines name only the amount, and the
// cashback is seen in the logged body.
bool TPayTermRest::StartTransaction(Currency Amount, Currency Cashback, const QString &TransactionNumber)
{
    TPayTermReqStartPaymentTransaction data;
    data.Amount = Amount;
    data.Cashback = Cashback;
    data.TransactionNumber = TransactionNumber;
    const QString amount = amountText(Amount);
    return sendCommand(
        7, data, QStringLiteral("StartTransaction"),
        [&](const QString &body) {
            return QStringLiteral("CALL StarTransaction %1 Method: %2 BaseURL: %3 Resource: %4 Body: %5")
                .arg(amount, RestMethodToStr("POST"), URL, resource(WorkerId), body);
        },
        [&](int status, const QString &guid) {
            return QStringLiteral("STATUS %1 StartTransaction %2 GUID: %3").arg(status).arg(amount, guid);
        },
        [&](int status, const QString &error) {
            return QStringLiteral("ERROR Status %1 Start Transaction %2 %3").arg(status).arg(amount, error);
        });
}

// The caller's record is sent as it is, so its contents must be complete beforehand; only Amount
// is read here, for the log.
bool TPayTermRest::StartFleetTransaction(const TPayTermReqFleetTransaction &FleetTransactionData)
{
    const QString amount = amountText(FleetTransactionData.Amount);
    return sendCommand(
        14, FleetTransactionData, QStringLiteral("StartFleetTransaction"),
        [&](const QString &body) {
            return QStringLiteral("CALL StartFleetTransaction %1 Method: %2 BaseURL: %3 Resource: %4 Body: %5")
                .arg(amount, RestMethodToStr("POST"), URL, resource(WorkerId), body);
        },
        [&](int status, const QString &guid) {
            return QStringLiteral("STATUS %1 StartFleetTransaction %2 GUID: %3").arg(status).arg(amount, guid);
        },
        [&](int status, const QString &error) {
            return QStringLiteral("ERROR Status %1 StartFleetTransaction %2 %3").arg(status).arg(amount, error);
        });
}

// Creates a new task on the terminal for a payment identified by amount, number and authorisation
// code. It does not stop a task that is already running.
bool TPayTermRest::CancelTransaction(Currency Amount, const QString &TransactionNumber,
                                     const QString &AuthorizationCode)
{
    TPayTermReqCancellation data;
    data.Amount = Amount;
    data.TransactionNumber = TransactionNumber;
    data.AuthorizationCode = AuthorizationCode;
    const QString what = QStringLiteral("Amount: %1 TrNr: %2 AuthCode: %3")
                             .arg(amountText(Amount), TransactionNumber, AuthorizationCode);
    return sendCommand(
        9, data, QStringLiteral("CancelTransaction"),
        [&](const QString &body) { return QStringLiteral("CALL CancelTransaction %1 Body: %2").arg(what, body); },
        [&](int status, const QString &guid) {
            return QStringLiteral("STATUS %1 CancelTransaction %2 GUID: %3").arg(status).arg(what, guid);
        },
        [&](int status, const QString &error) {
            return QStringLiteral("ERROR Status %1 CancelTransaction %2 Error: %3").arg(status).arg(what, error);
        });
}

bool TPayTermRest::RefundTransaction(Currency Amount)
{
    TPayTermReqRefund data;
    data.Amount = Amount;
    const QString amount = amountText(Amount);
    return sendCommand(
        21, data, QStringLiteral("RefundTransaction"),
        [&](const QString &body) { return QStringLiteral("CALL RefundTransaction %1 Body: %2").arg(amount, body); },
        [&](int status, const QString &guid) {
            return QStringLiteral("STATUS %1 RefundTransaction %2 GUID: %3").arg(status).arg(amount, guid);
        },
        [&](int status, const QString &error) {
            return QStringLiteral("ERROR Status %1 RefundTransaction %2 %3").arg(status).arg(amount, error);
        });
}

// Sends no data of its own. The reset in sendCommand empties TransactionData first, and
// CheckStatus on the new GUID fills it again.
bool TPayTermRest::LastTransactionInfo()
{
    return sendCommand(
        8, json::NoData{}, QStringLiteral("LastTransactionInfo"),
        [](const QString &body) { return QStringLiteral("CALL LastTransactionInfo Body: ") + body; },
        [](int status, const QString &guid) {
            return QStringLiteral("STATUS %1 LastTransactionInfo GUID: %2").arg(status).arg(guid);
        },
        [](int status, const QString &error) {
            return QStringLiteral("ERROR Status %1 LastTransactionInfo %2").arg(status).arg(error);
        });
}

// Its task must be read with CheckCloseAndDailyReport, which expects the report's result type and
// saves it; CheckStatus would read the answer as a payment.
bool TPayTermRest::CloseAndDailyReport()
{
    return sendCommand(
        22, json::NoData{}, QStringLiteral("DailyReport"), [](const QString &) { return QStringLiteral("CALL DailyReport"); },
        [](int status, const QString &guid) {
            return QStringLiteral("STATUS %1 DailyReport GUID: %2").arg(status).arg(guid);
        },
        [](int status, const QString &error) {
            return QStringLiteral("ERROR Status %1 DailyReport %2").arg(status).arg(error);
        });
}

bool TPayTermRest::PhoneTopUp(qint32 PaymentType)
{
    TPayTermReqPhoneTopUp data;
    data.PaymentMethod = PaymentTypeToPayTermMethodType(PaymentType);
    // Logs the converted number, so payment type 4 appears as 1.
    const QString method = QString::number(data.PaymentMethod);
    return sendCommand(
        20, data, QStringLiteral("PhoneTopUp"),
        [&](const QString &body) { return QStringLiteral("CALL PhoneTopUp %1 Body: %2").arg(method, body); },
        [&](int status, const QString &guid) {
            return QStringLiteral("STATUS %1 PhoneTopUp %2 GUID: %3").arg(status).arg(method, guid);
        },
        [&](int status, const QString &error) {
            return QStringLiteral("ERROR Status %1 PhoneTopUp %2 %3").arg(status).arg(method, error);
        });
}

} // namespace vask::devices
