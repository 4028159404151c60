// The texts of the sales documents that the cash printouts print: the seller
// block, the place of issue, titles, amounts in words and user names.
#include "tills/eprzesmk.h"
#include "contractors/sellerblocks.h"
#include "core/ui/moduleregistration.h"
#include "devices/forecourt/terminal/tankraporty.h"
#include "sales/doctexts.h"

namespace vask::printouts {

ModuleRegistration CashTextsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        cash::TTekstyWydrukow &t = cash::TekstyWydrukow();
        t.DaneAjenta = [] { return contractors::DaneAjenta(0); };
        t.MiastoWystawienia = [] { return contractors::MiastoWystawienia(); };
        t.TytulDokumentu = [](quint16 kind, const QDateTime &date) { return sales::TytulDokumentu(kind, date); };
        t.KwotaSlowniePLN = [](Currency value) { return sales::KwotaSlowniePLN(value); };
        t.NazwaUzytkownika = [](qint32 id) { return sales::NazwaUzytkownika(id); };

        forecourt::TTekstyWydrukowTerminala &tt = forecourt::TekstyWydrukowTerminala();
        tt.DaneAjenta = [] { return contractors::DaneAjenta(0); };
        tt.MiastoWystawienia = [] { return contractors::MiastoWystawienia(); };
    };
    m.done = [] {
        cash::TekstyWydrukow() = {};
        forecourt::TekstyWydrukowTerminala() = {};
    };
    return m;
}

} // namespace vask::printouts
