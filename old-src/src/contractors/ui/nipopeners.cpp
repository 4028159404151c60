/*
 * Connects the tax-identifier checks and the group customer list to the user interface by handing
 * them callbacks that show and hide windows.
 */
#include "contractors/ui/nipopeners.h"

#include "admin/loginhandlers.h"
#include "core/ui/actionopeners.h"
#include "contractors/listazrt.h"
#include "contractors/nipweryfikacja.h"
#include "contractors/ui/fguskonfig.h"
#include "core/ui/dlginfo.h"
#include "core/ui/fwaitingwindow.h"

namespace vask::contractors {

void RegisterNipActions(ActionOpeners &openers, QSqlDatabase db, TRegAccess &global)
{
    TGusSrodowisko &e = GusSrodowisko();
    e.pokazCzekanie = [](const QString &text) { ShowWaitingWin(text); };
    e.ukryjCzekanie = [] { HideWaitingWin(); };

    // Tested once, at registration: configuring it later does not add the opener until this runs
    // again.
    if (CzyGusSkonfigurowany(global)) {
        openers.Register(QStringLiteral("acGusKonf"),
                         [](ActionCall &call) { PokazKonfiguracjeGus(call.host.mainWindow()); });
    }

    // The lambda keeps its own copy of the session handle, which lives until the handler is
    // replaced.
    loginHandlers().setAfterLogin(LoginHandlers::ImportListaZRTAfterLogin, [db](const TRecUzytkownikDesc &) {
        TListaZRTSrodowisko z;
        z.pokazInfo = [](const QString &text) { ShowInfoWindow(text); };
        z.ukryjInfo = [] { FreeInfoWindow(); };
        TdmListaZRT(db, z).ImportListaZRT();
    });
}

void UnregisterNipActions()
{
    // The empty handler replaces the import and drops that copy.
    loginHandlers().setAfterLogin(LoginHandlers::ImportListaZRTAfterLogin, {});
}

} // namespace vask::contractors
