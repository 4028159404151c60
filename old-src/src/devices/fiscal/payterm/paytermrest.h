#pragma once

// The payment-terminal client: one terminal command sent to the local device
// service (POST "<URL>/tasks/<WorkerId>" with the x-api-key header), its task
// read until it ends (GET "<URL>/tasks/<guid>" every 500 ms), and the store of
// what the terminal reports: finished transactions of documents (PAYTERMTR
// with its currency-conversion row PAYTERMTRDCC) and the terminal's daily
// reports (PAYTERMDAILYHDR with one PAYTERMDAILY row per transaction), all on
// OraSession. Amounts are in złoty; dates arrive as ISO 8601 text and are
// stored in local time. Everything is logged in PayTermRest.log.
//
// Usage, as the facade does it: set OraSession, URL and WorkerId, send one
// command, then read its task with TaskGuid.
//
//   TPayTermRest t(session);
//   t.URL = url; t.WorkerId = QStringLiteral("2");
//   if (t.StartTransaction(amount, Currency(), QStringLiteral("0")) && t.CheckStatus(t.TaskGuid, true)
//       && t.TaskStatus == TPayTermRestTaskStatus::FinishSuccessful) ... t.TransactionData ...
//
// A command or read answers false when the service refused it (an answer
// below 500 other than 200): ErrorMessage holds the service's message or
// "Błąd komunikacji z terminalem". An answer of 500 or more, a refused
// connection, a time-out (net::HttpError) or a 200 answer that is not the
// expected JSON object (json::Error) raise to the caller, which turns them
// into status 11.
//
// While a read waits on a worker the windows stay alive, so another action
// may start an operation on the same terminal: it ends at once with status
// 11 and ErrorMessage "Terminal płatniczy jest zajęty innym zadaniem";
// nothing is sent. All calls come from the main thread.

#include "devices/fiscal/payterm/paymentconfirmation.h"
#include "devices/fiscal/payterm/paytermrestcommanddef.h"

#include "net/httpclient.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::devices {

// The payment-form type's method for a phone top-up: 4 (card) 1, 2 (credit)
// 2, any other 0.
qint32 PaymentTypeToPayTermMethodType(qint32 PaymentType);
// "POST", "PUT", "GET", "DELETE", "PATCH"; any other "UNKNOWN".
QString RestMethodToStr(const QByteArray &method);

class TPayTermRest
{
public:
    // No clock: the system's; no HTTP client: the program's.
    explicit TPayTermRest(QSqlDatabase session = {}, const Clock *clock = nullptr, net::IHttpClient *http = nullptr);

    QSqlDatabase OraSession;
    QString URL;          // the service's base address ("http://127.0.0.1:5000/device-api")
    QString WorkerId;     // the terminal's worker number, as text
    qint32 WorkstationId; // the workstation number; WorkstationNumber() when made
    // Where the access key (DeviceApiKey) is read from; null: the workstation's.
    TRegAccess *Settings = nullptr;

    // The state of the last command or read.
    QString TaskGuid;
    TPayTermRestTaskStatus TaskStatus = TPayTermRestTaskStatus::Unknown;
    bool TaskFinished = false;
    QString ErrorMessage;
    TPayTermTransactionProgress PayTermProgress = TPayTermTransactionProgress::NoProgress;
    TPayTermTransactionResult PayTermResult = TPayTermTransactionResult::NoneTransactionResult;
    // The last transaction as the terminal reported it.
    TPaymentConfirmationPrintout TransactionData;

    // The commands: true when the service took the command (its task's GUID
    // in TaskGuid, TaskFinished false); false when it refused it (TaskFinished
    // true, the reason in ErrorMessage, TaskStatus 0). Each first resets the
    // transaction's state in TransactionData (flags, type, amount, card,
    // codes, fleet values; Date becomes now) and PayTermProgress/PayTermResult.
    bool StartTransaction(Currency Amount, Currency Cashback, const QString &TransactionNumber); // command 7
    bool StartFleetTransaction(const TPayTermReqFleetTransaction &FleetTransactionData);      // 14
    bool CancelTransaction(Currency Amount, const QString &TransactionNumber,
                           const QString &AuthorizationCode);                                   // 9
    bool RefundTransaction(Currency Amount);                                                    // 21
    bool LastTransactionInfo();                                                                 // 8
    bool CloseAndDailyReport();                                                                 // 22
    bool PhoneTopUp(qint32 PaymentType);                                                        // 20

    // Reads a transaction task once, or until it ends (0 to 4, 7, 10 to 12)
    // with a 500 ms wait between reads and no limit on their number. True
    // when the last read was answered 200, whatever the task's status; a
    // refused read gives false and TaskStatus 11. The task's confirmation is
    // copied into TransactionData, whose odometer, plate and fleet operator
    // are the command result's (0, "", 0 without one); AcceptedWithoutCashback
    // is set exactly for result 29. ErrorMessage is the result's message
    // unless the task finished successfully (10).
    bool CheckStatus(const QString &aTaskGuid, bool aWaitUntilTaskFinished);
    // The same for the day-close task; on 10 its report is stored
    // (SaveDailyReport) and the outcome is the storing's. ReportId is the
    // stored header's ID, 0 when nothing was stored.
    bool CheckCloseAndDailyReport(const QString &aTaskGuid, int &ReportId, bool aWaitUntilTaskFinished);

    // The error text of a task's result: the device's message as it is.
    QString FormatErrorMessage(const QString &aMessage) const { return aMessage; }

    // Stores the report under a new header (State 0, stored now, the first
    // record's terminal, this worker and workstation) and answers true with
    // the header's ID in ReportId; a report without records stores nothing
    // and gives 0. A record already stored (same time, terminal and
    // authorisation code) is skipped. A record that cannot be stored is
    // logged and skipped, ErrorMessage "Błąd zapisu transakcji dziennego
    // raportu", and the rest are kept. Any other failure rolls everything
    // back: false, ReportId 0, ErrorMessage "Błąd zapisu dziennego raportu"
    // unless it already held a text. Joins the caller's open transaction.
    bool SaveDailyReport(const TPayTermDailyReportResp &Transactions, int &ReportId);

    // Stores the transaction for the document (DocType its table code: 104 a
    // receipt's transaction header, 18 a sales document) with its DCC
    // part when it has one with a foreign amount. Inside the caller's open
    // transaction both rows are part of it; without one they are committed
    // together. Nothing for a missing record. Failures raise db::DbException.
    void SavePayTermTr(int DocId, int DocType, const QString &TrWorkerID, int TrWorkstationID,
                       const TPaymentConfirmationPrintout *TransactionData);

    // The transaction number and authorisation code of the newest stored sale
    // (transaction type 1, whatever TransactionType says) of that worker; the
    // out values stay as they were when there is none. Failures raise.
    void GetLastTrNumberAuthCode(const QString &aWorkerId, int TransactionType, QString &TransactionNumber,
                                 QString &AuthorizationCode);

    // A daily-report transaction with that time, terminal and authorisation
    // code is stored already (an empty code matches an empty code).
    bool IsDailyReportTransactionExists(const QDateTime &IssueDate, const QString &TerminalID,
                                        const QString &AuthorizationCode);

private:
    template <class D>
    bool sendCommand(qint32 command, const D &data, const QString &operation,
                     const std::function<QString(const QString &)> &callLine,
                     const std::function<QString(int, const QString &)> &acceptedLine,
                     const std::function<QString(int, const QString &)> &refusedLine);
    template <class R, class OnAnswer>
    bool pollTask(const QString &aTaskGuid, bool aWait, const QString &operation, OnAnswer onAnswer);
    bool refuseWhileBusy(const QString &operation);
    void resetTransactionState();
    QString resource(const QString &id) const;
    QString requestUrl(const QString &id) const;
    net::HttpResponse send(const QByteArray &method, const QString &id, const QByteArray &body);
    QString refusalText(const net::HttpResponse &answer) const;
    const Clock &clock() const;

    const Clock *m_clock;
    net::IHttpClient *m_http;
};

} // namespace vask::devices
