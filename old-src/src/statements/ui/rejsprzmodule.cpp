// The sales VAT register joins the program: its menu action starts the
// module object, which opens the options dialog; the dialog keeps it until
// it closes.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "statements/ui/frejsprz.h"
#include "statements/ui/rejsprzmodule.h"

namespace vask::statements {

TControlObj *UtworzModRejSprz()
{
    return new TModRejSprz([](TModZestawienia &m) { return std::make_unique<TUIRejSprz>(m); });
}

void ZarejestrujRejSprz(ActionOpeners &openers)
{
    openers.RegisterModule(QStringLiteral("acRejVATSprz"), [](int) { return UtworzModRejSprz(); });
}

ModuleRegistration RejSprzUIModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { ZarejestrujRejSprz(s.openers); };
    return m;
}

} // namespace vask::statements
