// The fuel stock modules join the program: the corrections behind their action.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "fuel/ui/fkorstpal.h"

namespace vask::fuel {

ModuleRegistration FuelModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        s.openers.Register(QStringLiteral("acKorStPal"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                TKorStPalSrodowisko e;
                e.Sesja = db;
                return new TfKorStPal(UtworzModulKorektPaliwa(std::move(e)), parent);
            });
        });
    };
    return m;
}

} // namespace vask::fuel
