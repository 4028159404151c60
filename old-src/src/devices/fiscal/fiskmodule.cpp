/*
 * Plugs the fiscal printer into the program's life cycle. Startup supplies the check hooks,
 * install builds one facade on the session's database and publishes its address, and done
 * withdraws and destroys it. The static pointer here owns the facade; the published pointer does
 * not.
 */
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "devices/fiscal/deviceapitools.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/fiskstartup.h"

#include <memory>

namespace vask::devices {

namespace {

std::unique_ptr<TFiskRestManager> &programFacade()
{
    static std::unique_ptr<TFiskRestManager> facade;
    return facade;
}

} // namespace

// The start's printer checks, and the program-wide facade on the main session.
ModuleRegistration FiskModule()
{
    ModuleRegistration r;
    r.startup = [](StartupHooks &hooks) {
        hooks.InitFiskDevice = [] { return InitFiskDevice(); };
        hooks.FiskDeviceUnavailable = [] {
            GetDeviceApiPath();
            GetDeviceApiUruchom();
            return DeviceApiUnavailable();
        };
        hooks.FiskPrinterUniqueNumber = [] { return FiskPrinterUniqueNumber(); };
    };
    r.install = [](ModuleSession &session) {
        programFacade() = std::make_unique<TFiskRestManager>(session.db);
        SetFiskRestManager(programFacade().get());
    };
    r.done = [] {
        // Withdraws the published pointer only if it is still this facade, and does so before the
        // reset, which would otherwise leave it dangling.
        if (FiskRestManager() == programFacade().get())
            SetFiskRestManager(nullptr);
        programFacade().reset();
    };
    return r;
}

} // namespace vask::devices
