// The press returns join the program: their window behind the action.
#include "purchases/receiptcorrections/korektapzdialogi.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "warehouse/press/ui/fzwrotprasy.h"

namespace vask::warehouse {

// Registers the opener of the press returns window under acZwrotPrasy. The database handle and the
// registry pointer are copied out of the session, because the inner functions run when the action
// is called, after install has returned.
ModuleRegistration PressModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        TRegAccess *global = s.global;
        s.openers.Register(QStringLiteral("acZwrotPrasy"), [db, global](ActionCall &call) {
            OpenWindowOnce(call, [db, global](QWidget *parent) -> QObject * {
                // Built anew for each window, as it is moved into it.
                purchases::TKorPZSrodowisko srodowisko;
                srodowisko.Globalne = global;
                return new TFZwrotPrasy(db, global, std::move(srodowisko), purchases::DostepDoDokumentowOd(), parent);
            });
        });
    };
    return m;
}

} // namespace vask::warehouse
