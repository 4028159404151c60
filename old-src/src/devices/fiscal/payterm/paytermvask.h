#pragma once

// The payment step of a sales window: pays or refunds one amount on the
// terminal behind the please-wait window with the terminal's progress,
// shows a failure ("Błąd. " + the error, or "Błąd terminala..." / "Błąd
// terminala" without one), stores a finished transaction for its document
// and, for a terminal without a printer, prints the confirmation on the
// fiscal printer (asking for the customer's copy; a failed copy is offered
// again until the user declines).
//
//   TPayTermVask v;
//   if (v.PayAmount(dokId, 12, amount, QStringLiteral("0"), true, workerId, workstation))
//       ... v.PayTermTransactionData ...

#include "devices/fiscal/payterm/paytermrestmanager.h"

#include <functional>
#include <memory>

namespace vask::devices {

class TFiskRestManager;

// What the step uses of the program; empty members mean the program's own:
// a plain facade, the program-wide fiscal facade (else one of its own) and
// the system clock for the waits between reads.
struct PayTermVaskHost
{
    std::function<std::unique_ptr<TPayTermRestManager>()> manager;
    std::function<std::unique_ptr<TFiskRestManager>()> fiskRest;
    const Clock *clock = nullptr;
};

class TPayTermVask
{
public:
    explicit TPayTermVask(PayTermVaskHost host = {});
    ~TPayTermVask();
    TPayTermVask(const TPayTermVask &) = delete;
    TPayTermVask &operator=(const TPayTermVask &) = delete;

    std::unique_ptr<TPayTermRestManager> PayTermManager;
    // The last successful transaction.
    TPaymentConfirmationPrintout PayTermTransactionData;

    // TypDok the document kind; DokID and TypDok above 0 store the finished
    // transaction for it. PayTermWorkerID above 0 (as a number) chooses the
    // terminal, else the facade's stays. ShowStatusForm follows the
    // terminal's progress in the waiting window.
    bool PayAmount(qint32 DokID, qint32 TypDok, Currency Amount, const QString &TransactionNumber,
                   bool ShowStatusForm, const QString &PayTermWorkerID, qint32 aWorkstation);
    bool RefundAmount(qint32 DokID, qint32 TypDok, Currency Amount, bool ShowStatusForm,
                      const QString &PayTermWorkerID, qint32 aWorkstation);
    // False when DokID or TypDok is below 1; stores the facade's record.
    bool SavePayTermTr(qint32 DokID, qint32 TypDok, const TPaymentConfirmationPrintout *TransactionData,
                       qint32 aWorkstation);
    // Only for a terminal without a printer.
    void PrintOutConfirmationKVD(TPayTermRestManager &PayTerm);

private:
    bool run(qint32 DokID, qint32 TypDok, bool ShowStatusForm, const QString &PayTermWorkerID, qint32 aWorkstation,
             const QString &noErrorText, const std::function<bool(TPayTermRestManager &)> &start);
    void follow(bool ShowStatusForm);

    PayTermVaskHost m_host;
};

} // namespace vask::devices
