#pragma once

// The one way the rest of the program works with a payment terminal. Every
// operation makes a fresh client (TPayTermRest), runs one command or read on
// it and keeps its outcome here (task GUID, status, progress, result, the
// confirmation, the error text) until the next operation.
//
// A command never raises: refused, TaskGuid is empty and TaskStatus 11 with
// the service's message; an error inside gives status 11 and ErrorMessage
// "TPayTermRestManager.<operation> " + the error's text, logged as "ERROR "
// + that text in PayTermRest.log. The reads (CheckStatus,
// CheckCloseAndDailyReport), GetLastTrNumberAuthCode and SavePayTermTr let
// errors reach the caller.
//
//   TPayTermRestManager m;
//   m.WorkerId = QStringLiteral("2");
//   if (m.StartTransaction(amount, Currency(), QStringLiteral("0")) && m.CheckStatus(m.TaskGuid, true)
//       && m.TaskStatus == TPayTermRestTaskStatus::FinishSuccessful) ... *m.TransactionData ...
//
// Operations are virtual so that tests can stand in for the terminal.

#include "devices/fiscal/payterm/paymentconfirmation.h"
#include "devices/fiscal/payterm/paytermrestcommanddef.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask
namespace vask::net {
class IHttpClient;
}

namespace vask::devices {

class TPayTermRest;

// What a facade uses of the program; a null member means the program's own:
// the workstation accessor (LocalRegAccess), the program's HTTP client and
// the system clock.
struct PayTermRestManagerHost
{
    TRegAccess *local = nullptr;
    net::IHttpClient *http = nullptr;
    const Clock *clock = nullptr;
};

class TPayTermRestManager
{
public:
    // On the main session, with an empty TransactionData.
    explicit TPayTermRestManager(PayTermRestManagerHost host = {});
    // On 'aOraSession' (the main session when it is not valid);
    // TransactionData is made on first assignment. Both read
    // PaymentTerminalUrl and make sure the device service runs.
    explicit TPayTermRestManager(QSqlDatabase aOraSession, PayTermRestManagerHost host = {});
    virtual ~TPayTermRestManager();
    TPayTermRestManager(const TPayTermRestManager &) = delete;
    TPayTermRestManager &operator=(const TPayTermRestManager &) = delete;

    QSqlDatabase OraSession;
    QString URL;
    QString WorkerId;   // the terminal's worker number, as text
    // Of the last operation.
    QString TaskGuid;
    TPayTermRestTaskStatus TaskStatus = TPayTermRestTaskStatus::Unknown;
    TPayTermTransactionProgress TransactionProgress = TPayTermTransactionProgress::NoProgress;
    TPayTermTransactionResult TransactionResult = TPayTermTransactionResult::NoneTransactionResult;
    std::optional<TPaymentConfirmationPrintout> TransactionData;
    QString ErrorMessage;
    // The chosen terminal's configuration (its WithoutPrint, CancelEnabled):
    // without a printer the confirmation goes to the fiscal printer.
    bool PaymentTerminalWithountPrinter = false;
    bool PaymentTerminalCancelEnabled = false;

    // ---- Commands: true when the service took the command.
    virtual bool StartTransaction(Currency Amount, Currency Cashback, const QString &TransactionNumber);
    virtual bool StartFleetTransaction(const TPayTermReqFleetTransaction &FleetTransactionData);
    virtual bool CancelTransaction(Currency Amount, const QString &TransactionNumber,
                                   const QString &AuthorizationCode);
    // aWorkerID 0: the facade's WorkerId.
    virtual bool RefundTransaction(Currency Amount, qint32 aWorkerID = 0);
    virtual bool LastTransactionInfo();
    virtual bool CloseAndDailyReport();
    virtual bool PhoneTopUp(qint32 PaymentType);

    // ---- Reads: true when the service answered the last read.
    virtual bool CheckStatus(const QString &aTaskGuid, bool aWaitUntilTaskFinished);
    // On status 10 the report is stored; ReportId its header, 0 when none.
    virtual bool CheckCloseAndDailyReport(const QString &aTaskGuid, int &ReportId, bool aWaitUntilTaskFinished);

    // The newest stored sale of that worker (out values kept when none).
    virtual void GetLastTrNumberAuthCode(const QString &aWorkerId, int TransactionType, QString &TransactionNumber,
                                         QString &AuthorizationCode);
    // False when the terminal's last transaction of TransactionType is not
    // the newest stored one (numbers, then codes, compared where both sides
    // have them); true when it is, or when that cannot be told (the terminal
    // asked is the facade's, aWorkerId names the stored sales; database errors
    // raise, the terminal's are logged).
    virtual bool CheckLastTrNumberAuthCode(const QString &aWorkerId, int TransactionType, QString &PayTermTrNumber,
                                           QString &PayTermAuthCode, QString &DBTrNumber, QString &DBAuthCode);

    // Stores the confirmation for the document (TableDok 18 a document
    // header, 104 a receipt's transaction header); Worker 0 takes WorkerId.
    // Nothing for a confirmation without a terminal (Tid). Failures raise.
    virtual void SavePayTermTr(qint32 DokID, qint32 TableDok, const TPaymentConfirmationPrintout &confirmation,
                               qint32 Workstation, qint32 Worker);

protected:
    struct NoService
    {
    };
    // Reads no settings and starts nothing (the null manager).
    explicit TPayTermRestManager(NoService);
    // A fresh client on the facade's session and URL, worker aWorkerID when
    // it is not 0, else WorkerId; after RunDeviceApi.
    virtual std::unique_ptr<TPayTermRest> PrepareClient(qint32 aWorkerID = 0);

private:
    std::unique_ptr<TPayTermRest> storeClient() const;
    bool command(const QString &operation, qint32 aWorkerID, const std::function<bool(TPayTermRest &)> &send);
    void takeTransactionData(const TPaymentConfirmationPrintout &data);
    void loadSettings();

    PayTermRestManagerHost m_host;
};

// Stores nothing: the sales engine's stand-in when no terminal is in use.
class TPayTermRestManagerNull : public TPayTermRestManager
{
public:
    TPayTermRestManagerNull() : TPayTermRestManager(NoService{}) {}
    void SavePayTermTr(qint32, qint32, const TPaymentConfirmationPrintout &, qint32, qint32) override {}
};

using TPayTermRestManagerFactory = std::function<std::unique_ptr<TPayTermRestManager>()>;

// The table code a terminal transaction is stored under for a document
// kind: 104 for a receipt (12) and its return (31), 18 for any other.
qint32 PayTermTableDok(qint32 TypDok);

// The facade the sales engine stores with: a TPayTermRestManager on the
// session.
TPayTermRestManagerFactory payTermRestManagerFactory(QSqlDatabase session = {}, PayTermRestManagerHost host = {});

} // namespace vask::devices
