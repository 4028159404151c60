// The tax-identifier checks and the group customer list.
#include "contractors/ui/nipopeners.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::contractors {

ModuleRegistration NipModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterNipActions(s.openers, s.db, *s.global);
    };
    m.done = [] { UnregisterNipActions(); };
    return m;
}

} // namespace vask::contractors
