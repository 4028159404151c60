// The bar and shop stock deduction joins the engines at the start (their
// program-wide maker of the stock module) and the menu with the issue of
// bar sales up to a date and the bar stock snapshots.
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/datasetdumps.h"
#include "discounts/discountlog.h"
#include "warehouse/bar/dmbarmagazyn.h"
#include "warehouse/bar/ui/fbarrozchodmagazyn.h"
#include "warehouse/bar/ui/fstanymagbar.h"
#include "warehouse/bar/ui/widokrozchodubar.h"

namespace vask::warehouse {

ModuleRegistration BarModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        SetBarMagazynFabryka([]() -> std::unique_ptr<TdmBarMagazyn> {
            auto dm = std::make_unique<TdmBarMagazynImpl>(
                [](const QString &text) {
                    if (discounts::LogRabatyOverall())
                        db::LogSprzTransaction(text);
                },
                [] { return UzytkownikDesc().ID; });
            dm->SetWidok(std::make_shared<TWidokRozchoduBarOkna>());
            return dm;
        });
    };
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        TRegAccess *global = s.global;
        s.openers.Register(QStringLiteral("acBarRozchod"), [db, global](ActionCall &call) {
            const bool zmianaDaty =
                global && global->ReadBool(QStringLiteral("BarSprzedaz"), QStringLiteral("ZmianaDatyRozchodowywania"), false);
            // Freed when it closes.
            auto *d = new TfBarRozchodMagazyn(call.host.mainWindow(), db, zmianaDaty);
            d->exec();
        });
        RegisterBarStanyPrint();
        s.openers.Register(QStringLiteral("acBarStany"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                try {
                    return new TfStanyMagBar(db, parent);
                } catch (const std::exception &e) {
                    prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                                     Prompt::Ok);
                    return nullptr;
                }
            });
        });
    };
    m.done = [] { SetBarMagazynFabryka({}); };
    return m;
}

} // namespace vask::warehouse
