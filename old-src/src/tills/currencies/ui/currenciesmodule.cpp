// The currencies' dictionary joins the program: its browser behind the action.
#include "tills/currencies/ui/fbrwaluty.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::cash {

ModuleRegistration CurrenciesModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        s.openers.Register(QStringLiteral("acKonfWaluty"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TfBrWaluty(db, parent); });
        });
    };
    return m;
}

} // namespace vask::cash
