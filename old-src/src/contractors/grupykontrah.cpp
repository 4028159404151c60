/*
 * Reads and edits customer groups and banks in the database, one SQL statement per call on the
 * session the object holds. The checks of typed text are static and touch no database, so a dialog
 * runs them before it adds or changes a row. Operations that fail return false, 0 or -1 and leave
 * the database's message in m_blad, which Blad() hands out.
 */
#include "contractors/grupykontrah.h"

#include "contractors/kontrahslownik.h"
#include "db/records/odakontrah.h"
#include "db/sql/sqlquery.h"

namespace vask::contractors {

using db::SqlQuery;

// Returning false lets a caller store the message and leave in one expression, as in q.exec() ||
// fail(...).
bool TGrupyKontrah::fail(const QString &message)
{
    m_blad = message;
    return false;
}

bool TGrupyKontrah::Lista(bool poNumerze, QList<TGrupaKontrahWiersz> *rows)
{
    // Cleared before the query runs, so a failed call leaves an empty list and not the rows of an
    // earlier one.
    rows->clear();
    SqlQuery q(m_db, poNumerze ? QStringLiteral("select gk_id, gk_aktywny, gk_nazwa, gk_nr, centralaid, data "
                                                "from grupykontrah order by gk_nr, gk_id")
                               : QStringLiteral("select gk_id, gk_aktywny, gk_nazwa, gk_nr, centralaid, data "
                                                "from grupykontrah order by gk_nazwa, gk_id"));
    if (!q.exec())
        return fail(q.error().message);
    while (q.next())
        rows->append({qint32(q.integer(QStringLiteral("gk_id"))), q.integer(QStringLiteral("gk_aktywny")) != 0,
                      q.text(QStringLiteral("gk_nazwa")), q.text(QStringLiteral("gk_nr")),
                      qint32(q.integer(QStringLiteral("centralaid"))), q.dateTime(QStringLiteral("data"))});
    return true;
}

QString TGrupyKontrah::SprawdzDane(const QString &nazwa, const QString &nr)
{
    // The name is tested first: with both fields empty only the message about the name appears.
    // Length is not checked here; Dodaj and Zmien cut the text.
    if (nazwa.isEmpty())
        return QStringLiteral("Nazwa grupy musi być wypełniona");
    if (nr.isEmpty())
        return QStringLiteral("Nr grupy musi być wypełniony");
    return {};
}

qint32 TGrupyKontrah::Dodaj(const QString &nazwa, const QString &nr)
{
    m_blad.clear();
    // The id goes in as null and the one the row really got comes back through "returning", so one
    // statement both inserts and reports it.
    SqlQuery q(m_db, QStringLiteral("insert into grupykontrah (gk_id, gk_aktywny, gk_nazwa, gk_nr, data) "
                                    "values (null, 1, :n, :nr, :data) returning gk_id"));
    // Longer text is shortened without a message: a name of 35 characters is stored as its first
    // 30, a number as its first 20.
    q.bind(QStringLiteral(":n"), nazwa.left(30)).bind(QStringLiteral(":nr"), nr.left(20));
    q.bind(QStringLiteral(":data"), DataEksportuNowegoWiersza());
    if (!q.exec() || !q.next()) {
        fail(q.error().message);
        return 0;
    }
    return qint32(q.integer(0));
}

bool TGrupyKontrah::Zmien(qint32 id, const QString &nazwa, const QString &nr)
{
    m_blad.clear();
    // Read once, because the same flag picks the statement and decides whether :data is bound; the
    // two must agree, as the shorter statement has no such placeholder.
    const bool stamp = EksportKontrahentowWlaczony(m_reg);
    SqlQuery q(m_db, stamp ? QStringLiteral("update grupykontrah set gk_nazwa = :n, gk_nr = :nr, data = :data "
                                            "where gk_id = :id")
                           : QStringLiteral("update grupykontrah set gk_nazwa = :n, gk_nr = :nr where gk_id = :id"));
    q.bind(QStringLiteral(":n"), nazwa.left(30)).bind(QStringLiteral(":nr"), nr.left(20));
    q.bind(QStringLiteral(":id"), id);
    if (stamp)
        q.bind(QStringLiteral(":data"), StempelEksportuKontrah(m_reg));
    return q.exec() || fail(q.error().message);
}

int TGrupyKontrah::LiczbaOdwolan(qint32 id)
{
    // Three contractors and two group discounts give 5. Failure gives -1, so it can't be mistaken
    // for 0, a group nobody refers to.
    SqlQuery q(m_db, QStringLiteral("select (select count(*) from kontrahent where gk_id = :id) "
                                    "+ (select count(*) from rabaty where kontrahtyp = 101 and kontrahid = :id)"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next()) {
        fail(q.error().message);
        return -1;
    }
    return int(q.integer(0));
}

// Does not consult LiczbaOdwolan itself; a caller that must keep referenced groups asks for that
// count first. An id with no row still gives true.
bool TGrupyKontrah::Usun(qint32 id)
{
    SqlQuery q(m_db, QStringLiteral("delete from grupykontrah where gk_id = :id"));
    q.bind(QStringLiteral(":id"), id);
    return q.exec() || fail(q.error().message);
}

bool TBanki::Lista(QList<TBankWiersz> *rows)
{
    rows->clear();
    const auto &opis = db::TBankDAccess::Desc();
    // The column list comes from the same description that reads the rows below, so the two stay
    // in step. The id settles the order of banks with equal name and branch.
    SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList() + QStringLiteral(" from bank order by nazwa, oddzial, id"));
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    const db::RowReader reader(opis, q);
    while (q.next()) {
        db::TRecBank b;
        opis.read(reader, q, b);
        rows->append({b.ID, b.Nazwa, b.Oddzial});
    }
    return true;
}

QString TBanki::SprawdzDane(const QString &nazwa, const QString &oddzial)
{
    if (nazwa.isEmpty())
        return QStringLiteral("Nie wprowadziłeś nazwy banku !!!");
    if (oddzial.trimmed().isEmpty())
        return QStringLiteral("Nie wprowadziłeś nazwy oddziału banku !!!");
    return {};
}

bool TBanki::Dodaj(const QString &nazwa, const QString &oddzial, qint32 *id)
{
    SqlQuery q(m_db, QStringLiteral("insert into bank (id, nazwa, oddzial) values (0, :n, :o) returning id"));
    q.bind(QStringLiteral(":n"), nazwa.left(40)).bind(QStringLiteral(":o"), oddzial.left(30));
    if (!q.exec() || !q.next()) {
        m_blad = q.error().message;
        return false;
    }
    // Written only after success; on failure the caller's variable keeps its value, and a caller
    // that doesn't need the id passes null.
    if (id)
        *id = qint32(q.integer(0));
    return true;
}

bool TBanki::Zmien(qint32 id, const QString &nazwa, const QString &oddzial)
{
    SqlQuery q(m_db, QStringLiteral("update bank set nazwa = :n, oddzial = :o where id = :id"));
    q.bind(QStringLiteral(":n"), nazwa.left(40)).bind(QStringLiteral(":o"), oddzial.left(30));
    q.bind(QStringLiteral(":id"), id);
    // Only a failed statement counts as an error; an id that matches no bank changes nothing and
    // gives true.
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    return true;
}

} // namespace vask::contractors
