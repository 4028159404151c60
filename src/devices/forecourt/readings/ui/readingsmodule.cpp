// The dialogs of the tank and meter readings for every reading module.
#include "core/ui/moduleregistration.h"
#include "devices/forecourt/readings/ui/odczytyokna.h"

namespace vask::forecourt {

ModuleRegistration ReadingsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { InstallOknoOdczytow(); };
    m.done = [] { SetOknoOdczytowFactory({}); };
    return m;
}

} // namespace vask::forecourt
