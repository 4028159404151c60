// The purchase-versus-sale statement joins the program: its menu action
// starts the module object, which opens the options dialog; the dialog
// keeps it until it closes.
#include "statements/ui/matpzmodule.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "statements/ui/fmatpz.h"

namespace vask::statements {

TControlObj *UtworzModMatPZ(const QSqlDatabase &db)
{
    OldObjectPtr<TModMatPZ> m(new TModMatPZ([db](TModZestawienia &mod) { return std::make_unique<TUIMatPZ>(mod, db); }));
    // The launcher's run does nothing for this module: its own Init opens it.
    m->Init();
    return m.release();
}

void ZarejestrujMatPZ(ActionOpeners &openers, const QSqlDatabase &db)
{
    openers.RegisterModule(QStringLiteral("acMatPZ"), [db](int) { return UtworzModMatPZ(db); });
}

ModuleRegistration MatPZUIModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { ZarejestrujMatPZ(s.openers, s.db); };
    return m;
}

} // namespace vask::statements
