// The functions sales offers to report layouts.
#include "core/ui/moduleregistration.h"
#include "sales/salesreportfunctions.h"

namespace vask::sales {

ModuleRegistration ReportFunctionsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        RegisterSalesReportFunctions();
    };
    return m;
}

} // namespace vask::sales
