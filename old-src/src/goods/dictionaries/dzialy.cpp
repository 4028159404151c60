/*
 * Lists and edits two small name tables by two routes. TDzialy sends its own SQL over the session,
 * while TGrupyWW lists by SQL but writes through a record accessor borrowed from the manager. Both
 * lists take their columns and their row decoding from one record description, so the select and
 * the reader stay in step. Failures leave a text in m_blad, which the adding and renaming methods
 * clear first.
 */
#include "goods/dictionaries/dzialy.h"

#include "db/records/odapoztow.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"

namespace vask::goods {

using db::SqlQuery;

namespace {

// Falls back to the SQLSTATE code when the error carries no message.
QString tekstBledu(const db::DbError &e)
{
    return e.message.isEmpty() ? e.sqlState : e.message;
}

} // namespace

bool TDzialy::Lista(QList<TDzialWiersz> *rows)
{
    rows->clear();
    const auto &opis = db::TDzialPozTowDAccess::Desc();
    SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList() + QStringLiteral(" from dzialypoztow order by nazwa, id"));
    if (!q.exec()) {
        m_blad = tekstBledu(q.error());
        return false;
    }
    const db::RowReader kolumny(opis, q);
    while (q.next()) {
        db::TRecDzialPozTow r;
        opis.read(kolumny, q, r);
        rows->append({r.ID, r.Nazwa});
    }
    return true;
}

TWynikZapisu TDzialy::Dodaj(const QString &nazwa, qint32 *id)
{
    m_blad.clear();
    // Trimming serves this test only: a name of spaces is refused, but an accepted one is stored
    // with its outer spaces.
    if (nazwa.trimmed().isEmpty()) {
        m_blad = QStringLiteral("Pole 'Nazwa działu' musi mieć wartość.");
        return TWynikZapisu::Blad;
    }
    // The row goes in with id 0, and "returning id" reports the key it was stored under.
    SqlQuery q(m_db, QStringLiteral("insert into dzialypoztow (id, aktywny, nazwa) values (0, 1, :n) returning id"));
    q.bind(QStringLiteral(":n"), nazwa.left(MaksNazwaDzialu));
    // The key arrives as a result row, so both the run and the fetch must succeed before it is
    // read.
    if (!q.exec() || !q.next())
        return WynikBledu(q.error(), &m_blad);
    if (id)
        *id = qint32(q.integer(0));
    return TWynikZapisu::Zapisano;
}

TWynikZapisu TDzialy::ZmienNazwe(qint32 id, const QString &nazwa)
{
    m_blad.clear();
    SqlQuery q(m_db, QStringLiteral("update dzialypoztow set nazwa = :n where id = :id"));
    q.bind(QStringLiteral(":n"), nazwa.left(MaksNazwaDzialu)).bind(QStringLiteral(":id"), id);
    if (!q.exec())
        return WynikBledu(q.error(), &m_blad);
    return TWynikZapisu::Zapisano;
}

int TDzialy::LiczbaUzyc(qint32 id)
{
    // The one bound :id serves both subselects. Three items and two groups in the department give
    // 5.
    SqlQuery q(m_db, QStringLiteral("select (select count(*) from poztow where dzialid = :id) "
                                    "+ (select count(*) from grupypoztow where dzialid = :id)"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next()) {
        m_blad = tekstBledu(q.error());
        return -1;
    }
    return int(q.integer(0));
}

bool TDzialy::Usun(qint32 id)
{
    // LiczbaUzyc is not consulted here, so a check for use is up to the caller or the database.
    SqlQuery q(m_db, QStringLiteral("delete from dzialypoztow where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec()) {
        m_blad = tekstBledu(q.error());
        return false;
    }
    return true;
}

bool TGrupyWW::Lista(QList<TDzialWiersz> *rows)
{
    rows->clear();
    const auto &opis = db::TGrPozTowDAccess::Desc();
    SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList() + QStringLiteral(" from grupypoztowww order by nazwa, id"));
    if (!q.exec()) {
        m_blad = tekstBledu(q.error());
        return false;
    }
    const db::RowReader kolumny(opis, q);
    while (q.next()) {
        db::TRecGrPozTow r;
        opis.read(kolumny, q, r);
        rows->append({r.ID, r.Nazwa});
    }
    return true;
}

bool TGrupyWW::Dodaj(const QString &nazwa)
{
    return zapisz(0, nazwa);
}

bool TGrupyWW::Zmien(qint32 id, const QString &nazwa)
{
    return zapisz(id, nazwa);
}

// An id of 0 inserts a new group, any other id updates that record.
bool TGrupyWW::zapisz(qint32 id, const QString &nazwa)
{
    m_blad.clear();
    db::TGrPozTowDAccess *access = m_manager.GetAccess(db::TableIds::GrupyPozTowWW);
    if (!access) {
        m_blad = QStringLiteral("Brak dostępu do tabeli grup wg właściciela.");
        return false;
    }
    db::TRecGrPozTow r;
    r.ID = id;
    r.Aktywny = true;
    r.Nazwa = nazwa.left(MaksNazwaGrupyWW);
    r.DzialId = 0;
    qint16 st = db::DBStatus::Ok;
    try {
        st = id == 0 ? access->Insert(&r) : access->Update(&r);
        // A refused write has a message of its own in the accessor; other codes can only be
        // reported by number.
        if (st == db::DBStatus::WriteRefused)
            m_blad = access->LastWriteError().message;
        else if (st != db::DBStatus::Ok)
            m_blad = QStringLiteral("Nie można zapisać grupy wg właściciela (kod %1).").arg(st);
    } catch (const std::exception &e) {
        m_blad = QString::fromStdString(e.what());
        // The exception becomes a failed status, so control still reaches the release below and
        // the accessor goes back to the manager.
        st = -1;
    }
    m_manager.ReleaseAccessObj(access);
    return st == db::DBStatus::Ok;
}

} // namespace vask::goods
