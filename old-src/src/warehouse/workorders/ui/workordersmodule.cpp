// The work orders join the program: their browser behind its action.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "warehouse/workorders/ui/fbrzlecenia.h"

namespace vask::warehouse {

ModuleRegistration WorkOrdersModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        s.openers.Register(QStringLiteral("acZlecenia"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TFBrZlecenia(db, nullptr, 0, parent); });
        });
    };
    return m;
}

} // namespace vask::warehouse
