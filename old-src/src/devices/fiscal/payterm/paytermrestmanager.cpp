/*
 * Runs each terminal operation on a newly made client and copies the outcome into the manager's
 * public fields, which callers read afterwards. Commands all pass through command(), which turns
 * exceptions into an Error status and a log line; the reads let exceptions through. A command
 * yields a TaskGuid that has to be handed to CheckStatus or CheckCloseAndDailyReport to learn how
 * the task ended. Calls that touch only the database take their client from storeClient(), the
 * others from PrepareClient(), which starts the device service first.
 */
#include "devices/fiscal/payterm/paytermrestmanager.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/mainodac.h"
#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/deviceapitools.h"
#include "devices/fiscal/fisklogger.h"
#include "devices/fiscal/payterm/paytermrest.h"

#include <exception>

namespace vask::devices {

namespace {

QSqlDatabase mainSession()
{
    // Without the main data module this gives an invalid QSqlDatabase, so a manager can still be
    // constructed before a session exists.
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

QString prefixed(const char *operation)
{
    // The trailing space separates the prefix from the error's text in command(), giving for
    // example "TPayTermRestManager.PhoneTopUp timeout".
    return QStringLiteral("TPayTermRestManager.") + QLatin1String(operation) + QLatin1Char(' ');
}

} // namespace

qint32 PayTermTableDok(qint32 TypDok)
{
    return TypDok == 12 || TypDok == 31 ? 104 : 18;
}

TPayTermRestManager::TPayTermRestManager(PayTermRestManagerHost host)
    : OraSession(mainSession()), TransactionData(std::in_place), m_host(host)
{
    // m_host is already initialised here, which loadSettings needs because it looks for the
    // settings accessor there first.
    loadSettings();
}

TPayTermRestManager::TPayTermRestManager(QSqlDatabase aOraSession, PayTermRestManagerHost host)
    : OraSession(aOraSession.isValid() ? std::move(aOraSession) : mainSession()), m_host(host)
{
    // The session falls back to the main one only when the given one is invalid, so a default
    // QSqlDatabase means "use the main session".
    loadSettings();
}

TPayTermRestManager::TPayTermRestManager(NoService) {}

TPayTermRestManager::~TPayTermRestManager() = default;

void TPayTermRestManager::loadSettings()
{
    // With neither a host accessor nor a program-wide one, URL stays empty and construction goes
    // on.
    if (TRegAccess *local = m_host.local ? m_host.local : LocalRegAccess())
        URL = ReadPaymentTerminalUrl(*local);
    RunDeviceApi();
}

std::unique_ptr<TPayTermRest> TPayTermRestManager::PrepareClient(qint32 aWorkerID)
{
    // Repeated for each client, although the constructor has done it, so an operation does not
    // depend on the service having been started long ago.
    RunDeviceApi();
    std::unique_ptr<TPayTermRest> client = storeClient();
    // The override lives in this client only. With WorkerId "2", a call with 3 sends "3", and the
    // next call with 0 sends "2" again.
    client->WorkerId = aWorkerID != 0 ? QString::number(aWorkerID) : WorkerId;
    return client;
}

// Storing and looking up touch only the database: no service needed.
std::unique_ptr<TPayTermRest> TPayTermRestManager::storeClient() const
{
    auto client = std::make_unique<TPayTermRest>(OraSession, m_host.clock, m_host.http);
    client->URL = URL;
    client->WorkerId = WorkerId;
    client->Settings = m_host.local;
    return client;
}

void TPayTermRestManager::takeTransactionData(const TPaymentConfirmationPrintout &data)
{
    // A manager built on a given session starts without a record; from the first copy on,
    // TransactionData is present, and Copy needs an existing target to write into.
    if (!TransactionData)
        TransactionData.emplace();
    data.Copy(&*TransactionData);
}

bool TPayTermRestManager::command(const QString &operation, qint32 aWorkerID,
                                  const std::function<bool(TPayTermRest &)> &send)
{
    // Preparing the client is inside the try as well, so a failure to start the service is
    // reported like a failed command instead of being thrown.
    try {
        std::unique_ptr<TPayTermRest> client = PrepareClient(aWorkerID);
        const bool accepted = send(*client);
        // Progress, confirmation and message are taken whether or not the command was accepted,
        // since a refusal carries its reason in ErrorMessage. TransactionResult is not set here;
        // the reads fill it.
        TransactionProgress = client->PayTermProgress;
        takeTransactionData(client->TransactionData);
        ErrorMessage = client->ErrorMessage;
        if (accepted) {
            TaskGuid = client->TaskGuid;
            TaskStatus = client->TaskStatus;
        } else {
            // The GUID is emptied so that a later read cannot follow the task of an earlier
            // command by mistake.
            TaskGuid.clear();
            TaskStatus = TPayTermRestTaskStatus::Error;
        }
        return accepted;
    } catch (const std::exception &e) {
        // After an exception only TaskStatus and ErrorMessage are certain to describe this
        // command; the other fields may still hold values from before it.
        TaskStatus = TPayTermRestTaskStatus::Error;
        ErrorMessage = operation + QString::fromUtf8(e.what());
    } catch (...) {
        TaskStatus = TPayTermRestTaskStatus::Error;
        ErrorMessage = operation;
    }
    // Only exceptions get here; a refusal has already returned above and is not logged by this
    // method.
    PayTermRestLog(QStringLiteral("ERROR %1").arg(ErrorMessage));
    return false;
}

bool TPayTermRestManager::StartTransaction(Currency Amount, Currency Cashback, const QString &TransactionNumber)
{
    // Capturing by reference is sound here and in the other commands because command() calls the
    // lambda before it returns and does not keep it.
    return command(prefixed("StartTransaction"), 0,
                   [&](TPayTermRest &c) { return c.StartTransaction(Amount, Cashback, TransactionNumber); });
}

bool TPayTermRestManager::StartFleetTransaction(const TPayTermReqFleetTransaction &FleetTransactionData)
{
    return command(prefixed("StartFleetTransaction"), 0,
                   [&](TPayTermRest &c) { return c.StartFleetTransaction(FleetTransactionData); });
}

bool TPayTermRestManager::CancelTransaction(Currency Amount, const QString &TransactionNumber,
                                            const QString &AuthorizationCode)
{
    return command(prefixed("CancelTransaction"), 0, [&](TPayTermRest &c) {
        return c.CancelTransaction(Amount, TransactionNumber, AuthorizationCode);
    });
}

bool TPayTermRestManager::RefundTransaction(Currency Amount, qint32 aWorkerID)
{
    return command(prefixed("RefundTransaction"), aWorkerID,
                   [&](TPayTermRest &c) { return c.RefundTransaction(Amount); });
}

bool TPayTermRestManager::LastTransactionInfo()
{
    return command(prefixed("LastTransactionInfo"), 0, [](TPayTermRest &c) { return c.LastTransactionInfo(); });
}

bool TPayTermRestManager::CloseAndDailyReport()
{
    return command(prefixed("CloseAndDailyReport"), 0, [](TPayTermRest &c) { return c.CloseAndDailyReport(); });
}

bool TPayTermRestManager::PhoneTopUp(qint32 PaymentType)
{
    return command(prefixed("PhoneTopUp"), 0, [&](TPayTermRest &c) { return c.PhoneTopUp(PaymentType); });
}

bool TPayTermRestManager::CheckStatus(const QString &aTaskGuid, bool aWaitUntilTaskFinished)
{
    std::unique_ptr<TPayTermRest> client = PrepareClient();
    // aTaskGuid may refer to this object's own TaskGuid, as callers do pass it, so TaskGuid must
    // not be written while the client is using it. An exception here leaves the fields below at
    // their former values.
    const bool answered = client->CheckStatus(aTaskGuid, aWaitUntilTaskFinished);
    TaskStatus = client->TaskStatus;
    TransactionProgress = client->PayTermProgress;
    TransactionResult = client->PayTermResult;
    takeTransactionData(client->TransactionData);
    ErrorMessage = client->ErrorMessage;
    return answered;
}

bool TPayTermRestManager::CheckCloseAndDailyReport(const QString &aTaskGuid, int &ReportId,
                                                   bool aWaitUntilTaskFinished)
{
    std::unique_ptr<TPayTermRest> client = PrepareClient();
    // Unlike CheckStatus, this leaves TransactionData alone: a day close answers with a report,
    // not with a single confirmation.
    const bool answered = client->CheckCloseAndDailyReport(aTaskGuid, ReportId, aWaitUntilTaskFinished);
    TaskStatus = client->TaskStatus;
    TransactionProgress = client->PayTermProgress;
    TransactionResult = client->PayTermResult;
    ErrorMessage = client->ErrorMessage;
    return answered;
}

void TPayTermRestManager::GetLastTrNumberAuthCode(const QString &aWorkerId, int TransactionType,
                                                  QString &TransactionNumber, QString &AuthorizationCode)
{
    storeClient()->GetLastTrNumberAuthCode(aWorkerId, TransactionType, TransactionNumber, AuthorizationCode);
}

bool TPayTermRestManager::CheckLastTrNumberAuthCode(const QString &aWorkerId, int TransactionType,
                                                    QString &PayTermTrNumber, QString &PayTermAuthCode,
                                                    QString &DBTrNumber, QString &DBAuthCode)
{
    PayTermTrNumber.clear();
    PayTermAuthCode.clear();
    DBTrNumber.clear();
    DBAuthCode.clear();
    // The out values are cleared first because the lookup leaves them untouched when it finds no
    // sale. It stands outside the try, so a database error reaches the caller.
    GetLastTrNumberAuthCode(aWorkerId, TransactionType, DBTrNumber, DBAuthCode);

    // Asked after a failed payment: a terminal out of reach tells nothing.
    bool read = false;
    try {
        std::unique_ptr<TPayTermRest> client = PrepareClient();
        // Called on the client and not through command(), so an exception ends in the catch below
        // and a refusal leaves ErrorMessage as it was.
        read = client->LastTransactionInfo();
        if (read)
            TaskGuid = client->TaskGuid;
        // Waits for the task to finish; this fills TaskStatus and TransactionData, which the
        // comparison below uses.
        if (read)
            read = CheckStatus(TaskGuid, true);
    } catch (const std::exception &e) {
        read = false;
        PayTermRestLog(QStringLiteral("ERROR TPayTermRestManager.CheckLastTrNumberAuthCode ") + QString::fromUtf8(e.what()));
    }
    // Without an answer no task is left to ask about, so the GUID is dropped.
    if (!read)
        TaskGuid.clear();

    bool result = true;
    // read has to be tested first: when the terminal gave no answer, TaskStatus and
    // TransactionData can belong to an earlier operation.
    if (read && TaskStatus == TPayTermRestTaskStatus::FinishSuccessful && TransactionData) {
        PayTermTrNumber = TransactionData->TransactionNumber;
        PayTermAuthCode = TransactionData->AuthorizationCode;
        // The terminal's values are handed out even for another transaction type, but then they
        // are not compared and the result stays true.
        if (TransactionData->TransactionType == TransactionType) {
            // With "15" on the terminal and "14" stored the result is false and the codes are
            // skipped. With equal numbers, or one missing, the codes decide if both are present.
            if (!PayTermTrNumber.isEmpty() && !DBTrNumber.isEmpty())
                result = PayTermTrNumber == DBTrNumber;
            if (result && !PayTermAuthCode.isEmpty() && !DBAuthCode.isEmpty())
                result = PayTermAuthCode == DBAuthCode;
        }
        PayTermRestLog(QStringLiteral("INFO TPayTermRestManager.CheckLastTrNumberAuthCode { ")
                       + PayTermObjectToText(*TransactionData) + QStringLiteral(" }"));
    }
    return result;
}

void TPayTermRestManager::SavePayTermTr(qint32 DokID, qint32 TableDok, const TPaymentConfirmationPrintout &confirmation,
                                        qint32 Workstation, qint32 Worker)
{
    if (confirmation.Tid.isEmpty())
        return;
    // A worker of 0 means none was given, so the manager's own WorkerId text is stored.
    const QString worker = Worker != 0 ? QString::number(Worker) : WorkerId;
    storeClient()->SavePayTermTr(DokID, TableDok, worker, Workstation, &confirmation);
}

TPayTermRestManagerFactory payTermRestManagerFactory(QSqlDatabase session, PayTermRestManagerHost host)
{
    // The lambda keeps copies of the session and host, but the pointers inside the host must
    // outlive every manager it makes. An invalid session is resolved to the main one at each call,
    // not when the factory is created.
    return [session, host]() -> std::unique_ptr<TPayTermRestManager> {
        return std::make_unique<TPayTermRestManager>(session, host);
    };
}

} // namespace vask::devices
