// Printing: the template manager, the workstation's printers, the graphic printers and their
// configuration.
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "print/printers.h"
#include "print/printfactory.h"
#include "print/report/reportlayout.h"
#include "print/ui/konfdruk.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

namespace vask {

ModuleRegistration PrintModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        // Graphic printers draw through Qt, which needs the application object.
        InstallGraphicPrinting();
        // Nothing asked for disappears into a print file without a word.
        InstallUnprintedPreview();
        hooks.InitPrintManager = [] {
            const TStationVars v = StationVars();
            // Report layouts lie in the template folder too.
            report::setReportLayoutFolder(v.PTDir);
            return InitPrintManager(v.PTDir, v.TmpDir);
        };
        hooks.InitPrinters = [] {
            TRegAccess *local = LocalRegAccess();
            if (!local)
                return false;
            InitPrinters(RegAccessSettingsIO(*local));
            InitPrintFactory();
            return true;
        };
    };
    m.install = [](ModuleSession &s) {
        RegisterPrintOpeners(s.openers);
    };
    return m;
}

} // namespace vask
