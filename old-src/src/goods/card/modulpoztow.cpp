/*
 * Carries out the goods item operations: checks before saving, barcode handling, and creating,
 * editing, showing, removing and restoring items. New, edited and shown items all pass through
 * otworzKarte, which runs the card and hands the outcome to ZapiszPozycje, on OK and on cancel
 * alike. Tryb decides what OdczytKodu does with a scanned code, and EdytowanaPozTowID holds the id
 * of the item being edited. Barcodes of an item not saved yet sit under the negated terminal
 * number until the save rebinds them. Editing, removing and restoring take a lock row in semafory
 * first and release it at the end.
 */
#include "goods/card/modulpoztow.h"

#include "core/settings/stationvars.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/records/oracledaccess.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/card/listaaso.h"

namespace vask::goods {

namespace {

const QString kInformacja = QStringLiteral("Informacja");
const QString kZlaNazwa = QStringLiteral("Zła nazwa artykułu lub artykuł o takiej nazwie już istnieje");

} // namespace

TUstawieniaPozTow CzytajUstawieniaPozTow(const TStationVars &vars)
{
    TUstawieniaPozTow u;
    u.TerminalID = vars.TerminalID;
    u.RodzajStacji = vars.Rodzaj;
    u.KodKreskWymagany = vars.KodKreskWymagany;
    // Without global settings the struct's own initial values stay in force for the three switches
    // read here.
    if (TRegAccess *g = GlobalRegAccess()) {
        u.SprawdzajKodEAN = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("SprawdzajKodEAN"), true);
        u.DoladowaniaTelPrzezTerminal =
            g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("DoladowaniaTelPrzezTerminal"), false);
        u.Opakowania = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Opakowania"), false);
    }
    return u;
}

TModulPozTow::TModulPozTow(QSqlDatabase session, const TUstawieniaPozTow &ustawienia)
    : SprawdzajKodEAN(ustawienia.SprawdzajKodEAN),
      DoladowaniaTelPrzezTerminal(ustawienia.DoladowaniaTelPrzezTerminal),
      m_db(std::move(session)),
      m_ust(ustawienia)
{
}

TModulPozTow::~TModulPozTow() = default;

IListaAso &TModulPozTow::lista() const
{
    // Asked again on each call, so a list installed later with setListaAso is picked up unless
    // this module has its own.
    return m_lista ? *m_lista : listaAso();
}

bool TModulPozTow::KodKreskowyObowiazkowy() const
{
    // Station kinds 0 and 1 require a barcode whatever the setting says; for other kinds
    // KodKreskWymagany decides.
    return m_ust.RodzajStacji == 0 || m_ust.RodzajStacji == 1 || m_ust.KodKreskWymagany;
}

qint32 TModulPozTow::RecIdKodow(qint32 pozTowId) const
{
    // A new item has no id yet, so its codes are filed under the negated terminal number: at
    // terminal 3 they get recid -3. This keeps the unsaved items of different workstations apart,
    // and ZapiszPozycje later moves the rows to the real id.
    return pozTowId == 0 ? -m_ust.TerminalID : pozTowId;
}

bool TModulPozTow::niezgodnoscOdrzucana(const QString &param1) const
{
    // "2" refuses in every mode, "1" only while Tryb is 2, and any other value, empty included,
    // lets the mismatch pass.
    return param1 == QLatin1String("2") || (param1 == QLatin1String("1") && Tryb == 2);
}

void TModulPozTow::informacja(const QString &text) const
{
    prompt().message(nullptr, Prompt::Information, kInformacja, text, Prompt::Ok);
}

void TModulPozTow::blad(const QString &text) const
{
    prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

// Stops at the first failed check after showing its message. The record may be changed on the way:
// at station kind 0 the index found on the assortment list replaces rec.IndTow, so the caller has
// to save the same record it passed in.
bool TModulPozTow::SprawdzPozycje(db::TRecPozTow &rec)
{
    if (rec.Nazwa.isEmpty()) {
        informacja(kZlaNazwa);
        return false;
    }
    {
        // Deleted items count too.
        db::SqlQuery q(m_db, QStringLiteral("select id from poztow where nazwa = :n and id <> :id limit 1"));
        // Leaving out the item's own id lets a saved item keep its name; a new item has id 0 and
        // is compared with all the others.
        q.bind(QStringLiteral(":n"), rec.Nazwa.text()).bind(QStringLiteral(":id"), rec.ID);
        if (!q.exec()) {
            blad(q.error().message);
            return false;
        }
        if (q.next()) {
            informacja(kZlaNazwa);
            return false;
        }
    }
    if (rec.VATID == 0) {
        informacja(QStringLiteral("Nie wybrano stawki podatku VAT"));
        return false;
    }
    if (rec.JednSprzedID == 0) {
        informacja(QStringLiteral("Nie określono jednostki sprzedaży!"));
        return false;
    }
    if (rec.GrupaId == 0) {
        informacja(QStringLiteral("Pozycja towarowa nie została przypisana do grupy towarowej!"));
        return false;
    }
    // Two separate conditions: at least one code row must exist for the item, and one code must be
    // set as the leading code in the record.
    if (KodKreskowyObowiazkowy()) {
        db::SqlQuery q(m_db, QStringLiteral("select count(*) from kodkreskowy where tableid = 2 and recid = :r"));
        q.bind(QStringLiteral(":r"), RecIdKodow(rec.ID));
        if (!q.exec() || !q.next()) {
            blad(q.error().message);
            return false;
        }
        if (q.integer(0) == 0) {
            informacja(QStringLiteral("Brak przydzielonego kodu kreskowego !!!"));
            return false;
        }
        if (rec.KodKresk.isEmpty()) {
            informacja(QStringLiteral("Brak przydzielonego wiodącego kodu kreskowego !!!"));
            return false;
        }
    }
    if (m_ust.RodzajStacji == 0) {
        // The unit's short name comes from the editor, as the record holds only the unit's id
        // while the list is searched by code and short name.
        const QString jednSkr = m_editor ? m_editor->JednSprzedSkr() : QString();
        QString indeks;
        if (lista().ListaAsoGetIndeks(rec.KodKresk, jednSkr, &indeks)) {
            rec.IndTow = indeks;
        } else if (niezgodnoscOdrzucana(lista().GetListaAsoParam1())) {
            informacja(QStringLiteral("Brak zgodności wiodacego kodu kreskowego i jednostki sprzedazy z Listą Asortymentową !"));
            return false;
        }
        // Has to follow the leading code check: this one goes through all the codes stored for the
        // item, and shows its own messages.
        if (!SprawdzKodyIIndeks())
            return false;
    } else if (rec.IndTow.isEmpty()) {
        informacja(QStringLiteral("Brak przydzielonego Indeksu !!!"));
        return false;
    }
    // The index can still be empty at station kind 0, and empty indexes are not compared with each
    // other. Unlike a repeated name, a repeated index is only a question, and Yes lets the save go
    // on.
    if (!rec.IndTow.isEmpty()) {
        db::SqlQuery q(m_db, QStringLiteral("select id from poztow where indtow = :i and id <> :id limit 1"));
        q.bind(QStringLiteral(":i"), rec.IndTow.text()).bind(QStringLiteral(":id"), rec.ID);
        if (!q.exec()) {
            blad(q.error().message);
            return false;
        }
        if (q.next()) {
            const QString text = QStringLiteral("Indeks ") + rec.IndTow.text()
                + QStringLiteral(" jest już przydzielony do innego Asortymentu !\r\n Czy chcesz zapisać wprowadzone dane ?");
            if (prompt().message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), text,
                                 Prompt::Yes | Prompt::No)
                != Prompt::Yes)
                return false;
        }
    }
    return true;
}

// Compares each stored barcode of the edited item with the assortment list. A code fails only if
// the list knows it with this unit under a different index and the parameter is "2"; a code the
// list does not have is passed over. Without an editor or an index there is nothing to compare, so
// the answer is true.
bool TModulPozTow::SprawdzKodyIIndeks()
{
    if (!m_editor)
        return true;
    const db::TRecPozTow rec = m_editor->GetData();
    if (rec.IndTow.isEmpty())
        return true;
    const QString jednSkr = m_editor->JednSprzedSkr();
    const bool odrzucaj = lista().GetListaAsoParam1() == QLatin1String("2");
    db::SqlQuery q(m_db, QStringLiteral("select kodkresk from kodkreskowy where tableid = 2 and recid = :r order by kodkresk"));
    q.bind(QStringLiteral(":r"), RecIdKodow(rec.ID));
    if (!q.exec()) {
        blad(q.error().message);
        return false;
    }
    // All codes are read before the first check, so the query is finished with before any message
    // box opens.
    QStringList kody;
    while (q.next())
        kody << q.text(0);
    bool ok = true;
    for (const QString &kod : std::as_const(kody)) {
        QString indeks;
        if (lista().ListaAsoGetIndeks(kod, jednSkr, &indeks) && indeks != rec.IndTow.text() && odrzucaj) {
            informacja(QStringLiteral("Brak zgodnosci kodu kreskowego ") + kod + QStringLiteral(" i indeksu ")
                       + rec.IndTow.text() + QStringLiteral(" z Listą Asortymentowa !"));
            // The loop goes on after a mismatch, so the user sees one message for each wrong code.
            ok = false;
        }
    }
    return ok;
}

// Decides whether a code may be entered, judged by the list and the unit now chosen in the editor.
// It applies only to station kind 0; elsewhere every code passes.
bool TModulPozTow::SprawdzKodNaLiscieAso(const QString &kod)
{
    if (m_ust.RodzajStacji != 0)
        return true;
    const db::TRecPozTow rec = m_editor ? m_editor->GetData() : db::TRecPozTow();
    const QString param1 = lista().GetListaAsoParam1();
    // The list is searched by code and unit together, so a unit is asked for first, unless the
    // parameter is empty.
    if (!param1.isEmpty() && rec.JednSprzedID == 0) {
        informacja(QStringLiteral("Wprowadz w pierwszej kolejności jednostkę sprzedaży ! "));
        return false;
    }
    switch (lista().SprawdzEANListaAso(kod, rec.JednSprzedID)) {
    case 0:
        return true;
    case 1:
        if (!niezgodnoscOdrzucana(param1))
            return true;
        informacja(QStringLiteral("Wpisany kod kreskowy nie wystepuje na Liście Asortymentowej !"));
        return false;
    case 2:
        if (!niezgodnoscOdrzucana(param1))
            return true;
        informacja(QStringLiteral("Brak zgodności kodu kreskowego i jednostki sprzedaży z Listą Asortymentową !"));
        return false;
    default:
        return false;
    }
}

// Returns true only when the row was written. An empty code is refused silently; a code already in
// the system and a database error are both shown to the user.
bool TModulPozTow::DodajKodKreskowy(qint32 pozTowId, const QString &kod, qint32 ilosc)
{
    if (kod.isEmpty())
        return false;
    // Any table's code counts: a contractor card's code is no goods barcode.
    db::SqlQuery q(m_db, QStringLiteral("select 1 from kodkreskowy where kodkresk = :k limit 1"));
    q.bind(QStringLiteral(":k"), kod);
    if (!q.exec()) {
        blad(q.error().message);
        return false;
    }
    if (q.next()) {
        informacja(QStringLiteral("Podany kod kreskowy już istnieje w systemie! Nie można go ponownie przypisać.!"));
        return false;
    }
    db::SqlQuery ins(m_db, QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) "
                                          "values (0, 2, :r, :k, :i, 0)"));
    // For a new item, pozTowId 0, the row goes under the workstation's scratch key.
    ins.bind(QStringLiteral(":r"), RecIdKodow(pozTowId)).bind(QStringLiteral(":k"), kod).bind(QStringLiteral(":i"), ilosc);
    if (!ins.exec()) {
        blad(ins.error().message);
        return false;
    }
    return true;
}

void TModulPozTow::UstawKodWiodacy(db::TRecPozTow &rec, const QString &kod, const QString &nrDecyzji)
{
    Q_UNUSED(nrDecyzji); // asked for at the fuel company's stations, not stored
    // Only the first 20 characters are kept; a longer code is cut without notice.
    rec.KodKresk = kod.left(20);
}

// Returns false also when the code already belongs to this very item, but then without the
// message. Only goods codes are looked up here, because of the join with poztow and tableid 2.
bool TModulPozTow::DodajKodZListyAso(qint32 pozTowId, const QString &ean)
{
    db::SqlQuery q(m_db, QStringLiteral("select p.indtow, k.recid from kodkreskowy k join poztow p on p.id = k.recid "
                                        "where k.kodkresk = :k and k.tableid = 2"));
    q.bind(QStringLiteral(":k"), ean);
    if (!q.exec()) {
        blad(q.error().message);
        return false;
    }
    if (q.next()) {
        if (q.integer(QStringLiteral("recid")) != pozTowId)
            informacja(QStringLiteral(" Kod Kreskowy jest już wpisany do systemu !"));
        return false;
    }
    // No quantity is given, so the column's own default applies.
    db::SqlQuery ins(m_db, QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, dodid) "
                                          "values (0, 2, :r, :k, 0)"));
    ins.bind(QStringLiteral(":r"), RecIdKodow(pozTowId)).bind(QStringLiteral(":k"), ean);
    if (!ins.exec()) {
        blad(ins.error().message);
        return false;
    }
    return true;
}

// Fills the open card from an entry the user picks on the assortment list. The editor is read
// again with GetData between the steps, since each Ustaw call may change what the next condition
// looks at.
void TModulPozTow::PobierzZListyAso()
{
    TPozycjaListyAso entry;
    const qint32 dawnyTryb = Tryb;
    Tryb = 32;
    const bool wybrano = lista().GetAsoFromList(&entry);
    // Restored before the early return, so a cancelled choice also leaves the former mode, which
    // OdczytKodu and niezgodnoscOdrzucana depend on.
    Tryb = dawnyTryb;
    if (!wybrano || !m_editor)
        return;
    // Another index means the card turns into a different article, so the old codes and the
    // leading code go. With the same index they stay, and the entry's code becomes the leading one
    // only if none is set.
    if (m_editor->GetData().IndTow.text() != entry.Indeks) {
        db::SqlQuery del(m_db, QStringLiteral("delete from kodkreskowy where tableid = 2 and recid = :r"));
        del.bind(QStringLiteral(":r"), EdytowanaPozTowID);
        if (!del.exec()) {
            blad(del.error().message);
            return;
        }
        m_editor->UstawKodKresk(QString());
    }
    m_editor->UstawNazwe(entry.Nazwa);
    m_editor->UstawNazweSkr(entry.Nazwa);
    m_editor->UstawIndeks(entry.Indeks);
    if (m_editor->GetData().KodKresk.isEmpty())
        m_editor->UstawKodKresk(entry.EAN);
    m_editor->WybierzJednostkeSprzedazy(entry.JednSkr);
    // A code that was not added must not remain as the leading code, so the field is emptied
    // again.
    if (!DodajKodZListyAso(EdytowanaPozTowID, entry.EAN))
        m_editor->UstawKodKresk(QString());
    m_editor->OdswiezKodyKreskowe();
}

// The item operations.

namespace {

const QString kAdmPozTow = QStringLiteral("AdmPozTow");
const QString kZablokowana = QStringLiteral(
    "Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego użytkownika. Proszę chwilę poczekać i potwierdzić.");

} // namespace

db::TData TModulPozTow::dzis() const
{
    const QDate d = m_clock->now().date();
    return db::TData{quint8(d.day()), quint8(d.month()), quint16(d.year())};
}

bool TModulPozTow::pytanie(const QString &text) const
{
    return prompt().message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), text,
                            Prompt::Yes | Prompt::No) == Prompt::Yes;
}

// Reads how new indexes are made: "CFG" gives 1, a counter in the settings, "ID" gives 2, the
// highest item id, and anything else 0, no automatic index. Case and outer spaces do not matter,
// so " cfg " also gives 1. A counter that is no number is read as 0.
void TModulPozTow::Uruchom()
{
    MetodaIndeksu = 0;
    OstatniIndeks = 0;
    if (TRegAccess *g = GlobalRegAccess()) {
        const QString metoda = g->ReadString(kAdmPozTow, QStringLiteral("Metoda"), QString()).trimmed().toUpper();
        MetodaIndeksu = metoda == QLatin1String("CFG") ? 1 : metoda == QLatin1String("ID") ? 2 : 0;
        OstatniIndeks = g->ReadString(kAdmPozTow, QStringLiteral("IndTow"), QString()).trimmed().toInt();
    }
    Tryb = TrybPrzegladanie;
}

// The caller sets rec.ID first, and the rest of the record is filled from the table. False covers
// both a failed start and an item that was not found.
bool TModulPozTow::czytaj(db::TRecPozTow &rec)
{
    db::TOraTable t(m_db, QStringLiteral("poztow"));
    db::TPozTowDAccess a;
    if (!a.Init(&t))
        return false;
    return a.GetEqual(&rec, 0) == 0;
}

// Takes the record by reference because ZapiszPozycje relies on rec.ID holding the new id after an
// insert. A failed write is reported here with its status, so callers need no message of their
// own.
bool TModulPozTow::zapiszRekord(db::TRecPozTow &rec, bool wstaw)
{
    db::TOraTable t(m_db, QStringLiteral("poztow"));
    db::TPozTowDAccess a;
    a.SetClock(*m_clock);
    if (!a.Init(&t))
        return false;
    const qint16 st = wstaw ? a.Insert(&rec) : a.Update(&rec);
    if (st != 0) {
        blad(QStringLiteral("Błąd zapisu pozycji towarowej (%1)").arg(st));
        return false;
    }
    return true;
}

// Gives the first free index above the starting number, or an empty string when the method is 0 or
// a query fails. With the counter at 41, 42 is stored and tried first; if an item already has
// index 42, then 43 is tried, and so on.
QString TModulPozTow::NowyIndeks()
{
    qint64 nr = 0;
    if (MetodaIndeksu == 0)
        return QString();
    if (MetodaIndeksu == 1) {
        if (TRegAccess *g = GlobalRegAccess()) {
            if (g->ValueExists(kAdmPozTow, QStringLiteral("IndTow"))) {
                nr = g->ReadString(kAdmPozTow, QStringLiteral("IndTow"), QString()).trimmed().toInt();
                g->WriteString(kAdmPozTow, QStringLiteral("IndTow"), QString::number(nr + 1));
            } else {
                g->WriteString(kAdmPozTow, QStringLiteral("IndTow"), QStringLiteral("1"));
                nr = 1;
            }
        }
    } else {
        db::SqlQuery q(m_db, QStringLiteral("select coalesce(max(id), 0) from poztow"));
        if (!q.exec() || !q.next()) {
            blad(q.error().message);
            return QString();
        }
        nr = q.integer(0);
    }
    // Prepared once and run again with each new number. Removed items that kept their index count
    // as taken too.
    db::SqlQuery q(m_db, QStringLiteral("select 1 from poztow where indtow = :i limit 1"));
    for (;;) {
        ++nr;
        q.bind(QStringLiteral(":i"), QString::number(nr));
        if (!q.exec()) {
            blad(q.error().message);
            return QString();
        }
        if (!q.next())
            break;
    }
    if (MetodaIndeksu == 1)
        OstatniIndeks = qint32(nr);
    return QString::number(nr);
}

// Tells whether another owner holds a lock on the item. A failed query also returns true, so the
// caller must look at the flag before treating the result as a lock. The parameter hides the
// method blad here, which leaves the message to the caller.
bool TModulPozTow::innaBlokada(qint32 id, bool *blad)
{
    db::SqlQuery q(m_db, QStringLiteral("select 1 from semafory where tableid = :t and rekordid = :r and userid <> :u limit 1"));
    q.bind(QStringLiteral(":t"), TableIdPozTow).bind(QStringLiteral(":r"), id).bind(QStringLiteral(":u"), WlascicielBlokady());
    if (!q.exec()) {
        *blad = true;
        return true; // a check that failed never passes for a free item
    }
    *blad = false;
    return q.next();
}

// Checks, writes its own row, then checks again. The second check is needed because two
// workstations can both find the item free before either has written its row.
void TModulPozTow::ZablokujPozycje(qint32 id)
{
    for (;;) {
        bool bladZapytania = false;
        if (innaBlokada(id, &bladZapytania)) {
            if (bladZapytania)
                return blad(QStringLiteral("Nie można sprawdzić blokady pozycji towarowej."));
            prompt().message(nullptr, Prompt::Information, kInformacja, kZablokowana, Prompt::Ok);
            // The message box paces the loop: each confirmation leads to one more check, until the
            // other owner's row is gone.
            continue;
        }
        db::SqlQuery ins(m_db, QStringLiteral("insert into semafory (id, semafornr, tableid, rekordid, userid) "
                                              "values (0, 0, :t, :r, :u)"));
        ins.bind(QStringLiteral(":t"), TableIdPozTow).bind(QStringLiteral(":r"), id).bind(QStringLiteral(":u"), WlascicielBlokady());
        if (!ins.exec())
            return blad(ins.error().message);
        if (!innaBlokada(id, &bladZapytania))
            return;
        // Another workstation wrote its row at the same time: both step back.
        OdblokujPozycje(id);
        if (bladZapytania)
            return blad(QStringLiteral("Nie można sprawdzić blokady pozycji towarowej."));
    }
}

// Deletes only rows of this lock owner, so a call for an item that was never locked, such as a new
// one, changes nothing.
void TModulPozTow::OdblokujPozycje(qint32 id)
{
    db::SqlQuery del(m_db, QStringLiteral("delete from semafory where tableid = :t and rekordid = :r and userid = :u"));
    del.bind(QStringLiteral(":t"), TableIdPozTow).bind(QStringLiteral(":r"), id).bind(QStringLiteral(":u"), WlascicielBlokady());
    if (!del.exec())
        blad(del.error().message);
}

// EdytowanaPozTowID must be 0 for a new item: on cancel ZapiszPozycje takes it as the sign to
// clear the scratch rows.
void TModulPozTow::NowaPozycja(qint32 dzialId, qint32 grupaId, qint16 typ)
{
    EdytowanaPozTowID = 0;
    Tryb = TrybWyborTypu;
    qint16 wybrany = typ;
    if (!m_okna || !m_okna->WybierzTyp(&wybrany)) {
        Tryb = TrybPrzegladanie;
        return;
    }
    m_okna->Czekaj(QStringLiteral(" Prosze czekać ..."));
    Tryb = TrybNowa;
    db::TRecPozTow rec;
    rec.DzialId = dzialId;
    rec.GrupaId = grupaId;
    rec.TypPozTow = wybrany;
    rec.Aktywny = true;
    // Station kind 0 gets no generated index, since SprawdzPozycje takes it from the assortment
    // list there.
    if (m_ust.RodzajStacji != 0)
        rec.IndTow = NowyIndeks();
    m_okna->KoniecCzekania();
    otworzKarte(rec, true, false);
}

void TModulPozTow::EdytujPozycje(qint32 id)
{
    Tryb = TrybEdycja;
    // Locked before reading, so the card starts from data that another workstation is not in the
    // middle of editing. When the item cannot be read, the lock is given back at once.
    ZablokujPozycje(id);
    db::TRecPozTow rec;
    rec.ID = id;
    if (!czytaj(rec)) {
        OdblokujPozycje(id);
        Tryb = TrybPrzegladanie;
        return;
    }
    EdytowanaPozTowID = id;
    otworzKarte(rec, false, true);
}

// Takes no lock and passes both flags as false, so even a card closed with OK writes no item
// record.
void TModulPozTow::PokazPozycje(qint32 id)
{
    Tryb = TrybPokaz;
    db::TRecPozTow rec;
    rec.ID = id;
    if (!czytaj(rec)) {
        Tryb = TrybPrzegladanie;
        return;
    }
    otworzKarte(rec, false, false);
}

void TModulPozTow::otworzKarte(const db::TRecPozTow &rec, bool nowy, bool zmiana)
{
    std::unique_ptr<IKartaModulu> karta = m_okna ? m_okna->UtworzKarte(*this) : nullptr;
    if (!karta) {
        OdblokujPozycje(rec.ID);
        Tryb = TrybPrzegladanie;
        return;
    }
    // The card is reachable for scanned codes only while Wykonaj runs; the pointer is cleared
    // right after, before the card is destroyed.
    m_karta = karta.get();
    const bool ok = karta->Wykonaj(rec, nowy, zmiana);
    m_karta = nullptr;
    if (ok) {
        // Starts from a copy of the opened record, so whatever the card does not fill in keeps its
        // former value.
        db::TRecPozTow wynik = rec;
        karta->GetData(wynik);
        // These stores need the final id, which a new item gets only in ZapiszPozycje. They run
        // after its commit, so they are not part of that transaction.
        if (ZapiszPozycje(wynik, nowy, zmiana, karta.get()) && (nowy || zmiana)) {
            const qint16 typ = wynik.TypPozTow;
            karta->ZapiszUwagi(wynik.ID);
            karta->ZapiszGTU(wynik.ID);
            if (m_ust.Opakowania && (typ == 2 || typ == 4))
                karta->ZapiszOpakowanieId(wynik.ID);
            if (typ == 2 || typ == 8 || typ == 128)
                karta->ZapiszJednorazoweId(wynik.ID);
        }
    } else {
        db::TRecPozTow wynik = rec;
        // With both flags false no item is written; the call is still needed to clear a new item's
        // scratch rows, release the lock and reset Tryb.
        ZapiszPozycje(wynik, false, false, karta.get());
    }
    karta->ZakonczStrony();
    EdytowanaPozTowID = 0;
}

// Depending on the flags it inserts a new item, updates an edited one or, with neither, only
// tidies up. Whatever the result, it releases the lock, ends the wait message and returns to
// browsing.
bool TModulPozTow::ZapiszPozycje(db::TRecPozTow &rec, bool nowy, bool zmiana, IKartaModulu *karta)
{
    if (m_okna)
        m_okna->Czekaj(QStringLiteral("Proszę czekać. Zapis danych pozycji towarowej w toku..."));
    bool ok = true;
    qint32 doUstawienia = 0;
    const qint32 scratch = -m_ust.TerminalID;
    {
        // The item, its re-bound rows and the pages' rows stand or fall together.
        db::Transaction tx(m_db);
        ok = tx.isActive();
        // Runs one statement with the target id as :n and the scratch key as :s, and reports an
        // error itself.
        auto przenies = [&](const QString &sql, qint32 nowyId) {
            db::SqlQuery q(m_db, sql);
            q.bind(QStringLiteral(":n"), nowyId).bind(QStringLiteral(":s"), scratch);
            if (!q.exec()) {
                blad(q.error().message);
                return false;
            }
            return true;
        };
        if (ok && nowy) {
            // The insert has to come first, as the statements after it use the new id. At terminal
            // 3 the rows with key -3 are moved to that id.
            rec.ID = 0;
            rec.OstatniaModyfik = dzis();
            ok = zapiszRekord(rec, true)
                 // Supplier rows of a new item are kept under this
                 // workstation's scratch key, as its barcodes are.
                 && przenies(QStringLiteral("update kontrahpoztow set poztowid = :n where poztowid = :s"), rec.ID)
                 && przenies(QStringLiteral("update kodkreskowy set recid = :n where tableid = 2 and recid = :s"), rec.ID);
            if (ok && karta)
                karta->ZapiszStrony(m_db, rec.ID);
            doUstawienia = rec.ID;
        } else if (ok && EdytowanaPozTowID == 0) {
            // The condition :n = :n is always true here; it only gives the shared helper a place
            // to bind its first value. An edited item has a non-zero EdytowanaPozTowID and skips
            // this step, so its codes stay.
            ok = przenies(QStringLiteral("delete from kodkreskowy where tableid = 2 and recid = :s and :n = :n"), 0)
                 && przenies(QStringLiteral("delete from kontrahpoztow where poztowid = :s and :n = :n"), 0);
        }
        if (ok && zmiana) {
            if (karta)
                karta->ZapiszStrony(m_db, rec.ID);
            rec.OstatniaModyfik = dzis();
            ok = zapiszRekord(rec, false);
            doUstawienia = rec.ID;
        }
        if (ok)
            ok = tx.commit();
        // An insert that was not committed leaves no item behind, so its id must not reach the
        // caller.
        if (!ok && nowy)
            rec.ID = 0;
    }
    // Done after the transaction block, so the window is positioned only on an item that is really
    // stored.
    if (ok && doUstawienia && m_okna)
        m_okna->Ustaw(doUstawienia);
    OdblokujPozycje(rec.ID);
    if (m_okna)
        m_okna->KoniecCzekania();
    Tryb = TrybPrzegladanie;
    return ok;
}

// The row stays in poztow and is only marked inactive, which lets PrzywrocPozycje bring it back.
// Releasing the codes empties the index and deletes the barcode rows, but rec.KodKresk keeps the
// leading code for a later restore.
void TModulPozTow::UsunPozycje(qint32 id)
{
    if (id == 0 || !pytanie(QStringLiteral("Czy na pewno chcesz usnąć pozycję towarową?")))
        return;
    db::TRecPozTow rec;
    rec.ID = id;
    const bool jest = czytaj(rec);
    ZablokujPozycje(id);
    if (jest) {
        rec.Aktywny = false;
        if (pytanie(QStringLiteral("Czy zwolnić przypisane do artykułu kod kreskowy i˙indeks towarowy?"))) {
            rec.IndTow = QString();
            // The codes are freed before the update, as they always were.
            db::SqlQuery del(m_db, QStringLiteral("delete from kodkreskowy where tableid = 2 and recid = :r"));
            del.bind(QStringLiteral(":r"), id);
            if (!del.exec())
                blad(del.error().message);
        }
        zapiszRekord(rec, false);
    }
    OdblokujPozycje(id);
}

void TModulPozTow::PrzywrocPozycje(qint32 id)
{
    if (id == 0 || !pytanie(QStringLiteral("Czy na pewno chcesz przywrócić pozycję towarową?")))
        return;
    ZablokujPozycje(id);
    db::TRecPozTow rec;
    rec.ID = id;
    if (czytaj(rec)) {
        rec.Aktywny = true;
        // Only the leading code is put back, with quantity 1; other codes released at removal do
        // not return. If the codes were kept, the code is still found in the system and the
        // refusal is shown.
        if (!rec.KodKresk.isEmpty())
            DodajKodKreskowy(id, rec.KodKresk.text(), 1); // a refusal is shown; the item comes back anyway
        zapiszRekord(rec, false);
    }
    OdblokujPozycje(id);
}

// Sends a scanned code where the current mode needs it, and drops it when the goods window is not
// active.
void TModulPozTow::OdczytKodu(const QString &kod)
{
    if (!m_okna || !m_okna->OknoAktywne())
        return;
    switch (Tryb) {
    case TrybPrzegladanie:
        m_okna->Czekaj(QStringLiteral("Wyszukuję kod kreskowy..."));
        m_okna->SetOnBarCode(kod);
        m_okna->KoniecCzekania();
        return;
    case TrybNowa:
    case TrybEdycja: {
        // The list check comes before the lookup, so a refused code is neither added nor passed to
        // the card.
        if (!SprawdzKodNaLiscieAso(kod))
            return;
        db::SqlQuery q(m_db, QStringLiteral("select 1 from kodkreskowy where kodkresk = :k limit 1"));
        q.bind(QStringLiteral(":k"), kod);
        if (!q.exec())
            return blad(q.error().message);
        if (!q.next()) {
            QString k = kod;
            qint32 ilosc = 1;
            if (!m_okna->PodajKodKreskowy(&k, &ilosc))
                return;
            db::SqlQuery ins(m_db, QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) "
                                                  "values (0, 2, :r, :k, :i, 0)"));
            // An edited item gets the code at once under its own id, a new one under the scratch
            // key. The quantity is raised to at least 1, so 0 is stored as 1.
            ins.bind(QStringLiteral(":r"), EdytowanaPozTowID > 0 ? EdytowanaPozTowID : -m_ust.TerminalID)
                .bind(QStringLiteral(":k"), kod)
                .bind(QStringLiteral(":i"), qMax(ilosc, 1));
            if (!ins.exec())
                return blad(ins.error().message);
            if (m_karta)
                m_karta->RefreshBarCode();
            return;
        }
        // A code already in the system may still be meant for a page of the card, so the card is
        // offered it first, and the message appears only if the card does not take it.
        if (m_karta && m_karta->PrzekazKod(kod))
            return;
        informacja(QStringLiteral("Odczytany kod kreskowy jest już wprowadzony w systemie!"));
        return;
    }
    case TrybListaAso:
        lista().SetBarCodeToLista(kod);
        return;
    default:
        return;
    }
}

} // namespace vask::goods
