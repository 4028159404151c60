// The raw-material receipts join the program: the delivery behind its action.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "db/sql/dberror.h"
#include "print/vorbenk.h"
#include "warehouse/rawmaterials/pzsur.h"
#include "warehouse/rawmaterials/ui/fdostawasurowcow.h"

namespace vask::warehouse {

ModuleRegistration RawMaterialsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        // The factory is made by the start's print manager step.
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorzecPZSur(*f);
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
                auto *w = new TFDostawaSurowcow(std::move(dostSur), db, nullptr, okno);
                if (TemplatePrinter())
                    w->Drukuj = [](qint32 id) {
                        if (TTemplatePrinter *p = TemplatePrinter())
                            DrukujPZSur(*p, id);
                    };
                call.host.showWindow(w, call.action, true);
            } catch (const db::DbException &e) {
                prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
            }
        });
    };
    return m;
}

} // namespace vask::warehouse
