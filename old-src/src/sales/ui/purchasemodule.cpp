// The assortment list: its switches, the shared module on the main session and the goods card's way
// to it.
#include "db/session/apptools.h"
#include "core/settings/stationvars.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "devices/forecourt/readings/ui/odczytyokna.h"
#include "goods/card/listaaso.h"
#include "sales/dmlistaaso.h"
#include "sales/ui/dlglistaaso.h"
#include "sales/ui/dostpalliczniki.h"

namespace vask::sales {

ModuleRegistration PurchaseModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        // The forecourt readings edit a meter row in the same dialog.
        forecourt::SetEdytorLicznikaOdczytu([](QWidget *parent, db::TRecOdczytyLiczniki &row) {
            TFOdczytLicznika dlg(parent, db::TAppDBTools::session({}));
            dlg.SetData(&row);
            return dlg.exec() == QDialog::Accepted;
        });
        hooks.InitListaAso = [](const QString &param1, const QString &param2) {
            UstawListaAsoParam(param1, param2);
            UstawRodzajStacjiListyAso(StationVars().Rodzaj);
            InstallListaAsoWindow();
            InstallDostPalLicznikiDialog();
            TdmListaAsort *lista = ListaAsort();
            goods::setListaAso(lista);
            return lista != nullptr;
        };
    };
    m.done = [] {
        forecourt::SetEdytorLicznikaOdczytu({});
        goods::setListaAso(nullptr);
        SetListaAsort(nullptr);
    };
    return m;
}

} // namespace vask::sales
