// The survey codes of the loyalty cards behind their menu action.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "loyalty/ui/fankietykki.h"

namespace vask::loyalty {

ModuleRegistration AnkietyModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        s.openers.RegisterModule(QStringLiteral("acAnkietyKKI"),
                                 [db](int argument) -> TControlObj * { return new TdmAnkietyKKI(db, argument); });
    };
    return m;
}

} // namespace vask::loyalty
