// The dialogs of the tank and meter readings for every reading module, and
// the readings browser of acOdczytySond.
#include "core/ui/moduleregistration.h"
#include "devices/forecourt/readings/ui/brodczyty.h"
#include "devices/forecourt/readings/ui/odczytyokna.h"

namespace vask::forecourt {

ModuleRegistration ReadingsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { InstallOknoOdczytow(); };
    m.install = [](ModuleSession &s) { RegisterOdczytyOpeners(s.openers); };
    m.done = [] { SetOknoOdczytowFactory({}); };
    return m;
}

} // namespace vask::forecourt
