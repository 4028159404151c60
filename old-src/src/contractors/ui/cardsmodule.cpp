// The customers' cards.
#include "contractors/ui/fodbiorcy.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::contractors {

// Returns a registration whose install step, once run with a module session, adds the card openers
// to that session's openers.
ModuleRegistration CardsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterKartyOdbiorcowOpeners(s.openers);
    };
    return m;
}

} // namespace vask::contractors
