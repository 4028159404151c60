/*
 * Keeps three lists: the customers' vehicles with their bar codes, a dictionary of registration
 * numbers, and the card codes meant for sale. The first two read the database into memory, change
 * it by row position and read it again after a change, so earlier positions no longer hold. The
 * card list lives in a text read and written through callbacks, and consults the database only to
 * refuse codes already in use. Methods that answer a row give the one to select next, or -1 when
 * there is none.
 */
#include "fleet/listarej.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::fleet {

namespace {

const QString kUwagaListy = QStringLiteral("Uwaga");

void bladListy(PromptParent okno, const QString &tekst)
{
    prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
}

} // namespace

void TdmListaRejSamoch::Odczytaj()
{
    // The left join gives one row for each code: a vehicle with two codes appears twice, one
    // without codes appears once. Vehicles whose customer is inactive are left out of both the
    // active and the removed list.
    static const QString sql = QStringLiteral(
        "select a.id as autoid, a.nrrej, a.kontrahid, k.nazwaskr, k.nazwa, k.nip, kk.kodkresk, kk.id as kodkreskid "
        "from auto a join kontrahent k on k.id = a.kontrahid and k.aktywny = 1 "
        "left join kodkreskowy kk on kk.tableid = 1 and kk.dodid = a.id where a.aktywny = :a ");
    // Indexed by 'sortuj', so the order of these entries must match the numeric values of that
    // setting. The added a.id and kk.id keep the rows of one vehicle together and in a steady
    // order.
    static const QString porzadki[] = {QStringLiteral("order by a.nrrej, a.id, kk.id"),
                                       QStringLiteral("order by k.nazwaskr, a.id, kk.id"),
                                       QStringLiteral("order by k.nazwa, a.id, kk.id"),
                                       QStringLiteral("order by k.nip, a.id, kk.id")};
    db::SqlQuery q(m_db, sql + porzadki[sortuj]);
    q.bind(QStringLiteral(":a"), Aktywni ? 1 : 0).run();
    m_wiersze.clear();
    while (q.next())
        m_wiersze << TRejWiersz{qint32(q.integer(QStringLiteral("autoid"))), q.text(QStringLiteral("nrrej")),
                                qint32(q.integer(QStringLiteral("kontrahid"))), q.text(QStringLiteral("nazwaskr")),
                                q.text(QStringLiteral("nazwa")), q.text(QStringLiteral("nip")),
                                q.text(QStringLiteral("kodkresk")), qint32(q.integer(QStringLiteral("kodkreskid")))};
}

// The sort column comes first. Kolumny has to give its values in the same order for each setting,
// or they land under the wrong headings.
QStringList TdmListaRejSamoch::Naglowki() const
{
    const QString nr = QStringLiteral("Nr rej."), skr = QStringLiteral("Nazwa skrócona kontrahenta"),
                  pelna = QStringLiteral("Nazwa kontrahenta "), nip = QStringLiteral("NIP");
    switch (sortuj) {
    case WgNazwySkr: return {skr, nr, nip, pelna, QStringLiteral("Kod kresk.")};
    case WgNazwy: return {pelna, nr, nip, skr, QStringLiteral("Kod kresk.")};
    case WgNIP: return {nip, nr, pelna, skr, QStringLiteral("Kod kresk.")};
    case WgNrRej: break;
    }
    return {nr, skr, nip, pelna, QStringLiteral("Kod kresk.")};
}

QStringList TdmListaRejSamoch::Kolumny(const TRejWiersz &w) const
{
    switch (sortuj) {
    case WgNazwySkr: return {w.NazwaSkr, w.NrRej, w.NIP, w.Nazwa, w.KodKresk};
    case WgNazwy: return {w.Nazwa, w.NrRej, w.NIP, w.NazwaSkr, w.KodKresk};
    case WgNIP: return {w.NIP, w.NrRej, w.Nazwa, w.NazwaSkr, w.KodKresk};
    case WgNrRej: break;
    }
    return {w.NrRej, w.NazwaSkr, w.NIP, w.Nazwa, w.KodKresk};
}

// The first of Kolumny is the sort column, so the search follows the sorting without a switch of
// its own.
int TdmListaRejSamoch::Szukaj(const QString &tekst) const
{
    return WierszZPrefiksem(m_wiersze, tekst, [this](const TRejWiersz &w) { return Kolumny(w).value(0); });
}

// A code id of 0 matches any row of the vehicle, so the first one is answered; otherwise vehicle
// and code must both agree.
int TdmListaRejSamoch::Wiersz(qint32 autoId, qint32 kodKreskId) const
{
    for (int i = 0; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].AutoID == autoId && (kodKreskId == 0 || m_wiersze[i].KodKreskID == kodKreskId))
            return i;
    return -1;
}

// Takes a vehicle off the active list, and its code too if the user agrees. The answer is the row
// to select afterwards; -1 means that nothing was removed or that the list is now empty.
int TdmListaRejSamoch::Usun(int wiersz)
{
    if (!Aktywni || wiersz < 0 || wiersz >= m_wiersze.size() || m_wiersze[wiersz].NrRej.isEmpty())
        return -1;
    const TRejWiersz w = m_wiersze[wiersz];
    if (prompt().messageWithDefault(okno, Prompt::Question, kUwagaListy,
                                    QStringLiteral(" Czy chcesz usunać Nr Rejestracyjny : ") + w.NrRej + QStringLiteral(" ?"),
                                    Prompt::Yes | Prompt::No, Prompt::No)
        != Prompt::Yes)
        return -1;
    // The code is a separate question because its deletion is final, while the vehicle can be
    // brought back by Przywroc. Answering No here still removes the vehicle. Only the code of the
    // chosen row is affected, not others of the same vehicle.
    bool usunKod = false;
    if (w.KodKreskID != 0)
        usunKod = prompt().messageWithDefault(okno, Prompt::Question, kUwagaListy,
                                              QStringLiteral("Nr rej. ") + w.NrRej + QStringLiteral(" jest powiązany z kodem ")
                                                  + w.KodKresk + QStringLiteral(". \nCzy usunąć przypisany kod ?\n\n"
                                                                               "(usuniecie kodu jest nieodwracalne)"),
                                              Prompt::Yes | Prompt::No, Prompt::No)
                  == Prompt::Yes;
    // One transaction, so a failure cannot leave the vehicle removed with its code still there, or
    // the reverse.
    try {
        auto tx = db::Transaction::begin(m_db);
        db::SqlQuery(m_db, QStringLiteral("update auto set aktywny = 0 where id = :id")).bind(QStringLiteral(":id"), w.AutoID).run();
        if (m_u.DoCentraliKontrahenci)
            // One second after the last export, so that the next one carries it.
            db::SqlQuery(m_db, QStringLiteral("update auto set data = :d where id = :id"))
                .bind(QStringLiteral(":d"), m_u.ExpOstatniKontrah.addSecs(1))
                .bind(QStringLiteral(":id"), w.AutoID)
                .run();
        if (usunKod)
            db::SqlQuery(m_db, QStringLiteral("delete from kodkreskowy where id = :id")).bind(QStringLiteral(":id"), w.KodKreskID).run();
        tx.commitOrThrow();
    } catch (const db::DbException &e) {
        bladListy(okno, QString::fromStdString(e.what()));
        return -1;
    }
    // The following row is remembered by its ids, since the reload renumbers the rows. Removing
    // row 2 of 5 remembers row 3, found again as row 2. If row 3 was the same vehicle under
    // another code, it is gone as well, and qMin picks the old position: with 3 rows left, qMin(2,
    // 2) = 2. Removing the last row, 4, gives qMin(4, 3) = 3.
    const int nastepny = wiersz + 1 < m_wiersze.size() ? wiersz + 1 : -1;
    const TRejWiersz cel = nastepny >= 0 ? m_wiersze[nastepny] : TRejWiersz{};
    Odczytaj();
    const int w2 = nastepny >= 0 ? Wiersz(cel.AutoID, cel.KodKreskID) : -1;
    return w2 >= 0 ? w2 : (m_wiersze.isEmpty() ? -1 : qMin(wiersz, int(m_wiersze.size()) - 1));
}

// The counterpart of Usun, for the removed list only. A code deleted with the vehicle does not
// come back.
int TdmListaRejSamoch::Przywroc(int wiersz)
{
    if (Aktywni || wiersz < 0 || wiersz >= m_wiersze.size() || m_wiersze[wiersz].NrRej.isEmpty())
        return -1;
    const TRejWiersz w = m_wiersze[wiersz];
    if (prompt().message(okno, Prompt::Question, kUwagaListy,
                         QStringLiteral(" Czy chcesz przywrócić Nr. Rejestracyjny : ") + w.NrRej + QStringLiteral(" ?"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return -1;
    try {
        db::SqlQuery(m_db, QStringLiteral("update auto set aktywny = 1 where id = :id")).bind(QStringLiteral(":id"), w.AutoID).run();
    } catch (const db::DbException &e) {
        bladListy(okno, QString::fromStdString(e.what()));
        return -1;
    }
    // The restored vehicle has left this list, so the same position now holds a later row, or the
    // last one if the list became shorter.
    Odczytaj();
    return m_wiersze.isEmpty() ? -1 : qMin(wiersz, int(m_wiersze.size()) - 1);
}

// The form in which two registration numbers are compared, not the one stored: "wx 123.ab" becomes
// "WX123AB", while a hyphen stays. The characters dropped must be the same as in the translate
// call in zapisz, or duplicates slip through.
QString NormalizujNrRej(const QString &nr)
{
    static const QString usuwane = QStringLiteral(" .,:;()+=[]{}");
    QString w;
    for (QChar c : nr)
        if (!usuwane.contains(c))
            w += c.toUpper();
    return w;
}

// Answers the id of an active cecha of type 2, making one available if need be, or 0 when the
// insert fails. With 3 inactive and 7 and 9 active it answers 7; with only 3 and 7, both inactive,
// it reactivates 7, the last one read.
qint32 TdmNrRejSlownik::PrzygotujCeche()
{
    db::SqlQuery q(m_db, QStringLiteral("select cechaid, aktywny from cecha where typ = 2 order by cechaid"));
    q.run();
    qint32 ostatnia = 0;
    while (q.next()) {
        ostatnia = qint32(q.integer(QStringLiteral("cechaid")));
        if (q.integer(QStringLiteral("aktywny")) == 1)
            return ostatnia;
    }
    if (ostatnia != 0) {
        db::SqlQuery(m_db, QStringLiteral("update cecha set aktywny = 1 where cechaid = :id")).bind(QStringLiteral(":id"), ostatnia).run();
        return ostatnia;
    }
    // The id is taken from the returned row, not assumed to be the 0 passed in. With exec a
    // failure comes back as false, which lets the caller show its own message.
    db::SqlQuery w(m_db, QStringLiteral("insert into cecha (cechaid, aktywny, nazwa, typ, centralaid) "
                                        "values (0, 1, 'Nr rejestracyjny', 2, 0) returning cechaid"));
    if (!w.exec() || !w.next())
        return 0;
    return qint32(w.integer(QStringLiteral("cechaid")));
}

void TdmNrRejSlownik::Odczytaj()
{
    // An entry with no aktywny value counts as active. While no cecha of type 2 is active, both
    // lists are empty.
    db::SqlQuery q(m_db, QStringLiteral("select s.slownikid, s.nazwa from slownik s join cecha c on c.cechaid = s.cechaid "
                                        "where c.typ = 2 and c.aktywny = 1 and coalesce(s.aktywny, 1) = :a "
                                        "order by s.nazwa, s.slownikid"));
    q.bind(QStringLiteral(":a"), Aktywne ? 1 : 0).run();
    m_wiersze.clear();
    while (q.next())
        m_wiersze << TSlownikWiersz{qint32(q.integer(QStringLiteral("slownikid"))), q.text(QStringLiteral("nazwa"))};
}

int TdmNrRejSlownik::Szukaj(const QString &tekst) const
{
    return WierszZPrefiksem(m_wiersze, tekst, [](const TSlownikWiersz &w) { return w.Nazwa; });
}

// Row -1 tells zapisz to insert instead of update.
int TdmNrRejSlownik::Dodaj(const QString &nr)
{
    return zapisz(-1, nr);
}

int TdmNrRejSlownik::Edytuj(int wiersz, const QString &nr)
{
    // The check is needed before zapisz, which would take a negative row as a request for a new
    // entry.
    if (wiersz < 0 || wiersz >= m_wiersze.size())
        return -1;
    return zapisz(wiersz, nr);
}

// Shared by adding and editing: refuses an empty number, makes sure of the cecha, refuses a
// duplicate, and only then writes. Each refusal shows its message and answers -1.
int TdmNrRejSlownik::zapisz(int wiersz, const QString &nr)
{
    const QString numer = nr.trimmed();
    if (numer.isEmpty()) {
        prompt().message(okno, Prompt::Information, QStringLiteral("Informacja"),
                         QStringLiteral("Nie podano numeru rejestracyjnego!"), Prompt::Ok);
        return -1;
    }
    const qint32 cecha = PrzygotujCeche();
    if (cecha == 0) {
        bladListy(okno, QStringLiteral("Nie można dodać cechy !"));
        return -1;
    }
    // Compares normalised forms on both sides, so "WX 123" is refused when "wx123" exists. Removed
    // entries are searched as well: such a number has to be restored, not added again.
    db::SqlQuery jest(m_db, QStringLiteral("select 1 from slownik where upper(translate(nazwa, ' .,:;()+=[]{}', '')) = :n limit 1"));
    jest.bind(QStringLiteral(":n"), NormalizujNrRej(numer)).run();
    if (jest.next()) {
        prompt().message(okno, Prompt::Information, QStringLiteral("Informacja"), QStringLiteral("Numer rejestracyjny już istnieje !"),
                         Prompt::Ok);
        return -1;
    }
    qint32 id = 0;
    if (wiersz >= 0) {
        id = m_wiersze[wiersz].ID;
        db::SqlQuery q(m_db, QStringLiteral("update slownik set nazwa = :n where slownikid = :id"));
        q.bind(QStringLiteral(":n"), numer).bind(QStringLiteral(":id"), id);
        if (!q.exec()) {
            bladListy(okno, QStringLiteral("Nie udało się zmodyfikować nr rejestracyjnego !"));
            return -1;
        }
    } else {
        db::SqlQuery q(m_db, QStringLiteral("insert into slownik (slownikid, nazwa, cechaid, aktywny, kod, centralaid) "
                                            "values (0, :n, :c, 1, null, 0) returning slownikid"));
        q.bind(QStringLiteral(":n"), numer).bind(QStringLiteral(":c"), cecha);
        if (!q.exec() || !q.next()) {
            bladListy(okno, QStringLiteral("Nie udało się dodać nr rejestracyjnego !"));
            return -1;
        }
        id = qint32(q.integer(QStringLiteral("slownikid")));
    }
    // The list is sorted by name, so the saved entry may stand anywhere after the reload and is
    // found by its id.
    Odczytaj();
    return WierszOID(m_wiersze, id);
}

// Only flips the active flag, in the direction given by the list shown; the entry itself stays in
// the table.
bool TdmNrRejSlownik::UsunPrzywroc(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_wiersze.size())
        return false;
    db::SqlQuery q(m_db, QStringLiteral("update slownik set aktywny = :a where slownikid = :id"));
    q.bind(QStringLiteral(":a"), Aktywne ? 0 : 1).bind(QStringLiteral(":id"), m_wiersze[wiersz].ID);
    if (!q.exec()) {
        bladListy(okno, Aktywne ? QStringLiteral("Nie udało się usunąć nr rejestracyjnego !")
                           : QStringLiteral("Nie udało się przywrócić nr rejestracyjnego !"));
        return false;
    }
    Odczytaj();
    return true;
}

// Loads one code per line. Trimming also removes the carriage return left by splitting "\r\n" at
// "\n", and blank lines are skipped: "A1\r\n\r\n B2" gives A1 and B2. Without a reader the list is
// empty.
void TdmKartyNaSprzedaz::Otworz()
{
    m_kody.clear();
    const QString tekst = m_czytaj ? m_czytaj() : QString();
    for (const QString &linia : tekst.split(QLatin1Char('\n'))) {
        const QString kod = linia.trimmed();
        if (!kod.isEmpty())
            m_kody << kod.left(64);
    }
}

// Writes the whole list each time, in the line format that Otworz reads. Without a writer the
// change stays in memory only.
void TdmKartyNaSprzedaz::zapisz()
{
    if (m_zapisz)
        m_zapisz(m_kody.join(QStringLiteral("\r\n")));
}

// True means the code is taken and the user has already been told where, so callers just give up
// without a message of their own. Codes on the card list itself are not looked at here.
bool TdmKartyNaSprzedaz::KodUzyty(const QString &kod)
{
    db::SqlQuery q(m_db, QStringLiteral("select tableid from kodkreskowy where kodkresk = :k order by id limit 1"));
    q.bind(QStringLiteral(":k"), kod).run();
    if (!q.next())
        return false;
    const qint64 tab = q.integer(QStringLiteral("tableid"));
    const QString gdzie = tab == kTabKontrahent ? QStringLiteral("w kartotece kontrahentów.")
                          : tab == kTabKierowca ? QStringLiteral("w kartoteka kierowców.")
                          : tab == kTabAuto     ? QStringLiteral("w kartoteka pojazdów.")
                                                : QStringLiteral("w tabeli nr ") + QString::number(tab);
    prompt().message(okno, Prompt::Information, QStringLiteral("Informacja"),
                     QStringLiteral("Kodu nie można dopisać do listy ponieważ jest już użyty ") + gdzie, Prompt::Ok);
    return true;
}

// A cancelled or missing question changes nothing. A code already on the list is not added twice:
// its present row is answered, and nothing is written.
int TdmKartyNaSprzedaz::Nowa()
{
    const auto odp = zapytaj ? zapytaj(QStringLiteral("Nowa karta sprzedaży"), QStringLiteral("Numer"), {}) : std::nullopt;
    if (!odp)
        return -1;
    const QString kod = odp->trimmed().left(64);
    if (kod.isEmpty() || KodUzyty(kod))
        return -1;
    if (m_kody.contains(kod))
        return int(m_kody.indexOf(kod));
    m_kody << kod;
    zapisz();
    return int(m_kody.size()) - 1;
}

int TdmKartyNaSprzedaz::Edycja(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_kody.size() || !zapytaj)
        return -1;
    const auto odp = zapytaj(QStringLiteral("Edycja karty sprzedaży"), QStringLiteral("Numer"), m_kody[wiersz]);
    if (!odp)
        return -1;
    const QString kod = odp->trimmed().left(64);
    // An unchanged code counts as no edit, so the text is not rewritten.
    if (kod.isEmpty() || kod == m_kody[wiersz] || KodUzyty(kod))
        return -1;
    m_kody[wiersz] = kod;
    zapisz();
    return wiersz;
}

bool TdmKartyNaSprzedaz::Usun(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_kody.size())
        return false;
    if (prompt().message(okno, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Usunać ?"), Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return false;
    m_kody.removeAt(wiersz);
    zapisz();
    return true;
}

// Adds without asking, for codes from a reader. Unlike Nowa, it answers -1 for a code already on
// the list.
int TdmKartyNaSprzedaz::Zeskanowany(const QString &kod)
{
    const QString k = kod.trimmed().left(64);
    if (k.isEmpty() || m_kody.contains(k) || KodUzyty(kod))
        return -1;
    m_kody << k;
    zapisz();
    return int(m_kody.size()) - 1;
}

} // namespace vask::fleet
