// The warehouses and tanks window and the density import at the start.
#include "core/settings/regaccess.h"
#include "core/ui/dlginfo.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "devices/forecourt/tanks/gestoscpaliw.h"
#include "devices/forecourt/tanks/sondyorder.h"
#include "devices/forecourt/tanks/ui/magzbiorokna.h"
#include "devices/forecourt/tanks/ui/sondyokna.h"

namespace vask::forecourt {

ModuleRegistration TanksModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        // Gives the order code its waiting notice without tying it to the window functions: true
        // shows the window, false removes it.
        SondyOrderEnv().informacja = [](bool on) {
            if (on)
                ShowInfoWindow(QStringLiteral("Odczyt danych w toku, proszę czekać ..."));
            else
                FreeInfoWindow();
        };
        hooks.ImportDensityTables = [] {
            // Without global settings access the import is skipped and the start goes on.
            if (TRegAccess *g = GlobalRegAccess())
                ImportDensityTablesAtStart(*g);
        };
    };
    m.install = [](ModuleSession &s) {
        RegisterMagZbiorOpeners(s.openers, s.db);
        RegisterSondyOpeners(s.openers);
    };
    // Detaches the callback set at startup, so an order made after this point no longer reaches
    // the information window.
    m.done = [] { SondyOrderEnv().informacja = {}; };
    return m;
}

} // namespace vask::forecourt
