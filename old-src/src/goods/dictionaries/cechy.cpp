/*
 * Keeps the features in table cecha and their dictionary entries in slownik. Adding and renaming
 * follow one path: trim the name, count the rows already bearing it without regard to case, and
 * write only when there are none. Rows are not deleted here; the aktywny flag hides or restores
 * them. Error text is left in m_blad, which the add and rename methods clear first.
 */
#include "goods/dictionaries/cechy.h"

#include "db/sql/sqlquery.h"

namespace vask::goods {

using db::SqlQuery;

// Returns false in every case, so a caller can store the error and report failure in one
// expression. The SQL state stands in when the driver gave no message.
bool TCechy::fail(const db::DbError &e)
{
    m_blad = e.message.isEmpty() ? e.sqlState : e.message;
    return false;
}

// Runs a query whose first column is a count. Failure gives -1, which keeps it apart from 0,
// meaning that the name is free.
int TCechy::policz(const QString &sql, const QVariantMap &binds)
{
    SqlQuery q(m_db, sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec() || !q.next()) {
        fail(q.error());
        return -1;
    }
    return int(q.integer(0));
}

// Inactive entries count too, so a hidden entry still holds its name within the feature.
int TCechy::policzWSlowniku(qint32 cechaId, const QString &n)
{
    return policz(QStringLiteral("select count(*) from slownik where cechaid = :c and upper(nazwa) = upper(:n)"),
                  {{QStringLiteral(":c"), cechaId}, {QStringLiteral(":n"), n}});
}

// Shared by both feature lists; the query must return columns named cechaid, nazwa and aktywny.
// The list is emptied before the query runs, so a failure at that point leaves no old rows behind.
bool TCechy::czytajCechy(SqlQuery &q, QList<TCechaWiersz> *rows)
{
    rows->clear();
    if (!q.exec())
        return fail(q.error());
    while (q.next())
        rows->append({qint32(q.integer(QStringLiteral("cechaid"))), q.text(QStringLiteral("nazwa")),
                      q.integer(QStringLiteral("aktywny")) != 0});
    return true;
}

// Shows either the active or the removed features of a type, not both: usuniete true selects
// aktywny = 0. The id in the order keeps equal names in a fixed sequence.
bool TCechy::Lista(int typ, bool usuniete, QList<TCechaWiersz> *rows)
{
    SqlQuery q(m_db, QStringLiteral("select cechaid, nazwa, aktywny from cecha where typ = :typ and aktywny = :akt "
                                    "order by nazwa, cechaid"));
    q.bind(QStringLiteral(":typ"), typ).bind(QStringLiteral(":akt"), usuniete ? 0 : 1);
    return czytajCechy(q, rows);
}

bool TCechy::WszystkieCechy(QList<TCechaWiersz> *rows)
{
    SqlQuery q(m_db, QStringLiteral("select cechaid, nazwa, aktywny from cecha order by nazwa, cechaid"));
    return czytajCechy(q, rows);
}

// The name is checked against the whole type, active or not. With an inactive "Kolor" present,
// adding " kolor " is trimmed to "kolor", matches in upper case and returns Duplikat. The new row
// takes the state of the list being viewed, so adding while removed features are shown creates an
// inactive one.
TWynikZapisu TCechy::Dodaj(int typ, bool usuniete, const QString &nazwa, qint32 *id)
{
    m_blad.clear();
    const QString n = nazwa.trimmed();
    const int found = policz(QStringLiteral("select count(*) from cecha where typ = :typ and upper(nazwa) = upper(:n)"),
                             {{QStringLiteral(":typ"), typ}, {QStringLiteral(":n"), n}});
    if (found < 0)
        return TWynikZapisu::Blad;
    if (found > 0)
        return TWynikZapisu::Duplikat;
    SqlQuery q(m_db, QStringLiteral("insert into cecha (cechaid, aktywny, nazwa, typ, centralaid) "
                                    "values (0, :akt, :n, :typ, 0) returning cechaid"));
    q.bind(QStringLiteral(":akt"), usuniete ? 0 : 1).bind(QStringLiteral(":n"), n).bind(QStringLiteral(":typ"), typ);
    if (!q.exec() || !q.next())
        return WynikBledu(q.error(), &m_blad);
    // The id is the one the database returned, not the 0 sent in the insert. It is set only on
    // success, and callers that don't need it may pass null.
    if (id)
        *id = qint32(q.integer(0));
    return TWynikZapisu::Zapisano;
}

// Unlike Dodaj, this looks for the name only among features in the same state, so a namesake in
// the other state does not block the change. The type and state serve the check alone; the update
// goes by id.
TWynikZapisu TCechy::ZmienNazwe(int typ, bool usuniete, qint32 id, const QString &nazwa)
{
    m_blad.clear();
    const QString n = nazwa.trimmed();
    const int found = policz(QStringLiteral("select count(*) from cecha where typ = :typ and aktywny = :akt "
                                            "and upper(nazwa) = upper(:n)"),
                             {{QStringLiteral(":typ"), typ}, {QStringLiteral(":akt"), usuniete ? 0 : 1},
                              {QStringLiteral(":n"), n}});
    if (found < 0)
        return TWynikZapisu::Blad;
    if (found > 0)
        return TWynikZapisu::Duplikat;
    SqlQuery q(m_db, QStringLiteral("update cecha set nazwa = :n where cechaid = :id"));
    q.bind(QStringLiteral(":n"), n).bind(QStringLiteral(":id"), id);
    if (!q.exec())
        return WynikBledu(q.error(), &m_blad);
    return TWynikZapisu::Zapisano;
}

bool TCechy::UstawAktywny(qint32 id, bool aktywny)
{
    SqlQuery q(m_db, QStringLiteral("update cecha set aktywny = :akt where cechaid = :id"));
    q.bind(QStringLiteral(":akt"), aktywny ? 1 : 0).bind(QStringLiteral(":id"), id);
    return q.exec() || fail(q.error());
}

bool TCechy::Slownik(qint32 cechaId, QList<TSlownikWiersz> *rows)
{
    rows->clear();
    // A null aktywny is read as 1, so entries without the flag appear as active. Both states are
    // returned, and the caller tells them apart by the row's flag.
    SqlQuery q(m_db, QStringLiteral("select slownikid, nazwa, coalesce(aktywny, 1) as aktywny from slownik where cechaid = :c "
                                    "order by nazwa, slownikid"));
    q.bind(QStringLiteral(":c"), cechaId);
    if (!q.exec())
        return fail(q.error());
    while (q.next())
        rows->append({qint32(q.integer(QStringLiteral("slownikid"))), q.text(QStringLiteral("nazwa")),
                      q.integer(QStringLiteral("aktywny")) != 0});
    return true;
}

TWynikZapisu TCechy::DodajDoSlownika(qint32 cechaId, const QString &nazwa, qint32 *id)
{
    m_blad.clear();
    // Trimming comes before cutting, so leading blanks don't use up the length limit. Cutting
    // comes before the lookup, so the check sees the text that will be stored: two long names that
    // differ only past the limit are duplicates.
    const QString n = nazwa.trimmed().left(MaksNazwaSlownika);
    const int found = policzWSlowniku(cechaId, n);
    if (found < 0)
        return TWynikZapisu::Blad;
    if (found > 0)
        return TWynikZapisu::Duplikat;
    SqlQuery q(m_db, QStringLiteral("insert into slownik (slownikid, nazwa, cechaid, kod, centralaid, aktywny) "
                                    "values (0, :n, :c, null, 0, 1) returning slownikid"));
    q.bind(QStringLiteral(":n"), n).bind(QStringLiteral(":c"), cechaId);
    if (!q.exec() || !q.next())
        return WynikBledu(q.error(), &m_blad);
    if (id)
        *id = qint32(q.integer(0));
    return TWynikZapisu::Zapisano;
}

// The feature id only narrows the duplicate check; the row to change is found by slownikId alone.
TWynikZapisu TCechy::ZmienWSlowniku(qint32 cechaId, qint32 slownikId, const QString &nazwa)
{
    m_blad.clear();
    const QString n = nazwa.trimmed().left(MaksNazwaSlownika);
    const int found = policzWSlowniku(cechaId, n);
    if (found < 0)
        return TWynikZapisu::Blad;
    if (found > 0)
        return TWynikZapisu::Duplikat;
    SqlQuery q(m_db, QStringLiteral("update slownik set nazwa = :n where slownikid = :id"));
    q.bind(QStringLiteral(":n"), n).bind(QStringLiteral(":id"), slownikId);
    if (!q.exec())
        return WynikBledu(q.error(), &m_blad);
    return TWynikZapisu::Zapisano;
}

bool TCechy::UstawAktywnyWpisu(qint32 slownikId, bool aktywny)
{
    SqlQuery q(m_db, QStringLiteral("update slownik set aktywny = :akt where slownikid = :id"));
    q.bind(QStringLiteral(":akt"), aktywny ? 1 : 0).bind(QStringLiteral(":id"), slownikId);
    // The error is stored only when exec fails, as the right side is not evaluated after a
    // success.
    return q.exec() || fail(q.error());
}

} // namespace vask::goods
