#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "devices/fiscal/forcom/fcaservterm.h"
#include "devices/fiscal/forcom/fcpivoraterm.h"

namespace vask::devices {

// The card-payment and loyalty-card clients of the terminal server, made at
// the start when FORCOM and their own sections are switched on, and the
// transfer's settings before them.
ModuleRegistration ForComModule()
{
    ModuleRegistration r;
    r.startup = [](StartupHooks &hooks) {
        hooks.InitForComTransferKonfig = [] { return InitForComTransferKonfig(); };
        hooks.InitAServTerm = [] { return InitAServTerm(); };
        hooks.InitPivoraTerm = [] { return InitPivoraTerm(); };
    };
    r.done = [] {
        DoneAServTerm();
        DonePivoraTerm();
    };
    return r;
}

} // namespace vask::devices
