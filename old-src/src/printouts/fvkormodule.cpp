// The corrections' printouts join the template factory's built-in rows; the
// correction's header is a registered template.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "print/printtemp.h"
#include "printouts/fvkor.h"
#include "printouts/notakor.h"

namespace vask::printouts {

ModuleRegistration FVKorPrintModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *factory = TemplateFactory()) {
            DodajWzorceFVKor(*factory);
            DodajWzorceNotaKor(*factory);
        }
        RegisterPrintTemp(204, PTDRozch_SzablonKorektyNagl);
    };
    return m;
}

} // namespace vask::printouts
