// The sets' pages of the goods card.
#include "core/ui/moduleregistration.h"
#include "goods/card/sets/ui/stronykompletow.h"

namespace vask::goods {

ModuleRegistration SetsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterStronyKompletow(s.vars.TerminalID);
    };
    return m;
}

} // namespace vask::goods
