/*
 * Loads the smart-card libraries and installs the fleet-card reading at startup; at the end the
 * reading is withdrawn first, so it cannot be started through the factory once they are freed.
 */
#include "devices/cards/ui/fleetreadersmodule.h"

#include "devices/cards/odczytkartyfabryka.h"
#include "devices/cards/scard.h"
#include "devices/cards/ui/frminfo.h"

namespace vask::devices {

ModuleRegistration FleetReadersModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        LoadSCardLibraries();
        SetOdczytajKarteFlotyFabryka([] { return OdczytajKarteFlotyStanowiska(); });
    };
    m.done = [] {
        SetOdczytajKarteFlotyFabryka({});
        FreeSCardLibraries();
    };
    return m;
}

} // namespace vask::devices
