// The self-service terminal's discounts.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "discounts/terminal/ui/ftankkonfrabatow.h"

namespace vask::discounts {

// The opener is registered only when the install hook runs with a session, not when this
// registration is built.
ModuleRegistration TerminalModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterRabatyRozoOpeners(s.openers);
    };
    return m;
}

} // namespace vask::discounts
