/*
 * Ties the order windows to the program's menu actions and gives the order modules what they need
 * to run. Install stores the session's database in one file-level slot, registers the openers and
 * sets a factory for each module. The factories and the picker read that slot when they run, while
 * the two window openers keep their own copy of the connection. Done clears both factories and
 * then empties the slot, so no order window can be started through them afterwards.
 */
#include "purchases/orders/ui/ordersmodule.h"

#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "db/storage/managerstorageaccess.h"
#include "devices/cards/bcodereasubject.h"
#include "print/vorbenk.h"
#include "purchases/orders/dostawazamowiona.h"
#include "purchases/orders/wydrukzamowienia.h"
#include "purchases/orders/ui/fpt2dostawcyadm.h"
#include "purchases/orders/ui/frapzapdodost.h"
#include "purchases/orders/ui/fwybzamnamag.h"
#include "purchases/orders/ui/widokzamowienia.h"
#include "sales/dmlistaaso.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace vask::purchases {

namespace {

db::TStorageAccess &pulaZamowien()
{
    // Built on the first call and kept until the program exits, so the address handed to each
    // module stays valid.
    static db::TManagerStorageAccess pool;
    return pool;
}

// Held for the program's run; let go in done.
QSqlDatabase &sesjaZamowien()
{
    static QSqlDatabase db;
    return db;
}

TWyborZamowienia wyborZamowienia()
{
    // The pointer is shared because Pokaz and Zamknij are separate callbacks that must reach the
    // same window. If Qt destroys the window first, the QPointer turns null and the delete does
    // nothing.
    auto info = std::make_shared<QPointer<TFInfoZam>>();
    TWyborZamowienia w;
    w.Wybierz = []() -> std::optional<qint32> {
        TFWybZamNaMag d(sesjaZamowien(), QApplication::activeWindow());
        // Accepting with no current row yields ID 0, which counts as a cancelled choice.
        if (d.exec() != QDialog::Accepted || d.GetZamowienieID() <= 0)
            return std::nullopt;
        return d.GetZamowienieID();
    };
    w.Pokaz = [info](const QString &tekst) {
        *info = new TFInfoZam;
        (*info)->SetInfo(tekst);
        (*info)->show();
        // Lets the new window paint before the caller goes on to work that keeps the event loop
        // waiting.
        QApplication::processEvents();
    };
    w.Zamknij = [info] { delete info->data(); };
    return w;
}

} // namespace

ModuleRegistration OrdersModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        sesjaZamowien() = s.db;
        s.openers.Register(QStringLiteral("acListaTowDostawcow"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TFPT2DostawcyAdm(db, parent); });
        });
        s.openers.Register(QStringLiteral("acZrealizowaneZapotrzebowania"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                return new TFRapZapDoDost(db, UserRegAccess(), nullptr, nullptr, parent);
            });
        });
        // Copied by value, because the factory runs after install has returned and must not hold
        // on to s.
        const quint8 rodzajStacji = s.vars.Rodzaj;
        TModZamowienie::SetFabryka([rodzajStacji] {
            TModZamowienieSrodowisko e;
            e.Zamowienia.Pool = &pulaZamowien();
            e.Zamowienia.Sesja = sesjaZamowien();
            e.Globalne = GlobalRegAccess();
            e.RodzajStacji = rodzajStacji;
            e.Czytnik = devices::TBCodeReaSubject::Instance();
            e.KodNaLiscieAso = [](const QString &kod) { return sales::SprawdzEANListaAsoKartoteka(kod, true); };
            e.Drukuj = [](qint32 id) { return DrukujZamowienie(id); };
            return std::make_pair(std::move(e), std::unique_ptr<IWidokZamowienia>(std::make_unique<TWidokZamowienia>(
                                                    sesjaZamowien(), GlobalRegAccess(), rodzajStacji)));
        });
        for (const char *akcja : {"acZamawianieDostawy", "acZapotrzebowanie", "acPrzegladZapotrzebowania"})
            s.openers.RegisterModule<TModZamowienie>(QLatin1String(akcja));
        TModDostawaZamowiona::SetWybor(wyborZamowienia);
        s.openers.RegisterModule<TModDostawaZamowiona>(QStringLiteral("acDostZam"));
    };
    m.done = [] {
        // Both factories go before the session they read is emptied.
        TModZamowienie::SetFabryka({});
        TModDostawaZamowiona::SetWybor({});
        sesjaZamowien() = QSqlDatabase();
    };
    return m;
}

} // namespace vask::purchases
