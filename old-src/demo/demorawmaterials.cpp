/*
 * Puts two bar raw materials, rolls and milk, on the demo station and books one delivery of both;
 * a second entry point lets the database take a bar stock snapshot. Lookups come first and end the
 * work with 0 before anything is written when a needed row is absent. After that units,
 * conversions and goods are found or inserted, while the delivery is added anew by each call.
 */
#include "demo/demorawmaterials.h"

#include "demo/standingclock.h"

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "warehouse/rawmaterials/dostawasurowcow.h"
#include "warehouse/rawmaterials/dostsur.h"

#include <stdexcept>

namespace vask::demo {

namespace {

// The 'id' of the first row the query gives, or 0 when there is none. The select must name its
// column id, since the value is fetched by that name.
qint32 pierwszy(const QSqlDatabase &db, const QString &sql)
{
    db::SqlQuery q(db, sql);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("id"))) : 0;
}

// Finds a unit by its short name alone; the full name matters just for a new row. The insert
// passes id 0, and the id to use is the one 'returning' gives back.
qint32 jednostka(const QSqlDatabase &db, const QString &nazwa, const QString &skrot)
{
    db::SqlQuery q(db, QStringLiteral("select id from miary where nazwaskr = :s order by id limit 1"));
    q.bind(QStringLiteral(":s"), skrot);
    q.run();
    if (q.next())
        return qint32(q.integer(QStringLiteral("id")));
    db::SqlQuery w(db, QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr) values (0, 1, :n, :s) returning id"));
    w.bind(QStringLiteral(":n"), nazwa).bind(QStringLiteral(":s"), skrot);
    w.run();
    w.next();
    return qint32(w.integer(QStringLiteral("id")));
}

// The raw material of that index, made when missing ('nowe' counts it).
qint32 surowiec(const QSqlDatabase &db, const QString &nazwa, const QString &indeks, qint32 jmz, qint32 jms, qint32 vat,
                int &nowe)
{
    // Index and type must both match, so an article of another type with the same index is not
    // taken for the raw material.
    db::SqlQuery q(db, QStringLiteral("select id from poztow where indtow = :i and typpoztow = :typ order by id limit 1"));
    q.bind(QStringLiteral(":i"), indeks).bind(QStringLiteral(":typ"), warehouse::kTypPozTowSurowiec);
    q.run();
    if (q.next())
        return qint32(q.integer(QStringLiteral("id")));
    ++nowe;
    db::SqlQuery w(db, QStringLiteral(
        "insert into poztow (id, aktywny, nazwa, indtow, jednzakupuid, jednsprzedid, vatid, typpoztow, dzialid, grupaid)"
        " values (0, 1, :n, :i, :jmz, :jms, :vat, :typ, 0, 0) returning id"));
    w.bind(QStringLiteral(":n"), nazwa)
        .bind(QStringLiteral(":i"), indeks)
        .bind(QStringLiteral(":jmz"), jmz)
        .bind(QStringLiteral(":jms"), jms)
        .bind(QStringLiteral(":vat"), vat)
        .bind(QStringLiteral(":typ"), warehouse::kTypPozTowSurowiec);
    w.run();
    w.next();
    return qint32(w.integer(QStringLiteral("id")));
}

// One conversion row for each pair of units: a repeated call adds nothing, and a pair already
// there keeps its own size.
void przelicznik(const QSqlDatabase &db, qint32 jmz, qint32 jms, const QString &nazwa, int wielkosc)
{
    db::SqlQuery w(db, QStringLiteral(
        "insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) select 0, :z, :s, :n, :w"
        " where not exists (select 1 from miaryzal where jedzakid = :z and jedsprzedid = :s)"));
    w.bind(QStringLiteral(":z"), jmz).bind(QStringLiteral(":s"), jms).bind(QStringLiteral(":n"), nazwa)
        .bind(QStringLiteral(":w"), wielkosc);
    w.run();
}

// Builds a line in two units: Ilosc and the price count packs, IloscSprz counts sale units. For
// the rolls 2 bags of 50 at 32.5 give a value of 65 and 100 pieces; for the milk 3 cartons of 12
// at 41.88 give 125.64 and 36 litres.
warehouse::TPozDostSur linia(const warehouse::TDaneSurowca &s, qint32 jmz, const QString &jmzNazwa, int wsp,
                             qint64 ilosc, const char *cena)
{
    warehouse::TPozDostSur p;
    p.PozTowID = s.PozTowID;
    p.PozTowNazwa = s.Nazwa;
    p.Ilosc = Currency::fromInt(ilosc);
    // The result is dereferenced at once, so 'cena' has to be a decimal text that parses.
    p.CenaJed = *Currency::fromDecimalString(QString::fromLatin1(cena));
    p.VATID = s.VATID;
    p.VATSymbol = s.VATSymbol;
    p.VATProcent = s.VATProcent;
    p.WartZakupu = p.Ilosc.multipliedBy(p.CenaJed);
    p.JMZakID = jmz;
    p.JMZakNazwa = jmzNazwa;
    p.JMSID = s.JednSprzedID;
    p.IloscSprz = Currency::fromInt(ilosc * wsp);
    return p;
}

} // namespace

int RawMaterialDelivery(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay)
{
    const qint32 dostawca = pierwszy(db, QStringLiteral(
        "select id from kontrahent where aktywny = 1 and coalesce(rodzaj, 0) & 1 = 1 order by id limit 1"));
    // Rates are in hundredths of a per cent and sorted upwards, so 5 % is taken before 23 %.
    const qint32 vat = pierwszy(db, QStringLiteral(
        "select id from vat where wartosc in (500, 2300) order by wartosc, id limit 1"));
    // Sold in the starter units, bought in packs of their own.
    const qint32 sztuka = pierwszy(db, QStringLiteral("select id from miary where lower(nazwaskr) = 'szt.' order by id limit 1"));
    const qint32 litr = pierwszy(db, QStringLiteral("select id from miary where lower(nazwaskr) = 'l' order by id limit 1"));
    // Tested before the first insert, so a station lacking one of these rows is left as it was.
    if (!lastDay.isValid() || dostawca == 0 || vat == 0 || sztuka == 0 || litr == 0)
        return 0;
    const qint32 worek = jednostka(db, QStringLiteral("worek 50 szt."), QStringLiteral("wor"));
    const qint32 karton = jednostka(db, QStringLiteral("karton 12 l"), QStringLiteral("kart"));
    przelicznik(db, worek, sztuka, QStringLiteral("worek"), 50);
    przelicznik(db, karton, litr, QStringLiteral("karton"), 12);
    int nowe = 0;
    const warehouse::TDaneSurowca bulka = warehouse::DaneSurowca(
        db, surowiec(db, QStringLiteral("Bułka do hot-doga"), QStringLiteral("SUR-BULKA"), worek, sztuka, vat, nowe));
    const warehouse::TDaneSurowca mleko = warehouse::DaneSurowca(
        db, surowiec(db, QStringLiteral("Mleko UHT 3,2%"), QStringLiteral("SUR-MLEKO"), karton, litr, vat, nowe));
    // The rolls are on the supplier's list, the milk is not.
    db::SqlQuery lista(db, QStringLiteral(
        "insert into pt2dostawcy (id, poztowid, kontrahid) select 0, :t, :k"
        " where not exists (select 1 from pt2dostawcy where poztowid = :t and kontrahid = :k)"));
    lista.bind(QStringLiteral(":t"), bulka.PozTowID).bind(QStringLiteral(":k"), dostawca);
    lista.run();

    const StandingClock rano(clock, QDateTime(lastDay, QTime(7, 15)));
    // Gets the address of the standing clock, which therefore has to be declared before it and
    // outlive it.
    warehouse::TDostSur d(db, &rano);
    d.KontrahentID = dostawca;
    d.NrFVZak = QStringLiteral("FV/SUR/%1").arg(lastDay.toString(QStringLiteral("MMdd")));
    d.FVDataWyst = lastDay.addDays(-1).startOfDay();
    d.FVDataWplywu = lastDay.startOfDay();
    d.DodajPozycje(linia(bulka, worek, QStringLiteral("wor"), 50, 2, "32.5"));
    d.DodajPozycje(linia(mleko, karton, QStringLiteral("kart"), 12, 3, "41.88"));
    // A refused delivery throws, and FillDemoStation then ends without reaching its commit.
    if (!d.ZatwierdzonoPozycje())
        throw std::runtime_error(d.BladZapisu().toStdString());
    return nowe;
}

void BarStockSnapshot(const QSqlDatabase &db, const QDate &lastDay)
{
    if (!lastDay.isValid())
        return;
    // The snapshot is found again as the highest id, so no other may be added between these two
    // statements.
    db::SqlQuery q(db);
    q.run(QStringLiteral("select zapiszbarstany()"));
    // The procedure dates it by the server's clock; the demo's day is its own.
    db::SqlQuery d(db, QStringLiteral("update barnaglstany set data = :d where id = (select max(id) from barnaglstany)"));
    d.bind(QStringLiteral(":d"), QDateTime(lastDay, QTime(12, 0)));
    d.run();
}

} // namespace vask::demo
