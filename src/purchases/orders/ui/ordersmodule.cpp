#include "purchases/orders/ui/ordersmodule.h"

#include "core/ui/actionopeners.h"
#include "purchases/orders/ui/fpt2dostawcyadm.h"

namespace vask::purchases {

ModuleRegistration OrdersModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        s.openers.Register(QStringLiteral("acListaTowDostawcow"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TFPT2DostawcyAdm(db, parent); });
        });
    };
    return m;
}

} // namespace vask::purchases
