/*
 * Runs the stock-correction queries on one session, each method binding its parameters to a fixed
 * statement and turning the rows into records, a number or a yes/no. The three reads of batches,
 * unit size and fuelling totals take their statement from the shared cache m_zapytania; the others
 * build a local one. Nothing here opens or commits a transaction, so locks and updates belong to
 * whatever transaction the caller holds on the session.
 */
#include "fuel/dmkorekty.h"

#include "db/records/odakodkreskowy.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::fuel {

TdmKorekty::TdmKorekty(const QSqlDatabase &session) : m_db(session) {}

QList<db::TRecPozMag> TdmKorekty::GetPozMag(qint32 PozTowID, qint32 MagazynID)
{
    const auto &opis = db::TPozMagDAccess::Desc();
    // Oldest first; ties by ID so that two batches of one moment keep an order.
    db::SqlQuery &q = m_zapytania.query(
        m_db, QStringLiteral("select ") + opis.selectList()
                  + QStringLiteral(" from pozmag where poztowid = :PozTowID and ilosc > 0 "
                                   "and magazynid = :MagazynID order by datapowstania, id"));
    q.bind(QStringLiteral(":PozTowID"), PozTowID).bind(QStringLiteral(":MagazynID"), MagazynID);
    q.run();
    QList<db::TRecPozMag> wynik;
    // The reader is built from the result of the query, so it has to come after run().
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecPozMag p;
        opis.read(wiersz, q, p);
        wynik << p;
    }
    return wynik;
}

// The inner join gives no row when the article is missing or has no relation, and both cases end
// as 0.
qint32 TdmKorekty::GetWielkoscMiaryzal(qint32 PozTowID)
{
    db::SqlQuery &q = m_zapytania.query(
        m_db, QStringLiteral("select m.wielkosc as wielkosc from miaryzal m join poztow t on t.reljedzjedspid = m.id "
                             "where t.id = :PozTowID"));
    q.bind(QStringLiteral(":PozTowID"), PozTowID);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("wielkosc"))) : 0;
}

// The server keeps row locks until the transaction ends, so the caller needs one open for them to
// outlast this call. An empty list matches no row and returns no error.
db::DbError TdmKorekty::PozTowForUpdate(const QList<qint32> &PozTowIDs)
{
    db::SqlQuery q(m_db, QStringLiteral("select poztowid from pozmag where poztowid = any(:ids::integer[]) "
                                        "and ilosc > 0 for update nowait"));
    q.bindArray(QStringLiteral(":ids"), PozTowIDs);
    if (db::inTransaction(m_db) ? db::execTolerated(m_db, q) : q.exec())
        return {};
    return q.error();
}

Currency TdmKorekty::SumaPaliwaWTankowaniach(qint32 PaliwoID, qint32 MagazynID)
{
    db::SqlQuery &q = m_zapytania.query(
        m_db, QStringLiteral("select coalesce(sum(t.ilosc), 0) as ilosc from tankowania t "
                             "join zbiornik z on z.id = t.zbiornikid "
                             "where t.paliwoid = :paliwoID and z.magazynid = :MagazynID"));
    q.bind(QStringLiteral(":paliwoID"), PaliwoID).bind(QStringLiteral(":MagazynID"), MagazynID);
    q.run();
    return q.next() ? q.currency(QStringLiteral("ilosc")) : Currency();
}

void TdmKorekty::UpdateKodKresk(qint32 KodKreskID, qint32 PozTowID)
{
    const auto &opis = db::TKodKreskDAccess::Desc();
    // RecID is the one column listed for the update, so the other fields of kod may stay at their
    // defaults.
    const QStringList kolumny{QStringLiteral("RecID")};
    db::SqlQuery q(m_db, opis.updateStatement(QStringLiteral("kodkreskowy"), kolumny));
    db::TRecKodKresk kod;
    kod.ID = KodKreskID;
    kod.RecID = PozTowID;
    opis.bindColumns(q, kod, kolumny);
    q.run();
}

bool TdmKorekty::CheckPozTow(const QList<qint32> &PozTowIDs)
{
    // One fixed statement; the articles travel as a bound array.
    db::SqlQuery q(m_db, QStringLiteral("select 1 from pozmag where poztowid = any(:ids::integer[]) and ilosc > 0 "
                                        "limit 1"));
    q.bindArray(QStringLiteral(":ids"), PozTowIDs);
    q.run();
    return q.next();
}

// A missing article or a null group on either side joins to nothing, so the answer is then false.
bool TdmKorekty::TaSamaGrupa(qint32 ZrodloID, qint32 CelID)
{
    db::SqlQuery q(m_db, QStringLiteral("select 1 from poztow a join poztow b on b.grupaid = a.grupaid "
                                        "where a.id = :zrodlo and b.id = :cel"));
    q.bind(QStringLiteral(":zrodlo"), ZrodloID).bind(QStringLiteral(":cel"), CelID).run();
    return q.next();
}

bool TdmKorekty::TaSamaJednostka(qint32 ZrodloID, qint32 CelID)
{
    db::SqlQuery q(m_db, QStringLiteral("select 1 from poztow a join poztow b on b.jednsprzedid = a.jednsprzedid "
                                        "where a.id = :zrodlo and b.id = :cel"));
    q.bind(QStringLiteral(":zrodlo"), ZrodloID).bind(QStringLiteral(":cel"), CelID).run();
    return q.next();
}

// With the article at 650 and batches at 650, 650 and 655, cena becomes 650 and the result is
// false. Without batches the result is true and cena is 0, so a caller needing a real price has to
// look at cena too.
bool TdmKorekty::CenaZgodna(qint32 PozTowID, qint32 &cena)
{
    db::SqlQuery q(m_db, QStringLiteral("select b.cenasprzedazy as partia, t.cenasprzedazy as towar from pozmag b "
                                        "join poztow t on t.id = b.poztowid where b.poztowid = :id and b.ilosc > 0 "
                                        "order by b.datapowstania, b.id"));
    q.bind(QStringLiteral(":id"), PozTowID).run();
    cena = 0;
    bool zgodna = true, pierwsza = true;
    while (q.next()) {
        const qint32 p = qint32(q.integer(QStringLiteral("partia")));
        // The loop runs on after a mismatch, but cena is taken from the oldest batch alone.
        if (pierwsza)
            cena = p;
        pierwsza = false;
        zgodna = zgodna && p == qint32(q.integer(QStringLiteral("towar")));
    }
    return zgodna;
}

} // namespace vask::fuel
