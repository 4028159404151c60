// The buyer-data correction and the view of its notes.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "invoicing/ui/fnagldok.h"
#include "invoicing/ui/notakorpokaz.h"

namespace vask::invoicing {

ModuleRegistration NotaKorModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        ZainstalujPodgladNotKor();
    };
    m.install = [](ModuleSession &s) {
        RegisterKorektaDanychOdbiorcyOpeners(s.openers);
    };
    return m;
}

} // namespace vask::invoicing
