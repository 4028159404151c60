// The tills at the start, at login and at logout.
#include "admin/loginhandlers.h"
#include "tills/dmrapkas.h"
#include "tills/eprzesmk.h"
#include "tills/kasy.h"
#include "cash/rapkasowy.h"
#include "tills/walutadok/dmgetwaluta4dok.h"
#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"

#include <QGuiApplication>

namespace vask::cash {

namespace {

// Supplies the till code with its user interface callbacks. Qt keeps override cursors on a stack,
// so each kursorCzekania(true) needs a matching call with false.
TeKasaSrodowisko srodowiskoProgramu()
{
    TeKasaSrodowisko env;
    env.kursorCzekania = [](bool on) {
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    env.drukujTekst = [](const TRapKasowyParams &p) {
        // Only a window that this call managed to show is hidden again, on the normal path and
        // before an exception is passed on.
        const bool pokazane = ShowWaitingWin(QString());
        int wynik = 0;
        try {
            wynik = DrukujTekstRaportu(p);
        } catch (...) {
            if (pokazane)
                HideWaitingWin();
            throw;
        }
        if (pokazane)
            HideWaitingWin();
        return wynik;
    };
    return env;
}

} // namespace

// Nothing is registered while the module is built; the work sits in startup and done, and done
// empties the login and logout handlers that startup set.
ModuleRegistration KasaModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        RegisterWydrukPrzesMK();
        UstawRaportKasowyStrona();
        RegisterWydrukiRapKas();
        RegisterWydrukPotwZaplWalut();
        hooks.InitKasa = [] {
            TRegAccess *global = GlobalRegAccess();
            TRegAccess *local = LocalRegAccess();
            // Both registries must exist before they are dereferenced; if one is missing, the hook
            // returns false and InitKasa is not called.
            return global && local && InitKasa(QSqlDatabase(), *global, *local, srodowiskoProgramu());
        };
        LoginHandlers &h = loginHandlers();
        h.setAfterLogin(LoginHandlers::CashierTill, [](const TRecUzytkownikDesc &user) {
            // Without a local registry the login goes on with no till set here.
            if (TRegAccess *local = LocalRegAccess())
                UstawKaseKasjera(QSqlDatabase(), *local, user, srodowiskoProgramu());
        });
        h.setBeforeLogout(LoginHandlers::CashReport, &RaportKasowyPrzyWylogowaniu);
        h.setBeforeLogout(LoginHandlers::ReleaseTill, [](const TRecUzytkownikDesc &) { ZwolnijKaseKasjera(); });
    };
    m.done = [] {
        LoginHandlers &h = loginHandlers();
        // The handlers are emptied before DoneKasa, so a later login or logout does not reach the
        // till code through them.
        h.setAfterLogin(LoginHandlers::CashierTill, {});
        h.setBeforeLogout(LoginHandlers::CashReport, {});
        h.setBeforeLogout(LoginHandlers::ReleaseTill, {});
        DoneKasa();
        RaportKasowyStronaHook() = {};
    };
    return m;
}

} // namespace vask::cash
