// The printout of the fuel collection confirmation.
#include "core/ui/moduleregistration.h"
#include "invoicing/potwpobrpal.h"

namespace vask::invoicing {

ModuleRegistration PotwPobrPalModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterPotwPobrPal();
    };
    return m;
}

} // namespace vask::invoicing
