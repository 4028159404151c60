/*
 * Turns recent sales and days of cover into an order quantity, turns a typed quantity back into
 * days, and settles the delivery date. ProponowanaIlosc and DniZapasu are inverses, so they agree
 * only when given the same sales figure and the same period. Only SprzedazOkresu reads the
 * database.
 */
#include "purchases/orders/pozycjazamowienia.h"

#include "db/sql/sqlquery.h"

namespace vask::purchases {

Currency SprzedazOkresu(const QSqlDatabase &db, qint32 pozTowId, int okresDni, const QDate &dzis)
{
    db::SqlQuery q(db, QStringLiteral("select coalesce(sum(r.ilosc), 0) as suma from pozdokrozch r "
                                      "join poztrsprz t on t.id = r.poztransakcid "
                                      "where r.poztowid = :p and t.data >= :od"));
    q.bind(QStringLiteral(":p"), pozTowId).bind(QStringLiteral(":od"), QDateTime(dzis.addDays(-okresDni), QTime(0, 0)));
    q.run();
    const Currency suma = q.next() ? q.currency(QStringLiteral("suma")) : Currency();
    if (suma <= Currency())
        return Currency();
    return suma.multipliedBy(Currency::fromInt(1), 0);
}

Currency ProponowanaIlosc(Currency sprzedaz, int okresDni, Currency dniZapasu)
{
    if (okresDni <= 0)
        return Currency();
    // Sales of 60 in 30 days with 7 days of cover propose 60 * 7 / 30 = 14.
    return sprzedaz.mulDiv(dniZapasu, Currency::fromInt(okresDni));
}

Currency DniZapasu(Currency ilosc, Currency sprzedaz, int okresDni)
{
    if (sprzedaz <= Currency() || okresDni <= 0)
        return Currency();
    return ilosc.mulDiv(Currency::fromInt(okresDni), sprzedaz);
}

QDate NajwczesniejszaDostawa(const QDate &dzis)
{
    return dzis.addDays(2);
}

QDate DataDostawy(const QDate &wybrana, const QDate &dzis)
{
    // The minimum comes before the weekend shift because today + 2 may itself be a Saturday: on a
    // Thursday the result is Monday.
    QDate d = std::max(wybrana, NajwczesniejszaDostawa(dzis));
    if (d.dayOfWeek() == Qt::Saturday)
        d = d.addDays(2);
    else if (d.dayOfWeek() == Qt::Sunday)
        d = d.addDays(1);
    return d;
}

} // namespace vask::purchases
