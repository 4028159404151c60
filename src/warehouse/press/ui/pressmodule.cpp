// The press returns join the program: their window behind the action.
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "warehouse/press/ui/fzwrotprasy.h"

namespace vask::warehouse {

// The action is only registered when install runs; the window itself is built later, each time the
// inner function is called.
ModuleRegistration PressModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        // db and global are copied out of the session so that the opener holds its own values and
        // no reference to s.
        const QSqlDatabase db = s.db;
        TRegAccess *global = s.global;
        s.openers.Register(QStringLiteral("acZwrotPrasy"), [db, global](ActionCall &call) {
            OpenWindowOnce(call, [db, global](QWidget *parent) -> QObject * {
                const TStationVars sv = StationVars();
                std::optional<QDateTime> od;
                // od stays empty unless the restriction is switched on and its date is valid.
                if (sv.OgraniczenieDostepuDoDokumentow && sv.DostepDoDokumentowOdDaty.isValid())
                    od = sv.DostepDoDokumentowOdDaty;
                purchases::TKorPZSrodowisko srodowisko;
                srodowisko.Globalne = global;
                return new TFZwrotPrasy(db, global, std::move(srodowisko), od, parent);
            });
        });
    };
    return m;
}

} // namespace vask::warehouse
