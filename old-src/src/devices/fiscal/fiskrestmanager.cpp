/*
 * Turns calls from the rest of the program into one-off exchanges with the device service, and
 * decides from the global settings whether a document must be fiscalised. Device operations meet
 * in one function, run, which builds a client, submits the command, polls the task and copies
 * status, error text and paper flag back. Commands, value reads and receipts differ only in the
 * small functions they hand to it. Lookups and rules skip run, so their exceptions reach the
 * caller. Between calls the facade keeps its connection data, the last task's identifier and the
 * paper flag; clients are dropped when the call ends.
 */
#include "devices/fiscal/fiskrestmanager.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/mainodac.h"
#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/deviceapitools.h"
#include "devices/fiscal/fisklogger.h"
#include "devices/fiscal/fiskrest.h"
#include "devices/fiscal/fiskrestreceipt.h"

#include <stdexcept>

namespace vask::devices {

namespace {

// Parent of the payment form sections below; the delivery, RW and transfer rules also start from
// it.
const QString kFisk = QStringLiteral("Sprzedaz\\Fiskalizacja");

// The trailing space separates the operation from the exception text that run appends, as in
// "TFiskRestManager.SetDate " followed by the message.
QString prefixed(const char *operation)
{
    return QStringLiteral("TFiskRestManager.") + QLatin1String(operation) + QLatin1Char(' ');
}

// Variant for operations on a stored document: the number goes into the prefix, so the log tells
// which one failed. With id 57 an invoice gives "TFiskRestManager.PrintOutInvoiceByNDRID(57) ".
QString prefixed(const char *operation, int id)
{
    return QStringLiteral("TFiskRestManager.%1(%2) ").arg(QLatin1String(operation)).arg(id);
}

// The section of an invoice's payment form; empty for a type without one.
QString paymentFormSection(qint32 type)
{
    // Matches single type values only. A sum such as 3, or a type that still carries 128, falls to
    // the default, and its empty section sends the rule to the root of the global scope.
    switch (type) {
    case 1: return kFisk + QStringLiteral("\\Gotowka");
    case 2: return kFisk + QStringLiteral("\\Kredyt");
    case 4: return kFisk + QStringLiteral("\\Karta");
    case 8: return kFisk + QStringLiteral("\\Czek");
    case 64: return kFisk + QStringLiteral("\\BonRolniczy");
    default: return {};
    }
}

// ValueExists cannot name the scope's root (it would ask for "<root>\\name"),
// so a value there is looked for among the root's values.
bool valueExists(TRegAccess &reg, const QString &section, const QString &name)
{
    if (!section.isEmpty())
        return reg.ValueExists(section, name);
    // ReadKeys may give no list at all, which counts as "value not there". The name is compared
    // without regard to case.
    const std::optional<QStringList> names = reg.ReadKeys(QString());
    return names && names->contains(name, Qt::CaseInsensitive);
}

QSqlDatabase mainSession()
{
    // With no main data module an invalid connection comes back instead of a null dereference, so
    // the facade can still be constructed.
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

} // namespace

// The session is tested before it is moved from; an invalid one is replaced by the main session.
// No command is sent here.
TFiskRestManager::TFiskRestManager(QSqlDatabase aOraSession, FiskRestManagerHost host)
    : OraSession(aOraSession.isValid() ? std::move(aOraSession) : mainSession()), m_host(host)
{
    // The host's accessor wins over the workstation's. If neither exists, URL, WorkerId and the
    // API key stay empty. They are read only here, so a later change in the settings does not
    // reach a living facade; URL and WorkerId can still be assigned directly, as they are public.
    if (TRegAccess *local = m_host.local ? m_host.local : LocalRegAccess()) {
        URL = ReadFiskUrl(*local);
        WorkerId = ReadFiskWorkerId(*local);
        m_apiKey = ReadDeviceApiKey(*local);
    }
    // Outside any try block: an exception here would leave the constructor. PrepareClient repeats
    // the call for each client it prepares.
    RunDeviceApi();
}

TFiskRestManager::~TFiskRestManager() = default;

// Gives a client with session, HTTP client and clock only. It has no address, worker or API key
// from the facade until PrepareClient has filled them in, so the two are used together.
std::unique_ptr<TFiskRest> TFiskRestManager::newClient() const
{
    return std::make_unique<TFiskRest>(OraSession, m_host.http, m_host.clock);
}

// Takes ownership and hands the same object back, so a receipt client passed as its base type
// stays a receipt client. The values are copied on every call, which is how a change to the public
// OraSession, URL or WorkerId takes effect from the next operation on.
std::unique_ptr<TFiskRest> TFiskRestManager::PrepareClient(std::unique_ptr<TFiskRest> client)
{
    RunDeviceApi();
    client->OraSession = OraSession;
    client->URL = URL;
    client->WorkerId = WorkerId;
    client->ApiKey = m_apiKey;
    return client;
}

// Core of the device operations. TaskStatus and ErrorMessage are set on every path: from the
// client after a poll or a refused submission, from the exception otherwise. An empty 'submit'
// means that the task already exists and is only polled.
bool TFiskRestManager::run(const QString &prefix, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                           bool valueOperation, const std::function<std::unique_ptr<TFiskRest>()> &make,
                           const std::function<bool(TFiskRest &)> &submit,
                           const std::function<bool(TFiskRest &)> &poll)
{
    // Cleared first, so an operation that never gets as far as a poll does not report the previous
    // one's paper state.
    FRunningOutOfPaper = false;
    bool result = false;
    // A submission that fails in any way leaves no task behind.
    if (submit)
        TaskGuid.clear();
    // Preparing the client belongs inside the block: an exception from RunDeviceApi or from
    // building the client then becomes an error status like one from the exchange itself.
    try {
        std::unique_ptr<TFiskRest> client = PrepareClient(make());
        if (!submit || submit(*client)) {
            // Stored before polling, so when the poll fails or throws, the caller still has the
            // identifier and can ask again with CheckStatus instead of submitting twice.
            if (submit)
                TaskGuid = client->TaskGuid;
            // Status, text and paper flag are copied whether or not the poll was answered; the
            // flag decides only the result.
            const bool answered = poll(*client);
            TaskStatus = client->TaskStatus;
            ErrorMessage = client->ErrorMessage;
            FRunningOutOfPaper = client->PrinterStatus().RunningOutOfPaper;
            // Without waiting, a task still in progress gives true for GetDate (the poll was
            // answered) but false for OpenDrawer (the status is not yet TaskFinished). False from
            // a command therefore does not prove that it failed; TaskStatus has to be looked at as
            // well.
            result = valueOperation ? answered : answered && TaskStatus == TaskFinished;
        } else {
            // The submission was refused without an exception: the client's own text is passed on
            // without the prefix, nothing is logged here, and TaskGuid stays empty.
            TaskStatus = TFiskRestTaskStatus::Error;
            ErrorMessage = client->ErrorMessage;
        }
    } catch (const std::exception &e) {
        // Replaces whatever status was set before the throw. TaskGuid is left alone: empty if the
        // submission threw, filled if the poll did.
        TaskStatus = TFiskRestTaskStatus::Error;
        ErrorMessage = prefix + QString::fromUtf8(e.what());
        FiskRestLog(QStringLiteral("ERROR ") + ErrorMessage);
        result = false;
    }
    return result;
}

bool TFiskRestManager::run(const QString &prefix, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage, bool aWait,
                           const std::function<bool(TFiskRest &)> &submit)
{
    // The poll uses the identifier that the submission left in the same client. The functions
    // capture by reference, which holds because run calls them before it returns and stores none
    // of them.
    return run(
        prefix, TaskStatus, ErrorMessage, false, [this] { return newClient(); }, submit,
        [&](TFiskRest &c) { return c.CheckStatus(c.TaskGuid, aWait); });
}

bool TFiskRestManager::runReceipt(const QString &prefix, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                  bool aWait, const std::function<bool(TFiskRestReceipt &)> &submit)
{
    // Same course as for plain commands, with another client type. The downcast in the submission
    // relies on this call's own 'make' having built a TFiskRestReceipt, so the two must be changed
    // together.
    return run(
        prefix, TaskStatus, ErrorMessage, false,
        [this]() -> std::unique_ptr<TFiskRest> {
            auto receipt = std::make_unique<TFiskRestReceipt>(OraSession, m_host.http, m_host.clock);
            // Both accessors are handed over as the host gave them, null included; the
            // constructor's fallback to the workstation accessor is not applied here.
            receipt->StationReg = m_host.local;
            receipt->GlobalReg = m_host.global;
            return receipt;
        },
        [&](TFiskRest &c) { return submit(static_cast<TFiskRestReceipt &>(c)); },
        [&](TFiskRest &c) { return c.CheckStatus(c.TaskGuid, aWait); });
}

// ---- Value operations

bool TFiskRestManager::CheckStatus(const QString &aTaskGuid, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                   bool aWaitUntilTaskFinished)
{
    // Set here because run leaves TaskGuid untouched when there is no submission. That also lets a
    // caller pass this facade's own TaskGuid as the argument: it is not emptied before it is used.
    TaskGuid = aTaskGuid;
    return run(
        prefixed("CheckStatus"), TaskStatus, ErrorMessage, true, [this] { return newClient(); }, {},
        [&](TFiskRest &c) { return c.CheckStatus(aTaskGuid, aWaitUntilTaskFinished); });
}

bool TFiskRestManager::GetDate(QDateTime &aDate, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                               bool aWaitUntilTaskFinished)
{
    // If the task is unfinished when an unwaited call returns, CheckStatus can follow it through
    // TaskGuid but has no parameter for the date; calling GetDate again submits a new command.
    return run(
        prefixed("GetDate"), TaskStatus, ErrorMessage, true, [this] { return newClient(); },
        [](TFiskRest &c) { return c.GetDate(); },
        [&](TFiskRest &c) { return c.CheckGetDate(c.TaskGuid, aDate, aWaitUntilTaskFinished); });
}

bool TFiskRestManager::GetPrinterUniqueNumber(QString &PrinterUniqueNumber, TFiskRestTaskStatus &TaskStatus,
                                              QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    // True means only that the poll was answered, so check TaskStatus for TaskFinished before
    // using the number.
    return run(
        prefixed("GetPrinterUniqueNumber"), TaskStatus, ErrorMessage, true, [this] { return newClient(); },
        [](TFiskRest &c) { return c.GetPrinterUniqueNumber(); },
        [&](TFiskRest &c) { return c.CheckGetPrinterUniqueNumber(c.TaskGuid, PrinterUniqueNumber, aWaitUntilTaskFinished); });
}

bool TFiskRestManager::GetVATRates(TFiskCommandResultGetSetVatRates &FiskVatRates, TFiskRestTaskStatus &TaskStatus,
                                   QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    // The prefix is spelt "GetVatRates", unlike the method; search the log for that form. The
    // totalizers and SetVATRates do likewise.
    return run(
        prefixed("GetVatRates"), TaskStatus, ErrorMessage, true, [this] { return newClient(); },
        [](TFiskRest &c) { return c.GetVATRates(); },
        [&](TFiskRest &c) { return c.CheckGetVATRates(c.TaskGuid, FiskVatRates, aWaitUntilTaskFinished); });
}

bool TFiskRestManager::GetVATTotalizers(TFiskCommandResultGetVatTotalizers &FiskVatTotalizers,
                                        TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                        bool aWaitUntilTaskFinished)
{
    return run(
        prefixed("GetVatTotalizers"), TaskStatus, ErrorMessage, true, [this] { return newClient(); },
        [](TFiskRest &c) { return c.GetVatTotalizers(); },
        [&](TFiskRest &c) { return c.CheckGetVatTotalizers(c.TaskGuid, FiskVatTotalizers, aWaitUntilTaskFinished); });
}

// ---- Commands

bool TFiskRestManager::LoginCashier(const QString &aCashierName, TFiskRestTaskStatus &TaskStatus,
                                    QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    // A command in the strict sense: true only once the task has finished successfully, so a
    // caller that does not wait should expect false while the login is still pending.
    return run(prefixed("LoginCashier"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.LoginCashier(aCashierName); });
}

bool TFiskRestManager::LogoutCashier(const QString &aCashierName, TFiskRestTaskStatus &TaskStatus,
                                     QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    return run(prefixed("LogoutCashier"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.LogoutCashier(aCashierName); });
}

bool TFiskRestManager::SetDate(const QDateTime &aDate, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                               bool aWaitUntilTaskFinished)
{
    return run(prefixed("SetDate"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.SetDate(aDate); });
}

bool TFiskRestManager::SetVATRates(const TFiskCommandResultGetSetVatRates &FiskVatRates,
                                   TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    return run(prefixed("SetVatRates"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.SetVatRates(FiskVatRates); });
}

bool TFiskRestManager::OpenDrawer(TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    return run(prefixed("OpenDrawer"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [](TFiskRest &c) { return c.OpenDrawer(); });
}

bool TFiskRestManager::PrintOutDailyReport(TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                           bool aWaitUntilTaskFinished)
{
    return run(prefixed("PrintOutDailyReport"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [](TFiskRest &c) { return c.PrintOutDailyReport(); });
}

bool TFiskRestManager::PrintOutPeriodReport(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aReportType,
                                            TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                            bool aWaitUntilTaskFinished)
{
    // Dates and report type go to the client as given; an exception it raises over them comes back
    // as an error status, not as a throw.
    return run(prefixed("PrintOutPeriodReport"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutPeriodReport(aDateFrom, aDateTo, aReportType); });
}

bool TFiskRestManager::PrintOutShiftReport(const QString &ShiftName, const QString &CashierName,
                                           TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                           bool aWaitUntilTaskFinished)
{
    return run(prefixed("PrintOutShiftReport"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutShiftReport(ShiftName, CashierName); });
}

bool TFiskRestManager::PrintOutFromMemory(const QDateTime &aDateFrom, const QDateTime &aDateTo, int aDocType,
                                          TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                          bool aWaitUntilTaskFinished)
{
    return run(prefixed("PrintOutFromMemory"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutFromMemory(aDateFrom, aDateTo, aDocType); });
}

bool TFiskRestManager::PrintOutCreditCardPaymentConfirmation(const TPaymentConfirmationPrintout &Data,
                                                             TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                                             bool aWaitUntilTaskFinished)
{
    // The prefix orders the words differently from the method: the log says
    // "PrintOutCreditCardConfirmationPayment".
    return run(prefixed("PrintOutCreditCardConfirmationPayment"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutCreditCardPaymentConfirmation(Data); });
}

bool TFiskRestManager::PrintOutPaymentCancellationConfirmation(const TPaymentConfirmationPrintout &Data,
                                                               TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                                               bool aWaitUntilTaskFinished)
{
    // Only the prefix differs from the card payment's confirmation, so Data itself has to carry
    // whatever marks the printout as a cancellation.
    return run(prefixed("PrintOutPaymentCancellationConfirmation"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutCreditCardPaymentConfirmation(Data); });
}

bool TFiskRestManager::PrintOutFleetTransactionConfirmation(const TPaymentConfirmationPrintout &Data,
                                                            TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                                            bool aWaitUntilTaskFinished)
{
    return run(prefixed("PrintOutFleetTransactionConfirmation"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutFleetTransactionConfirmation(Data); });
}

bool TFiskRestManager::PrintOutCurrencyConfirmationPayment(
    const QList<TFiskReqCurrencyPaymentConfirmationItem> &Currencies, TFiskRestTaskStatus &TaskStatus,
    QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    return run(prefixed("PrintOutCurrencyConfirmationPayment"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutCurrencyConfirmationPayment(Currencies); });
}

bool TFiskRestManager::PrintOutNoFiscalLines(const QStringList &Lines, TFiskRestTaskStatus &TaskStatus,
                                             QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    // The wait flag goes to the submission as well as to the poll. The result is still that of the
    // poll, for the identifier the client holds after submitting.
    return run(prefixed("PrintOutNoFiscalLines"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutNoFiscalLines(Lines, aWaitUntilTaskFinished); });
}

bool TFiskRestManager::PrintOutNoFiscalCustomer(int aCustomerId, TFiskRestTaskStatus &TaskStatus,
                                                QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    // Calls the client's PrintOutFiscalCustomer, whose name lacks the "No"; the wait flag is
    // passed twice here too.
    return run(prefixed("PrintOutNoFiscalCustomer"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutFiscalCustomer(aCustomerId, aWaitUntilTaskFinished); });
}

bool TFiskRestManager::PrintOutPaymentTerminalDailyReport(int ReportId, TFiskRestTaskStatus &TaskStatus,
                                                          QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    return run(prefixed("PrintOutPaymentTerminalDailyReport"), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
               [&](TFiskRest &c) { return c.PrintOutPaymentTerminalDailyReport(ReportId); });
}

// ---- Receipts and invoices

bool TFiskRestManager::PrintOutReceiptByNDRID(int aNDRID, bool PrintCardCodes, TFiskRestTaskStatus &TaskStatus,
                                              QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    // The document number is both the command's argument and part of the prefix, so an exception's
    // log entry names the document.
    return runReceipt(prefixed("PrintOutReceiptByNDRID", aNDRID), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
                      [&](TFiskRestReceipt &c) { return c.PrintOutReceiptByNDRID(aNDRID, PrintCardCodes); });
}

bool TFiskRestManager::PrintOutReceiptByNrTr(int aNrTr, bool PrintCardCodes, TFiskRestTaskStatus &TaskStatus,
                                             QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    return runReceipt(prefixed("PrintOutReceiptByNrTr", aNrTr), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
                      [&](TFiskRestReceipt &c) { return c.PrintOutReceiptByNrTr(aNrTr, PrintCardCodes); });
}

bool TFiskRestManager::PrintOutInvoiceByNDRID(int aNDRID, TFiskRestTaskStatus &TaskStatus, QString &ErrorMessage,
                                              bool aWaitUntilTaskFinished)
{
    return runReceipt(prefixed("PrintOutInvoiceByNDRID", aNDRID), TaskStatus, ErrorMessage, aWaitUntilTaskFinished,
                      [&](TFiskRestReceipt &c) { return c.PrintOutInvoiceByNDRID(aNDRID); });
}

bool TFiskRestManager::PrintOutNoFiscalInvoiceByNDRID(int aNDRID, TFiskRestTaskStatus &TaskStatus,
                                                      QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    return runReceipt(prefixed("PrintOutNoFiscalInvoiceByNDRID", aNDRID), TaskStatus, ErrorMessage,
                      aWaitUntilTaskFinished,
                      [&](TFiskRestReceipt &c) { return c.PrintOutNoFiscalInvoiceByNDRID(aNDRID); });
}

bool TFiskRestManager::PrintOutSaleConfirmationByNDRID(int aNDRID, TFiskRestTaskStatus &TaskStatus,
                                                       QString &ErrorMessage, bool aWaitUntilTaskFinished)
{
    return runReceipt(prefixed("PrintOutSaleConfirmationByNDRID", aNDRID), TaskStatus, ErrorMessage,
                      aWaitUntilTaskFinished,
                      [&](TFiskRestReceipt &c) { return c.PrintOutNoFiscalSaleTransConfirmationByNDRID(aNDRID); });
}

// ---- Lookups

QString TFiskRestManager::GetReceiptNumberNaglTr(int NaglTrID)
{
    // The temporary client lives until the full expression ends, long enough for the call.
    // Although this is a lookup, PrepareClient runs RunDeviceApi first. TaskGuid and the paper
    // flag keep the values of the last device operation.
    return PrepareClient(newClient())->GetReceiptNumberNaglTr(NaglTrID);
}

QString TFiskRestManager::GetReceiptNumberNDRID(int NDRID)
{
    return PrepareClient(newClient())->GetReceiptNumberNDRID(NDRID);
}

QString TFiskRestManager::GetReceiptNumberNrTr(int NrTr)
{
    return PrepareClient(newClient())->GetReceiptNumberNrTr(NrTr);
}

bool TFiskRestManager::IsFiscalized(int DocType, int DocId, int &NaglTrID)
{
    // Not given this facade's session: the program's default connection.
    TFiskRest client;
    // PrepareClient is bypassed, so this lookup neither calls RunDeviceApi nor receives the
    // facade's URL.
    return client.IsFiscalized(DocType, DocId, NaglTrID);
}

// ---- Fiscalisation rules

bool TFiskRestManager::rule(qint32 DocType, qint32 DocTypeRef,
                            const std::function<QString(TFiskRest &)> &invoiceSection)
{
    // Each call has its own client and accessor: the rules keep no state between calls.
    std::unique_ptr<TFiskRest> client = PrepareClient(newClient());
    // Declared outside the if because 'global' may point into it until the function returns. The
    // accessor works on the facade's session and starts at the global scope, so the section names
    // below are relative to that.
    std::unique_ptr<TRegAccess> ownGlobal;
    TRegAccess *global = m_host.global;
    if (!global) {
        ownGlobal = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(OraSession));
        ownGlobal->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        global = ownGlobal.get();
    }
    // For the types read from a single setting, a missing value means no. Only type 1 uses the
    // client, yet it has been prepared for the others too.
    switch (DocType) {
    case 12:
        return true;
    case 3:
        // Read from the cash section whatever the payment form, while types 4 and 7 read directly
        // under the parent section.
        return global->ReadBool(kFisk + QStringLiteral("\\Gotowka"), QStringLiteral("FiskalizowacWZ"), false);
    case 4:
        return global->ReadBool(kFisk, QStringLiteral("FiskalizowacRW"), false);
    case 7:
        return global->ReadBool(kFisk, QStringLiteral("FiskalizowacPrzelania"), false);
    case 1: {
        // Called before DocTypeRef is looked at, so the payment rows are queried, and a database
        // error can surface, even for an invoice made from a receipt, whose answer is always
        // false.
        const QString section = invoiceSection(*client);
        QString value;
        if (DocTypeRef == 3)
            value = QStringLiteral("FiskalizowacFVdoWZ");
        else if (DocTypeRef != 12)
            value = QStringLiteral("FiskalizowacFV");
        // An empty section is the root of the global scope.
        if (!value.isEmpty() && valueExists(*global, section, value))
            return global->ReadBool(section, value, false);
        // An invoice made from a receipt or a delivery note does not fall back to the general
        // setting. With DocTypeRef 3 and no FiskalizowacFVdoWZ in the section, the answer is false
        // even if ZawszeParagon is 1.
        if (DocTypeRef == 12 || DocTypeRef == 3)
            return false;
        // Reached only when the section has no FiskalizowacFV. A value that is present decides
        // alone, so an explicit false there beats ZawszeParagon = 1. Only exactly 1 counts as yes;
        // 2 or a missing value gives false.
        return global->ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("ZawszeParagon"), 0) == 1;
    }
    default:
        return false;
    }
}

bool TFiskRestManager::NeedToBeFiscalizedDoc(qint32 DocType, qint32 DocTypeRef, qint32 NaglTrID)
{
    // The function runs only for DocType 1; other types are decided without touching the payment
    // rows.
    return rule(DocType, DocTypeRef, [&](TFiskRest &client) {
        // Cash is asked first and wins over any other form in a mixed payment.
        if (client.PaymentFormExists(1, NaglTrID, 1))
            return paymentFormSection(1);
        // The order is the priority: a transaction with rows of types 2 and 4 but no cash uses the
        // section of type 2, and type 4 is not consulted.
        for (const qint32 type : {2, 4, 8, 64}) {
            if (client.PaymentFormExists(type, NaglTrID, 1))
                return paymentFormSection(type);
        }
        // No known payment form was found: the rule then looks for the value at the root of the
        // global scope before falling back.
        return QString();
    });
}

bool TFiskRestManager::NeedToBeFiscalizedPaymentForm(qint32 DocType, qint32 DocTypeRef, qint32 PaymentFormType)
{
    // No payment rows are read; the caller's type picks the section. Type 4 leads to "Karta",
    // while 132 (128 + 4) would match nothing and lead to the root, hence the need to strip 128
    // first.
    return rule(DocType, DocTypeRef, [&](TFiskRest &) { return paymentFormSection(PaymentFormType); });
}

} // namespace vask::devices
