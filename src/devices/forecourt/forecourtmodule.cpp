#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "devices/forecourt/dmdispdevi.h"
#include "devices/forecourt/dmdispstru.h"

namespace vask::forecourt {

// The start's link to the dispenser command and state tables on the main
// session; the data modules go with the program.
ModuleRegistration ForecourtModule()
{
    ModuleRegistration r;
    r.startup = [](StartupHooks &hooks) {
        hooks.InitDispStru = [] {
            TdmDispStru *dm = GetDmDispStru();
            return dm && dm->Connected();
        };
    };
    r.done = [] {
        FreeDispModules();
        FreeDmDispStru();
    };
    return r;
}

} // namespace vask::forecourt
