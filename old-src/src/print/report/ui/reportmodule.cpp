// The report engine's screens.
#include "core/ui/moduleregistration.h"
#include "print/report/ui/widgetreportui.h"

namespace vask::report {

ModuleRegistration ReportModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        installWidgetReportUi();
    };
    return m;
}

} // namespace vask::report
