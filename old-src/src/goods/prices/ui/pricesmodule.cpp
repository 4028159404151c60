// Markdowns and the price changes of fuels, articles and services.
#include "tills/currencies/dmwaluty.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "devices/forecourt/dservcom.h"
#include "goods/prices/ui/fprzec.h"
#include "goods/prices/ui/fzmcenusl.h"
#include "goods/prices/zmcenpal.h"

namespace vask::goods {

ModuleRegistration PricesModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterPrzecenyOpeners(s.openers);
        // Read when the window opens: the station variables of that moment.
        RegisterZmianyCenOpeners(s.openers, [] {
            const TStationVars v = StationVars();
            TStacjaZmianyCen stacja;
            stacja.Paliwa.TerminalID = v.TerminalID;
            stacja.Paliwa.Warsztat = v.Rodzaj == 3;
            stacja.Paliwa.SterowanieDystrybutorow = v.SterowanieDystrybutorow;
            // The channel in use, not the stored choice: without a COM interface
            // the tables reach the server from every workstation.
            stacja.Paliwa.PolaczenieDB = forecourt::CzyPolaczenieDB();
            stacja.Paliwa.RozoReraroru = v.RozoReraroru;
            stacja.Paliwa.WielowalutowoscON = v.WielowalutowoscON;
            stacja.Surowce = v.Surowce;
            return stacja;
        });
        // The currencies' browser has the rate files of the price displays
        // written after a change, into the folder of the fuel-price files.
        cash::EksportKursuWalut() = [](const QSqlDatabase &db) {
            TRegAccess *reg = GlobalRegAccess();
            const QString ustawienie = reg ? reg->ReadString(QStringLiteral("Sprzedaz"),
                                                             QStringLiteral("CenyPaliwDoPlikuPath"), QString())
                                           : QString();
            return TdmZmCenPal(db).ExportKursuWalut(TdmZmCenPal::FolderPlikow(ustawienie));
        };
    };
    return m;
}

} // namespace vask::goods
