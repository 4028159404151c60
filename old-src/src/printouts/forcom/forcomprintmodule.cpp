#include "core/ui/moduleregistration.h"
#include "printouts/forcom/aservprint.h"
#include "printouts/forcom/devicefiskserver.h"
#include "printouts/forcom/potwzapkartaplatps.h"

namespace vask::printouts {

// The card-payment confirmations: their templates, the terminal server's
// printing and the fiscal-printer server on the device service.
ModuleRegistration ForComPrintModule()
{
    ModuleRegistration r;
    r.startup = [](StartupHooks &) {
        RegisterPotwZapKartaPlatTemplates();
        InstallAServConfirmationPrinting();
        RegisterFiskServer([](const QString &, bool) { return std::make_unique<TDeviceFiskServer>(); });
    };
    return r;
}

} // namespace vask::printouts
