// The fiscal menu: reports, the clock and the VAT rates of the fiscal printer.
#include "core/ui/moduleregistration.h"
#include "devices/fiscal/ui/fiskctrlobj.h"

namespace vask::devices {

ModuleRegistration FiscalReportsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterFiskCtrlOpeners(s.openers, s.db); };
    return m;
}

} // namespace vask::devices
