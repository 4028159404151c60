/*
 * Holds a composite item's recipe as rows read from defpoztow, edited in memory and written back
 * together. The sign of a row's ID carries its state: positive for stored, zero for new, negative
 * for stored but marked for deletion. Editing methods take positions counted over the shown rows
 * and translate them through indeksWidocznego, because hidden rows stay in m_rows. A store walks
 * the rows, commits and then reloads, which replaces zero IDs and drops the hidden rows. Loading
 * and storing need the same item id, since updates and deletes also match on poztowid.
 */
#include "goods/card/sets/towzlozony.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::goods {

namespace {

} // namespace

void TTowZlozony::DB2vtZlozony(qint32 aPozTowID)
{
    m_rows.clear();
    // The coalesce calls let a component with a null opcje or typpoztow through; a bare comparison
    // with null would drop it. Rows filtered out here never enter m_rows, so a store leaves them
    // untouched in the table.
    db::SqlQuery q(m_db, QStringLiteral("select d.id, d.komponentid, p.nazwa, d.ilosc "
                                        "from defpoztow d join poztow p on p.id = d.komponentid "
                                        "where d.poztowid = :id and (coalesce(p.opcje, 0) & 2048) = 0 "
                                        "and coalesce(p.typpoztow, 0) <> 32 order by d.id"));
    q.bind(QStringLiteral(":id"), aPozTowID);
    q.run();
    while (q.next()) {
        TSurowiecReceptury r;
        r.ID = qint32(q.integer(QStringLiteral("id")));
        r.SurID = qint32(q.integer(QStringLiteral("komponentid")));
        r.SurNazwa = q.text(QStringLiteral("nazwa")).left(DlugoscNazwy);
        r.Ilosc = q.currency(QStringLiteral("ilosc"));
        m_rows << r;
    }
}

void TTowZlozony::AddSurowiec(qint32 aPozTowID, const QString &aNazwa, Currency aIlosc)
{
    for (TSurowiecReceptury &r : m_rows) {
        if (r.SurID != aPozTowID)
            continue;
        // The quantity is replaced, not added up: a material listed with 2 and added again with 3
        // ends at 3.
        r.Ilosc = aIlosc;
        // A stored row deleted since loading is taken back rather than
        // stored twice (or lost behind its hidden twin).
        if (r.ID < 0)
            r.ID = -r.ID;
        return;
    }
    TSurowiecReceptury r;
    r.SurID = aPozTowID;
    r.SurNazwa = aNazwa.left(DlugoscNazwy);
    r.Ilosc = aIlosc;
    m_rows << r;
}

void TTowZlozony::vtZlozony2DB(qint32 aPozTowID)
{
    vtZlozony2DB(m_db, aPozTowID);
}

void TTowZlozony::vtZlozony2DB(QSqlDatabase session, qint32 aPozTowID)
{
    db::Transaction t = db::Transaction::begin(session);
    for (const TSurowiecReceptury &r : std::as_const(m_rows)) {
        if (r.ID < 0) {
            db::SqlQuery q(session, QStringLiteral("delete from defpoztow where id = :id and poztowid = :p"));
            q.bind(QStringLiteral(":id"), -r.ID).bind(QStringLiteral(":p"), aPozTowID);
            q.run();
        } else if (r.ID > 0) {
            db::SqlQuery q(session, QStringLiteral("update defpoztow set ilosc = :i "
                                                   "where id = :id and poztowid = :p and komponentid = :k"));
            q.bind(QStringLiteral(":i"), r.Ilosc)
                .bind(QStringLiteral(":id"), r.ID)
                .bind(QStringLiteral(":p"), aPozTowID)
                .bind(QStringLiteral(":k"), r.SurID);
            q.run();
        } else {
            db::SqlQuery q(session, QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz) "
                                                   "values (0, :p, :k, :i, 0)"));
            q.bind(QStringLiteral(":p"), aPozTowID).bind(QStringLiteral(":k"), r.SurID).bind(QStringLiteral(":i"), r.Ilosc);
            q.run();
        }
    }
    t.commitOrThrow();
    // The reload reads through m_db, so the passed session takes its place for the call. Inside a
    // caller's open transaction another connection might not see the rows just written.
    const QSqlDatabase keep = m_db;
    m_db = session;
    DB2vtZlozony(aPozTowID);
    m_db = keep;
}

QList<TSurowiecReceptury> TTowZlozony::Widoczne() const
{
    QList<TSurowiecReceptury> out;
    for (const TSurowiecReceptury &r : m_rows)
        if (r.ID >= 0)
            out << r;
    return out;
}

// Counts shown rows until the n-th, from 0, and gives its index in m_rows. With IDs 5, -6, 0, n =
// 1 gives index 2. A negative or too large n gives -1.
int TTowZlozony::indeksWidocznego(int n) const
{
    int k = -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].ID >= 0 && ++k == n)
            return i;
    return -1;
}

void TTowZlozony::ZmienIlosc(int n, Currency ilosc)
{
    const int i = indeksWidocznego(n);
    if (i >= 0)
        m_rows[i].Ilosc = ilosc;
}

void TTowZlozony::Usun(int n)
{
    const int i = indeksWidocznego(n);
    if (i < 0)
        return;
    // A new row has no record to delete, and 0 has no negative to mark it with, so it leaves the
    // list at once.
    if (m_rows[i].ID == 0)
        m_rows.removeAt(i);
    else
        m_rows[i].ID = -m_rows[i].ID;
}

} // namespace vask::goods
