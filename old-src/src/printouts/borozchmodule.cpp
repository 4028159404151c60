// The card-issue listing: its templates registered at the start.
#include "core/ui/moduleregistration.h"
#include "printouts/borozch.h"

namespace vask::printouts {

ModuleRegistration BORozchPrintModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) { RejestrujBORozch(); };
    return m;
}

} // namespace vask::printouts
