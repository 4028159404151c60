#pragma once

// The payment-terminal client's store: finished terminal transactions of
// documents (PAYTERMTR with its currency-conversion row PAYTERMTRDCC) and the
// terminal's daily reports (PAYTERMDAILYHDR with one PAYTERMDAILY row per
// transaction), all on OraSession. Amounts are in złoty; dates arrive as
// ISO 8601 text and are stored in local time.

#include "devices/fiscal/payterm/paymentconfirmation.h"
#include "devices/fiscal/payterm/paytermrestcommanddef.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class Clock;
}

namespace vask::devices {

class TPayTermRest
{
public:
    // No clock: the system's.
    explicit TPayTermRest(QSqlDatabase session = {}, const Clock *clock = nullptr);

    QSqlDatabase OraSession;
    QString WorkerId;     // the terminal's worker number, as text
    qint32 WorkstationId; // the workstation number; WorkstationNumber() when made
    QString ErrorMessage;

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
    const Clock *m_clock;
};

} // namespace vask::devices
