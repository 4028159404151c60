/*
 * Keeps the headers, expected quantities and counts of stocktakings through SQL on one database
 * session. A stocktaking is opened by StartRemanent, ZapiszStany then records the stock of its
 * batches, ModIloscOczekiwana corrects those figures as stock moves, and the AddIloscPoliczona
 * methods write counts until StopRemanent closes it. The state column ties the steps together: the
 * lookups for an open stocktaking accept stan 1 alone, with group 0 covering every group and the
 * highest id winning. Lookups return 0 for "none", and callers test for that instead of catching
 * an error.
 */
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/remtekst.h"

#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "warehouse/nonstop/remlisty.h"

namespace vask::warehouse {

namespace {

// The newest open stocktaking covering an item of group :GRUPA.
const char *const OtwartyDlaGrupy =
    "select id as wynik from remnagl where stan = 1 and (grupaid = 0 or grupaid = :GRUPA) order by id desc limit 1";
// The group comes from the item itself, so an unknown item joins to nothing and gives no row,
// which jeden turns into 0.
const char *const OtwartyDlaTowaru =
    "select r.id as wynik from remnagl r join poztow g on g.id = :POZTOWID"
    " where r.stan = 1 and (r.grupaid = 0 or r.grupaid = g.grupaid) order by r.id desc limit 1";

void bindAll(db::SqlQuery &q, const QVariantMap &binds)
{
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bind(it.key(), it.value());
}

} // namespace

// The two callbacks are stored and called again at each write, so a user who logs in later is
// recorded without making a new module.
TRem::TRem(const QSqlDatabase &session, std::function<qint32()> uzytkownikID, std::function<qint32()> workstationID)
    : m_db(session), m_uzytkownikID(std::move(uzytkownikID)), m_workstationID(std::move(workstationID))
{
}

// Defined here because the header only forward-declares TVxlQuery and TRemLista, and the
// unique_ptr members need the complete types to delete them.
TRem::~TRem() = default;

void TRem::SetSession(const QSqlDatabase &session)
{
    // An invalid session is ignored and the previous one stays in use.
    if (!session.isValid())
        return;
    m_db = session;
    // The casts give the list one element type, as two members hold TRemLista. Datasets not made
    // yet are null and skipped; they take m_db when first created. A dataset added to the class
    // must be added here too, or it would stay on the old session.
    for (TVxlQuery *q : {static_cast<TVxlQuery *>(m_oqRemanent.get()), m_oqGrupa.get(),
                         static_cast<TVxlQuery *>(m_oqRemPlikNagl.get()), m_oqRemPlikPoz.get(), m_oqArkusz.get(),
                         m_oqBilansKompletny.get(), m_oqBilansPrzychodow.get(), m_oqBilansRozchodow.get()})
        if (q)
            q->setSession(session);
}

// Runs a query whose single value is named "wynik" and returns 0 when there is no row. A stored 0
// and a missing row therefore look the same to the caller.
qint32 TRem::jeden(const QString &sql, const QVariantMap &binds)
{
    db::SqlQuery q(m_db, sql);
    bindAll(q, binds);
    q.run();
    return q.next() ? qint32(q.integer(S("wynik"))) : 0;
}

qint32 TRem::GetNaglIDOtwartyRemanentByGrupaID(qint32 GrupaId)
{
    return jeden(S(OtwartyDlaGrupy), {{S(":GRUPA"), GrupaId}});
}

bool TRem::CzyMoznaRozpoczacRemanent(qint32 GrupaId)
{
    return GetNaglIDOtwartyRemanentByGrupaID(GrupaId) != 0;
}

qint32 TRem::GetNaglIDOtwartyRemanentByPozTowID(qint32 PozTowID)
{
    return jeden(S(OtwartyDlaTowaru), {{S(":POZTOWID"), PozTowID}});
}

// When several records share a barcode, the lowest recid wins, so repeated scans resolve to the
// same item.
qint32 TRem::GetPozTowIDByEAN(const QString &EAN)
{
    return jeden(S("select recid as wynik from kodkreskowy where tableid = 2 and kodkresk = :EAN order by recid limit 1"),
                 {{S(":EAN"), EAN}});
}

qint32 TRem::GetNaglIDOtwartyRemanentByEAN(const QString &EAN)
{
    const qint32 towar = GetPozTowIDByEAN(EAN);
    return towar == 0 ? 0 : GetNaglIDOtwartyRemanentByPozTowID(towar);
}

void TRem::StartRemanent(qint32 GrupaTowarowaID)
{
    // The advisory lock is held until the transaction ends, so the check for an open stocktaking
    // must come after it and the insert before the commit. With the check first, two workstations
    // could both find nothing open and both insert a header.
    db::Transaction tx = db::Transaction::begin(m_db);
    // Two workstations starting at once: one waits for the other's header.
    db::SqlQuery lock(m_db, S("select pg_advisory_xact_lock(hashtext('remnagl'))"));
    lock.run();
    // True here means an open stocktaking was found, so it is the reason to refuse. Starting group
    // 5 is refused while one for group 5 or group 0 is open, but not because of one for group 7.
    if (CzyMoznaRozpoczacRemanent(GrupaTowarowaID))
        throw ERem(S("Nie można otworzyć nowego remanentu, ponieważ remanent dotyczący wybranych towarów jest już "
                     "otwarty !"));
    // The inner select reads the clock once, so dataod and datado start out equal; StopRemanent
    // later replaces datado. For group 0 the name subquery finds nothing and grupanazwa stays
    // null.
    db::SqlQuery q(m_db, S(
        "insert into remnagl (id, dataod, datado, stan, grupaid, grupanazwa, uzytkownikid, przychdokid, rozchdokid)"
        " select 0, t, t, 1, :GRUPA, (select nazwa from grupypoztow where id = :GRUPA and :GRUPA <> 0), :USER, 0, 0"
        "   from (select localtimestamp(0) as t) n"));
    q.bind(S(":GRUPA"), GrupaTowarowaID);
    q.bind(S(":USER"), uzytkownik());
    q.run();
    tx.commitOrThrow();
}

void TRem::ZapiszStany(qint32 NaglID)
{
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // The join to pozmag has no link to the header; the where clause supplies it through the
        // group. An unknown NaglID thus inserts nothing and raises no error.
        db::SqlQuery q(m_db, S(
            "insert into remstanewid (id, naglid, pozmagid, ilosc)"
            " select 0, r.id, m.id, m.ilosc from remnagl r"
            "   join pozmag m on m.ilosc > 0"
            "   join poztow g on g.id = m.poztowid and g.typpoztow in (2, 4)"
            "  where r.id = :NAGLID and (r.grupaid = 0 or g.grupaid = r.grupaid)"
            "    and not exists (select 1 from remstanewid e where e.naglid = r.id and e.pozmagid = m.id)"
            "  order by m.id"));
        q.bind(S(":NAGLID"), NaglID);
        q.run();
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        throw ERem(S("Błąd zapisu ewidencyjnych stanów magazynowych. ") + QString::fromUtf8(e.what()));
    }
}

void TRem::StopRemanent(qint32 NaglID)
{
    // State 2 takes the stocktaking out of every lookup for an open one, so later stock movements
    // and counts no longer find it.
    db::SqlQuery q(m_db, S("update remnagl set stan = 2 where id = :ID"));
    q.bind(S(":ID"), NaglID);
    q.run();
    db::SqlQuery d(m_db, S("update remnagl set datado = localtimestamp(0) where id = :ID"));
    d.bind(S(":ID"), NaglID);
    d.run();
}

bool TRem::CzyPoliczony(qint32 PozMagID)
{
    // The count is looked up by goods item, not by batch: one entry for the item makes all its
    // batches counted. The lateral join picks the newest open stocktaking covering the item, and
    // counts in older ones are ignored.
    return jeden(S("select 1 as wynik from pozmag m join poztow g on g.id = m.poztowid"
                   " join lateral (select r.id from remnagl r where r.stan = 1"
                   "               and (r.grupaid = 0 or r.grupaid = g.grupaid) order by r.id desc limit 1) o on true"
                   " where m.id = :POZMAGID"
                   "   and exists (select 1 from remstanpoliczony p where p.naglid = o.id and p.poztowid = m.poztowid)"),
                 {{S(":POZMAGID"), PozMagID}})
           != 0;
}

void TRem::ModIloscOczekiwana(qint32 PozMagID, Currency Ilosc, qint32 NaglID)
{
    // After the first count the expected quantity must stay as it was, otherwise a later sale
    // would shift the difference the count is compared with.
    if (CzyPoliczony(PozMagID))
        return;
    if (NaglID == 0)
        NaglID = jeden(S("select r.id as wynik from pozmag m join poztow g on g.id = m.poztowid"
                         " join remnagl r on r.stan = 1 and (r.grupaid = 0 or r.grupaid = g.grupaid)"
                         " where m.id = :POZMAGID order by r.id desc limit 1"),
                       {{S(":POZMAGID"), PozMagID}});
    // No open stocktaking covers the batch, the ordinary case for a movement outside stocktaking,
    // so it ends without an error.
    if (NaglID == 0)
        return;
    // Its own savepoint inside the caller's transaction (its own
    // transaction without one): a failure leaves the caller's work alone.
    bool zmiana = true;
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // One statement adds the change, so that two movements of one batch
        // at once never lose one of them; a row at 0 goes.
        db::SqlQuery u(m_db, S("update remstanewid set ilosc = ilosc + :ILOSC"
                               " where naglid = :NAGLID and pozmagid = :POZMAGID returning id, ilosc"));
        u.bind(S(":ILOSC"), Ilosc);
        u.bind(S(":NAGLID"), NaglID);
        u.bind(S(":POZMAGID"), PozMagID);
        u.run();
        // An expected 10 with a sale of -3 becomes 7 and the row stays; a further -7 makes it 0
        // and the row is deleted. The returned quantity already includes the change.
        if (u.next()) {
            if (u.currency(S("ilosc")) == Currency()) {
                db::SqlQuery d(m_db, S("delete from remstanewid where id = :ID and ilosc = 0"));
                d.bind(S(":ID"), qint32(u.integer(S("id"))));
                // A batch without a row gets one only for an increase; a decrease writes nothing.
                d.run();
            }
        } else if (Ilosc > Currency()) {
            // Set before the insert so that the handler below picks the message about adding
            // instead of the one about changing.
            zmiana = false;
            // Another session may insert the same batch after the update above found no row. The
            // conflict clause then adds to that row, so two increases of 5 end as 10. It relies on
            // a unique constraint over naglid and pozmagid.
            db::SqlQuery i(m_db, S("insert into remstanewid (id, naglid, pozmagid, ilosc)"
                                   " values (0, :NAGLID, :POZMAGID, :ILOSC)"
                                   " on conflict (naglid, pozmagid) do update set ilosc = remstanewid.ilosc + excluded.ilosc"));
            i.bind(S(":ILOSC"), Ilosc);
            i.bind(S(":NAGLID"), NaglID);
            i.bind(S(":POZMAGID"), PozMagID);
            i.run();
        }
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        throw ERem((zmiana ? S("Nie można zmodyfikować stanu ewidencyjnego.")
                            : S("Nie można dodać nowego stanu ewidencyjnego."))
                   + QString::fromUtf8(e.what()));
    }
}

QPair<Currency, Currency> TRem::cenyNajnowszejPartii(qint32 PozTowID)
{
    // A purchase of 50.00 net for 20 sale units gives 2.5000, and a stored sale price of 1999
    // gives 19.9900. nullif turns a zero quantity into null, and so into price 0, instead of a
    // division error. Without "nulls last" PostgreSQL would put undated batches first when sorting
    // downwards.
    db::SqlQuery q(m_db, S(
        "select coalesce(round(d.zakupnetto / nullif(d.iloscsprz, 0), 4), 0) as cenazak,"
        " round(coalesce(m.cenasprzedazy, 0) / 100.0, 4) as cenasprz"
        "  from pozmag m left join pozdokprzych d on d.id = m.pozdokprzychid"
        " where m.poztowid = :POZTOWID order by m.datapowstania desc nulls last, m.id desc limit 1"));
    q.bind(S(":POZTOWID"), PozTowID);
    q.run();
    if (!q.next())
        return {};
    return {q.currency(S("cenazak")), q.currency(S("cenasprz"))};
}

void TRem::AddIloscPoliczonaByPozTowID(qint32 PozTowID, qint32 TypPozTow, const QString &PozTowNazwa, Currency Ilosc,
                                       Currency CenaZak, Currency CenaSprz, const QString &Strefa, qint32 NaglID)
{
    if (NaglID == 0)
        NaglID = GetNaglIDOtwartyRemanentByPozTowID(PozTowID);
    // Returns silently, so the caller does not learn that nothing was written.
    if (NaglID <= 0 || (TypPozTow != 2 && TypPozTow != 4))
        return;
    // Each price is filled separately: with 0 and 12.50 only the purchase price is taken from the
    // batch. A price stays 0 when the item has no batch or the batch has no such price.
    if (CenaZak == Currency() || CenaSprz == Currency()) {
        const auto [zak, sprz] = cenyNajnowszejPartii(PozTowID);
        if (CenaZak == Currency())
            CenaZak = zak;
        if (CenaSprz == Currency())
            CenaSprz = sprz;
    }
    wstawPoliczony(NaglID, PozTowID, PozTowNazwa, Ilosc, CenaZak, CenaSprz, Strefa);
}

// Adds a new row for every call and never merges with an earlier count, so an item counted in two
// places has two entries that the count sheet sums. The time is the database server's, and the ID
// is read back from the stored row.
qint32 TRem::wstawPoliczony(qint32 NaglID, qint32 PozTowID, const QString &PozTowNazwa, Currency Ilosc,
                            Currency CenaZak, Currency CenaSprz, const QString &Strefa)
{
    db::SqlQuery q(m_db, S(
        "insert into remstanpoliczony (id, naglid, data, poztowid, poztownazwa, workstationid, uzytkownikid, ilosc,"
        " cenazak, cenasprz, strefa)"
        " values (0, :NAGLID, localtimestamp(0), :POZTOWID, :NAZWA, :WS, :USER, :ILOSC, :CENAZAK, :CENASPRZ, :STREFA)"
        " returning id"));
    q.bind(S(":NAGLID"), NaglID);
    q.bind(S(":POZTOWID"), PozTowID);
    q.bind(S(":NAZWA"), PozTowNazwa);
    q.bind(S(":WS"), stanowisko());
    q.bind(S(":USER"), uzytkownik());
    q.bind(S(":ILOSC"), Ilosc);
    q.bind(S(":CENAZAK"), CenaZak);
    q.bind(S(":CENASPRZ"), CenaSprz);
    q.bind(S(":STREFA"), Strefa);
    q.run();
    q.next();
    return qint32(q.integer(S("id")));
}

// Resolves the barcode to an item, reads its type and name, and hands over to
// AddIloscPoliczonaByPozTowID, whose rules on type and prices then apply. An unknown barcode
// writes nothing.
void TRem::AddIloscPoliczonaByEAN(const QString &EAN, Currency Ilosc, Currency CenaZak, Currency CenaSprz,
                                  const QString &Strefa, qint32 NaglID)
{
    const qint32 towar = GetPozTowIDByEAN(EAN);
    if (towar == 0)
        return;
    db::SqlQuery q(m_db, S("select typpoztow, nazwa from poztow where id = :ID"));
    q.bind(S(":ID"), towar);
    q.run();
    if (!q.next())
        return;
    AddIloscPoliczonaByPozTowID(towar, qint32(q.integer(S("typpoztow"))), q.text(S("nazwa")), Ilosc, CenaZak, CenaSprz, Strefa, NaglID);
}

// Replaces the values of one entry instead of adding to them: a stored 5 changed with 3 becomes 3.
// A price of 0 is written as 0, not filled from the newest batch, and the user and workstation
// come from the arguments, not the callbacks.
void TRem::ModIloscPoliczonaByID(qint32 ID, Currency Ilosc, Currency CenaZakupu, Currency CenaSprzedazy,
                                 const QString &Strefa, qint32 WorkStationID, qint32 UzytkownikID)
{
    db::SqlQuery q(m_db, S(
        "update remstanpoliczony set ilosc = :ILOSC, cenazak = :CENAZAK, cenasprz = :CENASPRZ, strefa = :STREFA,"
        " workstationid = :WS, uzytkownikid = :USER, data = localtimestamp(0) where id = :ID"));
    q.bind(S(":ILOSC"), Ilosc);
    q.bind(S(":CENAZAK"), CenaZakupu);
    q.bind(S(":CENASPRZ"), CenaSprzedazy);
    q.bind(S(":STREFA"), Strefa);
    q.bind(S(":WS"), WorkStationID);
    q.bind(S(":USER"), UzytkownikID);
    q.bind(S(":ID"), ID);
    q.run();
}

// 0 stands both for a stocktaking of all groups and for a header that does not exist.
qint32 TRem::GetGrupaTowaruFromRemanent(qint32 RemanentID)
{
    return jeden(S("select grupaid as wynik from remnagl where id = :ID"), {{S(":ID"), RemanentID}});
}

bool TRem::CzyRemanentOtwartyDoEdycji(qint32 RemanentID)
{
    return jeden(S("select 1 as wynik from remnagl where id = :ID and stan = 1"), {{S(":ID"), RemanentID}}) != 0;
}

qint32 TRem::GetIloscOtwartyRemanent()
{
    return jeden(S("select count(*) as wynik from remnagl where stan = 1"), {});
}

// Mind the argument order: the stocktaking comes before the quantity here and after it in the
// method. The module is made without callbacks, which is enough because expected quantities record
// no user. Without the main data module the default Qt connection is used.
void ModIloscOczekiwanaRemProgramu(qint32 PozMagID, qint32 NaglID, Currency Ilosc)
{
    TRem rem(db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase::database());
    rem.ModIloscOczekiwana(PozMagID, Ilosc, NaglID);
}

} // namespace vask::warehouse
