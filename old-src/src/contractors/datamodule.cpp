// The contractor checks, which differ by station kind.
#include "contractors/kontrahent.h"
#include "core/ui/moduleregistration.h"

namespace vask::contractors {

ModuleRegistration DataModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        TKontrahent::SetRodzajStacji(s.vars.Rodzaj);
    };
    return m;
}

} // namespace vask::contractors
