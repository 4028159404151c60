// The cash reports of the office: the openers of their windows.
#include "core/ui/moduleregistration.h"
#include "reports/cash/kkipunkty.h"
#include "reports/cash/ptrapkasjera.h"
#include "reports/cash/ui/fprzesmk.h"
#include "reports/cash/ui/frapkas.h"
#include "reports/cash/ui/frapkasjera.h"
#include "reports/cash/ui/frapprzecen.h"
#include "reports/cash/ui/fzestawienie.h"
#include "print/vorbenk.h"
#include "reports/cash/ui/frapkasgrid.h"

namespace vask::reports {

ModuleRegistration CashReportsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        RegisterWydrukRapK();
        RegisterWydrukKKIPunkty();
    };
    m.install = [](ModuleSession &s) {
        RegisterPrzesMKOpeners(s.openers);
        RegisterRapKasGridOpeners(s.openers);
        RegisterUtargKasOpeners(s.openers);
        RegisterRapKOpeners(s.openers);
        RegisterZestawieniaOpeners(s.openers);
        RegisterRapPrzecenOpeners(s.openers);
        // The factory is made by the start's print manager step.
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorzecRapPrzec(*f);
    };
    return m;
}

} // namespace vask::reports
