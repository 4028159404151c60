// The warehouses and tanks window and the density import at the start.
#include "core/settings/regaccess.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "devices/forecourt/tanks/gestoscpaliw.h"
#include "devices/forecourt/tanks/ui/magzbiorokna.h"

namespace vask::forecourt {

ModuleRegistration TanksModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        hooks.ImportDensityTables = [] {
            if (TRegAccess *g = GlobalRegAccess())
                ImportDensityTablesAtStart(*g);
        };
    };
    m.install = [](ModuleSession &s) { RegisterMagZbiorOpeners(s.openers); };
    return m;
}

} // namespace vask::forecourt
