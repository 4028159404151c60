/*
 * Applies due price promotions from PROMOCJECENY to the goods they cover. One shared query text
 * decides what is due: ZmienCene() runs it for a single promotion and rewrites prices, set
 * components and statuses, while the two waiting checks merely count its rows. Base prices, marked
 * by a negative typcena, are left out of that query and go through CzyCenyBazoweDoZmiany()
 * instead. Date comparisons bind the time from teraz(), so an injected clock governs what counts
 * as due.
 */
#include "discounts/promotions/promocjeceny.h"

#include "core/util/rounding.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/prices/dmprzeceny.h"

#include <vector>

namespace vask::discounts {

namespace {

// Spliced into the SQL as a literal; an end date below it means that the promotion has no end.
const QString kBezKonca = QStringLiteral("timestamp '1900-01-01'");

// The due promotions, one row per goods item covered, by promotion ID. Only
// the optional restrictions differ, chosen from fixed texts.
QString zapytanieDoZmiany(const QString &warunek)
{
    // A missing DATADO is read as 1899-12-30. That lies below the no-end limit, so a waiting
    // promotion without an end is still due, and it also lies before :now, so a running one
    // without an end counts as ended.
    const QString due = QStringLiteral(
        "coalesce(p.typcena, 0) >= 0 and ((p.status = 0 and p.dataod < :now and (p.datado > :now or "
        "coalesce(p.datado, timestamp '1899-12-30') < %1)) or p.status = 3 or (p.status = 1 and "
        "coalesce(p.datado, timestamp '1899-12-30') < :now))").arg(kBezKonca);
    const QString cols = QStringLiteral("select p.id, pt.id as poztow, coalesce(pt.typpoztow, 0) as rodzaj, p.status, "
                                        "coalesce(p.typcena, 0) as typcena, p.cena, p.cenapo, coalesce(p.przecena, 0) "
                                        "as przecena, coalesce(p.priorytet, 0) as priorytet, p.poztowid as cel ");
    // The three branches join by department, group and item, and must keep identical columns for
    // the union. The closing condition compares priorities: a promotion with priority 1 is held
    // back while a running one with priority 2 has the same target id. With none running the floor
    // is 0, so a negative priority is not due.
    const QString sel = QStringLiteral("select * from (") + cols
        + QStringLiteral("from promocjeceny p join poztow pt on pt.dzialid = p.poztowid where p.typpoztow = 4 and ") + due
        + QStringLiteral(" union all ") + cols
        + QStringLiteral("from promocjeceny p join poztow pt on pt.grupaid = p.poztowid where p.typpoztow = 3 and ") + due
        + QStringLiteral(" union all ") + cols
        + QStringLiteral("from promocjeceny p join poztow pt on pt.id = p.poztowid where p.typpoztow = 2 and ") + due
        + QStringLiteral(") d where d.priorytet >= coalesce((select max(coalesce(r.priorytet, 0)) from promocjeceny r "
                         "where r.status = 1 and coalesce(r.typcena, 0) >= 0 and r.datado > :now and r.poztowid = d.cel), 0)");
    return sel + warunek + QStringLiteral(" order by d.id, d.poztow");
}

} // namespace

TPromocjeCeny::TPromocjeCeny(QSqlDatabase session, bool AutomatycznaZmianaCenPaliw, const Clock *clock)
    : m_db(std::move(session)), m_autoPaliwa(AutomatycznaZmianaCenPaliw), m_clock(clock)
{
}

// Without a clock of its own the object follows the system clock; a given clock is kept as a bare
// pointer and must outlive the object.
QDateTime TPromocjeCeny::teraz() const
{
    return (m_clock ? *m_clock : systemClock()).now();
}

// Every part but the last is the quotient rounded to two decimals, and the last takes what
// remains. 10.00 over 3 gives 3.33, 3.33 and 3.34, where three rounded parts would lose 0.01.
std::vector<Currency> TPromocjeCeny::RozlozNaSkladniki(Currency wartosc, size_t ile)
{
    std::vector<Currency> out;
    // Zero parts would make the divisor below zero, so the result is an empty list.
    if (ile == 0)
        return out;
    const Currency czesc = RoundDecRatio(2, wartosc.raw(), __int128(Currency::kScale) * qint64(ile));
    Currency dotad;
    for (size_t i = 0; i + 1 < ile; ++i) {
        out.push_back(czesc);
        dotad = dotad + czesc;
    }
    out.push_back(wartosc - dotad);
    return out;
}

bool TPromocjeCeny::ZmienCene(qint32 ID)
{
    // Read once, so that the due check, the end check and the closing of older promotions all
    // judge by the same instant.
    const QDateTime now = teraz();
    db::Transaction tx = db::Transaction::begin(m_db);
    db::SqlQuery q(m_db, zapytanieDoZmiany(QStringLiteral(" and d.id = :id")));
    q.bind(QStringLiteral(":now"), now).bind(QStringLiteral(":id"), ID);
    q.run();
    bool byl = false;
    qint64 ostatniRodzaj = 0;
    while (q.next()) {
        // Set before fuels are skipped, so a promotion covering nothing but fuels still has its
        // status moved below.
        byl = true;
        const qint32 poztow = qint32(q.integer(QStringLiteral("poztow")));
        const qint64 rodzaj = q.integer(QStringLiteral("rodzaj"));
        const qint64 typCena = q.integer(QStringLiteral("typcena"));
        // A waiting promotion brings in its own value; in any other due status the value for
        // afterwards is applied.
        const Currency wartosc = q.integer(QStringLiteral("status")) != 0 ? q.currency(QStringLiteral("cenapo"))
                                                                         : q.currency(QStringLiteral("cena"));
        ostatniRodzaj = rodzaj;
        if (rodzaj == 1)
            continue; // fuels change through the fuel price change only
        if (typCena == 0 || typCena == 1) {
            goods::TdmPrzeceny dm(m_clock);
            dm.SetOraSession(m_db);
            // Hundredths of a złoty or of a percent, halves away from zero.
            const qint64 v = wartosc.toHundredths();
            if (typCena == 0) {
                db::SqlQuery u(m_db, QStringLiteral("update poztow set cenasprzedazy = :v where id = :id"));
                u.bind(QStringLiteral(":v"), v).bind(QStringLiteral(":id"), poztow);
                u.run();
                dm.RozpocznijPrzecene(true);
                dm.PrzecenPozTow(poztow, qint32(v));
            } else {
                db::SqlQuery u(m_db, QStringLiteral("update poztow set marza = :v where id = :id"));
                u.bind(QStringLiteral(":v"), v).bind(QStringLiteral(":id"), poztow);
                u.run();
                // A price change passes true here, whereas a margin change passes true only when
                // the promotion's przecena is 1.
                dm.RozpocznijPrzecene(q.integer(QStringLiteral("przecena")) == 1);
                dm.PrzecenPozTowMarza(poztow, qint32(v));
            }
            dm.TypPrzeceny = goods::TypPrzecenyZmianaCeny;
            dm.ZapiszPrzecene();
        }
        // Kind 16 is a set whose components carry their own prices in DEFPOZTOW. The rows are
        // locked, then summed, so the sum still holds when the new prices are written.
        if (rodzaj == 16) {
            db::SqlQuery k(m_db, QStringLiteral("select id, coalesce(cenasprz, 0) as cenasprz from defpoztow where poztowid = :id "
                                                "order by id for update"));
            k.bind(QStringLiteral(":id"), poztow);
            k.run();
            std::vector<qint32> ids;
            Currency suma;
            while (k.next()) {
                ids.push_back(qint32(k.integer(QStringLiteral("id"))));
                suma += k.currency(QStringLiteral("cenasprz"));
            }
            // Components that already add up keep their individual prices: 6.00 and 4.00 stay as
            // they are for a value of 10.00 instead of becoming 5.00 each.
            if (!ids.empty() && suma != wartosc) {
                const auto ceny = RozlozNaSkladniki(wartosc, ids.size());
                db::SqlQuery u(m_db, QStringLiteral("update defpoztow set cenasprz = :c where poztowid = :pt and id = :id"));
                // Prices pair with ids by position, so the component with the highest id receives
                // the rounding remainder.
                for (size_t i = 0; i < ids.size(); ++i) {
                    u.bind(QStringLiteral(":c"), ceny[i]).bind(QStringLiteral(":pt"), poztow).bind(QStringLiteral(":id"), ids[i]);
                    u.run();
                }
            }
        }
    }
    if (!byl)
        return false;

    db::SqlQuery w(m_db, QStringLiteral("select status, coalesce(datado, timestamp '1899-12-30') < :now as zakonczona, "
                                        "coalesce(cenapo, 0) <> 0 as zcenapo, poztowid, typpoztow, dataod from promocjeceny "
                                        "where id = :id for update"));
    w.bind(QStringLiteral(":now"), now).bind(QStringLiteral(":id"), ID);
    w.run();
    if (w.next()) {
        qint64 status = w.integer(QStringLiteral("status"));
        const bool zakonczona = w.value(QStringLiteral("zakonczona")).toBool();
        // With the automatic fuel change on, a waiting promotion goes to 4, and an ended running
        // one to 5 if it has a non-zero after-value, otherwise to 2. Statuses 4 and 5 pass the two
        // general steps below untouched.
        if (ostatniRodzaj == 1 && m_autoPaliwa) {
            if (status == 0)
                status = 4;
            else if (status == 1 && zakonczona)
                status = w.value(QStringLiteral("zcenapo")).toBool() ? 5 : 2;
        }
        // The order of these two steps matters: a waiting promotion without an end becomes 1 and
        // then at once 2, because its missing end date reads as already past.
        if (status == 0)
            status = 1;
        if (status == 1 && zakonczona)
            status = 2;
        db::SqlQuery s(m_db, QStringLiteral("update promocjeceny set status = :s where id = :id"));
        s.bind(QStringLiteral(":s"), status).bind(QStringLiteral(":id"), ID);
        s.run();
        // Only promotions on the same target that started earlier and have a stored end date
        // already reached are closed; a null DATADO fails the comparison and leaves the row alone.
        db::SqlQuery stare(m_db, QStringLiteral(
            "update promocjeceny set status = 2 where id <> :id and poztowid = :cel and typpoztow = :typ "
            "and dataod < :od and datado <= :now"));
        stare.bind(QStringLiteral(":id"), ID)
            .bind(QStringLiteral(":cel"), w.value(QStringLiteral("poztowid")))
            .bind(QStringLiteral(":typ"), w.value(QStringLiteral("typpoztow")))
            .bind(QStringLiteral(":od"), w.value(QStringLiteral("dataod")))
            .bind(QStringLiteral(":now"), now);
        stare.run();
    }
    tx.commitOrThrow();
    return true;
}

// A null end date needs its own condition, since comparing null with :now never holds in SQL.
void TPromocjeCeny::DelPromocje()
{
    db::SqlQuery q(m_db, QStringLiteral(
        "delete from promocjeceny where status in (2, 3) or (status = 0 and datado > :now) "
        "or (status = 1 and datado < :now) or (status = 1 and datado is null)"));
    q.bind(QStringLiteral(":now"), teraz());
    q.run();
}

// Counts rows per goods item, not promotions: one promotion on a group of 12 items counts as 12.
// Callers therefore use only whether the result is above 0.
int TPromocjeCeny::ileDozmiany(bool paliwa) const
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from (") + zapytanieDoZmiany(
        paliwa ? QStringLiteral(" and d.typcena = 0 and d.rodzaj = 1") : QString()) + QStringLiteral(") x"));
    q.bind(QStringLiteral(":now"), teraz());
    q.run();
    return q.next() ? int(q.integer(0)) : 0;
}

bool TPromocjeCeny::CzekaNaZmianeCeny() const
{
    return ileDozmiany(false) > 0;
}

bool TPromocjeCeny::CzekaNaZmianeCenyPaliw() const
{
    return ileDozmiany(true) > 0;
}

// The result tells whether any base price was due when the method was called, so it is true after
// applying them as well.
bool TPromocjeCeny::CzyCenyBazoweDoZmiany(bool Zmien)
{
    // Ordered by start date so that, when several base prices for one item are due, the latest is
    // written last and stays.
    db::SqlQuery q(m_db, QStringLiteral("select id, poztowid, coalesce(cena, 0) as cena from promocjeceny where status = 0 "
                                        "and typcena < 0 and dataod <= :now order by dataod, id"));
    q.bind(QStringLiteral(":now"), teraz());
    q.run();
    struct Baza
    {
        qint32 id, poztow;
        Currency cena;
    };
    // The rows are collected first, so reading has finished before the updates and deletes begin.
    std::vector<Baza> bazy;
    while (q.next())
        bazy.push_back({qint32(q.integer(QStringLiteral("id"))), qint32(q.integer(QStringLiteral("poztowid"))),
                        q.currency(QStringLiteral("cena"))});
    if (Zmien) {
        for (const Baza &b : bazy) {
            // Price and deletion commit together, so a failure neither loses a base price nor
            // leaves an applied one waiting; those committed earlier stay applied. A price of
            // 4.567 is stored as 4567.
            db::Transaction tx = db::Transaction::begin(m_db);
            db::SqlQuery u(m_db, QStringLiteral("update poztow set obrot = :v where id = :id"));
            // The base price in thousandths, halves away from zero.
            u.bind(QStringLiteral(":v"), CurrRawToInt(b.cena.multipliedBy(Currency::fromInt(1000))))
                .bind(QStringLiteral(":id"), b.poztow);
            u.run();
            db::SqlQuery d(m_db, QStringLiteral("delete from promocjeceny where id = :id"));
            d.bind(QStringLiteral(":id"), b.id);
            d.run();
            tx.commitOrThrow();
        }
    }
    return !bazy.empty();
}

} // namespace vask::discounts
