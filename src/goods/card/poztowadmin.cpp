/*
 * Builds, loads and acts on the goods list: filter and sort order become one SELECT, Odswiez turns
 * its rows into m_wiersze, and the actions work on the current row or the marked rows. Biezacy and
 * Zaznaczone hold row positions, not item IDs, so each reload resets them and Ustaw finds an item
 * again by its ID. Adding, editing, deleting and restoring are handed to ControlObj, while the GTU
 * change runs here in one transaction.
 */
#include "goods/card/poztowadmin.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/card/modulpoztow.h"

#include <QSqlRecord>

namespace vask::goods {

namespace {

QString n(int v)
{
    return QString::number(v);
}

void ostrzezenie(const QString &text)
{
    prompt().message(nullptr, Prompt::Warning, QStringLiteral("Ostrzeżenie"), text, Prompt::Ok);
}

bool pytanieNie(const QString &text)
{
    return prompt().message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), text,
                            Prompt::Yes | Prompt::No) == Prompt::Yes;
}

} // namespace

// Starts from the built-in texts, so a repeated call keeps nothing of the language loaded before,
// and without a language manager the built-in texts remain.
void TTekstyPozTowAdmin::Wczytaj()
{
    *this = {};
    TMultiLangManager *m = MultiLangGlobal();
    if (!m)
        return;
    const QString sekcja = QStringLiteral("dlgPozTowAdmin");
    const std::pair<const char *, QString *> klucze[] = {
        {"sPozTowAdminCaption", &Caption},
        {"sPozTowAdminColNazwa", &ColNazwa},
        {"sPozTowAdminColIndeks", &ColIndeks},
        {"sPozTowAdminColCena", &ColCena},
        {"sPozTowAdminColVAT", &ColVAT},
        {"sPozTowAdminColSWW", &ColSWW},
        {"sPozTowAdminColIlosc", &ColIlosc},
        {"sPozTowAdminColKodKresk", &ColKodKresk},
        {"sPozTowAdminSortNazwa", &SortNazwa},
        {"sPozTowAdminSortIndeks", &SortIndeks},
        {"sPozTowAdminSortKodKresk", &SortKodKresk},
        {"sPozTowAdminSortCena", &SortCena},
        {"sPozTowAdminSortVAT", &SortVAT},
        {"sPozTowAdminCbArtykuly", &CbArtykuly},
        {"sPozTowAdminCbPrasa", &CbPrasa},
        {"sPozTowAdminCbPaliwa", &CbPaliwa},
        {"sPozTowAdminCbPlynyEksp", &CbPlynyEksp},
        {"sPozTowAdminCbPPN", &CbPPN},
        {"sPozTowAdminCbUslugi", &CbUslugi},
        {"sPozTowAdminCbKomplety", &CbKomplety},
        {"sPozTowAdminCbSurowce", &CbSurowce},
        {"sPozTowAdminCbZlozone", &CbZlozone},
        {"sPozTowAdminCbOpakowania", &CbOpakowania},
        {"sPozTowAdminCbTowaryNP", &CbTowaryNP},
        {"sPozTowAdminCbStanyZerowe", &CbStanyZerowe},
        {"sPozTowAdminCbPremiowane", &CbPremiowane},
        {"sPozTowAdminCbPozaCentrala", &CbPozaCentrala},
        {"sPozTowAdminCbPokazUsuniete", &CbPokazUsuniete},
        {"sPozTowAdminAcNowa", &AcNowa},
        {"sPozTowAdminAcEdytuj", &AcEdytuj},
        {"sPozTowAdminAcPokaz", &AcPokaz},
        {"sPozTowAdminAcUsun", &AcUsun},
        {"sPozTowAdminAcPrzywroc", &AcPrzywroc},
        {"sPozTowAdminAcEdytujGTU", &AcEdytujGTU},
        {"sPozTowAdminAcNarzutGrupy", &AcNarzutGrupy},
        {"sPozTowAdminAcNarzutPozycji", &AcNarzutPozycji},
        {"sPozTowAdminAcCenaBazowa", &AcCenaBazowa},
        {"sPozTowAdminAcZaznaczWszystko", &AcZaznaczWszystko},
        {"sPozTowAdminAcZamknij", &AcZamknij},
        {"sPozTowAdminStanMag", &StanMag},
        {"sPozTowAdminStanMagPytanie", &StanMagPytanie},
        {"sPozTowAdminPaliwoPytanie1", &PaliwoPytanie1},
        {"sPozTowAdminPaliwoPytanie2", &PaliwoPytanie2},
        {"sPozTowAdminSurowiecWRecepturze", &SurowiecWRecepturze},
        {"sPozTowAdminGotowe", &Gotowe}};
    for (const auto &[klucz, tekst] : klucze)
        *tekst = m->GetConstTxt(sekcja, QString::fromLatin1(klucz), *tekst);
    // ColNazwaKody has no key of its own and takes the loaded ColNazwa; copied before the loop it
    // would get the built-in text.
    ColNazwaKody = ColNazwa;
}

QString TekstVAT(qint32 symbol, Currency procent, bool listaKodow)
{
    if (listaKodow)
        return QString::number(symbol);
    const QString litera = VatRateLetter(quint16(symbol), QDateTime());
    if (symbol == 64)
        return QStringLiteral("ZW ") + litera;
    // "0.##": up to two decimals, without trailing zeros.
    QString p = numtext::formatCurrency(procent, QStringLiteral("0.00"));
    // The zeros stop at the separator, which goes last: 100.00 becomes 100 and not 1.
    while (p.endsWith(QLatin1Char('0')) && p.contains(numtext::kDecimalSeparator))
        p.chop(1);
    if (p.endsWith(numtext::kDecimalSeparator))
        p.chop(1);
    return p + QStringLiteral(" % ") + litera;
}

int KolejnoscKolumny(TKolumnaPozTow kolumna)
{
    switch (kolumna) {
    case KlNazwa: return KolNazwa;
    case KlIndTow: return KolIndeks;
    case KlCS: return KolCena;
    default: return -1;
    }
}

// The sorted column leads, and purchase price and margin stay right behind the sale price. KlID
// and, on request, KlCID belong to the default order only.
QList<TKolumnaPozTow> KolumnyListy(int kolejnosc, bool cid)
{
    switch (kolejnosc) {
    case KolIndeks: return {KlIndTow, KlNazwa, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc};
    case KolKodKresk: return {KlKodKresk, KlNazwa, KlIndTow, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc};
    case KolCena: return {KlCS, KlZakupNetto, KlMarza, KlNazwa, KlIndTow, KlVAT, KlSWW, KlIlosc};
    case KolVAT: return {KlVAT, KlNazwa, KlIndTow, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc};
    default: {
        QList<TKolumnaPozTow> k{KlNazwa, KlIndTow, KlVAT, KlCS, KlZakupNetto, KlMarza, KlSWW, KlIlosc, KlID};
        if (cid)
            k << KlCID;
        return k;
    }
    }
}

QString KlauzulaFiltra(const TFiltrPozTow &f, QVariantMap *binds)
{
    // Only fixed text and the constant kind numbers go into the statement.
    QString s = QStringLiteral("AND ((PT.TYPPOZTOW IN (0");
    // The leading 0 keeps the IN list valid SQL when no kind is chosen.
    const std::pair<bool, int> rodzaje[] = {{f.Artykuly, 2}, {f.Paliwa, 1},     {f.PPN, 4},      {f.Uslugi, 8},
                                            {f.Surowce, 64}, {f.TowZlozone, 128}, {f.Komplety, 16}, {f.OpakZwrotne, 32}};
    for (const auto &[on, typ] : rodzaje)
        if (on)
            s += QStringLiteral(", ") + n(typ);
    s += QStringLiteral("))");
    if (f.Prasa)
        s += QStringLiteral(" OR (PT.TypPozTow = ") + n(2) + QStringLiteral(" AND PT.SubTypPozTow = ") + n(2) + QStringLiteral(")");
    else
        s += QStringLiteral(" AND NOT (PT.SubTypPozTow = ") + n(2) + QStringLiteral(")");
    if (f.TowaryNP)
        s += QStringLiteral(" OR (PT.TypPozTow IN (") + n(2) + QStringLiteral(",") + n(8) + QStringLiteral(") AND PT.SubTypPozTow = ")
             + n(4) + QStringLiteral(")");
    else
        s += QStringLiteral(" AND NOT (PT.SubTypPozTow = ") + n(4) + QStringLiteral(")");
    // Closes the bracket opened at the start; without it an OR above would let rows past the
    // conditions that follow, such as the one on deleted items.
    s += QStringLiteral(")");
    s += QStringLiteral(" AND (PT.AKTYWNY") + (f.PokazUsuniete ? QStringLiteral("=0)") : QStringLiteral("<>0)"));
    if (f.PozaCentrala)
        s += QStringLiteral(" AND ( coalesce(PT.CentralaID,0) = 0 ) ");
    // A chosen group outranks the section: with GrupaID 5 and DzialID 2 only the group is tested.
    if (f.GrupaID > 0) {
        s += QStringLiteral("AND (PT.GRUPAID = :grupa)");
        binds->insert(QStringLiteral(":grupa"), f.GrupaID);
    } else if (f.DzialID > 0) {
        s += QStringLiteral("AND (PT.DZIALID = :dzial)");
        binds->insert(QStringLiteral(":dzial"), f.DzialID);
    }
    // With zero stock hidden an item needs a quantity above 0, but kinds 128, 16 and 8 stay listed
    // whatever their stock.
    if (!f.StanyZerowe)
        s += QStringLiteral(" AND ((coalesce(I.Ilosc,0) > 0) OR (PT.TypPozTow = ") + n(128) + QStringLiteral(") OR (PT.TypPozTow = ")
             + n(16) + QStringLiteral(") OR (PT.TypPozTow = ") + n(8) + QStringLiteral("))");
    if (f.Premiowane)
        s += QStringLiteral(" AND PT.Premiowany = 1");
    return s;
}

// Both forms of the statement give the same result column names, which Odswiez looks up. The
// barcode form joins kodkreskowy, so an item with three codes gives three rows and one without
// codes gives none; it shows the item's own price, while the other orders prefer the batch price.
QString ZapytanieListy(const TFiltrPozTow &f, int kolejnosc, QVariantMap *binds)
{
    // Stock, the oldest batch's price and the analytics are aggregated once
    // over their tables and joined by the item's key, never looked up item
    // by item. The subtype is NULL on most rows: the fragments compare it as 0.
    const bool kody = kolejnosc == KolKodKresk;
    // Batches that are sold out or undated do not compete for the price. If the oldest two in
    // stock share a date and cost 7.00 and 6.50, the list shows 6.50; with no such batch M.cena is
    // NULL and the item's own price is used.
    const QString magazyn = kody ? QStringLiteral(
                                       " left join (select m.poztowid, sum(m.ilosc) as ilosc from pozmag m"
                                       " group by m.poztowid) M on M.poztowid = PT.ID")
                                 // The oldest batch in stock, the lowest price at that time.
                                 : QStringLiteral(
                                       " left join (select m.poztowid, sum(m.ilosc) as ilosc,"
                                       " (array_agg(m.cenasprzedazy order by m.datapowstania, m.cenasprzedazy)"
                                       " filter (where m.ilosc > 0 and m.datapowstania is not null))[1] as cena"
                                       " from pozmag m group by m.poztowid) M on M.poztowid = PT.ID");
    // Each subquery yields at most one row per item, so joining it multiplies no rows. For the
    // analytics, "distinct on" with id descending keeps the row with the highest id.
    static const QString reszta = QStringLiteral(
        " left join (select s.poztowid, sum(s.ilosc) as ilosc from pozmags s group by s.poztowid) S on S.poztowid = PT.ID"
        " left join vat V on V.ID = PT.VATID"
        " left join (select distinct on (a.poztowid) a.poztowid, a.cenazakupnetto, a.marza from analitykapoztow a"
        " order by a.poztowid, a.id desc) A on A.poztowid = PT.ID");
    // I.ILOSC comes from the lateral join below, so the quantity shown and the zero-stock
    // condition use the same figure.
    static const QString kolumny = QStringLiteral(
        "PT.NAZWA, PT.INDTOW, coalesce(A.CENAZAKUPNETTO, 0) as ZAKUPNETTO, coalesce(A.MARZA, 0) as MARZA, PT.SWW, PT.ID,"
        " PT.TYPPOZTOW, coalesce(I.ILOSC, 0) as ILOSC, V.WARTOSC / 100.0 as VATPROCENT, V.SYMBOL as VATSYMBOL");
    // Raw materials count their own stock table, fuels are kept in hundredths.
    static const QString ilosc = QStringLiteral(
        " cross join lateral (select case when PT.TYPPOZTOW = 64 then S.ilosc when PT.TYPPOZTOW = 1 then M.ilosc / 100"
        " else M.ilosc end as ilosc) I");
    const QString pt = QStringLiteral(
        " from (select p.*, coalesce(p.subtyppoztow, 0) as subtyp from poztow p) PT");
    QString filtr = KlauzulaFiltra(f, binds);
    // The replacement is case-sensitive, so it works only while KlauzulaFiltra spells the column
    // exactly this way. On the raw column a NULL subtype would make NOT (NULL = 2) unknown and
    // drop the row.
    filtr.replace(QStringLiteral("PT.SubTypPozTow"), QStringLiteral("PT.subtyp"));
    if (kody)
        return QStringLiteral("select ") + kolumny
               + QStringLiteral(", PT.CENASPRZEDAZY / 100.0 as CS, KK.KODKRESK, 0 as CENTRALAID")
               + pt + QStringLiteral(" join kodkreskowy KK on KK.RECID = PT.ID and KK.TABLEID = 2") + magazyn + reszta
               + ilosc + QStringLiteral(" where 1 = 1 ") + filtr + QStringLiteral(" ORDER BY KK.KODKRESK");
    QString order;
    switch (kolejnosc) {
    case KolIndeks: order = QStringLiteral(" ORDER BY INDTOW"); break;
    case KolCena: order = QStringLiteral(" ORDER BY CS"); break;
    case KolVAT: order = QStringLiteral(" ORDER BY V.Symbol, PT.Nazwa"); break;
    default: order = QStringLiteral(" ORDER BY NAZWA"); break;
    }
    return QStringLiteral("select ") + kolumny
           + QStringLiteral(", coalesce(M.CENA, PT.CENASPRZEDAZY) / 100.0 as CS, null as KODKRESK, PT.CENTRALAID") + pt
           + magazyn + reszta + ilosc + QStringLiteral(" where 1 = 1 ") + filtr + order;
}

TPozTowAdmin::TPozTowAdmin(QSqlDatabase session) : m_db(std::move(session)) {}

// Reloads the list with the current filter and order. Rows, marks and current row are dropped
// before the query runs, so after a failure the list is empty rather than stale.
bool TPozTowAdmin::Odswiez()
{
    QVariantMap binds;
    db::SqlQuery q(m_db, ZapytanieListy(Filtr, Kolejnosc, &binds));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    m_wiersze.clear();
    Zaznaczone.clear();
    Biezacy = -1;
    if (!q.exec()) {
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), q.error().message, Prompt::Ok);
        return false;
    }
    // Both lists hold every item: the columns are found once.
    const QSqlRecord kolumny = q.record();
    const auto kolumna = [&kolumny](const char *nazwa) { return kolumny.indexOf(QLatin1String(nazwa)); };
    const int cNazwa = kolumna("nazwa"), cIndTow = kolumna("indtow"), cZakupNetto = kolumna("zakupnetto"),
              cMarza = kolumna("marza"), cSWW = kolumna("sww"), cID = kolumna("id"), cTyp = kolumna("typpoztow"),
              cIlosc = kolumna("ilosc"), cVatProcent = kolumna("vatprocent"), cVatSymbol = kolumna("vatsymbol"),
              cCS = kolumna("cs"), cKodKresk = kolumna("kodkresk"), cCentralaID = kolumna("centralaid");
    while (q.next()) {
        TWierszPozTow w;
        w.Nazwa = q.text(cNazwa);
        w.IndTow = q.text(cIndTow);
        w.ZakupNetto = q.currency(cZakupNetto);
        w.Marza = q.currency(cMarza);
        w.SWW = q.text(cSWW);
        w.ID = q.integer(cID);
        w.TypPozTow = qint16(q.integer(cTyp));
        w.Ilosc = q.currency(cIlosc);
        w.VatProcent = q.currency(cVatProcent);
        w.VatSymbol = q.integer(cVatSymbol);
        w.CS = q.currency(cCS);
        w.KodKresk = q.text(cKodKresk);
        w.CentralaID = q.integer(cCentralaID);
        m_wiersze << w;
    }
    if (!m_wiersze.isEmpty())
        Biezacy = 0;
    return true;
}

// Null when there is no current row. The pointer leads into m_wiersze and is good only until the
// next Odswiez.
const TWierszPozTow *TPozTowAdmin::BiezacyWiersz() const
{
    return Biezacy >= 0 && Biezacy < m_wiersze.size() ? &m_wiersze[Biezacy] : nullptr;
}

// If the item is not in the reloaded list, the first row stays current. In the barcode list the
// item's first code row is taken.
void TPozTowAdmin::Ustaw(qint32 id)
{
    Odswiez();
    for (int i = 0; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].ID == id) {
            Biezacy = i;
            return;
        }
}

void TPozTowAdmin::SetOnBarCode(const QString &kod)
{
    db::SqlQuery q(m_db, QStringLiteral("select recid from kodkreskowy where tableid = 2 and kodkresk = :k limit 1"));
    q.bind(QStringLiteral(":k"), kod);
    if (q.exec() && q.next())
        Ustaw(q.integer(0));
}

QString TPozTowAdmin::NapisUsun() const
{
    return Filtr.PokazUsuniete ? Teksty.AcPrzywroc : Teksty.AcUsun;
}

// The first flag that is on wins, so Artykuly together with Paliwa proposes 2; with none of the
// five on the answer is 4.
qint16 TPozTowAdmin::ProponowanyTyp() const
{
    if (Filtr.Artykuly)
        return 2;
    if (Filtr.Uslugi)
        return 8;
    if (Filtr.Paliwa)
        return 1;
    if (Filtr.Komplety)
        return 16;
    if (Filtr.OpakZwrotne)
        return 32;
    return 4;
}

void TPozTowAdmin::Nowa()
{
    if (ControlObj)
        ControlObj->NowaPozycja(Filtr.DzialID, Filtr.GrupaID, ProponowanyTyp());
}

void TPozTowAdmin::Edytuj()
{
    if (const TWierszPozTow *w = BiezacyWiersz(); w && ControlObj)
        ControlObj->EdytujPozycje(w->ID);
}

void TPozTowAdmin::Pokaz()
{
    if (const TWierszPozTow *w = BiezacyWiersz(); w && ControlObj)
        ControlObj->PokazPozycje(w->ID);
}

// True when the deletion may go ahead. Stock above zero is either refused outright or needs a Yes,
// and for kind 1 a second Yes; kind 64 must also not be a component in defpoztow. Without stock no
// question is asked here.
bool TPozTowAdmin::SprawdzUsuniecie(const TWierszPozTow &w)
{
    const QString nazwa = QLatin1Char('"') + w.Nazwa + QLatin1Char('"');
    if (db::StanMagGlob(m_db, w.ID) > Currency()) {
        bool blokuj = true;
        if (TRegAccess *g = GlobalRegAccess()) {
            const QString sekcja = QStringLiteral("AdmPozTow"), nazwaUst = QStringLiteral("ZablokKasowPTjesliStanMag");
            // A missing setting is stored as true, so it exists from then on and can be switched
            // off; until then deleting an item with stock is refused.
            if (!g->ValueExists(sekcja, nazwaUst))
                g->WriteBool(sekcja, nazwaUst, true);
            blokuj = g->ReadBool(sekcja, nazwaUst, true);
        }
        if (blokuj) {
            ostrzezenie(nazwa + QLatin1Char(' ') + Teksty.StanMag);
            return false;
        }
        if (!pytanieNie(nazwa + QLatin1Char(' ') + Teksty.StanMagPytanie))
            return false;
        if (w.TypPozTow == 1
            && !pytanieNie(Teksty.PaliwoPytanie1 + QLatin1Char(' ') + nazwa + QLatin1Char(' ') + Teksty.PaliwoPytanie2))
            return false;
    }
    if (w.TypPozTow == 64) {
        db::SqlQuery q(m_db, QStringLiteral("select 1 from defpoztow where komponentid = :id limit 1"));
        q.bind(QStringLiteral(":id"), w.ID);
        if (!q.exec() || q.next()) {
            ostrzezenie(Teksty.SurowiecWRecepturze);
            return false;
        }
    }
    return true;
}

void TPozTowAdmin::ZaznaczWszystko()
{
    Zaznaczone.clear();
    for (int i = 0; i < m_wiersze.size(); ++i)
        Zaznaczone << i;
    Biezacy = m_wiersze.isEmpty() ? -1 : 0;
}

// Rows 4 and 5 of the barcode list may be two codes of item 17, whose ID is then returned once.
// Positions outside the list are skipped. With nothing usable marked, the current row is taken and
// becomes the marked one.
QList<qint32> TPozTowAdmin::ZaznaczoneID()
{
    QList<qint32> ids;
    for (int i : std::as_const(Zaznaczone))
        if (i >= 0 && i < m_wiersze.size() && !ids.contains(m_wiersze[i].ID))
            ids << m_wiersze[i].ID;
    if (ids.isEmpty()) {
        if (const TWierszPozTow *w = BiezacyWiersz()) {
            Zaznaczone = {Biezacy};
            ids << w->ID;
        }
    }
    return ids;
}

bool TPozTowAdmin::EdytujGTU()
{
    const QList<qint32> ids = ZaznaczoneID();
    if (ids.isEmpty() || !OknoGTU)
        return false;
    std::array<bool, LiczbaGrupGTU> grupy{};
    const int wynik = OknoGTU(&grupy);
    // Only 11 and 12 lead to a change, 11 passing true to ZmienGTU and 12 false; any other result
    // leaves the items alone.
    if (wynik != 11 && wynik != 12)
        return false;
    try {
        // Every selected item or none: a failure part-way leaves no item half done.
        db::Transaction tx = db::Transaction::begin(m_db);
        ZmienGTU(m_db, ids, grupy, wynik == 11);
        tx.commitOrThrow();
    } catch (const db::DbException &e) {
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), e.error().message, Prompt::Ok);
        return false;
    }
    prompt().message(nullptr, Prompt::Information, QStringLiteral("Informacja"), Teksty.Gotowe, Prompt::Ok);
    return true;
}

// Deletes the current item or, while deleted items are shown, restores it without the checks of
// SprawdzUsuniecie; NapisUsun follows the same flag.
void TPozTowAdmin::Usun()
{
    const TWierszPozTow *w = BiezacyWiersz();
    if (!w || !ControlObj)
        return;
    // The row is copied because w points into m_wiersze, which a reload during the ControlObj
    // calls would clear.
    const TWierszPozTow wiersz = *w;
    if (Filtr.PokazUsuniete) {
        ControlObj->PrzywrocPozycje(wiersz.ID);
    } else {
        if (!SprawdzUsuniecie(wiersz))
            return;
        ControlObj->UsunPozycje(wiersz.ID);
    }
    // An item that was deleted or restored no longer fits the filter, so the reload drops it and
    // the first row becomes current; one left unchanged is found again.
    Ustaw(wiersz.ID);
}

} // namespace vask::goods
