/*
 * Decides whether a goods item and its barcodes may be stored, and explains most refusals in a
 * message box on the spot, so callers need only the boolean. Barcode rows go into kodkreskowy at
 * once, while the item record is only checked or adjusted in memory. The open card, reached
 * through m_editor, supplies the current item and receives the values picked from the assortment
 * list. Station kind, the list's first parameter and Tryb together set how strict the checks are.
 */
#include "goods/card/modulpoztow.h"

#include "app/stationvars.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "goods/card/listaaso.h"

namespace vask::goods {

namespace {

const QString kInformacja = QStringLiteral("Informacja");
const QString kZlaNazwa = QStringLiteral("Zła nazwa artykułu lub artykuł o takiej nazwie już istnieje");

} // namespace

TUstawieniaPozTow CzytajUstawieniaPozTow(const app::TStationVars &vars)
{
    TUstawieniaPozTow u;
    u.TerminalID = vars.TerminalID;
    u.RodzajStacji = vars.Rodzaj;
    u.KodKreskWymagany = vars.KodKreskWymagany;
    // Without global settings the struct's own initial values stand; they equal the two ReadBool
    // defaults here, so a changed default must be changed in both places.
    if (TRegAccess *g = GlobalRegAccess()) {
        u.SprawdzajKodEAN = g->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("SprawdzajKodEAN"), true);
        u.DoladowaniaTelPrzezTerminal =
            g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("DoladowaniaTelPrzezTerminal"), false);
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

IListaAso &TModulPozTow::lista() const
{
    return m_lista ? *m_lista : listaAso();
}

// Station kinds 0 and 1 demand a barcode whatever KodKreskWymagany says; kind 2 follows the
// setting.
bool TModulPozTow::KodKreskowyObowiazkowy() const
{
    return m_ust.RodzajStacji == 0 || m_ust.RodzajStacji == 1 || m_ust.KodKreskWymagany;
}

// An unsaved item has no ID to hang codes on: terminal 7 files them under -7, which keeps them
// apart from saved items and from terminals with another number.
qint32 TModulPozTow::RecIdKodow(qint32 pozTowId) const
{
    return pozTowId == 0 ? -m_ust.TerminalID : pozTowId;
}

// Parameter "2" rejects a mismatch in every mode, "1" only while Tryb is 2, and any other value
// lets it pass.
bool TModulPozTow::niezgodnoscOdrzucana(const QString &param1) const
{
    return param1 == QLatin1String("2") || (param1 == QLatin1String("1") && Tryb == 2);
}

void TModulPozTow::informacja(const QString &text) const
{
    prompt().message(nullptr, QMessageBox::Information, kInformacja, text, QMessageBox::Ok);
}

void TModulPozTow::blad(const QString &text) const
{
    prompt().message(nullptr, QMessageBox::Critical, QStringLiteral("Błąd"), text, QMessageBox::Ok);
}

// Stops at the first failed rule, so the order of the checks is the order in which the user meets
// them. It may also replace rec.IndTow with the index from the assortment list, so the caller must
// store the same rec it passed in.
bool TModulPozTow::SprawdzPozycje(db::TRecPozTow &rec)
{
    if (rec.Nazwa.isEmpty()) {
        informacja(kZlaNazwa);
        return false;
    }
    {
        // Deleted items count too.
        db::SqlQuery q(m_db, QStringLiteral("select id from poztow where nazwa = :n and id <> :id limit 1"));
        // With rec.ID 0, a new item, the condition leaves out no saved row; for a saved item it
        // prevents a clash with itself.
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
    if (KodKreskowyObowiazkowy()) {
        db::SqlQuery q(m_db, QStringLiteral("select count(*) from kodkreskowy where tableid = 2 and recid = :r"));
        // Counts under the same key DodajKodKreskowy writes to, so codes added before the first
        // save are found.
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
        const QString jednSkr = m_editor ? m_editor->JednSprzedSkr() : QString();
        QString indeks;
        // The list's index for the leading code and unit overrides a typed one. When the list has
        // none, the typed index stays, even empty, unless the parameter rejects mismatches; the
        // other station kinds insist on an index.
        if (lista().ListaAsoGetIndeks(rec.KodKresk, jednSkr, &indeks)) {
            rec.IndTow = indeks;
        } else if (niezgodnoscOdrzucana(lista().GetListaAsoParam1())) {
            informacja(QStringLiteral("Brak zgodności wiodacego kodu kreskowego i jednostki sprzedazy z Listą Asortymentową !"));
            return false;
        }
        if (!SprawdzKodyIIndeks())
            return false;
    } else if (rec.IndTow.isEmpty()) {
        informacja(QStringLiteral("Brak przydzielonego Indeksu !!!"));
        return false;
    }
    // Unlike a duplicate name, a duplicate index is only a question, and Yes lets the item
    // through. An empty index, possible at station kind 0, is not compared.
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
            if (prompt().message(nullptr, QMessageBox::Question, QStringLiteral("Pytanie"), text,
                                 QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes)
                return false;
        }
    }
    return true;
}

// Compares the item's barcodes with the index shown on the card. Without a card or an index there
// is nothing to compare, and the answer is true.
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
    QStringList kody;
    while (q.next())
        kody << q.text(0);
    bool ok = true;
    for (const QString &kod : std::as_const(kody)) {
        QString indeks;
        // Only a code that the list knows under another index counts, and only with parameter "2".
        // With index 100, a code listed under 100 passes, one listed under 200 is reported, and an
        // unlisted one passes. The loop goes on after a mismatch, so each such code gets its own
        // message.
        if (lista().ListaAsoGetIndeks(kod, jednSkr, &indeks) && indeks != rec.IndTow.text() && odrzucaj) {
            informacja(QStringLiteral("Brak zgodnosci kodu kreskowego ") + kod + QStringLiteral(" i indeksu ")
                       + rec.IndTow.text() + QStringLiteral(" z Listą Asortymentowa !"));
            ok = false;
        }
    }
    return ok;
}

bool TModulPozTow::SprawdzKodNaLiscieAso(const QString &kod)
{
    if (m_ust.RodzajStacji != 0)
        return true;
    const db::TRecPozTow rec = m_editor ? m_editor->GetData() : db::TRecPozTow();
    const QString param1 = lista().GetListaAsoParam1();
    // The list is asked about code and unit together, so a non-empty parameter requires the unit
    // to be chosen first.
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
    // A result outside 0 to 2 refuses the code without a message.
    default:
        return false;
    }
}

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
    ins.bind(QStringLiteral(":r"), RecIdKodow(pozTowId)).bind(QStringLiteral(":k"), kod).bind(QStringLiteral(":i"), ilosc);
    if (!ins.exec()) {
        blad(ins.error().message);
        return false;
    }
    return true;
}

// Keeps at most the first 20 characters, and only in rec: nothing is written to the database here.
void TModulPozTow::UstawKodWiodacy(db::TRecPozTow &rec, const QString &kod, const QString &nrDecyzji)
{
    Q_UNUSED(nrDecyzji); // asked for at the fuel company's stations, not stored
    rec.KodKresk = kod.left(20);
}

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
        if (q.integer(1) != pozTowId)
            informacja(QStringLiteral(" Kod Kreskowy jest już wpisany do systemu !"));
        return false;
    }
    db::SqlQuery ins(m_db, QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, dodid) "
                                          "values (0, 2, :r, :k, 0)"));
    ins.bind(QStringLiteral(":r"), RecIdKodow(pozTowId)).bind(QStringLiteral(":k"), ean);
    if (!ins.exec()) {
        blad(ins.error().message);
        return false;
    }
    return true;
}

void TModulPozTow::PobierzZListyAso()
{
    TPozycjaListyAso entry;
    const qint32 dawnyTryb = Tryb;
    // Tryb is 32 only while the list is being asked and is put back before any return, because
    // niezgodnoscOdrzucana depends on it.
    Tryb = 32;
    const bool wybrano = lista().GetAsoFromList(&entry);
    Tryb = dawnyTryb;
    if (!wybrano || !m_editor)
        return;
    // This comparison must precede UstawIndeks, which replaces the old index. On a change the
    // leading code is emptied, so entry.EAN can take its place below; with an unchanged index an
    // existing leading code stays.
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
    if (!DodajKodZListyAso(EdytowanaPozTowID, entry.EAN))
        m_editor->UstawKodKresk(QString());
    m_editor->OdswiezKodyKreskowe();
}

} // namespace vask::goods
