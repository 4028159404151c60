// The bar and shop stock deduction joins the engines at the start: their
// program-wide maker of the stock module.
#include "core/ui/moduleregistration.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/datasetdumps.h"
#include "discounts/discountlog.h"
#include "warehouse/bar/dmbarmagazyn.h"

namespace vask::warehouse {

ModuleRegistration BarModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        SetBarMagazynFabryka([]() -> std::unique_ptr<TdmBarMagazyn> {
            return std::make_unique<TdmBarMagazynImpl>(
                [](const QString &text) {
                    if (discounts::LogRabatyOverall())
                        db::LogSprzTransaction(text);
                },
                [] { return UzytkownikDesc().ID; });
        });
    };
    m.done = [] { SetBarMagazynFabryka({}); };
    return m;
}

} // namespace vask::warehouse
