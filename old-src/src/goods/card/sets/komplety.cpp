/*
 * Stores the components of sets in defpoztow and edits them through a copy in the same table,
 * owned by the negated workstation number. Edytuj fills the copy, the add, change and delete
 * methods work on its rows, and Zatwierdz puts it in place of the set's rows or Anuluj deletes it.
 * Negated row keys let the copy and the original stand side by side. The reading methods take an
 * owner number, so they serve a stored set and the copy alike.
 */
#include "goods/card/sets/komplety.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::goods {

namespace {

// The price of a component without its forced price: a service's own price,
// else the price of the batch in stock that is both the oldest and the lowest
// numbered, else the item's own price.
const char *const kCenaKartotekowa =
    "(case when p.typpoztow = 8 then p.cenasprzedazy / 100.0 "
    "else coalesce((select m.cenasprzedazy / 100.0 from pozmag m where m.poztowid = p.id and m.ilosc > 0 "
    "  and m.id = (select min(b.id) from pozmag b where b.poztowid = p.id and b.ilosc > 0) "
    "  and m.datapowstania = (select min(b.datapowstania) from pozmag b where b.poztowid = p.id and b.ilosc > 0)), "
    "  p.cenasprzedazy / 100.0) end)";

} // namespace

// The copy is found by the workstation number alone, so two objects with the same number work on
// the same copy.
TdataModuleKomplety::TdataModuleKomplety(QSqlDatabase session, qint32 terminalId)
    : m_db(std::move(session)), m_terminal(terminalId)
{
}

// Opens no transaction itself; Edytuj and Anuluj call it inside theirs.
void TdataModuleKomplety::usunKopie()
{
    db::SqlQuery q(m_db, QStringLiteral("delete from defpoztow where poztowid = :ws"));
    q.bind(QStringLiteral(":ws"), -m_terminal);
    q.run();
}

void TdataModuleKomplety::Anuluj()
{
    db::Transaction t = db::Transaction::begin(m_db);
    usunKopie();
    t.commitOrThrow();
}

void TdataModuleKomplety::Edytuj(qint32 id)
{
    // The old copy goes and the new one comes as a whole.
    db::Transaction t = db::Transaction::begin(m_db);
    // Rows left from an earlier edit would otherwise mix with the new copy.
    usunKopie();
    // On workstation 3, row 120 of set 45 is copied as row -120 owned by -3.
    db::SqlQuery q(m_db, QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene, centralaid) "
                                        "select -id, :ws, komponentid, ilosc, cenasprz, wymuscene, centralaid "
                                        "from defpoztow where poztowid = :id"));
    q.bind(QStringLiteral(":ws"), -m_terminal).bind(QStringLiteral(":id"), id);
    q.run();
    t.commitOrThrow();
}

qint32 TdataModuleKomplety::DodajDoKompletu(qint32 PozTowID2, qint32 KomponentID, Currency Ilosc, Currency CenaSprz,
                                            bool WymusCene)
{
    Q_UNUSED(PozTowID2); // the copy belongs to the workstation
    db::SqlQuery ins(m_db, QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene) "
                                          "values (0, :ws, :k, :i, :c, :w) returning id"));
    ins.bind(QStringLiteral(":ws"), -m_terminal)
        .bind(QStringLiteral(":k"), KomponentID)
        .bind(QStringLiteral(":i"), Ilosc)
        .bind(QStringLiteral(":c"), CenaSprz)
        .bind(QStringLiteral(":w"), WymusCene ? QStringLiteral("1") : QStringLiteral("0"));
    ins.run();
    // The key is needed for the next step, so an insert that returns none is an error.
    if (!ins.next())
        throw db::DbException(db::DbError{QString(), QStringLiteral("no key returned")});
    const qint32 id = qint32(ins.integer(QStringLiteral("id")));
    // The new row gets a negative key like the copied ones, because Zatwierdz negates every key in
    // the copy: 57 is kept as -57 and becomes 57 again on commit.
    db::SqlQuery upd(m_db, QStringLiteral("update defpoztow set id = -id where id = :id and poztowid = :ws"));
    upd.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":ws"), -m_terminal);
    upd.run();
    // This is the key as inserted; in the copy the row now stands under its negative.
    return id;
}

void TdataModuleKomplety::usunZKompletu(qint32 id)
{
    // ZamknijKomplety resets the flag, so it is saved first. The owner number survives closing and
    // is used to reopen the same list with fresh rows.
    const bool otwarte = m_otwarte;
    ZamknijKomplety();
    // A negative key names a row of this workstation's copy only.
    db::SqlQuery q(m_db, QStringLiteral("delete from defpoztow where id = :id and (id > 0 or poztowid = :ws)"));
    q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":ws"), -m_terminal);
    q.run();
    if (otwarte)
        OtworzKomplety(m_otwartyId);
}

// The set's old rows must go before the copy moves in: copied row -120 takes back key 120, and a
// later delete by owner would remove the moved rows too. An empty copy leaves the set without
// components, so call this only while the copy holds the wanted state, and once for each edit.
void TdataModuleKomplety::Zatwierdz(qint32 id)
{
    db::Transaction t = db::Transaction::begin(m_db);
    db::SqlQuery del(m_db, QStringLiteral("delete from defpoztow where poztowid = :id"));
    del.bind(QStringLiteral(":id"), id);
    del.run();
    db::SqlQuery mv(m_db, QStringLiteral("update defpoztow set poztowid = :id, id = -id where poztowid = :ws"));
    mv.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":ws"), -m_terminal);
    mv.run();
    t.commitOrThrow();
}

// Unlike usunZKompletu, this does not reread the open list; the caller has to call OtworzKomplety
// to see the change.
void TdataModuleKomplety::ZmienWKompletach(qint32 id, Currency Ilosc, Currency CenaSprz, bool WymusCene)
{
    db::SqlQuery q(m_db, QStringLiteral("update defpoztow set ilosc = :i, cenasprz = :c, wymuscene = :w "
                                        "where id = :id and (id > 0 or poztowid = :ws) returning id"));
    q.bind(QStringLiteral(":i"), Ilosc)
        .bind(QStringLiteral(":c"), CenaSprz)
        .bind(QStringLiteral(":w"), WymusCene ? QStringLiteral("1") : QStringLiteral("0"))
        .bind(QStringLiteral(":id"), id)
        .bind(QStringLiteral(":ws"), -m_terminal);
    q.run();
}

QList<TKomponentKompletu> TdataModuleKomplety::Komplety(qint32 PozTowID)
{
    // The lateral subquery works out the price without force once for each row, and both price
    // columns use it. Sorting by abs(d.id) lists a copy in the order of its original, since -120
    // and -121 sort as 120 and 121. The price expression refers to the item as p, so that alias
    // must stay.
    db::SqlQuery q(m_db, QStringLiteral("select d.id, d.poztowid, d.centralaid, d.komponentid, d.ilosc, d.wymuscene, "
                                        "substr(p.nazwa, 1, 60) as nazwa, p.typpoztow, p.kodkresk, "
                                        "case when p.typpoztow = 1 then 2 else p.decnum end as decnum, p.premiowany, "
                                        "round(case when d.wymuscene = '1' then d.cenasprz else k.cena end, 4) as cenasprz, "
                                        "round(k.cena, 4) as cenakartotekowa "
                                        "from defpoztow d join poztow p on p.id = d.komponentid "
                                        "cross join lateral (select ")
                           + QLatin1String(kCenaKartotekowa)
                           + QStringLiteral(" as cena) k where d.poztowid = :id order by abs(d.id)"));
    q.bind(QStringLiteral(":id"), PozTowID);
    q.run();
    QList<TKomponentKompletu> out;
    while (q.next()) {
        TKomponentKompletu r;
        r.ID = qint32(q.integer(QStringLiteral("id")));
        r.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        r.CID = qint32(q.integer(QStringLiteral("centralaid")));
        r.KomponentID = qint32(q.integer(QStringLiteral("komponentid")));
        r.Ilosc = q.currency(QStringLiteral("ilosc"));
        r.WymusCene = q.text(QStringLiteral("wymuscene")) == QLatin1String("1");
        r.Nazwa = q.text(QStringLiteral("nazwa"));
        r.typPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
        r.KodKresk = q.text(QStringLiteral("kodkresk"));
        r.DecNum = qint32(q.integer(QStringLiteral("decnum")));
        r.Premiowany = qint32(q.integer(QStringLiteral("premiowany")));
        r.CenaSprz = q.currency(QStringLiteral("cenasprz"));
        r.CenaKartotekowa = q.currency(QStringLiteral("cenakartotekowa"));
        // Uses the price that applies, forced or not: 2.50 x 3 gives 7.50.
        r.wSumie = r.CenaSprz.multipliedBy(r.Ilosc);
        out << r;
    }
    return out;
}

void TdataModuleKomplety::OtworzKomplety(qint32 PozTowID)
{
    // The list is a snapshot, and later changes to the table show only after it is opened again.
    m_lista = Komplety(PozTowID);
    m_otwartyId = PozTowID;
    m_otwarte = true;
}

void TdataModuleKomplety::ZamknijKomplety()
{
    m_otwarte = false;
    m_lista.clear();
}

Currency TdataModuleKomplety::GetCenaKompletu(qint32 PozTowid)
{
    Currency suma;
    // Reads the rows afresh instead of using the open list, so it works for any owner and leaves
    // that list alone. No rows give 0.
    for (const TKomponentKompletu &k : Komplety(PozTowid))
        suma = suma + k.wSumie;
    return suma;
}

Currency TdataModuleKomplety::GetStanMag(qint32 PozTowid)
{
    // Articles and PPN products count; those without a stock row are left
    // out of the minimum.
    db::SqlQuery q(m_db, QStringLiteral("select count(*) filter (where p.typpoztow in (2, 4)) as liczone, "
                                        "min(trunc(s.stan / nullif(d.ilosc, 0))) as kompletow "
                                        "from defpoztow d join poztow p on p.id = d.komponentid "
                                        "left join (select poztowid, sum(ilosc) as stan from pozmag group by poztowid) s "
                                        "  on s.poztowid = d.komponentid and p.typpoztow in (2, 4) "
                                        "where d.poztowid = :id"));
    q.bind(QStringLiteral(":id"), PozTowid);
    q.run();
    // An aggregate without grouping returns a row even for an empty set, so the count shows
    // whether anything was counted. The -1 keeps that case apart from a stock of 0.
    if (!q.next() || q.integer(QStringLiteral("liczone")) == 0)
        return Currency::fromInt(-1);
    return q.currency(QStringLiteral("kompletow"));
}

} // namespace vask::goods
