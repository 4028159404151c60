/*
 * Keeps two lists in memory, departments and vehicle brands, each a copy of the table rows whose
 * active flag matches the list's own switch. Windows address a row by its index in the copy, while
 * every write goes to the database by the ID stored in that row. After a write the list is read
 * again, so indexes taken earlier no longer hold. User input comes through callbacks set by the
 * owner, and a missing callback or CanEdit being off ends an add or edit before anything is asked
 * or written.
 */
#include "fleet/dzialymarki.h"

#include "fleet/flota.h"

#include "db/records/odabo.h"
#include "db/sql/sqlquery.h"

namespace vask::fleet {

// Rebuilds the copy from the database; changing Aktywne or PoNumerze alone does not reload or
// reorder the rows, so this must be called after either changes. The second sort key, id, gives
// departments with equal names or numbers a fixed order between readings.
void TdmBODzial::Odczytaj()
{
    const auto &opis = db::TBODzialDAccess::Desc();
    // Two fixed statements: the order is chosen, never spliced.
    const QString sql = QStringLiteral("select %1 from bodzial where aktywny = :a order by %2, id")
                            .arg(opis.selectList(), PoNumerze ? QStringLiteral("nr") : QStringLiteral("nazwa"));
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":a"), Aktywne ? 1 : 0).run();
    // Cleared only after the query has run, so an exception from run() leaves the previous rows in
    // place.
    m_wiersze.clear();
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecBODzial r{};
        opis.read(wiersz, q, r);
        m_wiersze << TBODzialWiersz{r.ID, r.Nazwa, r.Nr};
    }
}

QStringList TdmBODzial::Kolumny() const
{
    const QString nazwa = TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("sdbgDzialyColNazwa"), QStringLiteral("Nazwa"));
    const QString numer = TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("sdbgDzialyColNumer"), QStringLiteral("Numer"));
    return PoNumerze ? QStringList{numer, nazwa} : QStringList{nazwa, numer};
}

QString TdmBODzial::EtykietaSzukania() const
{
    return PoNumerze ? QStringLiteral("Numer")
                     : TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("slSearch"), QStringLiteral("Nazwa"));
}

// Looks only through the rows already read, in the column PoNumerze selects at this moment. With
// numbers "10", "12" and "20", the text "12" gives 1 and "2" gives 2.
int TdmBODzial::Szukaj(const QString &tekst) const
{
    return WierszZPrefiksem(m_wiersze, tekst, [this](const TBODzialWiersz &w) { return PoNumerze ? w.Nr : w.Nazwa; });
}

int TdmBODzial::Wiersz(qint32 id) const
{
    return WierszOID(m_wiersze, id);
}

// Trimming serves the test only: a name of spaces is refused, but the caller's strings are not
// changed, so outer spaces in an accepted name remain.
bool ZatwierdzBODzial(const QString &nazwa, const QString &nr, PromptParent okno)
{
    if (!nazwa.trimmed().isEmpty() && !nr.trimmed().isEmpty())
        return true;
    prompt().message(okno, Prompt::Warning, TekstFloty(QStringLiteral("dlgEdBODzial"), QStringLiteral("smsgEdycjaDzialow"), QStringLiteral("Edycja działów")),
                     TekstFloty(QStringLiteral("dlgEdBODzial"), QStringLiteral("smsgWypelnijWszystkiePola"), QStringLiteral("Wszystkie pola muszą zostać wypełnione")), Prompt::Ok);
    return false;
}

// Returns the key as the database reports it, not the 0 written in the insert. The new row is
// active, so while the inactive ones are listed the reread list does not contain it and Wiersz()
// on the returned key gives -1.
qint32 TdmBODzial::Dodaj()
{
    QString nazwa, nr;
    if (!CanEdit || !edytuj || !edytuj(nazwa, nr))
        return 0;
    db::SqlQuery q(m_db, QStringLiteral("insert into bodzial (id, nazwa, nr, aktywny) values (0, :n, :nr, 1) returning id"));
    q.bind(QStringLiteral(":n"), nazwa).bind(QStringLiteral(":nr"), nr).run();
    q.next();
    const qint32 id = qint32(q.integer(QStringLiteral("id")));
    Odczytaj();
    return id;
}

bool TdmBODzial::Edycja(int wiersz)
{
    if (!CanEdit || !edytuj || wiersz < 0 || wiersz >= m_wiersze.size())
        return false;
    // The callback works on copies, so cancelling leaves the listed row as it was.
    QString nazwa = m_wiersze[wiersz].Nazwa, nr = m_wiersze[wiersz].Nr;
    if (!edytuj(nazwa, nr))
        return false;
    db::SqlQuery q(m_db, QStringLiteral("update bodzial set nazwa = :n, nr = :nr where id = :id"));
    // The ID must be taken before the list is read again. A changed name or number can move the
    // row, after which the same index may denote another department.
    q.bind(QStringLiteral(":n"), nazwa).bind(QStringLiteral(":nr"), nr).bind(QStringLiteral(":id"), m_wiersze[wiersz].ID).run();
    Odczytaj();
    return true;
}

// One action serves both directions: the flag is set to the opposite of the list being shown. With
// Aktywne true the row gets 0, otherwise 1, and in both cases it drops out of the list at the
// reread.
bool TdmBODzial::UsunPrzywroc(int wiersz)
{
    if (!CanEdit || wiersz < 0 || wiersz >= m_wiersze.size())
        return false;
    // The call to arg() binds to the literal " %1 %2" alone, so the translated text before it is
    // not searched for markers. Passing both values in one call also keeps a "%2" inside a
    // department name from being replaced.
    const QString pytanie = TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("smsgCzyOznaczycDzial"), QStringLiteral("Czy na pewno chcesz oznaczyć dział")) + QStringLiteral(" %1 %2")
                                .arg(m_wiersze[wiersz].Nazwa,
                                     Aktywne ? TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("smsgJakoNieAktywny"), QStringLiteral("jako nieaktywny?")) : TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("smsgJakoAktywny"), QStringLiteral("jako aktywny?")));
    // Any answer other than Yes leaves the row unchanged.
    if (prompt().message(okno, Prompt::Question, TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("smsgEdycjaDzialu"), QStringLiteral("Edycja działu")), pytanie, Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return false;
    db::SqlQuery q(m_db, QStringLiteral("update bodzial set aktywny = :a where id = :id"));
    q.bind(QStringLiteral(":a"), Aktywne ? 0 : 1).bind(QStringLiteral(":id"), m_wiersze[wiersz].ID).run();
    Odczytaj();
    return true;
}

// Does not filter on the active flag, so records that still refer to a removed department get its
// name. An unknown ID gives a null string.
QString TdmBODzial::NazwaDzialu(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select nazwa from bodzial where id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

// Works as the department reading does, but brands have a single order, by name and then ID.
void TdmBOMarka::Odczytaj()
{
    const auto &opis = db::TBOMarkaDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1 from bomarka where aktywny = :a order by markanazwa, id").arg(opis.selectList()));
    q.bind(QStringLiteral(":a"), Aktywne ? 1 : 0).run();
    m_wiersze.clear();
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecBOMarka r{};
        opis.read(wiersz, q, r);
        m_wiersze << TBOMarkaWiersz{r.ID, r.MarkaNazwa};
    }
}

int TdmBOMarka::Szukaj(const QString &tekst) const
{
    return WierszZPrefiksem(m_wiersze, tekst, [](const TBOMarkaWiersz &w) { return w.Nazwa; });
}

int TdmBOMarka::Wiersz(qint32 id) const
{
    return WierszOID(m_wiersze, id);
}

// A blank answer counts as a cancel and gives 0. The trimmed text is what gets stored, unlike the
// department's fields, which are written just as the callback left them.
qint32 TdmBOMarka::Dodaj()
{
    if (!CanEdit || !zapytaj)
        return 0;
    const auto odp = zapytaj(TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("smsgNowaMarka"), QStringLiteral("Nowa marka")), TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("smsgPodajNazweMarki"), QStringLiteral("Podaj nazwę nowej marki")), {});
    if (!odp || odp->trimmed().isEmpty())
        return 0;
    db::SqlQuery q(m_db, QStringLiteral("insert into bomarka (id, markanazwa, aktywny) values (0, :n, 1) returning id"));
    q.bind(QStringLiteral(":n"), odp->trimmed()).run();
    q.next();
    const qint32 id = qint32(q.integer(QStringLiteral("id")));
    Odczytaj();
    return id;
}

// The current name is offered as the starting text. Cancelling or clearing it returns false
// without a write, so a brand cannot be renamed to blank here.
bool TdmBOMarka::Edycja(int wiersz)
{
    if (!CanEdit || !zapytaj || wiersz < 0 || wiersz >= m_wiersze.size())
        return false;
    const auto odp = zapytaj(QStringLiteral("Edycja marki"), QStringLiteral("Podaj nową nazwę dla marki"), m_wiersze[wiersz].Nazwa);
    if (!odp || odp->trimmed().isEmpty())
        return false;
    db::SqlQuery q(m_db, QStringLiteral("update bomarka set markanazwa = :n where id = :id"));
    q.bind(QStringLiteral(":n"), odp->trimmed()).bind(QStringLiteral(":id"), m_wiersze[wiersz].ID).run();
    Odczytaj();
    return true;
}

// Flips the flag against the listed state, as for departments; the row's ID is used before the
// reread replaces the list.
bool TdmBOMarka::UsunPrzywroc(int wiersz)
{
    if (!CanEdit || wiersz < 0 || wiersz >= m_wiersze.size())
        return false;
    const QString pytanie = TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("smsgCzyOznaczycMarke"), QStringLiteral("Czy na pewno chcesz oznaczyć markę")) + QStringLiteral(" %1 %2")
                                .arg(m_wiersze[wiersz].Nazwa,
                                     Aktywne ? TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("smsgJakoNieAktywna"), QStringLiteral("jako nieaktywną?")) : TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("smsgJakoAktywna"), QStringLiteral("jako aktywną?")));
    if (prompt().message(okno, Prompt::Question, TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("smsgEdycjaMarki"), QStringLiteral("Edycja marki")), pytanie, Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return false;
    db::SqlQuery q(m_db, QStringLiteral("update bomarka set aktywny = :a where id = :id"));
    q.bind(QStringLiteral(":a"), Aktywne ? 0 : 1).bind(QStringLiteral(":id"), m_wiersze[wiersz].ID).run();
    Odczytaj();
    return true;
}

// Inactive brands are found too; a null string means that no row has this ID.
QString TdmBOMarka::NazwaMarki(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select markanazwa from bomarka where id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    return q.next() ? q.text(QStringLiteral("markanazwa")) : QString();
}

} // namespace vask::fleet
