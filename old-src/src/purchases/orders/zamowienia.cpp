/*
 * Reads and changes order headers in naglzam directly by SQL, and leaves issuing and cancelling to
 * the TeZamowienie record. Today's demand is either found and reused or closed and replaced; the
 * browser's headers and lines come from plain queries turned into row structures. Record objects
 * work through the environment's Pool while the queries use its Sesja, so both must be set before
 * the demand functions are called.
 */
#include "purchases/orders/zamowienia.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/storageobj.h"

namespace vask::purchases {

namespace {

// Gives a record the same clock and number generator as the rest of the environment. Pool is
// dereferenced at once, so it must not be null.
OldObjectPtr<sales::TeZamowienie> zamowienie(const TSrodowiskoZamowien &s)
{
    OldObjectPtr<sales::TeZamowienie> z(new sales::TeZamowienie(*s.Pool));
    z->Zegar = s.Zegar;
    z->NrGen = s.NrGen;
    return z;
}

// Without a stan only the issue time is rewritten and the state stays as it was. It opens no
// transaction: the update belongs to whichever one the caller holds on Sesja.
void stempluj(const TSrodowiskoZamowien &s, qint32 id, std::optional<qint32> stan)
{
    db::SqlQuery q(s.Sesja, stan ? QStringLiteral("update naglzam set stan = :s, datawystawienia = :t where id = :id")
                                 : QStringLiteral("update naglzam set datawystawienia = :t where id = :id"));
    if (stan)
        q.bind(QStringLiteral(":s"), *stan);
    q.bind(QStringLiteral(":t"), s.Zegar->now()).bind(QStringLiteral(":id"), id);
    q.run();
}

} // namespace

void WystawZapotrzebowanie(const TSrodowiskoZamowien &s, sales::TeZamowienie &z)
{
    // ZapotrzebowanieDnia calls this with a transaction already open on the same session, so this
    // one must be able to run nested.
    db::Transaction tx = db::Transaction::begin(s.Sesja);
    z.WystawZamowienie();
    // Written after the issue, so this time is the one that stays, whatever date the issue put
    // there.
    stempluj(s, z.ID, std::nullopt);
    tx.commitOrThrow();
}

OldObjectPtr<sales::TeZamowienie> ZapotrzebowanieDnia(const TSrodowiskoZamowien &s)
{
    const QDateTime teraz = s.Zegar->now();
    db::SqlQuery q(s.Sesja, QStringLiteral(
                                "select id, datawystawienia from naglzam where stan = 1 and kontrahentid = 0"
                                " and datawystawienia >= :od and datawystawienia < :do order by id desc limit 1"));
    // The range is half-open: at 14:30 on the 10th it runs from 00:00 on the 10th up to, but not
    // including, 00:00 on the 11th.
    q.bind(QStringLiteral(":od"), QDateTime(teraz.date(), QTime(0, 0)));
    q.bind(QStringLiteral(":do"), QDateTime(teraz.date().addDays(1), QTime(0, 0)));
    q.run();
    db::Transaction tx = db::Transaction::begin(s.Sesja);
    if (q.next()) {
        const qint32 id = q.value(QStringLiteral("id")).toInt();
        const QDateTime wyst = q.value(QStringLiteral("datawystawienia")).toDateTime();
        // An aggregate returns a row even when no report matches, with koniec null; the demand is
        // then kept.
        db::SqlQuery d5(s.Sesja, QStringLiteral("select max(datado) as koniec from naglrapd5 where typrap = 1"));
        d5.run();
        const QVariant koniec = d5.next() ? d5.value(QStringLiteral("koniec")) : QVariant();
        // With the last report ended at 06:00, a demand issued at 09:00 is reused; with one ended
        // at 12:00 it is closed and replaced. Equal times count as reusable.
        if (koniec.isNull() || wyst >= koniec.toDateTime()) {
            tx.commitOrThrow();
            auto z = zamowienie(s);
            z->InitID(id);
            return z;
        }
        // Collected over the last report's period: it stays as it is, closed.
        stempluj(s, id, sales::StanZamowienia::Zatwierdzone);
    }
    // Reached when today has no open demand, or when the one found has just been closed.
    auto z = zamowienie(s);
    z->InitNew();
    // Supplier 0 is what makes the order a demand: the query above searches for it and
    // WierszeZamowien shows it as "Region".
    z->Rec->KontrahentID = 0;
    z->Rec->Stan = sales::StanZamowienia::Otwarte;
    WystawZapotrzebowanie(s, *z);
    // The closing of the old demand and the issue of the new one become permanent together here.
    tx.commitOrThrow();
    return z;
}

QString LiteraStanu(qint32 stan)
{
    switch (stan) {
    case sales::StanZamowienia::Zamkniete:
        return QStringLiteral("Z");
    case sales::StanZamowienia::Anulowane:
        return QStringLiteral("A");
    default:
        return QString();
    }
}

std::vector<TWierszZamowienia> WierszeZamowien(const QSqlDatabase &db, bool zAnulowanymi)
{
    // Headers whose trimmed number is empty or a single character are left out. With :wsz at 1 the
    // state filter always passes; otherwise states from 16 up are dropped, and a null state counts
    // as 0 and stays.
    db::SqlQuery q(db, QStringLiteral(
                           "select n.id, n.nrdok, n.datawystawienia, n.datarealizacji, n.stan, n.wartosczam,"
                           " n.kontrahentid, k.nazwaskr, k.nazwa from naglzam n left join kontrahent k on k.id = n.kontrahentid "
                           "where length(trim(coalesce(n.nrdok, ''))) > 1 and (:wsz = 1 or coalesce(n.stan, 0) < 16) "
                           "order by n.datawystawienia desc nulls last, n.id desc"));
    q.bind(QStringLiteral(":wsz"), zAnulowanymi ? 1 : 0);
    q.run();
    std::vector<TWierszZamowienia> lista;
    while (q.next()) {
        TWierszZamowienia w;
        w.ID = q.value(QStringLiteral("id")).toInt();
        w.NrDok = q.text(QStringLiteral("nrdok")).trimmed();
        w.DataWyst = q.value(QStringLiteral("datawystawienia")).toDateTime();
        w.Stan = q.value(QStringLiteral("stan")).toInt();
        if (w.Stan == sales::StanZamowienia::Zamkniete)
            w.DataReal = q.value(QStringLiteral("datarealizacji")).toDateTime();
        w.StanTekst = LiteraStanu(w.Stan);
        // The value is stored in hundredths: 12345 is read as 123.45.
        w.Wartosc = Currency::fromHundredths(q.integer(QStringLiteral("wartosczam")));
        w.KontrahentID = q.value(QStringLiteral("kontrahentid")).toInt();
        // A null supplier converts to 0 and is therefore also shown as "Region".
        w.Dostawca = w.KontrahentID == 0 ? QStringLiteral("Region") : q.text(QStringLiteral("nazwaskr")).trimmed();
        w.NazwaDostawcy = w.KontrahentID == 0 ? w.Dostawca : q.text(QStringLiteral("nazwa")).trimmed();
        lista.push_back(std::move(w));
    }
    return lista;
}

std::vector<TWierszPozycjiZamowienia> PozycjeZamowienia(const QSqlDatabase &db, qint32 zamowienieId)
{
    // The inner join on poztow drops lines whose goods row is gone, while a missing unit, VAT rate
    // or supplier code only leaves its column null. The code is matched on goods and supplier
    // together, as each supplier may use its own.
    db::SqlQuery q(db, QStringLiteral(
                           "select z.poztowid, z.ilosc, z.cena, m.nazwaskr as jedzak, p.nazwa, d.koddost, p.kodkresk,"
                           " p.indtow, p.centralaid, p.sww, v.wartosc as vat "
                           "from pozzam z join naglzam n on n.id = z.zamowienieid join poztow p on p.id = z.poztowid "
                           "left join miary m on m.id = z.jedzakid left join vat v on v.id = p.vatid "
                           "left join pt2dostawcy d on d.poztowid = z.poztowid and d.kontrahid = n.kontrahentid "
                           "where z.zamowienieid = :id order by p.nazwa, z.id"));
    q.bind(QStringLiteral(":id"), zamowienieId);
    q.run();
    std::vector<TWierszPozycjiZamowienia> lista;
    while (q.next()) {
        TWierszPozycjiZamowienia w;
        w.PozTowID = q.value(QStringLiteral("poztowid")).toInt();
        w.Ilosc = q.currency(QStringLiteral("ilosc"));
        // The price is stored in hundredths, so 1250 becomes 12.50; the quantity above is taken as
        // stored.
        w.Cena = q.currency(QStringLiteral("cena")).hundredthsToValue();
        w.JedZak = q.text(QStringLiteral("jedzak")).trimmed();
        w.Nazwa = q.text(QStringLiteral("nazwa")).trimmed();
        w.KodDost = q.text(QStringLiteral("koddost")).trimmed();
        w.EAN = q.text(QStringLiteral("kodkresk")).trimmed();
        w.Indeks = q.text(QStringLiteral("indtow")).trimmed();
        w.CentralaID = q.value(QStringLiteral("centralaid")).toInt();
        w.SWW = q.text(QStringLiteral("sww")).trimmed();
        // The rate is held in hundredths of a percent: 2300 becomes 23.00.
        w.Vat = Currency::fromHundredths(q.integer(QStringLiteral("vat")));
        lista.push_back(std::move(w));
    }
    return lista;
}

// Every other state passes, an already cancelled order included.
bool MoznaAnulowac(qint32 stan)
{
    return stan != sales::StanZamowienia::Zamkniete;
}

// MoznaAnulowac is not consulted here, so a caller has to ask it beforehand.
void AnulujZamowienie(const TSrodowiskoZamowien &s, qint32 zamowienieId)
{
    auto z = zamowienie(s);
    z->InitID(zamowienieId);
    z->AnulujZamowienie();
}

} // namespace vask::purchases
