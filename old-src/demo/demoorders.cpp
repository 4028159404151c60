/*
 * Builds a purchase order out of an earlier delivery: its supplier's goods are listed and given
 * codes, then up to three of them are ordered and the order is confirmed. The order and the day's
 * demand both work through one session manager, attached before them and closed after them.
 */
#include "demo/demoorders.h"

#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "db/storage/managerstorageaccess.h"
#include "purchases/orders/towarydostawcow.h"
#include "purchases/orders/zamowienia.h"

#include <stdexcept>

namespace vask::demo {

int SupplierOrders(const QSqlDatabase &db, const Clock &clock, db::TDokNrGen *numbering, qint32 shopDelivery)
{
    if (shopDelivery == 0)
        return 0;
    db::SqlQuery d(db, QStringLiteral("select kontrahid, data from nagldokprzych where id = :id"));
    d.bind(QStringLiteral(":id"), shopDelivery).run();
    if (!d.next())
        return 0;
    const qint32 supplier = qint32(d.integer(QStringLiteral("kontrahid")));
    const QDateTime delivered = d.value(QStringLiteral("data")).toDateTime();
    if (supplier == 0)
        return 0;
    // Listed from the delivery itself, whenever the run lies.
    purchases::TTowaryDostawcow list(db);
    list.PrzypiszZDostaw(supplier, 1, delivered.addDays(1));
    // Fills only missing codes and keeps the others: article 42 gets HB-00042.
    db::SqlQuery codes(db, QStringLiteral("update pt2dostawcy set koddost = 'HB-' || lpad(poztowid::text, 5, '0')"
                                          " where kontrahid = :k and coalesce(koddost, '') = ''"));
    codes.bind(QStringLiteral(":k"), supplier).run();

    db::TOraDBManager manager;
    if (!manager.Attach(db))
        throw std::runtime_error("demo orders: no session");
    db::TManagerStorageAccess pool(&manager);
    purchases::TSrodowiskoZamowien env;
    env.Pool = &pool;
    env.Sesja = db;
    env.Zegar = &clock;
    env.NrGen = numbering;
    int confirmed = 0;
    {
        // The inner block ends the order's life before the manager is closed.
        OldObjectPtr<sales::TeZamowienie> order(new sales::TeZamowienie(pool));
        order->InitNew();
        order->Zegar = &clock;
        order->NrGen = numbering;
        order->Rec->KontrahentID = supplier;
        int lines = 0;
        for (const purchases::TPozycjaDostawcy &p : list.Pozycje(supplier)) {
            sales::TePozZamowienia *line = order->DodajPozycjeZamowienia(p.PozTowID, Currency());
            if (!line)
                continue;
            // Quantities of 12, 24 and 36. A refused article is skipped without using up a step.
            line->Rec->Ilosc = Currency::fromInt(12 * (lines + 1));
            if (++lines == 3)
                break;
        }
        // An order without lines is not confirmed, and the answer stays 0.
        if (lines > 0) {
            order->ZatwierdzZamowienie();
            confirmed = 1;
        }
    }
    // Runs whether or not an order was confirmed.
    purchases::ZapotrzebowanieDnia(env);
    manager.Done();
    return confirmed;
}

} // namespace vask::demo
