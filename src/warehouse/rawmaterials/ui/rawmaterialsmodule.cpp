// The raw-material receipts join the program: the delivery behind its action.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "db/sql/dberror.h"
#include "warehouse/rawmaterials/ui/fdostawasurowcow.h"

namespace vask::warehouse {

ModuleRegistration RawMaterialsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        s.openers.Register(QStringLiteral("acDostSurowcow"), [db](ActionCall &call) {
            QWidget *okno = call.host.mainWindow();
            try {
                // Each delivery has a window of its own; without a supplier nothing is opened.
                const qint32 kontrahent = WybierzDostawce(okno, db);
                if (kontrahent <= 0)
                    return;
                auto dostSur = std::make_unique<TDostSur>(db);
                dostSur->KontrahentID = kontrahent;
                call.host.showWindow(new TFDostawaSurowcow(std::move(dostSur), db, nullptr, okno), call.action, true);
            } catch (const db::DbException &e) {
                prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
            }
        });
    };
    return m;
}

} // namespace vask::warehouse
