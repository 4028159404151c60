/*
 * Keeps the dated opening states of fuels in the table akcyzastan. Every change runs in a
 * transaction of its own that commits as its last step. Zapisz holds a lock per fuel while it
 * decides between changing a row and adding one, and Usun writes to the operations log once the
 * deletion is committed.
 */
#include "reports/cash/stanpoczakcyza.h"

#include "core/settings/logoper.h"
#include "core/settings/sessionprovider.h"
#include "core/util/strconv.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <stdexcept>

namespace vask::reports {

namespace {

// Two users storing a state of the same fuel wait for each other, so the
// same moment never gets two rows.
void zablokujPaliwo(const QSqlDatabase &db, qint32 pozTowID)
{
    // PostgreSQL releases this lock when the transaction ends, so it must be taken inside one. The
    // fuel's id is the second key, so different fuels do not wait for each other.
    db::SqlQuery q(db, S("select pg_advisory_xact_lock(hashtext('akcyzastan'), :p)"));
    q.bind(S(":p"), pozTowID);
    q.run();
}

} // namespace

TStanyPoczAkcyza::TStanyPoczAkcyza(const QSqlDatabase &db)
    : m_db(db)
{
}

QList<TStanPoczAkcyza> TStanyPoczAkcyza::Lista(qint32 pozTowID) const
{
    // A fuel id of 0 lists the states of all fuels.
    db::SqlQuery q(m_db, S("select s.id, s.data, s.poztowid, t.nazwa, s.stan, s.opis from akcyzastan s"
                           " join poztow t on t.id = s.poztowid where :p = 0 or s.poztowid = :p"
                           " order by s.data, s.id"));
    q.bind(S(":p"), pozTowID);
    q.run();
    QList<TStanPoczAkcyza> lista;
    while (q.next())
        lista.append({qint32(q.integer(S("id"))), q.dateTime(S("data")), qint32(q.integer(S("poztowid"))),
                      q.text(S("nazwa")), q.currency(S("stan")), q.text(S("opis"))});
    return lista;
}

qint32 TStanyPoczAkcyza::Zapisz(qint32 pozTowID, const QDateTime &data, Currency stan)
{
    if (pozTowID == 0)
        throw std::invalid_argument("Nie wybrano paliwa!");
    auto tx = db::Transaction::begin(m_db);
    zablokujPaliwo(m_db, pozTowID);
    // Searched only under the lock: "for update" can hold a row that exists, but not the absence
    // of one, and two sessions could otherwise both insert.
    db::SqlQuery szukaj(m_db, S("select id from akcyzastan where poztowid = :p and data = :d order by id limit 1 for update"));
    szukaj.bind(S(":p"), pozTowID);
    szukaj.bind(S(":d"), data);
    szukaj.run();
    qint32 id = 0;
    if (szukaj.next()) {
        id = qint32(szukaj.integer(S("id")));
        db::SqlQuery zmien(m_db, S("update akcyzastan set stan = :s where id = :id"));
        zmien.bind(S(":s"), stan);
        zmien.bind(S(":id"), id);
        zmien.run();
    } else {
        // The id is read back as stored, not assumed to be the 0 sent in.
        db::SqlQuery dodaj(m_db, S("insert into akcyzastan (id, data, poztowid, stan) values (0, :d, :p, :s) returning id"));
        dodaj.bind(S(":d"), data);
        dodaj.bind(S(":p"), pozTowID);
        dodaj.bind(S(":s"), stan);
        dodaj.run();
        if (dodaj.next())
            id = qint32(dodaj.integer(S("id")));
    }
    tx.commitOrThrow();
    return id;
}

// An id that matches no row changes nothing and raises no error.
void TStanyPoczAkcyza::ZmienStan(qint32 id, Currency stan)
{
    auto tx = db::Transaction::begin(m_db);
    db::SqlQuery zmien(m_db, S("update akcyzastan set stan = :s where id = :id"));
    zmien.bind(S(":s"), stan);
    zmien.bind(S(":id"), id);
    zmien.run();
    tx.commitOrThrow();
}

void TStanyPoczAkcyza::Usun(qint32 id)
{
    QString bylo;
    {
        auto tx = db::Transaction::begin(m_db);
        // Read before the deletion, as the log needs the old values; the row lock keeps them
        // unchanged until then.
        db::SqlQuery czytaj(m_db, S("select poztowid, data, stan from akcyzastan where id = :id for update"));
        czytaj.bind(S(":id"), id);
        czytaj.run();
        // A state already gone is no error and leaves no log entry.
        if (!czytaj.next())
            return;
        bylo = S("ID ") + QString::number(id) + S(", paliwo ") + czytaj.text(S("poztowid")) + S(", ")
               + czytaj.dateTime(S("data")).toString(S("yyyy-MM-dd hh:mm:ss")) + S(", stan ")
               + czytaj.currency(S("stan")).toDecimalString(2);
        db::SqlQuery usun(m_db, S("delete from akcyzastan where id = :id"));
        usun.bind(S(":id"), id);
        usun.run();
        tx.commitOrThrow();
    }
    // Written after the commit, so a deletion that failed is not logged as done.
    TdmOperLog(std::make_shared<FixedSession>(m_db))
        .Write(S("USUNIĘCIE DANYCH"), S("Stan na dzień"), bylo, QString(), S("Usunięto stan początkowy akcyzy"));
}

} // namespace vask::reports
