// The fleet master data joins the program: the vehicle and driver lists, the
// sale cards and the registration-number list behind their actions.
#include "admin/loginhandlers.h"
#include "core/settings/regaccess.h"
#include "fleet/dpkapi.h"
#include "fleet/importpsk.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/util/uzytkownikdesc.h"
#include "fleet/ui/fauto.h"
#include "fleet/ui/fboev.h"
#include "fleet/ui/fflotaoperator.h"
#include "print/vorbenk.h"
#include "fleet/ui/fkierowca.h"
#include "fleet/ui/flistarejsamoch.h"

namespace vask::fleet {

namespace {

// Without global settings, the result is a default TUstawieniaFloty carrying just the three
// station values. With them, the rights of the current user go in as well, so the result holds for
// the user at the moment of the call.
TUstawieniaFloty ustawienia(const TStationVars &vars)
{
    TRegAccess *g = GlobalRegAccess();
    if (!g) {
        TUstawieniaFloty u;
        u.BO = vars.BO;
        u.Filtr = vars.Filtr;
        u.Rodzaj = vars.Rodzaj;
        return u;
    }
    return CzytajUstawieniaFloty(*g, vars.BO, vars.Filtr, vars.Rodzaj, UzytkownikDesc().Uprawnienia);
}

} // namespace

// Only fills in the three hooks and returns them; nothing is registered until the caller runs
// startup and install.
ModuleRegistration FleetModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        RejestrujObiektyFloty(ExtSrvMgr());
        // The handler fetches ExtSrvMgr() again at each login, so it captures nothing and has no
        // pointer to keep valid.
        loginHandlers().setAfterLogin(LoginHandlers::UserLoginAfterServers,
                                      [](const TRecUzytkownikDesc &) { RunUserLoginAfterServers(ExtSrvMgr()); });
    };
    // Puts an empty function in the slot that startup filled, so a later login no longer reaches
    // the fleet code.
    m.done = [] { loginHandlers().setAfterLogin(LoginHandlers::UserLoginAfterServers, {}); };
    m.install = [](ModuleSession &s) {
        // Copied out of the session so that the openers capture values and not the reference s,
        // and can run after install has returned.
        const QSqlDatabase db = s.db;
        const TStationVars vars = s.vars;
        // The settings and rights are read as each window opens: the user may
        // have changed since the start.
        s.openers.Register(QStringLiteral("acPojazdy"), [db, vars](ActionCall &call) {
            OpenWindowOnce(call, [db, vars](QWidget *parent) -> QObject * { return new TfAuto(db, ustawienia(vars), parent); });
        });
        s.openers.Register(QStringLiteral("acKierowcy"), [db, vars](ActionCall &call) {
            OpenWindowOnce(call, [db, vars](QWidget *parent) -> QObject * { return new TfKierowca(db, ustawienia(vars), parent); });
        });
        s.openers.Register(QStringLiteral("acListaRejSamoch"), [db, vars](ActionCall &call) {
            OpenWindowOnce(call, [db, vars](QWidget *parent) -> QObject * {
                auto *w = new TFListaRejSamoch(db, ustawienia(vars), parent);
                // This only sets the state and does not show the window; it takes effect when the
                // window is shown.
                w->setWindowState(Qt::WindowMaximized);
                return w;
            });
        });
        s.openers.Register(QStringLiteral("acPrzegladZdarzen"), [db, vars](ActionCall &call) {
            OpenWindowOnce(call, [db, vars](QWidget *parent) -> QObject * {
                auto *w = new TFBOEvents(db, ustawienia(vars), UserRegAccess(), TemplatePrinter(), parent);
                w->setWindowState(Qt::WindowMaximized);
                return w;
            });
        });
        s.openers.Register(QStringLiteral("acOperatorFloty"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                return new TFFlotaOperatorAdmin(db, GlobalRegAccess(), nullptr, parent);
            });
        });
        s.openers.Register(QStringLiteral("acKonfFloty"), [](ActionCall &call) {
            OpenWindowOnce(call, [](QWidget *parent) -> QObject * { return new TfrmVxlFlotaKonf(LocalRegAccess(), parent); });
        });
        // Runs a configuration call directly instead of going through OpenWindowOnce, which is why
        // the ActionCall is not used.
        s.openers.Register(QStringLiteral("acKonfDPK"), [db](ActionCall &) {
            TRegAccess *g = GlobalRegAccess();
            // The test of g comes first: with no global settings the && stops there, ReadBool is
            // not called and the flag is false.
            KonfiguracjaDPK(db, g && g->ReadBool(QStringLiteral("BO"), QStringLiteral("DPK"), false));
        });
        s.openers.Register(QStringLiteral("acKartyNaSprzedaz"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                // Both callbacks look up the settings at each call rather than holding the
                // pointer. They must use the same section and key, or a saved list would not be
                // found on the next read. With no settings, reading gives an empty string and
                // writing does nothing.
                auto czytaj = [] {
                    TRegAccess *g = GlobalRegAccess();
                    return g ? g->ReadString(QStringLiteral("BO"), QStringLiteral("KartySprzedazyLista"), QString()) : QString();
                };
                auto zapisz = [](const QString &lista) {
                    if (TRegAccess *g = GlobalRegAccess())
                        g->WriteString(QStringLiteral("BO"), QStringLiteral("KartySprzedazyLista"), lista);
                };
                return new TBOKartyNaSprzedaz(db, czytaj, zapisz, parent);
            });
        });
    };
    return m;
}

} // namespace vask::fleet
