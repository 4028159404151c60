#pragma once

// The fiscal printer's client of the local device service. Every operation
// POSTs one command to "<URL>/tasks/<WorkerId>" and gets the task's GUID;
// CheckStatus and its variants GET "<URL>/tasks/<guid>", once or every
// 500 ms until the task reaches a final status (waits on the clock, which
// serves events meanwhile). Each request carries the access key in
// "x-api-key"; the key never reaches the log.
//
// A submission answered 200 gives true with TaskGuid set; an answer below 500
// gives false with the service's message (or a fallback text) in
// ErrorMessage. A poll gives true when its last GET was answered 200; the
// task's outcome is in TaskStatus (10: the printer did the work), TaskFinished,
// ErrorMessage and PrinterStatus. An answer of 500 or more, a refused or
// broken connection or a time-out raises net::HttpError; a 200 answer that is
// not the expected object, status 10 without the command's result or with an
// unreadable date raise json::Error, leaving the caller's values as they were.
// The facade turns both into status 11.
//
// While an operation waits on a worker's task, another operation on the same
// worker (an action the served events started) ends at once: false, status
// 11, TaskFinished, an error text, nothing sent.
//
// The lookups run as bound queries on OraSession and raise db::DbException.

#include "devices/fiscal/fiskrestcommanddef.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask
namespace vask::net {
class IHttpClient;
struct HttpResponse;
} // namespace vask::net

namespace vask::devices {

class TFiskRest
{
public:
    // No client or clock: the program's HTTP client and the system clock.
    explicit TFiskRest(QSqlDatabase session = {}, net::IHttpClient *http = nullptr, const Clock *clock = nullptr);
    virtual ~TFiskRest() = default;

    QSqlDatabase OraSession;
    QString URL;       // the service's base address (FiskUrl)
    QString WorkerId;  // the printer's worker (FiskWorkerId)
    QString ApiKey;    // DeviceApiKey, deciphered (ReadDeviceApiKey)
    QString TaskGuid;
    TFiskRestTaskStatus TaskStatus = TFiskRestTaskStatus::Unknown;
    bool TaskFinished = false;
    QString ErrorMessage;

    // URL, WorkerId and ApiKey from the workstation's settings (FiskUrl,
    // FiskWorkerId, DeviceApiKey) through an accessor rooted at it.
    void ReadSettings(TRegAccess &local);

    const TPrinterStatus &PrinterStatus() const { return m_printerStatus; }
    // Copies the flags; a missing status changes nothing.
    void SetPrinterStatus(const TPrinterStatus *aStatus);
    void ClearPrinterStatus() { m_printerStatus = {}; }

    // The hints of the printer status ("Wyjdź z MENU.", "Zamknij pokrywę.",
    // "Potwierdź na drukarce.", "Sprawdź papier.", "Błąd mechanizmu."), CR LF
    // and the message; the message alone without hints. RunningOutOfPaper
    // gives no hint.
    QString FormatErrorMessage(const QString &aErrorMessage) const;

    bool CheckStatus(const QString &aTaskGuid, bool aWaitUntilTaskFinished);

    // ---- Commands (codes in the comments)
    bool LoginCashier(const QString &aCashierName);   // 4
    bool LogoutCashier(const QString &aCashierName);  // 5
    bool GetDate();                                   // 7
    bool CheckGetDate(const QString &aTaskGuid, QDateTime &FiskDate, bool aWaitUntilTaskFinished);
    bool SetDate(const QDateTime &aDate);             // 8
    bool GetVATRates();                               // 9
    bool CheckGetVATRates(const QString &aTaskGuid, TFiskCommandResultGetSetVatRates &FiskVatRates,
                          bool aWaitUntilTaskFinished);
    bool SetVatRates(const TFiskCommandResultGetSetVatRates &FiskVatRates); // 10
    bool GetVatTotalizers();                          // 11
    bool CheckGetVatTotalizers(const QString &aTaskGuid, TFiskCommandResultGetVatTotalizers &FiskVatTotalizers,
                               bool aWaitUntilTaskFinished);
    bool OpenDrawer();                                // 12
    bool PrintOutDailyReport();                       // 13
    bool PrintOutPeriodReport(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aReportType); // 14
    bool PrintOutShiftReport(const QString &ShiftName, const QString &CashierName);             // 15
    bool PrintOutFromMemory(const QDateTime &aDateFrom, const QDateTime &aDateTo, int DocType);     // 17
    bool GetPrinterUniqueNumber();                    // 20
    bool CheckGetPrinterUniqueNumber(const QString &aTaskGuid, QString &PrinterUniqueNumber,
                                     bool aWaitUntilTaskFinished);
    // The record is copied; a DCC part without a foreign amount goes as null.
    bool PrintOutCreditCardPaymentConfirmation(const TPaymentConfirmationPrintout &Data); // 23
    bool PrintOutFleetTransactionConfirmation(const TPaymentConfirmationPrintout &Data);  // 30
    // A line beginning with "<KodKreskowy>" is a barcode line, the marker
    // removed (in any case); the others are text lines. The wait flag has no
    // effect here: the facade polls.
    bool PrintOutNoFiscalLines(const QStringList &Lines, bool aWaitUntilTaskFinished);    // 24
    bool PrintOutFiscalCustomer(int aCustomerId, bool aWaitUntilTaskFinished);            // 24
    bool PrintOutCurrencyConfirmationPayment(const QList<TFiskReqCurrencyPaymentConfirmationItem> &Currencies); // 28
    bool PrintOutPaymentTerminalDailyReport(int ReportId);                                // 29

    // Drops a DCC part whose foreign amount is 0.
    static void CheckDCC(TPaymentConfirmationPrintout &Data);
    static TFiskReqNoFiscal NoFiscalLines(const QStringList &Lines);

    // ---- Lookups
    void PreparePaymentTerminalDailyReportBody(int ReportId, TFiskReqPaymentTerminalDailyReportPrintout &BodyData);
    QString GetReceiptNumberNaglTr(int NaglTrID);
    QString GetReceiptNumberNDRID(int NDRID);
    QString GetReceiptNumberNrTr(int NrTr);
    // DocType 12 and 31: DocId is a till transaction number, otherwise a sales
    // document's ID. NaglTrID the linked receipt's header, 0 without one.
    bool IsFiscalized(int DocType, int DocId, int &NaglTrID);
    bool PaymentFormExists(int PaymentFormType, int NaglTrID, int DocType);
    // Name; street and a blank (when there is a street), post code, post
    // office and town; NIP. No lines for a missing customer.
    QStringList PrepareCustomerLines(int aCustomerId);

protected:
    // A command as every operation sends it: "CALL <callText> Body: <body>",
    // then "STATUS <http> <logName> GUID: <guid>" or "ERROR Status <http>
    // <errorName> <text>" (errorName empty: logName).
    template <class T>
    bool Submit(qint32 aCommand, const T &aData, const QString &callText, const QString &logName,
                const QString &errorName = {})
    {
        TFiskReqCommand<T> envelope;
        envelope.Command = aCommand;
        envelope.Data = aData;
        return submitBody(json::toJson(envelope), json::toJson(envelope, json::Secrets::Masked), aCommand, callText,
                          logName, errorName.isEmpty() ? logName : errorName);
    }

    // Polls as CheckStatus does. On status 10 'prepare' reads the answer's
    // result object (R a TFiskResultDataObject or a With<C>) and gives what
    // delivers it to the caller; it raises json::Error for a result it cannot
    // take, before anything of the task is taken over.
    template <class R>
    using Preparer = std::function<std::function<void()>(const R &)>;
    template <class R>
    bool Poll(const QString &operation, const QString &aTaskGuid, bool aWait, const Preparer<R> &prepare)
    {
        return pollTask(operation, aTaskGuid, aWait, [&](const QByteArray &body) {
            TFiskResp<R> answer;
            json::fromJson(body, answer);
            const R *result = answer.ResultDataObject ? &*answer.ResultDataObject : nullptr;
            PollAnswer out;
            out.taskId = answer.TaskId;
            out.status = answer.TaskStatus;
            out.hasResult = result != nullptr;
            if (result) {
                out.message = result->Message;
                out.printerStatus = result->Status;
            }
            if (answer.TaskStatus == TFiskRestTaskStatus::FinishSuccessful && prepare) {
                if (!result)
                    throw json::Error(QStringLiteral("Brak wyniku polecenia w odpowiedzi serwera"));
                out.deliver = prepare(*result);
            }
            return out;
        });
    }

private:
    struct PollAnswer
    {
        QString taskId;
        TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
        bool hasResult = false;
        QString message;
        std::optional<TPrinterStatus> printerStatus;
        std::function<void()> deliver;
    };

    bool submitBody(const QByteArray &body, const QByteArray &logBody, qint32 command, const QString &callText,
                    const QString &logName, const QString &errorName);
    bool pollTask(const QString &operation, const QString &aTaskGuid, bool aWait,
                  const std::function<PollAnswer(const QByteArray &)> &read);
    net::HttpResponse send(const QByteArray &method, const QString &resource, const QByteArray &body);
    bool refuseWhileWorkerBusy(const QString &operation);
    QString workerKey() const;
    bool printConfirmation(qint32 command, const QString &operation, const TPaymentConfirmationPrintout &Data);

    net::IHttpClient *m_http;
    const Clock *m_clock;
    TPrinterStatus m_printerStatus;
};

// The commands' result must be there on status 10; shared by the variants.
template <class C>
const C &fiskCommandResult(const TFiskResultDataObjectWith<C> &r)
{
    if (!r.CommandResult)
        throw json::Error(QStringLiteral("Brak wyniku polecenia w odpowiedzi serwera"));
    return *r.CommandResult;
}

} // namespace vask::devices
