/*
 * Takes one payment or refund from start to stored record. PayAmount and RefundAmount differ only
 * in the command they pass to run(), which starts it, lets follow() wait for the task to end,
 * reports a failure and stores and prints the confirmation. The state in between lives in the
 * fields of PayTermManager, so each step reads what the one before left there.
 * PayTermTransactionData changes only after a success.
 */
#include "devices/fiscal/payterm/paytermvask.h"

#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "devices/fiscal/fiskrestmanager.h"

#include <QCoreApplication>

namespace vask::devices {

namespace {

// Stays in the window for the whole wait when progress is not followed, otherwise until the first
// progress change.
const QString kInProgress = QStringLiteral("Transakcja na terminalu płatniczym w toku. Proszę czekać...");

// Closes the please-wait window however the wait ends.
struct WaitingWindow
{
    WaitingWindow() { ShowWaitingWin(kInProgress); }
    // Runs also when a read throws out of follow(), so the window is gone before run() shows its
    // error message.
    ~WaitingWindow() { FreeWaitingWin(); }
    WaitingWindow(const WaitingWindow &) = delete;
    WaitingWindow &operator=(const WaitingWindow &) = delete;
};

} // namespace

TPayTermVask::TPayTermVask(PayTermVaskHost host)
    : PayTermManager(host.manager ? host.manager() : std::make_unique<TPayTermRestManager>()),
      m_host(std::move(host))
{
}

TPayTermVask::~TPayTermVask() = default;

void TPayTermVask::follow(bool ShowStatusForm)
{
    TPayTermRestManager &m = *PayTermManager;
    WaitingWindow window;
    if (!ShowStatusForm) {
        // The waiting is left to the client here: one call, with no progress updates from this
        // side.
        m.CheckStatus(m.TaskGuid, true);
        return;
    }
    const Clock &clock = m_host.clock ? *m_host.clock : systemClock();
    // Starting from NoProgress keeps the opening text until the terminal reports some other
    // progress.
    TPayTermTransactionProgress shown = TPayTermTransactionProgress::NoProgress;
    for (;;) {
        // The return value is not used; the loop goes by TaskStatus and ends on a final status or
        // on an exception.
        m.CheckStatus(m.TaskGuid, false);
        const bool finished = isFinalTaskStatus(m.TaskStatus);
        // Pauses half a second between reads, and not at all once the task has ended.
        if (!finished)
            clock.waitMs(500);
        // The text is replaced only on a change: reads of WaitCard, WaitCard, WaitPin update the
        // window twice, not three times.
        if (m.TransactionProgress != shown) {
            shown = m.TransactionProgress;
            ShowWaitingWin(PayTermTransactionProgressToStr(shown));
            // This loop holds up the normal event loop, so pending events are handled here to let
            // the new text be painted.
            QCoreApplication::processEvents();
        }
        // Tested last so that the progress from the final read is still shown.
        if (finished)
            return;
    }
}

bool TPayTermVask::run(qint32 DokID, qint32 TypDok, bool ShowStatusForm, const QString &PayTermWorkerID,
                       qint32 aWorkstation, const QString &noErrorText,
                       const std::function<bool(TPayTermRestManager &)> &start)
{
    TPayTermRestManager &m = *PayTermManager;
    bool ok = false;
    // " 3 " selects worker "3"; "abc", an empty text, "0" and "-1" keep the manager's current
    // WorkerId.
    const qint32 worker = PayTermWorkerID.trimmed().toInt(&ok);
    if (ok && worker > 0)
        m.WorkerId = PayTermWorkerID.trimmed();

    bool result = false;
    try {
        if (start(m))
            follow(ShowStatusForm);
        // Both conditions are needed: a task that finished successfully but left an error text
        // counts as failed.
        result = m.TaskStatus == TPayTermRestTaskStatus::FinishSuccessful && m.ErrorMessage.isEmpty();
    } catch (const std::exception &e) {
        // A read that failed: the payment is not known to have gone through.
        m.TaskStatus = TPayTermRestTaskStatus::Error;
        m.ErrorMessage = QString::fromUtf8(e.what());
    }
    if (result) {
        if (m.TransactionData)
            m.TransactionData->Copy(&PayTermTransactionData);
    } else {
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         m.ErrorMessage.isEmpty() ? noErrorText : QStringLiteral("Błąd. ") + m.ErrorMessage,
                         Prompt::Ok);
    }
    // Outside the try above, so a storage error goes to the caller and is not shown as a failed
    // payment. If WorkerId is not a number, toInt gives 0 and the manager falls back to its
    // WorkerId text.
    if (result && DokID > 0 && TypDok > 0 && m.TransactionData)
        m.SavePayTermTr(DokID, PayTermTableDok(TypDok), *m.TransactionData, aWorkstation, m.WorkerId.toInt());
    if (m.PaymentTerminalWithountPrinter)
        PrintOutConfirmationKVD(m);
    return result;
}

bool TPayTermVask::PayAmount(qint32 DokID, qint32 TypDok, Currency Amount, const QString &TransactionNumber,
                             bool ShowStatusForm, const QString &PayTermWorkerID, qint32 aWorkstation)
{
    return run(DokID, TypDok, ShowStatusForm, PayTermWorkerID, aWorkstation, QStringLiteral("Błąd terminala..."),
               [&](TPayTermRestManager &m) {
                   // An amount of zero or less stops at the first test, so no command is sent.
                   return Amount > Currency() && m.StartTransaction(Amount, Currency(), TransactionNumber);
               });
}

bool TPayTermVask::RefundAmount(qint32 DokID, qint32 TypDok, Currency Amount, bool ShowStatusForm,
                                const QString &PayTermWorkerID, qint32 aWorkstation)
{
    // Worker 0 makes the manager use its WorkerId, which run() has set just before calling this.
    return run(DokID, TypDok, ShowStatusForm, PayTermWorkerID, aWorkstation, QStringLiteral("Błąd terminala"),
               [&](TPayTermRestManager &m) { return Amount > Currency() && m.RefundTransaction(Amount, 0); });
}

bool TPayTermVask::SavePayTermTr(qint32 DokID, qint32 TypDok, const TPaymentConfirmationPrintout *TransactionData,
                                 qint32 aWorkstation)
{
    (void)TransactionData;   // the facade's own record is the one stored
    if (DokID < 1 || TypDok < 1)
        return false;
    TPayTermRestManager &m = *PayTermManager;
    if (m.TransactionData)
        m.SavePayTermTr(DokID, PayTermTableDok(TypDok), *m.TransactionData, aWorkstation, m.WorkerId.toInt());
    // True means that the ids were acceptable; it is also returned when the manager holds no
    // record to store.
    return true;
}

void TPayTermVask::PrintOutConfirmationKVD(TPayTermRestManager &PayTerm)
{
    // Tested here as well as in run() because the method is public and can be called directly.
    if (!PayTerm.PaymentTerminalWithountPrinter)
        return;
    int copies = 1;
    if (prompt().message({}, Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("Czy drukować potwierdzenie płatności dla klienta?"),
                         Prompt::Yes | Prompt::No)
        == Prompt::Yes)
        ++copies;

    // own only keeps a facade made here alive until the printing ends; fisk is the one used. The
    // host's factory comes first, then the program-wide facade, then a new one on the terminal's
    // session.
    std::unique_ptr<TFiskRestManager> own;
    TFiskRestManager *fisk = nullptr;
    if (m_host.fiskRest)
        own = m_host.fiskRest();
    else if (!(fisk = FiskRestManager()))
        own = std::make_unique<TFiskRestManager>(PayTerm.OraSession);
    if (own)
        fisk = own.get();

    // With no record present, an empty confirmation is printed from.
    const TPaymentConfirmationPrintout data = PayTerm.TransactionData.value_or(TPaymentConfirmationPrintout{});
    while (copies > 0) {
        TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
        QString error;
        fisk->PrintOutCreditCardPaymentConfirmation(data, status, error, true);
        if (status == TFiskRestTaskStatus::FinishSuccessful) {
            // Only a successful print counts. With two copies wanted, a failure on the second asks
            // again for that one alone, and declining leaves the first printed.
            --copies;
            continue;
        }
        if (prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                             QStringLiteral("Błąd. Czy wydrukować potwierdzenie ponownie? \r\n") + error,
                             Prompt::Yes | Prompt::No)
            != Prompt::Yes)
            return;
    }
}

} // namespace vask::devices
