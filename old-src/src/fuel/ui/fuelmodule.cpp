// The fuel stock modules join the program: the corrections, the four kinds
// of transfers and the transfer documents behind their actions.
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "fuel/ui/fkorstpal.h"
#include "fuel/ui/fprzelania.h"
#include "fuel/ui/fprzespal.h"
#include "fuel/tesselsqlsupport.h"

namespace vask::fuel {

// Nothing is opened here. The returned registration carries a function that binds openers to
// action names, and the modules and windows are built later, when an action is triggered.
ModuleRegistration FuelModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        // The openers run after install has returned, so they capture this copy and not the
        // reference s. Copies of a QSqlDatabase share one connection.
        const QSqlDatabase db = s.db;
        s.openers.Register(QStringLiteral("acKorStPal"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                TKorStPalSrodowisko e;
                e.Sesja = db;
                e.Centrala = CentralaProgramu(GlobalRegAccess());
                return new TfKorStPal(UtworzModulKorektPaliwa(std::move(e)), parent);
            });
        });
        // Read once at install and captured by value; a later change of the session variable does
        // not reach the opener.
        const bool sterowanie = s.vars.SterowanieDystrybutorow;
        s.openers.Register(QStringLiteral("acPrzesuniecieLicznikow"), [db, sterowanie](ActionCall &call) {
            OpenWindowOnce(call, [db, sterowanie](QWidget *parent) -> QObject * {
                TPrzelaniaSrodowisko e;
                e.Sesja = db;
                e.SterowanieDystrybutorow = sterowanie;
                TRegAccess *g = GlobalRegAccess();
                // Without a registry object the && stops before the read and the setting counts as
                // false.
                e.FiskalizowacPrzelania = g && g->ReadBool(QStringLiteral("Sprzedaz\\Fiskalizacja"),
                                                           QStringLiteral("FiskalizowacPrzelania"), false);
                auto *w = new TfPrzelPrzeglad(std::make_unique<TModPrzelania>(std::move(e)), parent);
                w->setWindowState(Qt::WindowMaximized);
                return w;
            });
        });
        const bool stacja = s.vars.Rodzaj == 0;
        const std::pair<const char *, quint8> przesuniecia[] = {{"acPrzesPalWydanie", przWydanie},
                                                               {"acPrzesPalPrzyjecie", przPrzyjecie},
                                                               {"acPalMMWydanie", przMMMinus},
                                                               {"acPalMMPrzyjecie", przMMPlus}};
        for (const auto &[akcja, rodzaj] : przesuniecia) {
            // A plain copy, because a lambda cannot capture a structured binding before C++20.
            const quint8 r = rodzaj;
            s.openers.Register(QLatin1String(akcja), [db, r, stacja](ActionCall &call) {
                // The check for an already open window comes first, so that a second call of the
                // action neither builds nor starts another module.
                if (call.host.bringToFront(call.action))
                    return;
                TKorStPalSrodowisko e;
                e.Sesja = db;
                auto modul = std::make_unique<TModPrzesPal>(r, std::move(e));
                // The module has to start before a window exists. On failure its last message is
                // shown and the unique_ptr destroys the module on return.
                if (!modul->Start()) {
                    prompt().message(call.host.mainWindow(), Prompt::Information, QStringLiteral("Informacja"),
                                     modul->OstatniKomunikat(), Prompt::Ok);
                    return;
                }
                TRegAccess *g = GlobalRegAccess();
                const bool magazyn =
                    g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("MMWymagaWyboruMagazynu"), false);
                // Ownership of the started module moves into the window.
                call.host.showWindow(new TfPrzesPal(std::move(modul), stacja, magazyn, call.host.mainWindow()),
                                     call.action, true);
            });
        }
    };
    return m;
}

} // namespace vask::fuel
