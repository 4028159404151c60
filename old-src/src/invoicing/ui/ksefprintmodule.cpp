// The screens of the KSeF printouts: the preview and the printer.
#include "core/ui/moduleregistration.h"
#include "invoicing/ui/pdfpreview.h"

namespace vask::invoicing {

ModuleRegistration KsefPrintModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { InstallKsefPrintoutScreen(); };
    return m;
}

} // namespace vask::invoicing
