// The SKID queue takes the place of the logging module from the start, so
// that the sales save (which asks SKID\SKIDOn) queues into it.
#include "core/ui/moduleregistration.h"
#include "headoffice/dmskidqueue.h"

namespace vask::headoffice {

ModuleRegistration SKIDModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { InstallSKIDFabryka(); };
    m.done = [] { SetSKIDFabryka({}); };
    return m;
}

} // namespace vask::headoffice
