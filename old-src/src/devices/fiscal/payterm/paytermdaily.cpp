#include "devices/fiscal/payterm/paytermdaily.h"

#include "core/ui/actionopeners.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/payterm/paytermchoice.h"

#include <exception>

namespace vask::devices {

namespace {

void showError(const QString &error, const QString &noErrorText)
{
    prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                     error.isEmpty() ? noErrorText : QStringLiteral("Błąd. ") + error, Prompt::Ok);
}

} // namespace

bool PayTermDailyReport(TPayTermRestManager &PayTerm, int &ReportId,
                        const std::function<std::unique_ptr<TFiskRestManager>()> &fiskRest)
{
    ReportId = 0;
    bool made = false;
    {
        ShowWaitingWin(QString());
        struct Close
        {
            ~Close() { FreeWaitingWin(); }
        } close;
        try {
            made = PayTerm.CloseAndDailyReport() && PayTerm.CheckCloseAndDailyReport(PayTerm.TaskGuid, ReportId, true)
                   && PayTerm.TaskStatus == TPayTermRestTaskStatus::FinishSuccessful;
        } catch (const std::exception &e) {
            PayTerm.TaskStatus = TPayTermRestTaskStatus::Error;
            PayTerm.ErrorMessage = QString::fromUtf8(e.what());
            made = false;
        }
    }
    if (!made) {
        showError(PayTerm.ErrorMessage, QStringLiteral("Błąd terminala"));
        return false;
    }
    if (!PayTerm.PaymentTerminalWithountPrinter || ReportId <= 0)
        return true;

    std::unique_ptr<TFiskRestManager> own;
    TFiskRestManager *fisk = nullptr;
    if (fiskRest)
        own = fiskRest();
    else if (!(fisk = FiskRestManager()))
        own = std::make_unique<TFiskRestManager>(PayTerm.OraSession);
    if (own)
        fisk = own.get();
    TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
    QString error;
    fisk->PrintOutPaymentTerminalDailyReport(ReportId, status, error, true);
    if (status == TFiskRestTaskStatus::FinishSuccessful)
        return true;
    showError(error, QStringLiteral("Błąd"));
    return false;
}

void RegisterPayTermDailyOpener(ActionOpeners &openers, QSqlDatabase session, qint32 workstation,
                                PayTermRestManagerHost host,
                                std::function<std::unique_ptr<TFiskRestManager>()> fiskRest)
{
    openers.Register(QStringLiteral("acPayTermDaily"), [session, workstation, host, fiskRest](ActionCall &) {
        TPayTermRestManager m(session, host);
        try {
            // A menu entry that did nothing would leave the user guessing.
            if (TerminalList(workstation, 0, session).rows.isEmpty()) {
                prompt().message({}, Prompt::Information, QStringLiteral("Informacja"),
                                 QStringLiteral("Brak terminala płatniczego skonfigurowanego dla tego stanowiska."),
                                 Prompt::Ok);
                return;
            }
            if (!WybierzTerminalPlatniczy(m, false, 0, session, workstation))
                return;
        } catch (const std::exception &e) {
            showError(QString::fromUtf8(e.what()), QString());
            return;
        }
        int reportId = 0;
        PayTermDailyReport(m, reportId, fiskRest);
    });
}

} // namespace vask::devices
