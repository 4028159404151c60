/*
 * Looks up codes in kodkreskowy and edits the identifiers of one record in memory until its owner
 * saves. Otworz loads the rows into m_wiersze and keeps a copy in m_zapisane; Dodaj, Edycja and
 * Usun change only the memory, and Zapisz works out the statements from the difference. Zapisz
 * runs inside the owner's transaction and keeps a snapshot first, so that RestoreUpdates can bring
 * the pending state back if that transaction fails.
 */
#include "fleet/identyfikatory.h"

#include "db/records/odakodkreskowy.h"
#include "db/sql/sqlquery.h"

namespace vask::fleet {

// Zmieniony compares whole lists through this operator, so a field added to TIdentyfikator has to
// be compared here too, or its changes will not be saved.
bool operator==(const TIdentyfikator &a, const TIdentyfikator &b)
{
    return a.ID == b.ID && a.Kod == b.Kod;
}

bool KodIstnieje(const QSqlDatabase &db, const QString &kod)
{
    db::SqlQuery q(db, QStringLiteral("select 1 from kodkreskowy where kodkresk = :k limit 1"));
    q.bind(QStringLiteral(":k"), kod).run();
    return q.next();
}

std::optional<TKodZeskanowany> KodZeskanowany(const QSqlDatabase &db, const QString &kod, PromptParent okno)
{
    // The order by id makes the answer stable when several rows carry the code: the lowest id
    // wins.
    db::SqlQuery q(db, QStringLiteral("select tableid, recid, dodid from kodkreskowy where kodkresk = :k order by id limit 1"));
    q.bind(QStringLiteral(":k"), kod).run();
    if (!q.next()) {
        prompt().message(okno, Prompt::Information, QStringLiteral("Info"), QStringLiteral("Brak kodu kreskowego w bazie danych"),
                         Prompt::Ok);
        return std::nullopt;
    }
    return TKodZeskanowany{q.integer(QStringLiteral("tableid")), qint32(q.integer(QStringLiteral("recid"))),
                           qint32(q.integer(QStringLiteral("dodid")))};
}

qint32 WynikSzukaniaKodu(std::optional<std::pair<qint32, bool>> znaleziony, bool aktywneListowane,
                         const TTekstySzukaniaKodu &t, PromptParent okno)
{
    if (!znaleziony) {
        prompt().message(okno, Prompt::Information, {}, t.NieZnaleziono, Prompt::Ok);
        return 0;
    }
    // The text names the group the record is in, not the one listed. With the active list shown, a
    // found pair (7, false) gives WUsunietych and returns 0.
    if (znaleziony->second != aktywneListowane) {
        prompt().message(okno, Prompt::Information, {}, znaleziony->second ? t.WAktywnych : t.WUsunietych, Prompt::Ok);
        return 0;
    }
    return znaleziony->first;
}

void TdmIdentyfikatory::Otworz(int aTableID, int aRecID)
{
    m_table = aTableID;
    m_rec = aRecID;
    const auto &opis = db::TKodKreskDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1 from kodkreskowy where tableid = :t and recid = :r order by id")
                             .arg(opis.selectList()));
    q.bind(QStringLiteral(":t"), aTableID).bind(QStringLiteral(":r"), aRecID).run();
    m_wiersze.clear();
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecKodKresk r{};
        opis.read(wiersz, q, r);
        m_wiersze << TIdentyfikator{r.ID, r.KodKresk};
    }
    // The loaded state is the baseline for Zmieniony and for finding changed codes in Zapisz.
    m_zapisane = m_wiersze;
    m_usuniete.clear();
}

bool TdmIdentyfikatory::wolny(const QString &kod)
{
    if (!KodIstnieje(m_db, kod))
        return true;
    prompt().message(okno, Prompt::Critical, QStringLiteral("Identyfikator"),
                     QStringLiteral("Podany identyfikator jest już zdefiniowany w systemie!"), Prompt::Ok);
    return false;
}

bool TdmIdentyfikatory::Dodaj()
{
    if (ReadOnly)
        return false;
    QString kod;
    if (!UniqueCard.isEmpty()) {
        kod = UniqueCard.trimmed();
        // The handed-over code is cleared before it is checked, so a refused one is not tried
        // again and the next call asks the user.
        UniqueCard.clear();
    } else {
        const auto odp = zapytaj ? zapytaj(QStringLiteral("Identyfikator"), QStringLiteral("Podaj nowy identyfikator:"), {})
                                 : std::nullopt;
        if (!odp)
            return false;
        kod = odp->trimmed();
    }
    if (kod.isEmpty() || !wolny(kod))
        return false;
    // ID 0 marks the row for an insert in Zapisz.
    m_wiersze << TIdentyfikator{0, kod};
    return true;
}

bool TdmIdentyfikatory::Edycja(int wiersz)
{
    if (ReadOnly || wiersz < 0 || wiersz >= m_wiersze.size() || !zapytaj)
        return false;
    const QString biezacy = m_wiersze[wiersz].Kod.trimmed();
    const auto odp = zapytaj(QStringLiteral("Identyfikator"), QStringLiteral("Popraw identyfikator:"), m_wiersze[wiersz].Kod);
    if (!odp)
        return false;
    const QString kod = odp->trimmed();
    // An unchanged code must be caught before wolny, which would find the row's own saved code in
    // the table and report it as taken.
    if (kod.isEmpty() || kod == biezacy || !wolny(kod))
        return false;
    m_wiersze[wiersz].Kod = kod;
    return true;
}

bool TdmIdentyfikatory::Usun(int wiersz)
{
    if (ReadOnly || wiersz < 0 || wiersz >= m_wiersze.size())
        return false;
    if (prompt().message(okno, Prompt::Question, QStringLiteral("Identyfikatory"),
                         QStringLiteral("Czy usunąć wskazany identyfikator?"), Prompt::Yes | Prompt::No) != Prompt::Yes)
        return false;
    // Only a saved row needs a delete later. One with ID 0 was never in the table and simply
    // leaves the list.
    if (m_wiersze[wiersz].ID != 0)
        m_usuniete << m_wiersze[wiersz].ID;
    m_wiersze.removeAt(wiersz);
    return true;
}

bool TdmIdentyfikatory::Odswiez()
{
    // The question appears only when there is something to lose, and No is its default button.
    if (Zmieniony()
        && prompt().messageWithDefault(okno, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                                       QStringLiteral("Odświeżenie danych spowowduje utratę wprowadzonych zmian! "
                                                      "Czy chcesz kontynuować?"),
                                       Prompt::Yes | Prompt::No, Prompt::No) != Prompt::Yes)
        return false;
    Otworz(m_table, m_rec);
    return true;
}

void TdmIdentyfikatory::Zapisz()
{
    // The snapshot is taken before the early return, so RestoreUpdates has the right lists even
    // when this save had nothing to write.
    m_przedZapisem = m_wiersze;
    m_usunietePrzed = m_usuniete;
    m_zapisanePrzed = m_zapisane;
    if (!Zmieniony())
        return;
    db::SqlQuery usun(m_db, QStringLiteral("delete from kodkreskowy where id = :id"));
    for (qint32 id : m_usuniete)
        usun.bind(QStringLiteral(":id"), id).run();
    db::SqlQuery zmien(m_db, QStringLiteral("update kodkreskowy set kodkresk = :k where id = :id"));
    const auto &opis = db::TKodKreskDAccess::Desc();
    db::SqlQuery wstaw(m_db, opis.insertStatement(QStringLiteral("kodkreskowy")));
    for (TIdentyfikator &w : m_wiersze) {
        if (w.ID != 0) {
            const auto stary = std::find_if(m_zapisane.begin(), m_zapisane.end(),
                                            [&](const TIdentyfikator &z) { return z.ID == w.ID; });
            // An update is sent only for a code that differs from the baseline; untouched rows
            // cause no statement.
            if (stary != m_zapisane.end() && stary->Kod != w.Kod)
                zmien.bind(QStringLiteral(":k"), w.Kod).bind(QStringLiteral(":id"), w.ID).run();
            continue;
        }
        db::TRecKodKresk r{};
        r.TableID = qint16(m_table);
        r.RecID = m_rec;
        r.KodKresk = w.Kod;
        opis.bindRow(wstaw, r);
        wstaw.run();
        // Moves to the row returned by the insert, from which readRow takes the new ID.
        wstaw.next();
        opis.readRow(wstaw, r);
        // 'w' is a reference, so the ID lands in m_wiersze and a later save treats the row as
        // existing.
        w.ID = r.ID;
    }
    // From here Zmieniony is false, although the owner has not committed yet; a failure after this
    // point needs RestoreUpdates.
    m_zapisane = m_wiersze;
    m_usuniete.clear();
}

// Undoes the effect of the last Zapisz on the three lists. Rows that had received an ID return to
// 0 and will be inserted again by the next attempt. Call it only after a Zapisz, since the
// snapshots are empty before the first one.
void TdmIdentyfikatory::RestoreUpdates()
{
    // The rows inserted by the failed attempt were rolled back with it.
    m_wiersze = m_przedZapisem;
    m_usuniete = m_usunietePrzed;
    m_zapisane = m_zapisanePrzed;
}

} // namespace vask::fleet
