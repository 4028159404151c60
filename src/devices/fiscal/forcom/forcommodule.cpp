#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "devices/fiscal/forcom/fcaservterm.h"

namespace vask::devices {

// The card-payment client of the terminal server, made at the start when
// FORCOM and its own section are switched on.
ModuleRegistration ForComModule()
{
    ModuleRegistration r;
    r.startup = [](StartupHooks &hooks) { hooks.InitAServTerm = [] { return InitAServTerm(); }; };
    r.done = [] { DoneAServTerm(); };
    return r;
}

} // namespace vask::devices
