/*
 * Runs the SQL behind the group chooser: it reads departments, groups and customer-group nodes,
 * and adds, changes and deletes goods groups on the session given at construction. Rows and new
 * IDs come back through pointer arguments, failures as a return value with the text kept in
 * m_blad. Reads and the insert test exec() themselves, while change and delete use run() and catch
 * its DbException before returning. Reads and deletes do not clear m_blad, so its text counts only
 * right after a failed call.
 */
#include "discounts/groups/grupypoztow.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::discounts {

using db::SqlQuery;

namespace {

// Any unique violation counts as a duplicate and leaves 'blad' untouched, so after Duplikat the
// text is still the empty one set by the caller's clear(). For other errors the SQL state stands
// in for an empty message.
TWynikGrupy wynik(const db::DbError &e, QString *blad)
{
    if (e.is(db::OraError::UniqueViolation))
        return TWynikGrupy::Duplikat;
    *blad = e.message.isEmpty() ? e.sqlState : e.message;
    return TWynikGrupy::Blad;
}

} // namespace

bool TGrupyPozTow::fail(const QString &message)
{
    m_blad = message;
    return false;
}

bool TGrupyPozTow::Dzialy(QList<TDzialPozTowWiersz> *rows)
{
    rows->clear();
    SqlQuery q(m_db, QStringLiteral("select id, nazwa from dzialypoztow order by nazwa, id"));
    if (!q.exec())
        return fail(q.error().message);
    while (q.next())
        rows->append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return true;
}

bool TGrupyPozTow::Grupy(qint32 dzialId, QList<TGrupaPozTowWiersz> *rows)
{
    // Cleared before the query, so a failed read leaves an empty list and not the rows of the
    // previous department.
    rows->clear();
    SqlQuery q(m_db, QStringLiteral("select id, nazwa, dzialid, nr from grupypoztow "
                                    "where dzialid = :d and aktywny = 1 order by nazwa, id"));
    q.bind(QStringLiteral(":d"), dzialId);
    if (!q.exec())
        return fail(q.error().message);
    while (q.next())
        rows->append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa")),
                      qint32(q.integer(QStringLiteral("dzialid"))), q.text(QStringLiteral("nr"))});
    return true;
}

TWynikGrupy TGrupyPozTow::Dodaj(qint32 dzialId, const QString &nazwa, const QString &nr, qint32 *id)
{
    m_blad.clear();
    // The id goes in as null and "returning" hands back the one the database filled in.
    SqlQuery q(m_db, QStringLiteral("insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) "
                                    "values (null, 1, :n, :d, :nr) returning id"));
    q.bind(QStringLiteral(":n"), nazwa.left(30)).bind(QStringLiteral(":d"), dzialId);
    q.bind(QStringLiteral(":nr"), nr.left(15));
    if (!q.exec() || !q.next())
        return wynik(q.error(), &m_blad);
    if (id)
        *id = qint32(q.integer(0));
    return TWynikGrupy::Zapisano;
}

TWynikGrupy TGrupyPozTow::Zmien(qint32 id, const QString &nazwa, const QString &nr)
{
    m_blad.clear();
    try {
        auto tx = db::Transaction::begin(m_db);
        zablokuj(id);
        SqlQuery q(m_db, QStringLiteral("update grupypoztow set nazwa = :n, nr = :nr where id = :id"));
        q.bind(QStringLiteral(":n"), nazwa.left(30)).bind(QStringLiteral(":nr"), nr.left(15));
        q.bind(QStringLiteral(":id"), id);
        q.run();
        tx.commitOrThrow();
    } catch (const db::DbException &e) {
        return wynik(e.error(), &m_blad);
    }
    return TWynikGrupy::Zapisano;
}

// The lock lasts until the transaction ends, so this must come after begin() and before the write.
void TGrupyPozTow::zablokuj(qint32 id)
{
    SqlQuery q(m_db, QStringLiteral("select id from grupypoztow where id = :id for update nowait"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
}

int TGrupyPozTow::LiczbaOdwolan(qint32 id)
{
    // The four counts are added up: two goods items and one limit give 3, and 0 means that none of
    // these tables names the group.
    SqlQuery q(m_db, QStringLiteral("select (select count(*) from poztow where grupaid = :id) "
                                    "+ (select count(*) from rabaty where typ = 3 and poztowid = :id) "
                                    "+ (select count(*) from limity where grupapoztowid = :id) "
                                    "+ (select count(*) from limity_defp where grupapoztowid = :id)"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next()) {
        fail(q.error().message);
        return -1;
    }
    return int(q.integer(0));
}

// Does not count references itself; the caller asks LiczbaOdwolan first.
bool TGrupyPozTow::Usun(qint32 id)
{
    try {
        auto tx = db::Transaction::begin(m_db);
        zablokuj(id);
        SqlQuery q(m_db, QStringLiteral("delete from grupypoztow where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        q.run();
        tx.commitOrThrow();
    } catch (const db::DbException &e) {
        return fail(e.error().message.isEmpty() ? e.error().sqlState : e.error().message);
    }
    return true;
}

bool TGrupyPozTow::WezlyGrupKontrah(QList<TWezelGrupyKontrah> *rows)
{
    // The two fixed nodes go in before the query, so they stay in the list even when it fails.
    rows->clear();
    rows->append({QStringLiteral("Bez Grupy"), 0});
    rows->append({QStringLiteral("Wszystkie"), -1});
    // A null gk_aktywny counts as inactive.
    SqlQuery q(m_db, QStringLiteral("select gk_id, gk_nazwa, gk_nr from grupykontrah "
                                    "where coalesce(gk_aktywny, 0) <> 0 order by gk_nazwa, gk_id"));
    if (!q.exec())
        return fail(q.error().message);
    while (q.next())
        rows->append({q.text(QStringLiteral("gk_nazwa")), qint32(q.integer(QStringLiteral("gk_id")))});
    return true;
}

} // namespace vask::discounts
