/*
 * Keeps the contractor file behind its browser: a list read by one built statement, the operations
 * on a single contractor and an import of debtors. Odswiez turns the filter into SQL, fills the
 * full list and copies it to the view; Szukaj then narrows that copy, or moves within it, without
 * asking the database again. The controller checks rights, sets its mode, opens the card, stamps
 * the record and goes back to browsing. The mode and the edited ID decide what a scanned barcode
 * does, so both are set before the card opens. The controller does not re-read the list; a change
 * shows after the next Odswiez.
 */
#include "contractors/browsekontrah.h"

#include "admin/uprawnienia.h"
#include "contractors/kartakontrah.h"
#include "contractors/kontrahentvalidation.h"
#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace vask::contractors {

namespace {

using db::SqlQuery;

void blad(const QString &text)
{
    prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

// Only Yes counts as consent; No and Cancel both give false.
bool pytaj(const QString &text)
{
    return prompt().message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), text,
                            Prompt::Yes | Prompt::No | Prompt::Cancel)
           == Prompt::Yes;
}

// The one writable copy of the texts, created with its defaults on first use. Other files get it
// as const through TekstyBrowseKontrah and therefore see a reload at once.
TTekstyBrowseKontrah &teksty()
{
    static TTekstyBrowseKontrah t;
    return t;
}

// Indexed by TFiltrKontrah::Sort, so the entries must stay in the order of that enum. The barcode
// entry refers to the alias kk, which Sql joins only in barcode order.
const char *const kOrder[] = {"k.nazwa", "k.nazwaskr", "kk.kodkresk", "k.nip", "k.miejscowosc", "k.logo"};

// The value the search text is compared with. It must be the column the list is sorted on, except
// that NIP order uses the form stripped of letters and separators, to match a key made of digits
// only.
QString kolumnaSzukania(const TKontrahWiersz &w, TFiltrKontrah::Sort s)
{
    switch (s) {
    case TFiltrKontrah::Nazwa: return w.Nazwa;
    case TFiltrKontrah::NazwaSkr: return w.NazwaSkr;
    case TFiltrKontrah::KodKresk: return w.KodKresk;
    case TFiltrKontrah::NIP: return w.repNIP;
    case TFiltrKontrah::Miejscowosc: return w.Miejscowosc;
    case TFiltrKontrah::Logo: return w.Logo;
    }
    return {};
}

} // namespace

const TTekstyBrowseKontrah &TekstyBrowseKontrah() { return teksty(); }

void WczytajTekstyBrowseKontrah()
{
    TTekstyBrowseKontrah &t = teksty();
    // Back to the defaults first: they hold when there is no manager, and the loop below passes
    // them as the fallback text. Without this a second load would fall back to the texts of the
    // previous one.
    t = {};
    TMultiLangManager *m = MultiLangGlobal();
    if (!m)
        return;
    const QString s = QStringLiteral("dlgBrowseKontrah");
    const std::pair<const char *, QString *> keys[] = {
        {"sKontrahBrLabKontrahenci", &t.LabKontrahenci},
        {"sKontrahBrRadioGrSort", &t.RadioGrSort},
        {"sKontrahBrRadioGrSortNazwa", &t.RadioGrSortNazwa},
        {"sKontrahBrRadioGrSortNazwaSkr", &t.RadioGrSortNazwaSkr},
        {"sKontrahBrRadioGrSortKodKresk", &t.RadioGrSortKodKresk},
        {"sKontrahBrRadioGrSortNIP", &t.RadioGrSortNIP},
        {"skontrahBrRadioGrSortMiejscowosc", &t.RadioGrSortMiejscowosc},
        {"sKontrahBrRadioGrSortLogo", &t.RadioGrSortLogo},
        {"sKontrahBrRadioGrWyswietl", &t.RadioGrWyswietl},
        {"sKontrahBrRadioGrWyswietlAktywnych", &t.RadioGrWyswietlAktywnych},
        {"sKontrahBrRadioGrWyswietlUsunietych", &t.RadioGrWyswietlUsunietych},
        {"sKontrahBrRadioGrFiltr", &t.RadioGrFiltr},
        {"sKontrahBrRadioGrFiltrOdbiorcow", &t.RadioGrFiltrOdbiorcow},
        {"sKontrahBrRadioGrFiltrDostawcow", &t.RadioGrFiltrDostawcow},
        {"sKontrahBrRadioGrFiltrPlatnikow", &t.RadioGrFiltrPlatnikow},
        {"sKontrahBrRadioGrTypOdb", &t.RadioGrTypOdb},
        {"sKontrahBrRadioGrTypOdbWszyscy", &t.RadioGrTypOdbWszyscy},
        {"sKontrahBrRadioGrTypOdbIndywidualni", &t.RadioGrTypOdbIndywidualni},
        {"sKontrahBrRadioGrTypOdbKredytowani", &t.RadioGrTypOdbKredytowani},
        {"sKontrahBrRadioGrTypOdbTerminowi", &t.RadioGrTypOdbTerminowi},
        {"sKontrahBrImportujNaleznosci", &t.ImportujNaleznosci},
        {"sKontrahBrBrColNazwa", &t.BrColNazwa},
        {"sKontrahBrBrColNazwaSkr", &t.BrColNazwaSkr},
        {"sKontrahBrBrColNIP", &t.BrColNIP},
        {"sKontrahBrBrColRegon", &t.BrColRegon},
        {"sKontrahBrBrColKodKresk", &t.BrColKodKresk},
        {"sKontrahBrBrColMiejscowosc", &t.BrColMiejscowosc},
        {"sKontrahBrBrColLogo", &t.BrColLogo},
        {"sKontrahBrakUprawnienia", &t.BrakUprawnienia}};
    for (const auto &[key, value] : keys)
        *value = m->GetConstTxt(s, QString::fromLatin1(key), *value);
}

// ---- the list ----

QString TBrowseKontrahLista::Sql(const TFiltrKontrah &f, QVariantMap *binds)
{
    // Barcode order changes the shape of the result: the inner join gives a row per card barcode,
    // so a contractor with three codes appears three times and one without a code not at all. The
    // other orders give one row per contractor and null in the two barcode columns, so that
    // Odswiez can read the same names either way.
    const bool kody = f.Sortowanie == TFiltrKontrah::KodKresk;
    // The translate call keeps "!" and deletes the other listed characters, as they have no
    // counterpart in the third argument. For example "123-456-32-18" becomes "1234563218".
    QString s = QStringLiteral("select * from (select k.id, k.centralaid, k.nazwa, k.nazwaskr, k.nip, k.regon, k.miejscowosc, "
                               "k.logo, k.typodbiorcy, k.firma, "
                               "translate(k.nip, '!ABCDEFGHIJKLMNOPQRSTUWXYZ-,;. ', '!') repnip");
    s += kody ? QStringLiteral(", kk.kodkresk, au.nrrej from kontrahent k "
                               "join kodkreskowy kk on kk.tableid = 1 and kk.recid = k.id "
                               "left join auto au on kk.dodid = au.id")
              : QStringLiteral(", null kodkresk, null nrrej from kontrahent k");
    // A null aktywny counts as 0, so such a contractor shows among the deleted ones.
    s += f.Usuniete ? QStringLiteral(" where coalesce(k.aktywny, 0) = 0") : QStringLiteral(" where coalesce(k.aktywny, 0) <> 0");
    if (f.GrupaID >= 0) {
        s += QStringLiteral(" and k.gk_id = :gk");
        binds->insert(QStringLiteral(":gk"), f.GrupaID);
    }
    // The kind of a contractor is a set of bits in rodzaj: 1 supplier, 2 recipient, 4 payer.
    // Recipients stay out of the mask because they carry extra conditions. With suppliers and
    // payers both ticked the mask is 5.
    const int maska = (f.Platnicy ? 4 : 0) | (f.Dostawcy ? 1 : 0);
    QString odb = QStringLiteral("(coalesce(k.rodzaj, 0) & 2) = 2");
    // Translates the position in the filter into the stored type: 1 and 2 stay as they are, while
    // 3 looks for type 4. Position 4 is no stored type but bit 32 of opcje.
    static const int typy[] = {0, 1, 2, 4};
    if (f.TypOdb >= 1 && f.TypOdb <= 3) {
        odb += QStringLiteral(" and k.typodbiorcy = :typodb");
        binds->insert(QStringLiteral(":typodb"), typy[f.TypOdb]);
    } else if (f.TypOdb == 4) {
        odb += QStringLiteral(" and (coalesce(k.opcje, 0) & 32) = 32");
    }
    binds->insert(QStringLiteral(":maska"), maska);
    // The recipient type narrows recipients only. With suppliers ticked and type 2 chosen, a
    // contractor with rodzaj 3 and another type still passes, since 3 & 1 is not 0. With no kind
    // ticked the mask is 0, the last condition is never true and the list is empty.
    if (f.Odbiorcy)
        s += QStringLiteral(" and ((") + odb + QStringLiteral(") or (:maska <> 0 and (coalesce(k.rodzaj, 0) & :maska) <> 0))");
    else
        s += QStringLiteral(" and (coalesce(k.rodzaj, 0) & :maska) <> 0");
    // The filter counts the kinds from 1, as 0 means no restriction, while TTypFirma::Get is asked
    // from 0.
    if (f.Firma >= 1 && f.Firma <= 4) {
        s += QStringLiteral(" and k.firma = :firma");
        binds->insert(QStringLiteral(":firma"), TTypFirma::Get(f.Firma - 1));
    }
    // The column name comes from the fixed table and not from input, so it can be joined into the
    // text. The ID settles ties and keeps rows with equal names in a steady order.
    s += QStringLiteral(" order by ") + QString::fromLatin1(kOrder[f.Sortowanie]) + QStringLiteral(", k.id) x");
    return s;
}

bool TBrowseKontrahLista::Odswiez(const TFiltrKontrah &f)
{
    // The current ID must be taken before the lists change, as KontrahID reads it from the view.
    const qint32 byl = KontrahID();
    m_filtr = f;
    m_wszystkie.clear();
    QVariantMap binds;
    SqlQuery q(m_db, Sql(f, &binds));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    const bool ok = q.exec();
    if (!ok)
        blad(q.error().message);
    while (ok && q.next()) {
        TKontrahWiersz w;
        w.ID = qint32(q.integer(QStringLiteral("id")));
        w.CentralaID = q.integer(QStringLiteral("centralaid"));
        w.Nazwa = q.text(QStringLiteral("nazwa"));
        w.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
        w.NIP = q.text(QStringLiteral("nip"));
        w.Regon = q.text(QStringLiteral("regon"));
        w.Miejscowosc = q.text(QStringLiteral("miejscowosc"));
        w.Logo = q.text(QStringLiteral("logo"));
        w.TypOdbiorcy = int(q.integer(QStringLiteral("typodbiorcy")));
        w.Firma = int(q.integer(QStringLiteral("firma")));
        w.repNIP = q.text(QStringLiteral("repnip"));
        w.KodKresk = q.text(QStringLiteral("kodkresk"));
        w.NrRej = q.text(QStringLiteral("nrrej"));
        m_wszystkie << w;
    }
    // The view starts as the whole list, so a re-read drops the narrowing of an earlier search.
    // After a failed query both lists are empty and the current index is -1.
    m_widok = m_wszystkie;
    // Stays on the contractor that was current if the new filter still shows it, otherwise goes to
    // the first row. In barcode order it lands on the first of that contractor's rows.
    if (byl == 0 || !Znajdz(byl))
        m_biezacy = m_widok.isEmpty() ? -1 : 0;
    return ok;
}

qint32 TBrowseKontrahLista::KontrahID() const
{
    // SetBiezacy takes any number, so the index is checked here; 0 means that there is no current
    // contractor.
    return m_biezacy >= 0 && m_biezacy < m_widok.size() ? m_widok[m_biezacy].ID : 0;
}

// Searches the view and not the full list, so a contractor hidden by a search is not found. When
// nothing matches, the current row stays where it was.
bool TBrowseKontrahLista::Znajdz(qint32 id)
{
    for (int i = 0; i < m_widok.size(); ++i)
        if (m_widok[i].ID == id) {
            m_biezacy = i;
            return true;
        }
    return false;
}

QString TBrowseKontrahLista::KluczSzukania(const QString &text, TFiltrKontrah::Sort sort)
{
    if (sort != TFiltrKontrah::NIP)
        return text;
    // "526-10 4" gives "526104". Text without a digit gives an empty key, which Szukaj treats as
    // no search.
    QString out;
    for (QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

void TBrowseKontrahLista::Szukaj(const QString &text)
{
    const QString klucz = KluczSzukania(text, m_filtr.Sortowanie);
    // Barcode order restores the full view and only moves the current row. With an empty key or no
    // match the position is left alone.
    if (m_filtr.Sortowanie == TFiltrKontrah::KodKresk) {
        m_widok = m_wszystkie;
        for (int i = 0; i < m_widok.size(); ++i)
            if (!klucz.isEmpty() && m_widok[i].KodKresk.startsWith(klucz, Qt::CaseInsensitive)) {
                m_biezacy = i;
                return;
            }
        return;
    }
    // The filter starts from the full list each time, so deleting a character brings rows back. An
    // empty key shows everything, and the first remaining row becomes current.
    m_widok.clear();
    for (const TKontrahWiersz &w : std::as_const(m_wszystkie))
        if (klucz.isEmpty() || kolumnaSzukania(w, m_filtr.Sortowanie).startsWith(klucz, Qt::CaseInsensitive))
            m_widok << w;
    m_biezacy = m_widok.isEmpty() ? -1 : 0;
}

// Asks the database for the owner, because rows carry barcodes only in barcode order. If several
// card rows have the code, the one with the lowest id decides. An owner outside the present view
// gives false.
bool TBrowseKontrahLista::LocateKontrah(const QString &KontrahKodKresk)
{
    SqlQuery q(m_db, QStringLiteral("select recid from kodkreskowy where tableid = 1 and kodkresk = :k order by id limit 1"));
    q.bind(QStringLiteral(":k"), KontrahKodKresk);
    if (!q.exec() || !q.next())
        return false;
    return Znajdz(qint32(q.integer(0)));
}

// ---- the controller ----

TKontrahCtrl::TKontrahCtrl(QSqlDatabase db, qint32 terminal, const Clock &clock)
    : m_db(std::move(db)), m_terminal(terminal), m_clock(clock)
{
}

// Right 0x400 is needed for any edit; type 2 needs 0x800 as well and type 4 needs 0x1000. The type
// is that of the stored contractor, so callers look it up first.
bool TKontrahCtrl::MozeEdytowac(int typOdbiorcy)
{
    if (!SprawdzUprawnienia(Right::all(18, 0x400)))
        return false;
    if (typOdbiorcy == 2)
        return SprawdzUprawnienia(Right::all(18, 0x800));
    if (typOdbiorcy == 4)
        return SprawdzUprawnienia(Right::all(18, 0x1000));
    return true;
}

bool TKontrahCtrl::MozeUsuwac(int typOdbiorcy)
{
    // Deleting asks for one right more than editing and then for whatever the type demands, so who
    // may not edit a contractor may not delete or restore it either.
    return SprawdzUprawnienia(Right::all(18, 0x400 | 0x200000)) && MozeEdytowac(typOdbiorcy);
}

// Gives 0 when the contractor is not there or the query fails.
int TKontrahCtrl::typOdbiorcy(qint32 id)
{
    SqlQuery q(m_db, QStringLiteral("select typodbiorcy from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    return q.exec() && q.next() ? int(q.integer(0)) : 0;
}

// Marks who changed the contractor and when, and fills an empty short name with the first 40
// characters of the name. It opens no transaction of its own, so inside a caller's transaction the
// stamp is committed together with the change it describes.
void TKontrahCtrl::stempel(qint32 id)
{
    SqlQuery q(m_db, QStringLiteral("update kontrahent set ostatniamodyfik = :teraz, uzytkownikid = :u, "
                                    "nazwaskr = case when coalesce(nazwaskr, '') = '' then substr(nazwa, 1, 40) "
                                    "else nazwaskr end where id = :id"));
    q.bind(QStringLiteral(":teraz"), m_clock.now()).bind(QStringLiteral(":u"), UzytkownikDesc().ID);
    q.bind(QStringLiteral(":id"), id);
    q.run();
}

qint32 TKontrahCtrl::NowyKontrah(const QString &szukaj, TFiltrKontrah::Sort sort)
{
    m_tryb = Nowy;
    // The contractor has no key until the card is saved, so barcodes scanned meanwhile are stored
    // under minus the workstation number, for example -7 for workstation 7. The negative value
    // keeps workstations apart and cannot meet the positive ID of a saved contractor.
    m_edytowany = ScratchRecID();
    const QDate dzis = m_clock.now().date();
    QVariantMap nowy{{QStringLiteral("Ocena"), 5},          {QStringLiteral("TerminPl"), 0},
                     {QStringLiteral("FormaPl"), PlatnoscGotowka}, {QStringLiteral("TypDokWy"), 1},
                     {QStringLiteral("Stan"), 1},           {QStringLiteral("TypOdbiorcy"), 1},
                     {QStringLiteral("TypDostawcy"), 1},    {QStringLiteral("Logo"), NadajLogo ? NadajLogo() : QString()},
                     {QStringLiteral("DataFaktAjent"), dzis}, {QStringLiteral("DataFaktCPN"), dzis},
                     {QStringLiteral("Aktywny"), 1}};
    if (UstawDoEksportu)
        nowy.insert(QStringLiteral("StanWprowadzenia"), 4);
    const QString t = szukaj.trimmed();
    // What was typed in the search becomes the start of the new record, in the field of the
    // current order and cut to a fixed length. In Logo order it replaces the value from NadajLogo
    // under the same key. A barcode is not passed on, as it is kept in kodkreskowy.
    if (!t.isEmpty()) {
        switch (sort) {
        case TFiltrKontrah::Nazwa: nowy.insert(QStringLiteral("Nazwa"), t.left(120)); break;
        case TFiltrKontrah::NazwaSkr: nowy.insert(QStringLiteral("NazwaSkr"), t.left(40)); break;
        case TFiltrKontrah::NIP: nowy.insert(QStringLiteral("NIP"), t.left(20)); break;
        case TFiltrKontrah::Miejscowosc: nowy.insert(QStringLiteral("Miejscowosc"), t.left(40)); break;
        case TFiltrKontrah::Logo: nowy.insert(QStringLiteral("Logo"), t.left(20)); break;
        case TFiltrKontrah::KodKresk: break;
        }
    }
    qint32 id = 0;
    // Saved means that the card said so and also handed back a positive ID.
    const bool zapisany = PokazKarteKontrah(m_db, id, TTrybKartyKontrah::Nowy, nowy) && id > 0;
    qint32 wynik = 0;
    try {
        // Runs after a cancelled card too: waiting barcodes left behind would go to the next
        // contractor made on this workstation. After a save they move to the new ID in the same
        // transaction as the stamp.
        db::Transaction tr = db::Transaction::begin(m_db);
        // Only this workstation's waiting barcodes move or go.
        SqlQuery q(m_db, zapisany ? QStringLiteral("update kodkreskowy set recid = :id where tableid = 1 and recid = :tmp")
                                  : QStringLiteral("delete from kodkreskowy where tableid = 1 and recid = :tmp"));
        if (zapisany)
            q.bind(QStringLiteral(":id"), id);
        q.bind(QStringLiteral(":tmp"), ScratchRecID());
        q.run();
        if (zapisany)
            stempel(id);
        tr.commitOrThrow();
        // Set only after the commit, so a failed transaction answers 0.
        wynik = zapisany ? id : 0;
    } catch (const db::DbException &e) {
        blad(QString::fromStdString(e.what()));
    }
    m_tryb = Przegladanie;
    m_edytowany = 0;
    return wynik;
}

bool TKontrahCtrl::EdycjaKontrah(qint32 id)
{
    if (id == 0)
        return false;
    if (!MozeEdytowac(typOdbiorcy(id))) {
        prompt().message(nullptr, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         TekstyBrowseKontrah().BrakUprawnienia, Prompt::Ok);
        return false;
    }
    m_tryb = Edycja;
    // KodKreskowy adds scanned codes to this ID while the card is open.
    m_edytowany = id;
    // The card gets a copy, so the stamp below goes to the ID that was asked for.
    qint32 kid = id;
    bool zapisany = PokazKarteKontrah(m_db, kid, TTrybKartyKontrah::Edycja);
    if (zapisany) {
        try {
            stempel(id);
        } catch (const db::DbException &e) {
            blad(QString::fromStdString(e.what()));
            zapisany = false;
        }
    }
    m_tryb = Przegladanie;
    m_edytowany = 0;
    return zapisany;
}

void TKontrahCtrl::PokazKontrah(qint32 id)
{
    if (id == 0)
        return;
    // In this mode KodKreskowy ignores the reader, so viewing a contractor cannot add barcodes to
    // it.
    m_tryb = Pokaz;
    qint32 kid = id;
    PokazKarteKontrah(m_db, kid, TTrybKartyKontrah::Podglad);
    m_tryb = Przegladanie;
}

// Deleting and restoring only switch the aktywny flag; the row and its barcodes stay. Rights are
// checked before the question is asked, and ok becomes true only after the commit, so a refusal,
// an answer other than Yes and a database error all give false.
bool TKontrahCtrl::ustawAktywny(qint32 id, int aktywny, const QString &pytanie)
{
    if (id == 0)
        return false;
    if (!MozeUsuwac(typOdbiorcy(id))) {
        prompt().message(nullptr, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         TekstyBrowseKontrah().BrakUprawnienia, Prompt::Ok);
        return false;
    }
    m_tryb = aktywny ? Przywracanie : Usuwanie;
    bool ok = false;
    if (pytaj(pytanie)) {
        try {
            db::Transaction tr = db::Transaction::begin(m_db);
            SqlQuery q(m_db, QStringLiteral("update kontrahent set aktywny = :a where id = :id"));
            q.bind(QStringLiteral(":a"), aktywny).bind(QStringLiteral(":id"), id);
            q.run();
            stempel(id);
            tr.commitOrThrow();
            ok = true;
        } catch (const db::DbException &e) {
            blad(QString::fromStdString(e.what()));
            ok = false;
        }
    }
    m_tryb = Przegladanie;
    return ok;
}

bool TKontrahCtrl::UsunKontrah(qint32 id)
{
    return ustawAktywny(id, 0, QStringLiteral("Czy na pewno chcesz usunąć użytkownika?"));
}

bool TKontrahCtrl::PrzywrocKontrah(qint32 id)
{
    return ustawAktywny(id, 1, QStringLiteral("Czy na pewno chcesz przywrócić kontrahenta"));
}

void TKontrahCtrl::KodKreskowy(const QString &kod, TBrowseKontrahLista *lista, bool duzeLitery)
{
    const QString k = duzeLitery ? kod.toUpper() : kod;
    if (m_tryb == Przegladanie) {
        if (lista)
            lista->LocateKontrah(k);
        return;
    }
    // Codes read while a contractor is viewed, deleted or restored are dropped.
    if (m_tryb != Nowy && m_tryb != Edycja)
        return;
    // Looks at the code's rows of all tables, not only contractor cards, because a code may have
    // one owner in the whole system.
    SqlQuery q(m_db, QStringLiteral("select tableid, recid from kodkreskowy where kodkresk = :k"));
    q.bind(QStringLiteral(":k"), k);
    if (!db::execTolerated(m_db, q))
        return;
    bool swoj = false, obcy = false;
    while (q.next()) {
        if (q.integer(QStringLiteral("tableid")) == 1 && q.integer(QStringLiteral("recid")) == m_edytowany)
            swoj = true;
        else
            obcy = true;
    }
    // A foreign owner outweighs an own row. A code that this contractor already has is passed over
    // silently, so scanning a card twice adds one row.
    if (obcy) {
        prompt().message(nullptr, Prompt::Information, QStringLiteral("Informacja"),
                         QStringLiteral("Wczytany kod kreskowy jest już przypisany w systemie!"), Prompt::Ok);
        return;
    }
    if (swoj)
        return;
    db::execTolerated(m_db, QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, dodid, ilosc) "
                                           "values (0, 1, :r, :k, 0, 1)"),
                      {{QStringLiteral(":r"), m_edytowany}, {QStringLiteral(":k"), k}});
}

// ---- the debtors ----

bool TdmImpGot::Importuj(const QString &fileName)
{
    m_oznaczonych = 0;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        blad(QStringLiteral("Nie można otworzyć pliku %1").arg(fileName));
        return false;
    }
    // The file is read to the end before the database is touched, so one that cannot be opened
    // leaves the marks as they were.
    QStringList nipy;
    QTextStream in(&f);
    static const QRegularExpression cyfry(QStringLiteral("^[0-9]+$"));
    while (!in.atEnd()) {
        QString l = in.readLine().trimmed();
        l.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
        // The pattern needs at least one digit and nothing else, which drops empty lines and
        // headings. "123-456-32-18" is kept as "1234563218".
        if (cyfry.match(l).hasMatch())
            nipy << l;
    }
    try {
        db::Transaction tr = db::Transaction::begin(m_db);
        // The reset has to come before the marking, since it covers every contractor and would
        // wipe the new marks if it ran later.
        SqlQuery all(m_db, QStringLiteral("update kontrahent set stan = 1"));
        all.run();
        SqlQuery q(m_db, QStringLiteral("update kontrahent set stan = 8 where replace(replace(nip, '-', ''), ' ', '') = :nip"));
        for (const QString &nip : std::as_const(nipy)) {
            q.bind(QStringLiteral(":nip"), nip);
            q.run();
            // Counts contractors and not lines: a NIP that two contractors share adds 2, an
            // unknown one adds 0.
            m_oznaczonych += q.numRowsAffected();
        }
        tr.commitOrThrow();
    } catch (const db::DbException &e) {
        // Nothing was committed, so the count gathered so far must not be reported.
        m_oznaczonych = 0;
        blad(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

} // namespace vask::contractors
