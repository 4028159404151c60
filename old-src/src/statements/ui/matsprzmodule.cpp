// The sales-margin statement joins the program: its menu action starts the
// module object, which opens the options dialog; the dialog keeps it until
// it closes.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "statements/ui/fmatsprz.h"
#include "statements/ui/matsprzmodule.h"

namespace vask::statements {

TControlObj *UtworzModMatSprz()
{
    return new TModMatSprz([](TModZestawienia &m) { return std::make_unique<TUIMatSprz>(m, nullptr); });
}

void ZarejestrujMatSprz(ActionOpeners &openers)
{
    openers.RegisterModule(QStringLiteral("acMatSprz"), [](int) { return UtworzModMatSprz(); });
}

ModuleRegistration MatSprzUIModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { ZarejestrujMatSprz(s.openers); };
    return m;
}

} // namespace vask::statements
