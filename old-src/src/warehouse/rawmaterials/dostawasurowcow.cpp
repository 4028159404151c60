/*
 * Reads what the raw-material delivery editor offers and works out and checks the amounts of a
 * line. The reading functions each run one query on the connection given and return plain values.
 * PoZmianie and SprawdzPozSur touch no database: the first brings the three amounts into line
 * after an edit, the second decides whether the line can be accepted.
 */
#include "warehouse/rawmaterials/dostawasurowcow.h"

#include "db/sql/sqlquery.h"

namespace vask::warehouse {

// The search text is trimmed, so blanks alone act as no search, since every text starts with an
// empty one. The coalesce calls keep goods with a null name or index in the list; starts_with on
// null would drop them.
QList<TSurowiec> ListaSurowcow(const QSqlDatabase &db, const TFiltrSurowcow &f)
{
    // One statement for every filter: a condition is switched off by its value.
    static const QString kWarunki = QStringLiteral(
        "select p.id, p.nazwa, p.indtow from poztow p where p.typpoztow = :typ and p.aktywny = 1"
        " and (:dzial = 0 or p.dzialid = :dzial) and (:grupa = 0 or p.grupaid = :grupa)"
        " and (:kontrahent = 0 or exists (select 1 from pt2dostawcy d where d.poztowid = p.id"
        " and d.kontrahid = :kontrahent))");
    // Any sort value but 1 falls back to the name. The id closes both orders, so goods with equal
    // names keep a fixed sequence.
    const QString sql = f.Sortowanie == 1
        ? kWarunki + QStringLiteral(" and starts_with(upper(coalesce(p.indtow, '')), upper(coalesce(:szukaj, '')))"
                                    " order by p.indtow, p.nazwa, p.id")
        : kWarunki + QStringLiteral(" and starts_with(upper(coalesce(p.nazwa, '')), upper(coalesce(:szukaj, '')))"
                                    " order by p.nazwa, p.id");
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":typ"), kTypPozTowSurowiec)
        .bind(QStringLiteral(":dzial"), f.DzialID)
        .bind(QStringLiteral(":grupa"), f.GrupaID)
        .bind(QStringLiteral(":kontrahent"), f.KontrahentID)
        .bind(QStringLiteral(":szukaj"), f.Szukaj.trimmed());
    q.run();
    QList<TSurowiec> lista;
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa")),
                      q.text(QStringLiteral("indtow"))});
    return lista;
}

// The left join keeps a raw material that has no VAT row; with an inner join it would look like an
// unknown id. A stored rate of 2300 comes out as 23.00 %.
TDaneSurowca DaneSurowca(const QSqlDatabase &db, qint32 pozTowID)
{
    db::SqlQuery q(db, QStringLiteral(
        "select p.id, p.nazwa, p.jednzakupuid, p.jednsprzedid, p.vatid, v.symbol, v.wartosc"
        " from poztow p left join vat v on v.id = p.vatid where p.id = :id"));
    q.bind(QStringLiteral(":id"), pozTowID);
    q.run();
    TDaneSurowca d;
    if (!q.next())
        return d;
    d.PozTowID = qint32(q.integer(QStringLiteral("id")));
    d.Nazwa = q.text(QStringLiteral("nazwa"));
    d.JednZakupuID = qint32(q.integer(QStringLiteral("jednzakupuid")));
    d.JednSprzedID = qint32(q.integer(QStringLiteral("jednsprzedid")));
    d.VATID = qint32(q.integer(QStringLiteral("vatid")));
    d.VATSymbol = qint32(q.integer(QStringLiteral("symbol")));
    // The rate is kept in hundredths of a per cent.
    d.VATProcent = Currency::fromHundredths(q.integer(QStringLiteral("wartosc")));
    return d;
}

// The first half leaves out a unit related to itself, so the sale unit appears just once, from the
// second half, with factor 1. That half does not ask for aktywny, so the sale unit is offered even
// when inactive.
QList<TJednostkaZakupu> JednostkiZakupu(const QSqlDatabase &db, qint32 jmsID)
{
    db::SqlQuery q(db, QStringLiteral(
        "select m.id, m.nazwaskr, z.wielkosc from miaryzal z join miary m on m.id = z.jedzakid and m.aktywny = 1"
        " where z.jedsprzedid = :jms and z.jedzakid <> :jms"
        " union all select m.id, m.nazwaskr, 1 from miary m where m.id = :jms"
        " order by 2, 1"));
    q.bind(QStringLiteral(":jms"), jmsID);
    q.run();
    QList<TJednostkaZakupu> lista;
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwaskr")),
                      qint32(q.integer(QStringLiteral("wielkosc")))});
    return lista;
}

// An unknown supplier gives an empty text, without the separators.
QString NaglowekDostawcy(const QSqlDatabase &db, qint32 kontrahentID)
{
    db::SqlQuery q(db, QStringLiteral(
        "select nazwa, kodpoczt, miejscowosc, ulicanumer, nip from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), kontrahentID);
    q.run();
    if (!q.next())
        return {};
    return q.text(QStringLiteral("nazwa")) + QLatin1Char('\n') + q.text(QStringLiteral("kodpoczt")) +
           QLatin1Char(' ') + q.text(QStringLiteral("miejscowosc")) + QLatin1Char(' ') +
           q.text(QStringLiteral("ulicanumer")) + QStringLiteral("   ") + q.text(QStringLiteral("nip"));
}

// The entry with ID 0 comes from the code, not the table, so the list is never empty.
QList<TFormaPlatnosci> FormyPlatnosci(const QSqlDatabase &db)
{
    QList<TFormaPlatnosci> lista{{0, QStringLiteral("Nieustalona")}};
    db::SqlQuery q(db, QStringLiteral("select id, nazwa from formplat where aktywny = 1 order by nazwa, id"));
    q.run();
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return lista;
}

// Quantity 3 at price 2.50 sets the value to 7.50; a typed value of 10 with quantity 4 sets the
// price to 2.50. With quantity 3 the price becomes 3.3333 and the typed 10 stays, so price times
// quantity need not give the value back exactly.
TWartosciPozSur PoZmianie(TWartosciPozSur w, TPolePozSur zmienione)
{
    switch (zmienione) {
    case TPolePozSur::Ilosc:
    case TPolePozSur::Cena:
        w.Wartosc = w.Ilosc.multipliedBy(w.Cena);
        break;
    case TPolePozSur::Wartosc:
        // At quantity 0 there is nothing to divide by, so the old price stays.
        if (w.Ilosc != Currency())
            w.Cena = w.Wartosc.dividedBy(w.Ilosc);
        break;
    // A change of unit converts nothing; all three amounts stay as typed.
    case TPolePozSur::Jednostka:
        break;
    }
    return w;
}

// The first failed check wins, in the order quantity, price, value, unit. With quantity and price
// both 0 only the quantity is reported. On success 'pole' is not written, so the caller has to go
// by the returned text.
QString SprawdzPozSur(const TWartosciPozSur &w, qint32 jmzID, TPolePozSur *pole)
{
    const auto odmowa = [pole](TPolePozSur p, const char *tekst) {
        if (pole)
            *pole = p;
        return QString::fromUtf8(tekst);
    };
    if (w.Ilosc == Currency())
        return odmowa(TPolePozSur::Ilosc, "Ilość nie może być równa 0 !");
    if (w.Cena == Currency())
        return odmowa(TPolePozSur::Cena, "Cena jednostkowa nie może być równa 0 !");
    if (w.Wartosc == Currency())
        return odmowa(TPolePozSur::Wartosc, "Wartość netto nie może być równa 0 !");
    if (jmzID == 0)
        return odmowa(TPolePozSur::Jednostka, "Jednostka miary zakupu musi być podana !");
    return {};
}

} // namespace vask::warehouse
