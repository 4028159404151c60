/*
 * Writes two work orders for the last day and books one diesel issue against the first. The fuels
 * are found by name and the mechanics by their number, and the orders then refer to them by id.
 * Each order is begun with Nowy(), filled in and saved. The first order object is kept to the end,
 * because the issue needs the id it holds after saving.
 */
#include "demo/demoworkorders.h"

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "warehouse/workorders/dmzlecenie.h"

namespace vask::demo {

namespace {

// Needs the exact name and the fuel type. Of several matches the lowest id wins, and 0 means not
// found.
qint32 paliwo(const QSqlDatabase &db, const QString &nazwa)
{
    db::SqlQuery q(db, QStringLiteral("select id from poztow where nazwa = :n and typpoztow = 1 order by id limit 1"));
    q.bind(QStringLiteral(":n"), nazwa);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("id"))) : 0;
}

// Finds the mechanic by number among the rows with contractor 0, so a repeated fill reuses him.
// The names are used only when he is added; an existing row keeps its own.
qint32 mechanik(const QSqlDatabase &db, const QString &nrEwid, const QString &nazwisko, const QString &imie)
{
    db::SqlQuery q(db, QStringLiteral("select id from bokierowca where nrewid = :nr and kontrahid = 0 order by id limit 1"));
    q.bind(QStringLiteral(":nr"), nrEwid);
    q.run();
    if (q.next())
        return qint32(q.integer(QStringLiteral("id")));
    // The row goes in with id 0, and the id handed on is the one the returning clause reports.
    db::SqlQuery w(db, QStringLiteral("insert into bokierowca (id, aktywny, kontrahid, dzialid, nrewid, nazwisko, imie, "
                                      "jednakarta, stan) values (0, 1, 0, 0, :nr, :nazwisko, :imie, 0, 0) returning id"));
    w.bind(QStringLiteral(":nr"), nrEwid).bind(QStringLiteral(":nazwisko"), nazwisko).bind(QStringLiteral(":imie"), imie);
    w.run();
    w.next();
    return qint32(w.integer(QStringLiteral("id")));
}

} // namespace

void WorkOrders(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user)
{
    const qint32 on = paliwo(db, QStringLiteral("Olej napędowy ON"));
    const qint32 lpg = paliwo(db, QStringLiteral("Autogaz LPG"));
    const qint32 pb95 = paliwo(db, QStringLiteral("Benzyna Pb95"));
    // Checked before the first write, so a station lacking one of the fuels gets no mechanics and
    // no orders.
    if (!lastDay.isValid() || on == 0 || lpg == 0 || pb95 == 0)
        return;
    // The id is dropped because no order names this mechanic; the call is there to make sure he
    // exists.
    mechanik(db, QStringLiteral("M01"), QStringLiteral("Wiśniewski"), QStringLiteral("Marek"));
    const qint32 zielinski = mechanik(db, QStringLiteral("M02"), QStringLiteral("Zieliński"), QStringLiteral("Piotr"));

    // MechanikID is left as Nowy() sets it, since this order is not tied to one mechanic.
    warehouse::TdmZlecenie wszyscy(db, &clock);
    wszyscy.Nowy();
    wszyscy.NrZlec = 1;
    wszyscy.Data = QDateTime(lastDay, QTime(7, 30));
    wszyscy.Pozycje << warehouse::TPozZlecenia{.PozTowID = on, .IloscZadana = Currency::fromInt(300)}
                    << warehouse::TPozZlecenia{.PozTowID = lpg, .IloscZadana = Currency::fromInt(100)};
    wszyscy.Zapisz(user);

    warehouse::TdmZlecenie jeden(db, &clock);
    jeden.Nowy();
    jeden.NrZlec = 2;
    jeden.MechanikID = zielinski;
    jeden.Data = QDateTime(lastDay, QTime(7, 45));
    jeden.Pozycje << warehouse::TPozZlecenia{.PozTowID = pb95, .IloscZadana = Currency::fromInt(50)};
    jeden.Zapisz(user);

    // The day's last diesel sale went to the workshop's van under order 1;
    // the sale line holds hundredths of a litre, the order litres.
    db::SqlQuery s(db, QStringLiteral(
        "select p.nagldokrozchid, p.ilosc from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid "
        "where p.poztowid = :on and n.data >= :od and n.data < :do order by n.data desc, p.id desc limit 1"));
    // The range takes in midnight of the last day and stops before the next midnight, so a sale at
    // 23:59:59 still counts.
    s.bind(QStringLiteral(":on"), on)
        .bind(QStringLiteral(":od"), QDateTime(lastDay, QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(lastDay.addDays(1), QTime(0, 0)));
    s.run();
    // Without a diesel sale on that day both orders stay, with no issue booked.
    if (s.next()) {
        // Dividing the raw value by the scale gives the whole number of hundredths: a line
        // quantity of 4250 becomes 42.50 litres.
        const Currency litry = Currency::fromHundredths(s.currency(QStringLiteral("ilosc")).raw() / Currency::kScale);
        wszyscy.ZapiszWydanie(qint32(s.integer(QStringLiteral("nagldokrozchid"))), wszyscy.NaglDokZlecID, on, litry);
    }
}

} // namespace vask::demo
