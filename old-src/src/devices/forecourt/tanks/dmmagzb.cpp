/*
 * Reads and changes warehouses, the tanks and probes tied to them, the tanks' litre tables and the
 * fuel assigned to dispenser hoses. Every change asked for from outside runs inside write(), which
 * opens one transaction and turns an exception into false with the text in m_error. The readers
 * run without it, so a table that cannot be opened raises to their caller. ZapiszSonde and
 * PrzepiszPaliwoNaWezach open no transaction of their own and count on running inside the one of
 * the calling method.
 */
#include "devices/forecourt/tanks/dmmagzb.h"
#include "db/session/apptools.h"

#include "db/records/odadispdesc.h"
#include "db/records/odapozmag.h"
#include "db/records/odapoztow.h"
#include "db/records/recordtables.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <stdexcept>

namespace vask::forecourt {

namespace {

// A record accessor on one table of the session; raises when it cannot open.
template <class A>
struct Table
{
    Table(QSqlDatabase db, const char *name) : component(db, QString::fromLatin1(name))
    {
        if (!access.Init(&component))
            throw std::runtime_error(std::string("brak dostępu do tabeli ") + name);
    }
    // Turns any status but Ok into an exception, the only way work inside write() can report
    // failure. Without a message from the accessor the status number is shown: 5 gives "błąd
    // zapisu (5)".
    void check(qint16 status)
    {
        if (status != db::DBStatus::Ok)
            throw std::runtime_error(access.LastWriteError().message.isEmpty()
                                         ? "błąd zapisu (" + std::to_string(status) + ")"
                                         : access.LastWriteError().message.toStdString());
    }
    // Declared before 'access', so it is built first and destroyed last; the accessor is given its
    // address in Init.
    db::TOraTable component;
    A access;
};

} // namespace

QString TypMagazynuText(qint16 typ)
{
    switch (typ) {
    case kMagZbiornik:
        return QStringLiteral("Zbiornik");
    case kMagZaplecze:
        return QStringLiteral("Zaplecze");
    case kMagPolka:
        return QStringLiteral("Półka");
    default:
        return QStringLiteral(" ");
    }
}

TdmMagZb::TdmMagZb(QSqlDatabase db) : m_db(db::TAppDBTools::session(db)) {}

// Work that returns normally is committed, even if it changed nothing; work that raises skips the
// commit. m_error is cleared first, so after a success it is empty. None of the work functions
// here calls another method that uses write(), so transactions are not nested.
bool TdmMagZb::write(const std::function<void()> &work)
{
    m_error.clear();
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        work();
        tx.commitOrThrow();
        return true;
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
        return false;
    }
}

std::vector<TMagazynWiersz> TdmMagZb::ListaMagazynow()
{
    // The left join keeps warehouses without a tank, with 0 for both probe and capacity. For a
    // tank the probe flag is 0 only if it has a probe row with param4 = 1 and aktywny = 0; a tank
    // with no probe row at all gets 1. Warehouse 1 is never listed.
    db::SqlQuery q(m_db, QStringLiteral(
        "select m.id, m.nazwa, m.typ, m.symbol, m.nr, m.wartosc, "
        "  case when z.id is null then 0 "
        "       when exists (select 1 from sonda s where s.zbiornikid = z.id and s.param4 = 1 and s.aktywny = 0) "
        "       then 0 else 1 end as sonda, "
        "  coalesce(z.stanmax, 0) as stanmax "
        "from magazyny m left join zbiornik z on z.magazynid = m.id "
        "where m.id <> 1 order by m.nr, m.symbol, m.id"));
    q.run();
    std::vector<TMagazynWiersz> out;
    while (q.next()) {
        TMagazynWiersz w;
        // Columns are read by position, so this block and the select list must change together.
        w.Mag.ID = qint32(q.integer(0));
        w.Mag.Nazwa = q.text(1);
        w.Mag.Typ = qint16(q.integer(2));
        w.Mag.Symbol = q.text(3);
        w.Mag.Nr = q.text(4);
        w.Mag.Wartosc = qint32(q.integer(5));
        w.Sonda = q.integer(6) == 1;
        // Scales the capacity down by a hundred on the raw value: raw 2500000 becomes raw 25000.
        w.Pojemnosc = Currency::fromRaw(q.currency(7).raw() / 100);
        out.push_back(w);
    }
    return out;
}

std::vector<std::pair<qint32, QString>> TdmMagZb::Paliwa()
{
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa from poztow where aktywny = 1 and typpoztow = 1 order by nazwa, id"));
    q.run();
    std::vector<std::pair<qint32, QString>> out;
    while (q.next())
        out.emplace_back(qint32(q.integer(0)), q.text(1));
    return out;
}

bool TdmMagZb::CzytajMagazyn(qint32 id, db::TRecMagazyny &mag)
{
    Table<db::TMagazynyDAccess> t(m_db, "magazyny");
    // The key number decides which field must be filled before the lookup: key 0 goes with the ID,
    // while the tank lookup below uses key 1 with MagazynID.
    mag.ID = id;
    return t.access.GetEqual(&mag, 0) == db::DBStatus::Ok;
}

bool TdmMagZb::CzytajZbiornik(qint32 magazynId, TRecZbiornikSonda &zb)
{
    // Reset before the lookup, so on false the caller is left with a blank tank that carries only
    // MagazynID. ZapiszZbiornik inserts such a record when its ID is 0.
    zb = TRecZbiornikSonda{};
    zb.MagazynID = magazynId;
    Table<db::TZbiornikiDAccess> t(m_db, "zbiornik");
    db::TRecZbiorniki r;
    r.MagazynID = magazynId;
    if (t.access.GetEqual(&r, 1) != db::DBStatus::Ok)
        return false;
    static_cast<db::TRecZbiorniki &>(zb) = r;
    // The result is ignored on purpose of the return value: true means the tank was found, and
    // without a probe the probe fields keep their defaults.
    WczytajSonde(zb);
    return true;
}

bool TdmMagZb::WczytajSonde(TRecZbiornikSonda &zb)
{
    // A tank may have several probe rows; the one with the lowest id is taken. zb.ID must already
    // be set, and with no row the probe fields are left untouched.
    db::SqlQuery q(m_db, QStringLiteral("select id, aktywny, sondanr, sondatyp, nrrs, param1, param2, param3, param4 "
                                        "from sonda where zbiornikid = :zb order by id"));
    q.bind(QStringLiteral(":zb"), zb.ID);
    q.run();
    if (!q.next())
        return false;
    // The order must match the select list, since column i is stored through pointer i.
    qint32 *fields[] = {&zb.SondaID, &zb.SondaAktywny, &zb.SondaNr, &zb.SondaTyp, &zb.NrRS,
                        &zb.Param1,  &zb.Param2,       &zb.Param3,  &zb.Param4};
    for (int i = 0; i < 9; ++i)
        *fields[i] = qint32(q.integer(i));
    return true;
}

// Updates the known probe or inserts one. zb.ID must be the stored tank's key, because both
// statements bind it as the probe's owner.
void TdmMagZb::ZapiszSonde(TRecZbiornikSonda &zb, bool nowy)
{
    auto bindAll = [&](db::SqlQuery &q) {
        q.bind(QStringLiteral(":aktywny"), zb.SondaAktywny);
        q.bind(QStringLiteral(":zb"), zb.ID);
        q.bind(QStringLiteral(":nr"), zb.SondaNr);
        q.bind(QStringLiteral(":typ"), zb.SondaTyp);
        q.bind(QStringLiteral(":rs"), zb.NrRS);
        q.bind(QStringLiteral(":p1"), zb.Param1);
        q.bind(QStringLiteral(":p2"), zb.Param2);
        q.bind(QStringLiteral(":p3"), zb.Param3);
        q.bind(QStringLiteral(":p4"), zb.Param4);
    };
    if (!nowy && zb.SondaID != 0) {
        db::SqlQuery u(m_db, QStringLiteral("update sonda set aktywny = :aktywny, zbiornikid = :zb, sondanr = :nr, "
                                            "sondatyp = :typ, nrrs = :rs, param1 = :p1, param2 = :p2, param3 = :p3, "
                                            "param4 = :p4 where id = :id"));
        bindAll(u);
        u.bind(QStringLiteral(":id"), zb.SondaID);
        u.run();
        // No row hit means the probe has gone in the meantime, so control falls through to the
        // insert. A record with SondaID 7 then ends up with the id the insert returns.
        if (u.numRowsAffected() > 0)
            return;
    }
    db::SqlQuery i(m_db, QStringLiteral("insert into sonda (id, aktywny, zbiornikid, sondanr, sondatyp, nrrs, param1, "
                                        "param2, param3, param4) values (0, :aktywny, :zb, :nr, :typ, :rs, :p1, :p2, "
                                        ":p3, :p4) returning id"));
    bindAll(i);
    i.run();
    if (i.next())
        zb.SondaID = qint32(i.integer(0));
}

bool TdmMagZb::JestPaliwoWZbiorniku(qint32 paliwoId, qint32 magazynId)
{
    // Adds up all lots of the fuel in the warehouse; no rows count as 0. Lots of 50 and -50 give
    // 0, hence false.
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(ilosc), 0) from pozmag where poztowid = :p and magazynid = :m"));
    q.bind(QStringLiteral(":p"), paliwoId);
    q.bind(QStringLiteral(":m"), magazynId);
    q.run();
    return q.next() && q.currency(0) > Currency();
}

bool TdmMagZb::RuchPoRaporcieD5(qint32 paliwoId)
{
    // Counts sales, receipts, receipt corrections and issues of the fuel dated strictly after the
    // newest report of typrap 1. With no such report g.d is null, no comparison holds and the
    // answer is false. Issues of typdok 17 go by datasprzedazy, others by data; "is distinct from"
    // keeps issues whose typdok is null in the second group, where a plain <> would lose them.
    db::SqlQuery q(m_db, QStringLiteral(
        "with g as (select max(datado) as d from naglrapd5 where typrap = 1) "
        "select (select count(*) from poztrsprz p, g where p.poztowid = :p1 and p.typdok in (12, 31) and p.data > g.d)"
        " + (select count(*) from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid, g"
        "    where p.poztowid = :p2 and n.data > g.d)"
        " + (select count(*) from pozkorprzych k join naglkorprzych n on n.naglkorprzychid = k.naglkorprzychid"
        "    join pozdokprzych p on p.id = k.pozdokprzychid, g where p.poztowid = :p3 and n.data > g.d)"
        " + (select count(*) from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid, g"
        "    where p.poztowid = :p4 and ((n.typdok = 17 and n.datasprzedazy > g.d)"
        "      or (n.typdok is distinct from 17 and n.data > g.d))) as ilerec"));
    for (const char *p : {":p1", ":p2", ":p3", ":p4"})
        q.bind(QString::fromLatin1(p), paliwoId);
    q.run();
    return q.next() && q.integer(0) > 0;
}

bool TdmMagZb::JestInnaPolka(qint32 pomin)
{
    Table<db::TMagazynyDAccess> t(m_db, "magazyny");
    db::TRecMagazyny r;
    // Walks the whole table in key order. 'pomin' is passed over so that a shelf being edited does
    // not count itself as another one.
    for (qint16 st = t.access.GetFirst(&r, 0); st == db::DBStatus::Ok; st = t.access.GetNext(&r, 0))
        if (r.ID != pomin && r.Typ == kMagPolka)
            return true;
    return false;
}

bool TdmMagZb::MaPrzyjecia(qint32 magazynId)
{
    Table<db::TPozMagDAccess> t(m_db, "pozmag");
    db::TRecPozMag r;
    r.MagazynId = magazynId;
    // One lot row is enough, whatever its quantity, so an emptied warehouse still counts as having
    // receipts, unlike in JestPaliwoWZbiorniku.
    return t.access.GetEqual(&r, 3) == db::DBStatus::Ok;
}

bool TdmMagZb::WstawMagazyn(db::TRecMagazyny &mag)
{
    return write([&] {
        Table<db::TMagazynyDAccess> t(m_db, "magazyny");
        mag.ID = 0;
        t.check(t.access.Insert(&mag));
    });
}

// Inserts warehouse, tank and probe in that order, as each needs the key of the one before. Both
// records are changed in place, so after a false result they may already carry new keys and
// values.
bool TdmMagZb::WstawZbiornik(db::TRecMagazyny &mag, TRecZbiornikSonda &zb)
{
    return write([&] {
        Table<db::TMagazynyDAccess> m(m_db, "magazyny");
        mag.ID = 0;
        mag.Typ = kMagZbiornik;
        m.check(m.access.Insert(&mag));
        Table<db::TZbiornikiDAccess> z(m_db, "zbiornik");
        zb.ID = 0;
        zb.MagazynID = mag.ID;
        zb.Aktywny = true;
        // The density field is not taken for a new tank.
        zb.Gestosc = 820;
        // The accessor works on the plain tank record, so the base part is copied out and back.
        // The copy back brings the new ID that ZapiszSonde binds.
        db::TRecZbiorniki r = zb;
        z.check(z.access.Insert(&r));
        static_cast<db::TRecZbiorniki &>(zb) = r;
        // True forces an insert even if zb still carries the SondaID of another probe.
        ZapiszSonde(zb, true);
    });
}

bool TdmMagZb::ZapiszMagazyn(db::TRecMagazyny &mag)
{
    return write([&] {
        Table<db::TMagazynyDAccess> t(m_db, "magazyny");
        db::TRecMagazyny stored;
        stored.ID = mag.ID;
        // Raising here makes write() return false with this text, so a missing warehouse is
        // reported before any update is tried.
        if (t.access.GetEqual(&stored, 0) != db::DBStatus::Ok)
            throw std::runtime_error("magazyn nie istnieje");
        // The editor cannot tell a back store from a shelf: the kind stays.
        mag.Typ = stored.Typ;
        t.check(t.access.Update(&mag));
    });
}

// 'starePaliwo' is the fuel the tank had before editing. Only a difference from it resets PozMagID
// and rewrites the hoses; otherwise the dispensers are left alone.
bool TdmMagZb::ZapiszZbiornik(db::TRecMagazyny &mag, TRecZbiornikSonda &zb, qint32 starePaliwo)
{
    return write([&] {
        const bool zmiana = zb.PozTowID != starePaliwo;
        if (zmiana) {
            zb.PozMagID = 0;
            PrzepiszPaliwoNaWezach(zb.ID, zb.PozTowID);
        }
        Table<db::TMagazynyDAccess> m(m_db, "magazyny");
        mag.Typ = kMagZbiornik;
        m.check(m.access.Update(&mag));
        Table<db::TZbiornikiDAccess> z(m_db, "zbiornik");
        db::TRecZbiorniki r = zb;
        // A warehouse may have no tank row yet; the row is then created and tied to it here.
        if (r.ID == 0) {
            r.MagazynID = mag.ID;
            z.check(z.access.Insert(&r));
        } else {
            z.check(z.access.Update(&r));
        }
        static_cast<db::TRecZbiorniki &>(zb) = r;
        // False lets a known probe be updated; one without an ID is still inserted.
        ZapiszSonde(zb, false);
    });
}

// 'wynik' counts only if the transaction was committed; any exception gives Blad, with the reason
// in m_error. Tank rows are removed only if the caller passes the tank kind in 'typ'.
TdmMagZb::Usuniecie TdmMagZb::UsunMagazyn(qint32 id, qint16 typ)
{
    Usuniecie wynik = Usuniecie::Usuniety;
    const bool ok = write([&] {
        if (MaPrzyjecia(id)) {
            wynik = Usuniecie::SaPrzyjecia;
            // Returns from the work function only: the empty transaction is committed and the
            // caller gets SaPrzyjecia.
            return;
        }
        if (typ == kMagZbiornik) {
            Table<db::TZbiornikiDAccess> z(m_db, "zbiornik");
            db::TRecZbiorniki r;
            r.MagazynID = id;
            // Removes every tank of the warehouse by looking up the first one again after each
            // delete. A failed delete raises in check(), which keeps the loop from finding the
            // same row forever.
            while (z.access.GetEqual(&r, 1) == db::DBStatus::Ok) {
                // The litre table and the probes hang on the tank's ID, so they go before the tank
                // row itself.
                for (const char *sql : {"delete from tablitr where idzb = :id", "delete from sonda where zbiornikid = :id"}) {
                    db::SqlQuery q(m_db, QString::fromLatin1(sql));
                    q.bind(QStringLiteral(":id"), r.ID);
                    q.run();
                }
                z.check(z.access.Delete(&r));
                // The lookup filled the record with the deleted tank, so it is blanked and given
                // the key again.
                r = db::TRecZbiorniki{};
                r.MagazynID = id;
            }
        }
        Table<db::TMagazynyDAccess> m(m_db, "magazyny");
        db::TRecMagazyny mag;
        mag.ID = id;
        // A warehouse that is already gone is not an error; the result is still Usuniety.
        if (m.access.GetEqual(&mag, 0) == db::DBStatus::Ok)
            m.check(m.access.Delete(&mag));
    });
    return ok ? wynik : Usuniecie::Blad;
}

void TdmMagZb::PrzepiszPaliwoNaWezach(qint32 zbiornikId, qint32 paliwoId)
{
    Table<db::TPolZbDispDAccess> links(m_db, "polzbdisp");
    Table<db::TDispDescDAccess> disps(m_db, "dispdesc");
    Table<db::TPozTowDAccess> goods(m_db, "poztow");
    db::TRecPozTow fuel;
    fuel.ID = paliwoId;
    const bool fuelFound = goods.access.GetEqual(&fuel, 0) == db::DBStatus::Ok;
    db::TRecPolZbDisp link;
    link.IdZb = zbiornikId;
    // GetNext runs on into the links of the next tank, so IdZb is compared at each step to stop
    // there.
    for (qint16 st = links.access.GetEqual(&link, 1); st == db::DBStatus::Ok && link.IdZb == zbiornikId;
         st = links.access.GetNext(&link, 1)) {
        // Hoses are numbered from 1 to 16 and the arrays from 0: hose 3 is kept in Paliwa[2] and
        // Ceny[2]. Other numbers would index outside those slots.
        if (link.IdWaz < 1 || link.IdWaz > 16)
            continue;
        db::TRecDispDesc disp;
        disp.ID = link.IdDisp;
        // The dispenser is read afresh for every link. When hoses 1 and 2 of one dispenser draw
        // from this tank, the second update therefore keeps what the first one wrote.
        if (disps.access.GetEqual(&disp, 0) != db::DBStatus::Ok)
            continue;
        disp.Paliwa[size_t(link.IdWaz - 1)] = paliwoId;
        // If the fuel is not in the goods table, the hose gets its id but keeps the old price.
        if (fuelFound)
            disp.Ceny[size_t(link.IdWaz - 1)] = fuel.CenaSprzedazy;
        disps.check(disps.access.Update(&disp));
    }
}

bool TdmMagZb::WstawWierszTabLitr(qint32 zbId, qint32 wysokosc, qint32 objetosc)
{
    return write([&] {
        Table<db::TTabLitrDAccess> t(m_db, "tablitr");
        db::TRecTabLitr r;
        r.IDZb = zbId;
        r.Wysokosc = wysokosc;
        r.Objetosc = objetosc;
        t.check(t.access.Insert(&r));
    });
}

bool TdmMagZb::CzytajWierszTabLitr(qint32 id, db::TRecTabLitr &r)
{
    Table<db::TTabLitrDAccess> t(m_db, "tablitr");
    r.ID = id;
    return t.access.GetEqual(&r, 0) == db::DBStatus::Ok;
}

bool TdmMagZb::ZmienWierszTabLitr(const db::TRecTabLitr &r)
{
    return write([&] {
        Table<db::TTabLitrDAccess> t(m_db, "tablitr");
        // Update takes a pointer to a record it may change, so it works on a copy and the caller's
        // row stays as it was.
        db::TRecTabLitr copy = r;
        t.check(t.access.Update(&copy));
    });
}

bool TdmMagZb::UsunWierszTabLitr(qint32 id)
{
    return write([&] {
        Table<db::TTabLitrDAccess> t(m_db, "tablitr");
        db::TRecTabLitr r;
        r.ID = id;
        // A row that no longer exists counts as deleted; only a failed delete or an exception
        // gives false.
        if (t.access.GetEqual(&r, 0) == db::DBStatus::Ok)
            t.check(t.access.Delete(&r));
    });
}

} // namespace vask::forecourt
