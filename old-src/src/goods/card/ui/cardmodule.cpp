// The goods card file.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "goods/card/ui/fpoztowadmin.h"

namespace vask::goods {

ModuleRegistration CardModule()
{
    ModuleRegistration m;
    // Nothing is registered at this point: the openers go into s.openers only once install is
    // called.
    m.install = [](ModuleSession &s) {
        RegisterKartotekaOpeners(s.openers);
    };
    return m;
}

} // namespace vask::goods
