// The goods receipt editor joins the program: its three menu actions start
// the receipt module with the program's session, settings, reader and printer.
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/checktime4documents.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
#include "devices/cards/bcodereasubject.h"
#include "purchases/receipts/ui/widokwydrukuprzych.h"
#include "purchases/receipts/ui/receiptsmodule.h"

#include "purchases/receipts/ui/fdostniezam.h"
#include "sales/dmlistaaso.h"

#include <QApplication>

namespace vask::purchases {

namespace {

db::TStorageAccess &pula()
{
    static db::TManagerStorageAccess pool;
    return pool;
}

// Held for the program's run; let go in done.
QSqlDatabase &sesja()
{
    static QSqlDatabase db;
    return db;
}

} // namespace

ModuleRegistration ReceiptsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        sesja() = s.db;
        const quint8 rodzajStacji = s.vars.Rodzaj;
        TModDostawa::SetFabryka([rodzajStacji] {
            TDostawaSrodowisko e;
            e.Sesja = sesja();
            e.Pool = &pula();
            e.Globalne = GlobalRegAccess();
            e.Uzytkownika = UserRegAccess();
            e.Zegar = &systemClock();
            e.UzytkownikID = UzytkownikDesc().ID;
            e.RodzajStacji = rodzajStacji;
            e.Czytnik = devices::TBCodeReaSubject::Instance();
            e.KodNaLiscieAso = [](const QString &kod) { return sales::SprawdzEANListaAsoKartoteka(kod, true); };
            e.SprawdzCzas = [](const QDateTime &t) { return CheckTime4Documents(t); };
            // Over the editor, which stays open until the print is done.
            e.DrukujPZ = [](qint32 id) { DrukujDokumentPrzychodu(QApplication::activeWindow(), id, 5, false); };
            return std::make_pair(std::move(e), std::unique_ptr<IWidokDostawy>(
                                                    std::make_unique<TWidokDostawy>(sesja(), GlobalRegAccess())));
        });
        for (const char *akcja : {"acDostNieZam", "acDostSAP", "acPrzesZHurtu"})
            s.openers.RegisterModule<TModDostawa>(QLatin1String(akcja));
    };
    m.done = [] {
        TModDostawa::SetFabryka({});
        sesja() = QSqlDatabase();
    };
    return m;
}

} // namespace vask::purchases
