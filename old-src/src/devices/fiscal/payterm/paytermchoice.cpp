#include "devices/fiscal/payterm/paytermchoice.h"

namespace vask::devices {

void UstawTerminalPlatniczy(TPayTermRestManager &PayTerm, const TPayTerminalSettings &Settings)
{
    if (Settings.WorkerID <= 0)
        return;
    PayTerm.WorkerId = QString::number(Settings.WorkerID);
    PayTerm.PaymentTerminalWithountPrinter = Settings.WithoutPrint;
    PayTerm.PaymentTerminalCancelEnabled = Settings.CancelEnabled;
}

bool WybierzTerminalPlatniczy(TPayTermRestManager &PayTerm, bool AllWorkstations, qint32 PaymentMethodID,
                              QSqlDatabase session, qint32 workstation, const TPayTermBrowser &browser,
                              TPayTerminalSettings *chosen)
{
    TPayTerminalSettings s;
    WybierzTerminalPlatniczy(s, AllWorkstations, PaymentMethodID, session, workstation, browser);
    if (chosen)
        *chosen = s;
    if (s.WorkerID <= 0)
        return false;
    UstawTerminalPlatniczy(PayTerm, s);
    return true;
}

} // namespace vask::devices
