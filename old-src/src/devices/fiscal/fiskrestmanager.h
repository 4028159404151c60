#pragma once

// The one way the rest of the program reaches the fiscal printer. Every
// device operation makes a fresh client (TFiskRest, TFiskRestReceipt for
// receipts and invoices), submits one command and polls its task, waiting
// for the end when asked. It never raises: the outcome is the flag, the
// task status and the error text, and any error becomes status 11 with the
// operation's prefix ("TFiskRestManager.OpenDrawer " + the error's text),
// logged as "ERROR " + that text in FiskRest.log.
//
// The value operations (CheckStatus, GetDate, GetPrinterUniqueNumber,
// GetVATRates, GetVATTotalizers) answer true when the service answered the
// last poll; the value is delivered only with status 10. The others answer
// true when the task ended with status 10.
//
// The fiscalisation rules read the global settings of Sprzedaz\Fiskalizacja
// (and the transaction's payment rows for an invoice); the lookups run on the
// facade's session. Both raise database errors to the caller.
//
// Operations are virtual so that tests can stand in for the printer.

#include "devices/fiscal/fiskrestcommanddef.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask
namespace vask::net {
class IHttpClient;
}

namespace vask::devices {

class TFiskRest;
class TFiskRestReceipt;

// What a facade uses of the program; a null member means the program's own:
// the workstation accessor (LocalRegAccess), a global accessor on the
// facade's session, the program's HTTP client and the system clock.
struct FiskRestManagerHost
{
    TRegAccess *local = nullptr;
    TRegAccess *global = nullptr;
    net::IHttpClient *http = nullptr;
    const Clock *clock = nullptr;
};

class TFiskRestManager
{
public:
    static constexpr TFiskRestTaskStatus TaskFinished = TFiskRestTaskStatus::FinishSuccessful;

    // On the main session when 'aOraSession' is not valid. Reads FiskUrl and
    // FiskWorkerId (empty when missing) and makes sure the service runs.
    explicit TFiskRestManager(QSqlDatabase aOraSession = {}, FiskRestManagerHost host = {});
    virtual ~TFiskRestManager();
    TFiskRestManager(const TFiskRestManager &) = delete;
    TFiskRestManager &operator=(const TFiskRestManager &) = delete;

    QString WorkerId;
    QString URL;
    QSqlDatabase OraSession;
    // Of the last device operation only.
    QString TaskGuid;
    bool RunningOutOfPaper() const { return FRunningOutOfPaper; }

    // ---- Device operations
    virtual bool CheckStatus(const QString &aTaskGuid, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                             bool aWaitUntilTaskFinished);
    virtual bool GetDate(QDateTime &aDate, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                         bool aWaitUntilTaskFinished);
    virtual bool GetPrinterUniqueNumber(QString &PrinterUniqueNumber, TFiskRestTaskStatus &TaskStatus,
                                        QString &ErrorMessage, bool aWaitUntilTaskFinished);
    virtual bool GetVATRates(TFiskCommandResultGetSetVatRates &FiskVatRates, TFiskRestTaskStatus &TaskStatus,
                             QString &ErrorMessage, bool aWaitUntilTaskFinished);
    virtual bool GetVATTotalizers(TFiskCommandResultGetVatTotalizers &FiskVatTotalizers,
                                  TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage, bool aWaitUntilTaskFinished);
    virtual bool LoginCashier(const QString &aCashierName, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                              bool aWaitUntilTaskFinished);
    virtual bool LogoutCashier(const QString &aCashierName, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                               bool aWaitUntilTaskFinished);
    virtual bool SetDate(const QDateTime &aDate, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                         bool aWaitUntilTaskFinished);
    virtual bool SetVATRates(const TFiskCommandResultGetSetVatRates &FiskVatRates, TFiskRestTaskStatus &TaskStatus,
                             QString &ErrorMessage, bool aWaitUntilTaskFinished);
    virtual bool OpenDrawer(TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage, bool aWaitUntilTaskFinished);
    virtual bool PrintOutDailyReport(TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                     bool aWaitUntilTaskFinished);
    virtual bool PrintOutPeriodReport(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aReportType,
                                      TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                      bool aWaitUntilTaskFinished);
    virtual bool PrintOutShiftReport(const QString &ShiftName, const QString &CashierName,
                                     TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                     bool aWaitUntilTaskFinished);
    virtual bool PrintOutFromMemory(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aDocType,
                                    TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                    bool aWaitUntilTaskFinished);
    virtual bool PrintOutCreditCardPaymentConfirmation(const TPaymentConfirmationPrintout &Data,
                                                       TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                                       bool aWaitUntilTaskFinished);
    // The same command as the card payment's confirmation.
    virtual bool PrintOutPaymentCancellationConfirmation(const TPaymentConfirmationPrintout &Data,
                                                         TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                                         bool aWaitUntilTaskFinished);
    virtual bool PrintOutFleetTransactionConfirmation(const TPaymentConfirmationPrintout &Data,
                                                      TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                                      bool aWaitUntilTaskFinished);
    virtual bool PrintOutCurrencyConfirmationPayment(const QList<TFiskReqCurrencyPaymentConfirmationItem> &Currencies,
                                                     TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                                     bool aWaitUntilTaskFinished);
    virtual bool PrintOutNoFiscalLines(const QStringList &Lines, TFiskRestTaskStatus &TaskStatus,
                                       QString &ErrorMessage, bool aWaitUntilTaskFinished);
    virtual bool PrintOutNoFiscalCustomer(int aCustomerId, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                          bool aWaitUntilTaskFinished);
    virtual bool PrintOutPaymentTerminalDailyReport(int ReportId, TFiskRestTaskStatus &TaskStatus,
                                                    QString &ErrorMessage, bool aWaitUntilTaskFinished);
    // Receipts and invoices of stored documents, built from the database.
    virtual bool PrintOutReceiptByNDRID(int aNDRID, bool PrintCardCodes, TFiskRestTaskStatus &TaskStatus,
                                        QString &ErrorMessage, bool aWaitUntilTaskFinished);
    virtual bool PrintOutReceiptByNrTr(int aNrTr, bool PrintCardCodes, TFiskRestTaskStatus &TaskStatus,
                                       QString &ErrorMessage, bool aWaitUntilTaskFinished);
    virtual bool PrintOutInvoiceByNDRID(int aNDRID, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                        bool aWaitUntilTaskFinished);
    virtual bool PrintOutNoFiscalInvoiceByNDRID(int aNDRID, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                                bool aWaitUntilTaskFinished);
    virtual bool PrintOutSaleConfirmationByNDRID(int aNDRID, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                                 bool aWaitUntilTaskFinished);

    // ---- Lookups (database errors reach the caller)
    virtual QString GetReceiptNumberNaglTr(int NaglTrID);
    virtual QString GetReceiptNumberNDRID(int NDRID);
    virtual QString GetReceiptNumberNrTr(int NrTr);
    // DocType 12 and 31: DocId a till transaction number, else a sales
    // document's ID. On the program's default session.
    virtual bool IsFiscalized(int DocType, int DocId, int &NaglTrID);

    // ---- Fiscalisation rules
    // DocType the document kind, DocTypeRef the kind it was made from (0
    // none, 12 a receipt, 3 a delivery note), NaglTrID its sale transaction
    // header, whose payment rows choose an invoice's section.
    virtual bool NeedToBeFiscalizedDoc(qint32 DocType, qint32 DocTypeRef, qint32 NaglTrID);
    // PaymentFormType the payment form's type without 128.
    virtual bool NeedToBeFiscalizedPaymentForm(qint32 DocType, qint32 DocTypeRef, qint32 PaymentFormType);

protected:
    // A fresh client given the session, URL and WorkerId, after RunDeviceApi.
    std::unique_ptr<TFiskRest> PrepareClient(std::unique_ptr<TFiskRest> client);

private:
    // One device operation: 'submit' (none for CheckStatus) sends the
    // command, 'poll' follows its task; a value operation's result is
    // whether the last poll was answered.
    bool run(const QString &prefix, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage, bool valueOperation,
             const std::function<std::unique_ptr<TFiskRest>()> &make, const std::function<bool(TFiskRest &)> &submit,
             const std::function<bool(TFiskRest &)> &poll);
    bool run(const QString &prefix, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage, bool aWait,
             const std::function<bool(TFiskRest &)> &submit);
    bool runReceipt(const QString &prefix, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage, bool aWait,
                    const std::function<bool(TFiskRestReceipt &)> &submit);
    std::unique_ptr<TFiskRest> newClient() const;
    bool rule(qint32 DocType, qint32 DocTypeRef, const std::function<QString(TFiskRest &)> &invoiceSection);

    FiskRestManagerHost m_host;
    QString m_apiKey;
    bool FRunningOutOfPaper = false;
};

// Makes the facade a sales document uses; given the global accessor of the
// caller's module.
using TFiskRestManagerFactory = std::function<std::unique_ptr<TFiskRestManager>(TRegAccess &globalReg)>;

namespace detail {
inline TFiskRestManager *&fiskRestManagerSlot()
{
    static TFiskRestManager *instance = nullptr;
    return instance;
}
} // namespace detail

// The program-wide facade; null while none is installed.
inline TFiskRestManager *FiskRestManager()
{
    return detail::fiskRestManagerSlot();
}
// Installs (or with null removes) the facade; the caller keeps ownership.
// Gives the previous one back.
inline TFiskRestManager *SetFiskRestManager(TFiskRestManager *manager)
{
    TFiskRestManager *old = detail::fiskRestManagerSlot();
    detail::fiskRestManagerSlot() = manager;
    return old;
}

} // namespace vask::devices
