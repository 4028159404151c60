/*
 * Writes two supplier invoices straight into the cost tables: a header, its lines and, for a paid
 * one, the payment. CostDocuments picks the suppliers, the forms of payment and the day, and calls
 * dokument once for each invoice with a clock set to its hour. dokument draws the number first,
 * then works out the totals, because the header is inserted before the lines that need its id. All
 * amounts start as decimal texts and go through the warehouse module's own line calculation.
 */
#include "demo/democosts.h"

#include "demo/standingclock.h"

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"
#include "warehouse/costs/dmdokkoszt.h"

#include <QList>

#include <stdexcept>

namespace vask::demo {

namespace {

// The name is UTF-8, as it carries Polish letters; quantity and price are plain decimal texts with
// a point, for kwota to read.
struct Linia
{
    const char *nazwa;
    const char *ilosc;
    const char *cena;
};

// The text must be a valid decimal number, as the literals in CostDocuments are: the parsed value
// is dereferenced at once.
Currency kwota(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

// The query must name its column "id". Answers the first row's id, or 0 when there is none, and
// callers store that 0 like any other id.
qint32 jedno(const QSqlDatabase &db, const QString &sql)
{
    db::SqlQuery q(db, sql);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("id"))) : 0;
}

void dokument(const QSqlDatabase &db, const Clock &at, qint32 user, qint32 kontrahent, const QString &nrKosztu,
              qint32 forma, int dniNaZaplate, const QList<Linia> &linie, bool zaplacony)
{
    // The rate of 23 % is looked up as 2300 but handed to the calculation below as 23. Ordering by
    // id makes the choice the same on each run.
    const qint32 vat = jedno(db, QStringLiteral("select id from vat where wartosc = 2300 order by id limit 1"));
    const qint32 jm = jedno(db, QStringLiteral("select id from miary where nazwaskr ilike 'szt%' order by id limit 1"));
    const Currency stawka = Currency::fromInt(23);
    std::unique_ptr<db::TdmDokNR> nr = db::TdmDokNR::CreateSession(db, &at);
    // Drawn before anything is inserted, so a refused number leaves no document behind.
    if (!nr->GetNewDokNR(warehouse::kTypDokKoszt, 0, at.now()))
        throw std::runtime_error("demo: nie nadano numeru kosztu");
    Currency brutto, netto;
    // The first pass only adds up the header's totals; the second one, below, writes the lines.
    // The electricity invoice's prices of 1412.05 and 432.95 make 1845.00, which is 1500.00 with
    // 23 % on top.
    for (const Linia &l : linie) {
        const warehouse::TWartosciPozycji w =
            warehouse::PoZmianieCenyLubIlosci({.Ilosc = kwota(l.ilosc), .Cena = kwota(l.cena)}, stawka);
        brutto += w.Brutto;
        netto += w.Netto;
    }
    db::SqlQuery h(db, QStringLiteral(
        "insert into nagldokkoszt (nagldokkosztid, uzytkownikid, kontrahentid, datawyst, datawystdokkoszt, "
        "dataterminzaplaty, nrdok, nrdokkoszt, typdok, stan, formaplid, wartbrutto, wartvat, wartnetto) values "
        "(0, :user, :kontrahent, :teraz, :dzis, :termin, :nr, :nrkosztu, 1, 0, :forma, :brutto, :vat, :netto) "
        "returning nagldokkosztid"));
    // VAT is bound as gross less net, here and on the lines, so the three amounts of a row always
    // agree and the lines' VAT adds up to the header's.
    h.bind(QStringLiteral(":user"), user)
        .bind(QStringLiteral(":kontrahent"), kontrahent)
        .bind(QStringLiteral(":teraz"), at.now())
        .bind(QStringLiteral(":dzis"), at.now().date())
        .bind(QStringLiteral(":termin"), at.now().date().addDays(dniNaZaplate))
        .bind(QStringLiteral(":nr"), nr->DokNR())
        .bind(QStringLiteral(":nrkosztu"), nrKosztu)
        .bind(QStringLiteral(":forma"), forma)
        .bind(QStringLiteral(":brutto"), brutto)
        .bind(QStringLiteral(":vat"), brutto - netto)
        .bind(QStringLiteral(":netto"), netto);
    h.run();
    h.next();
    // The lines and the payment are tied to the id the insert returns, not to the 0 sent in its
    // place.
    const qint32 id = qint32(h.integer(QStringLiteral("nagldokkosztid")));
    for (const Linia &l : linie) {
        // Worked out again from the same texts and rate as in the first pass, which keeps the
        // lines in step with the totals already stored.
        const warehouse::TWartosciPozycji w =
            warehouse::PoZmianieCenyLubIlosci({.Ilosc = kwota(l.ilosc), .Cena = kwota(l.cena)}, stawka);
        db::SqlQuery p(db, QStringLiteral(
            "insert into pozdokkoszt (pozdokkosztid, nagldokkosztid, nazwapozycji, poztowid, ilosc, cenabrutto, "
            "wartbrutto, wartnetto, wartvat, jmid, vatid, vatsymbol, vatprocent) values (0, :id, :nazwa, 0, :ilosc, "
            ":cena, :brutto, :netto, :vat, :jm, :vatid, 1, 23)"));
        p.bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":nazwa"), QString::fromUtf8(l.nazwa))
            .bind(QStringLiteral(":ilosc"), w.Ilosc)
            .bind(QStringLiteral(":cena"), w.Cena)
            .bind(QStringLiteral(":brutto"), w.Brutto)
            .bind(QStringLiteral(":netto"), w.Netto)
            .bind(QStringLiteral(":vat"), w.Brutto - w.Netto)
            .bind(QStringLiteral(":jm"), jm)
            .bind(QStringLiteral(":vatid"), vat);
        p.run();
    }
    // One payment of the whole gross amount, dated the day of the document.
    if (zaplacony) {
        db::SqlQuery z(db, QStringLiteral("insert into dokkosztzaplata (dokkosztzaplataid, nagldokkosztid, opis, "
                                          "datawyst, kwota) values (0, :id, 'gotówka z kasy', :dzis, :kwota)"));
        z.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":dzis"), at.now().date()).bind(QStringLiteral(":kwota"), brutto);
        z.run();
    }
}

} // namespace

void CostDocuments(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user)
{
    // The two lowest ids, one supplier for each invoice. With fewer than two the function returns
    // before it writes anything.
    db::SqlQuery q(db, QStringLiteral("select id from kontrahent order by id limit 2"));
    q.run();
    QList<qint32> dostawcy;
    while (q.next())
        dostawcy << qint32(q.integer(QStringLiteral("id")));
    if (dostawcy.size() < 2)
        return;
    const qint32 przelew =
        jedno(db, QStringLiteral("select id from formplat where nazwa ilike '%przelew%' order by id limit 1"));
    const qint32 gotowka = jedno(db, QStringLiteral("select id from formplat where typ = 1 order by id limit 1"));
    // Without a valid last day the documents fall on the day before the clock's today.
    const QDate dzien = lastDay.isValid() ? lastDay : clock.now().date().addDays(-1);
    const StandingClock rano(clock, QDateTime(dzien, QTime(9, 15)));
    // Year and month go into the number: a day in March 2025 gives FE/2025/03/0457. Payment is due
    // 14 days later and none is recorded.
    dokument(db, rano, user, dostawcy.at(0), QStringLiteral("FE/%1/0457").arg(dzien.toString(QStringLiteral("yyyy/MM"))),
             przelew, 14, {{"Energia elektryczna - sprzedaż", "1", "1412.05"}, {"Opłata dystrybucyjna", "1", "432.95"}},
             false);
    const StandingClock poludnie(clock, QDateTime(dzien, QTime(12, 40)));
    // With 0 days to pay, the due date is the day of issue, and the payment is written along with
    // it.
    dokument(db, poludnie, user, dostawcy.at(1), QStringLiteral("FV 112/%1").arg(dzien.year()), gotowka, 0,
             {{"Mycie okien i witryn", "1", "246.00"}, {"Środki czystości", "3", "36.90"}}, true);
}

} // namespace vask::demo
