// The issues by article: templates 186 and 187 at the start and the opener
// of acRozchWgArt.
#include "core/ui/moduleregistration.h"
#include "reports/cash/rozchwgart.h"
#include "reports/cash/ui/frozchwgart.h"

namespace vask::reports {

ModuleRegistration RozchWgArtModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRozchWgArt(); };
    m.install = [](ModuleSession &s) { RegisterRozchWgArtOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
