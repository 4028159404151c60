/*
 * Builds, filters and runs the SQL of a sales-document statement. A section names a document type
 * and one of four query families; a family crossed with one of four purposes picks one of 16
 * texts, built once in the constructor. The texts hold &Name macros, conditions switched on or off
 * by the section and the user's options. Otworz sets the switches, renders the text, binds the
 * parameters left in it, runs it and keeps the query open. Switches and open queries live in the
 * data module between calls, so an open first turns every macro off and then replaces the earlier
 * query of the same purpose and family.
 */
#include "statements/zzds.h"

#include "core/settings/multilangman.h"
#include "statements/matsprz.h"
#include "db/sql/sqlquery.h"

#include <QRegularExpression>

namespace vask::statements {

namespace {

using R = TRodzinaZZDS;
using G = TGotowkaZZDS;
using K = TRodzajRN;

// One row per section, with Nr equal to the index plus 1. Row 4, for example, reads TypDok 1
// through the Wydania texts and keeps documents whose StanDokumentu has the sdWZGotowka bits; row
// 3 has the same types and keeps the rest. Nr is more than a label: UstawMakraSekcjiZZDS tells
// sections 19 and 20, both TypDok 12, apart by it. The last two fields are the translation key and
// the title used when there is no translation manager.
const std::array<TSekcjaZZDS, 27> kSekcje{{
    {1, &TPSZZDS::aFV, &TPSZZDS::aFVS, 1, 0, G::Dowolna, R::Wydania, K::Brak, "sdmZZDSFVVATPoj",
     "Faktury VAT pojedyncze"},
    {2, &TPSZZDS::aFVzPar, &TPSZZDS::aFVzParS, 1, 12, G::Dowolna, R::Wydania, K::Brak, "sdmZZDSFVPar",
     "Faktury VAT z pragonów"},
    {3, &TPSZZDS::aFVZb, &TPSZZDS::aFVZbS, 1, 3, G::NieGotowka, R::Wydania, K::Brak, "sdmZZDSFVWZ",
     "Faktury VAT zbiorcze z WZ"},
    {4, &TPSZZDS::aFVZbWZGotowka, &TPSZZDS::aFVZbWZGotowkaS, 1, 3, G::Gotowka, R::Wydania, K::Brak,
     "sdmZZDSFVWZGotowka", "Faktury VAT zbiorcze z WZ gotówka/karta"},
    {5, &TPSZZDS::aFVKor, &TPSZZDS::aFVKorS, 10, 0, G::Dowolna, R::Korekty, K::Brak, "sdmZZDSFVKPoj",
     "Faktury VAT korygujące pojedyncze"},
    {6, &TPSZZDS::aFVzParKor, &TPSZZDS::aFVzParKorS, 10, 12, G::Dowolna, R::Korekty, K::Brak, "sdmZZDSFVKPar",
     "Faktury VAT korygujące z paragonów"},
    {7, &TPSZZDS::aFVZbKor, &TPSZZDS::aFVZbKorS, 10, 3, G::NieGotowka, R::Korekty, K::Brak, "sdmZZDSFVKWZ",
     "Faktury VAT korygujące z WZ"},
    {8, &TPSZZDS::aFVZbKorWZGotowka, &TPSZZDS::aFVZbKorWZGotowkaS, 10, 3, G::Gotowka, R::Korekty, K::Brak,
     "sdmZZDSFVKWZGotowka", "Faktury VAT korygujące z WZ gotówka/karta"},
    {9, &TPSZZDS::aFVAnul, &TPSZZDS::aFVAnulS, 65, 0, G::Dowolna, R::Korekty, K::Brak, "sdmZZDSFVPojAnul",
     "Anulowania faktur pojedynczych"},
    {10, &TPSZZDS::aFVParAnul, &TPSZZDS::aFVParAnulS, 65, 12, G::Dowolna, R::Korekty, K::Brak, "sdmZZDSFVParAnul",
     "Anulowania faktur z paragonów"},
    {11, &TPSZZDS::aFVWZAnul, &TPSZZDS::aFVWZAnulS, 65, 3, G::NieGotowka, R::Korekty, K::Brak, "sdmZZDSFVWZAnul",
     "Anulowania faktur z WZ"},
    {12, &TPSZZDS::aFVWZGotowkaAnul, &TPSZZDS::aFVWZGotowkaAnulS, 65, 3, G::Gotowka, R::Korekty, K::Brak,
     "sdmZZDSFVWZGotowkaAnul", "Anulowania faktur z WZ gotówka/karta"},
    {13, &TPSZZDS::aWZ, &TPSZZDS::aWZS, 3, 0, G::NieGotowka, R::Wydania, K::Brak, "sdmZZDSWZ",
     "Wydania zewnętrzne WZ"},
    {14, &TPSZZDS::aWZGotowka, &TPSZZDS::aWZGotowkaS, 3, 0, G::Gotowka, R::Wydania, K::Brak, "sdmZZDSWZGotowka",
     "Wydania zewnętrzne WZ gotówka/karta"},
    {15, &TPSZZDS::aWZK, &TPSZZDS::aWZKS, 29, 0, G::NieGotowka, R::Korekty, K::Brak, "sdmZZDSWZK",
     "Wydania zewnętrzne korygujące WZK"},
    {16, &TPSZZDS::aWZKGotowka, &TPSZZDS::aWZKGotowkaS, 29, 0, G::Gotowka, R::Korekty, K::Brak, "sdmZZDSWZKGotowka",
     "Wydania zewnętrzne korygujące WZK gotówka/karta"},
    {17, &TPSZZDS::aRW, &TPSZZDS::aRWS, 4, 0, G::Dowolna, R::Wydania, K::Brak, "sdmZZDSRW", "Rozchody wewnętrzne"},
    {18, &TPSZZDS::aRWK, &TPSZZDS::aRWKS, 30, 0, G::Dowolna, R::Korekty, K::Brak, "sdmZZDSRWK",
     "Rozchody wewnętrzne korygujące"},
    {19, &TPSZZDS::aPar, &TPSZZDS::aParS, 12, 0, G::Dowolna, R::Paragony, K::Brak, "sdmZZDSPar", "Paragony"},
    {20, &TPSZZDS::aParFar, &TPSZZDS::aParFarS, 12, 1, G::Dowolna, R::Paragony, K::Brak, "sdmZZDSParFV",
     "Paragony z których wykonano faktury"},
    {21, &TPSZZDS::aParAnul, &TPSZZDS::aParAnulS, 31, 0, G::Dowolna, R::Paragony, K::Brak, "sdmZZDSParAnul",
     "Paragony zwrócone"},
    {22, &TPSZZDS::aParZwrot, &TPSZZDS::aParZwrotS, 17, 0, G::Dowolna, R::Zwroty, K::Brak, "sdmZZDSZwrot",
     "Zwroty paragonów"},
    {23, &TPSZZDS::aRN, &TPSZZDS::aRNS, 18, 0, G::Dowolna, R::Wydania, K::RN, "sdmZZDSRN",
     "Rozchody nadzwyczajne (korekty magazynowe)"},
    {24, &TPSZZDS::aRNPZ, &TPSZZDS::aRNPZS, 18, 5, G::Dowolna, R::Wydania, K::RNPZ, "sdmZZDSKorPZ",
     "Rozchody nadzwyczajne (korekty ilościowe PZ)"},
    {25, &TPSZZDS::aMM, &TPSZZDS::aMMS, 18, 6, G::Dowolna, R::Wydania, K::MM, "sdmZZDSMM",
     "Przesunięcia międzymagazynowe MM-"},
    {26, &TPSZZDS::aWN, &TPSZZDS::aWNS, 38, 0, G::Dowolna, R::Wydania, K::Brak, "sdmZZDSWN", "Noty obciążeniowe"},
    {27, &TPSZZDS::aWNK, &TPSZZDS::aWNKS, 39, 0, G::Dowolna, R::Korekty, K::Brak, "sdmZZDSWNK",
     "Noty obciążeniowe - korekty"},
}};

QString L(const char *s) { return QString::fromUtf8(s); }

// ---- shared pieces

// The latest customer correction of each corrected document, with the
// payer's (else the correction's own) name and address.
const char *const kNK =
    "(SELECT K.DotyczyDokID NDRID, max(K.KontrahID) KontrahID, max(K.PlatnikID) PlatnikID,"
    " max(CASE WHEN coalesce(K.PlatnikID,0) <> 0 THEN K.PlatnikID ELSE K.KontrahID END) KKontrahID,"
    " max(coalesce(KP.Nazwa, K.KontrahNazwa)) Nazwa, max(coalesce(KP.NIP, K.NIP)) NIP,"
    " max(coalesce(KP.Miejscowosc, K.Miejscowosc)) Miejscowosc, max(coalesce(KP.UlicaNumer, K.UlicaNumer)) UlicaNumer,"
    " max(coalesce(KP.KodPoczt, K.KodPoczt)) KodPoczt"
    " FROM (SELECT KR.*, dense_rank() OVER (PARTITION BY KR.DotyczyDokID ORDER BY KR.Data DESC) r"
    " FROM NaglDokRozch KR WHERE KR.TypDok = 10) K LEFT JOIN Kontrahent KP ON KP.ID = K.PlatnikID"
    " WHERE K.r = 1 GROUP BY K.DotyczyDokID) NK";

// Every contractor with its group, 0 for none.
const char *const kKontrahentGrupa =
    "(SELECT KG.ID KontrahentID, coalesce(GK.GK_ID, 0) ID FROM Kontrahent KG"
    " LEFT JOIN GrupyKontrah GK ON GK.GK_ID = KG.GK_ID) KontrahentGrupa";

// One row per document: its correction categories' names.
const char *const kCD = "(SELECT Doc_ID, string_agg(Dict_Name, ', ' ORDER BY Dict_Name) Dict_Name"
                        " FROM Doc_Out_Corr_Dict GROUP BY Doc_ID) CD";

// The longest payment term of each document, in days. Grouping to one row per DokID keeps the join
// from repeating a document that has several payment rows.
const char *const kT = "(SELECT DokID, max(TerminPl) TerminPl FROM FPLDok WHERE TableDok = 18 GROUP BY DokID) T";

// The rate is stored in hundredths of a per cent: 2300 becomes 23.00. A null counts as 0, and the
// cast keeps the division from dropping the fraction.
QString stawka(const QString &x) { return QStringLiteral("round(coalesce(%1.VATWartProc,0)::numeric/100, 2)").arg(x); }
// Amounts are stored in hundredths: 12345 becomes 123.45. With a null from an outer join the
// result is 0, which the corrections rely on.
QString brutto(const QString &x) { return QStringLiteral("round(coalesce(%1.Kwota,0)::numeric/100, 2)").arg(x); }
// VAT of a gross amount at a rate in per cent, rounded once.
QString vatZ(const QString &b, const QString &proc)
{
    // At 23 per cent a gross of 123.00 gives 123 / 1.23 * 0.23 = 23.00. The rate has to be a
    // numeric expression, as D.VATProcent is; with integers 23/100 would be 0.
    return QStringLiteral("round(%1 / (1 + %2/100) * round(%2/100, 2), 2)").arg(b, proc);
}
QString ilosc(const QString &x) { return QStringLiteral("round(coalesce(%1.Ilosc,0)::numeric/100, 2)").arg(x); }
// VAT of a single position, straight from the stored units. Dividing by 100 plus the rate also
// takes away the hundredths of Kwota: 12300 at 2300 gives 12300 / 123 * 0.23 = 23.00. It rounds
// for each position, so its sum can differ by small amounts from vatZ, which works on a document's
// total.
QString vatPozycji(const QString &x)
{
    return QStringLiteral("round(coalesce(%1.Kwota,0)::numeric/(100 + coalesce(%1.VATWartProc,0)::numeric/100)"
                          " * round(coalesce(%1.VATWartProc,0)::numeric/10000, 2), 2)")
        .arg(x);
}
// The discount of a position: its value at the price before the discount less its value at the
// price charged, each rounded by itself. The text refers to PT, so the query around it has to join
// the goods.
QString rabat(const QString &x)
{
    const QString q = QStringLiteral("(CASE WHEN PT.TypPozTow = 1 THEN coalesce(%1.Ilosc,0)/100 ELSE coalesce(%1.Ilosc,0) END)").arg(x);
    // Without a price before the discount CenaJed stands in for it and the discount is 0. For a
    // quantity of 3 with prices 1000 and 900 the result is 30.00 - 27.00 = 3.00.
    return QStringLiteral("(round(%1 * coalesce(%2.CenaJednPrzedRabatem, %2.CenaJed, 0)::numeric/100, 2)"
                          " - round(%1 * coalesce(%2.CenaJed,0)::numeric/100, 2))")
        .arg(q, x);
}

// A position's amount in its family: corrections against the replaced
// line (a line with no partner against zero), returns negated.
QString kwota(R r, QString (*f)(const QString &))
{
    // The function f writes the expression for a given alias, so the same formula serves both the
    // new and the replaced line. A line corrected from 123.00 to 100.00 gives -23.00. An unmatched
    // PDRP is all nulls, which the coalesce inside f turns into 0.
    switch (r) {
    case R::Korekty: return QStringLiteral("(%1 - %2)").arg(f(QStringLiteral("PDR")), f(QStringLiteral("PDRP")));
    case R::Zwroty: return QStringLiteral("(-%1)").arg(f(QStringLiteral("PDR")));
    default: return f(QStringLiteral("PDR"));
    }
}

// Filters present in the source of every family. makra has to define each of them for each family,
// because Ustaw throws on a name it does not find and Sql leaves an undefined one in the text.
const char *const kMakraWspolne = " &Kontrah &KontrahGrupa &KontrahGrupaWykluczona &FormaPl &Uzytkownik";

// FROM and WHERE of a family, 'pozycje' with the positions and goods.
QString zrodlo(R r, TCelZZDS cel, bool pozycje)
{
    // The discount texts of Wydania go without the NK join. makra makes the same distinction and
    // gives them a Kontrah condition that does not mention NK; change the two together, or the SQL
    // names an alias that is not there.
    const bool nk = cel != TCelZZDS::Rabaty;
    QString s;
    switch (r) {
    case R::Wydania:
        s = QStringLiteral(" FROM NaglDokRozch NDR");
        // The positions repeat the header once per line, which sums need and a search for document
        // numbers does not.
        if (pozycje)
            s += QStringLiteral(" JOIN PozDokRozch PDR ON PDR.NaglDokRozchID = NDR.ID JOIN PozTow PT ON PT.ID = PDR.PozTowID");
        s += QStringLiteral(" LEFT JOIN %1 ON CD.Doc_ID = NDR.ID").arg(L(kCD));
        if (nk)
            s += QStringLiteral(" LEFT JOIN %1 ON NK.NDRID = NDR.ID").arg(L(kNK));
        s += QStringLiteral(" LEFT JOIN %1 ON KontrahentGrupa.KontrahentID = NDR.KontrahID").arg(L(kKontrahentGrupa));
        // The period is half open: DataDo is the first moment outside it. Documents whose number
        // is empty or null are left out, since length of null is null and the comparison fails.
        s += QStringLiteral(" WHERE NDR.Data >= :DataOd AND NDR.Data < :DataDo AND NDR.TypDok = :TypDok"
                            " AND coalesce(NDR.DotyczyTypDok,0) = :DotyczyTypDok AND length(NDR.NrDok) > 0");
        // RN, RNPZ, MM and Korekta occur in this family alone, so code that sets them must check
        // the family first.
        s += L(kMakraWspolne) + QStringLiteral(" &WZGotowka &NieWZGotowka &RN &RNPZ &MM &Korekta");
        return s;
    case R::Korekty:
        // PrevID leads to the document that this correction replaced. The inner join drops a
        // correction whose previous document is not found.
        s = QStringLiteral(" FROM NaglDokRozch NDR JOIN NaglDokRozch NDRP ON NDRP.ID = NDR.PrevID");
        // DodID points to the replaced line. The outer join keeps a line added by the correction,
        // and the check on NDRP.ID accepts a partner from the directly preceding document only.
        if (pozycje)
            s += QStringLiteral(" JOIN PozDokRozch PDR ON PDR.NaglDokRozchID = NDR.ID JOIN PozTow PT ON PT.ID = PDR.PozTowID"
                                " LEFT JOIN PozDokRozch PDRP ON PDRP.NaglDokRozchID = NDRP.ID AND PDRP.ID = PDR.DodID");
        // The customer correction is looked up by the corrected document, not by this correction's
        // own ID. The join stays for all purposes, because the Kontrah macro of this family names
        // NK in each of them.
        s += QStringLiteral(" LEFT JOIN %1 ON NK.NDRID = NDR.DotyczyDokID").arg(L(kNK));
        s += QStringLiteral(" LEFT JOIN %1 ON KontrahentGrupa.KontrahentID = NDR.KontrahID").arg(L(kKontrahentGrupa));
        s += QStringLiteral(" WHERE NDR.Data >= :DataOd AND NDR.Data < :DataDo AND NDR.TypDok = :TypDok"
                            " AND coalesce(NDR.DotyczyTypDok,0) = :DotyczyTypDok AND length(NDR.NrDok) > 0");
        s += L(kMakraWspolne) + QStringLiteral(" &WZGotowka &NieWZGotowka");
        return s;
    case R::Paragony:
        // A receipt is its sale lines; the lines are needed even for the numbers.
        s = QStringLiteral(" FROM PozDokRozch PDR JOIN PozTrSprz PTR ON PTR.ID = PDR.PozTransakcID"
                           " JOIN PozTow PT ON PT.ID = PDR.PozTowID LEFT JOIN NaglTr NT ON NT.NaglTrID = PDR.NaglTrID");
        // A sale line may have no header in NaglTr; its contractor then counts as 0, as in the
        // Kontrah macro.
        s += QStringLiteral(" LEFT JOIN %1 ON KontrahentGrupa.KontrahentID = coalesce(NT.KontrahID,0)").arg(L(kKontrahentGrupa));
        // Date and type come from the sale line. There is no DotyczyTypDok here, so the value in
        // the section table has no effect on receipts; Wtorny and WtornyZero make that split.
        s += QStringLiteral(" WHERE PTR.Data >= :DataOd AND PTR.Data < :DataDo AND PTR.TypDok = :TypDok");
        s += L(kMakraWspolne) + QStringLiteral(" &Wtorny &WtornyZero");
        return s;
    case R::Zwroty:
        s = QStringLiteral(" FROM NaglDokRozch NDR");
        if (pozycje)
            s += QStringLiteral(" JOIN PozDokRozch PDR ON PDR.NaglDokRozchID = NDR.ID JOIN PozTow PT ON PT.ID = PDR.PozTowID");
        s += QStringLiteral(" LEFT JOIN %1 ON KontrahentGrupa.KontrahentID = NDR.KontrahID").arg(L(kKontrahentGrupa));
        // Returns are placed in the period by DataSprzedazy, not by Data as the other documents
        // are. kluczDokumentu therefore gives DataSprzedazy under the name Data.
        s += QStringLiteral(" WHERE NDR.DataSprzedazy >= :DataOd AND NDR.DataSprzedazy < :DataDo AND NDR.TypDok = :TypDok"
                            " AND length(NDR.NrDok) > 0");
        s += L(kMakraWspolne);
        return s;
    }
    return s;
}

// The first number of the earliest date and the last of the latest.
QString widokN(R r)
{
    const bool par = r == R::Paragony;
    const QString nr = par ? QStringLiteral("NT.NrParagonu") : QStringLiteral("NDR.NrDok");
    const QString data = par ? QStringLiteral("PTR.Data") : QStringLiteral("NDR.Data");
    // Receipts need the positions because their source starts from them; the other families find
    // their numbers from the headers alone.
    const QString z = zrodlo(r, TCelZZDS::Podsumowanie, par);
    // Both inner selects yield a single value, null when nothing matches, so the view has exactly
    // one row and the CROSS JOIN in podsumowanie does not multiply amounts. COLLATE "C" compares
    // by bytes, whatever the database locale: among numbers of one date "10" comes before "9".
    return QStringLiteral("(SELECT (SELECT %1%3 ORDER BY %2, %1 COLLATE \"C\" LIMIT 1) NrDokOd,"
                          " (SELECT %1%3 ORDER BY %2 DESC, %1 COLLATE \"C\" DESC LIMIT 1) NrDokDo) N")
        .arg(nr, data, z);
}

// The document columns of widokD, under the names ID, NrDok and Data that the outer queries use.
// grupaDokumentu lists the same columns without the names; a column added to one must be added to
// the other, or PostgreSQL rejects the GROUP BY.
QString kluczDokumentu(R r)
{
    switch (r) {
    case R::Paragony: return QStringLiteral("PDR.NaglTrID ID, NT.NrParagonu NrDok, PTR.Data");
    case R::Zwroty: return QStringLiteral("NDR.ID, NDR.NrDok, NDR.DataSprzedazy Data");
    default: return QStringLiteral("NDR.ID, NDR.NrDok, NDR.Data");
    }
}
QString grupaDokumentu(R r)
{
    switch (r) {
    case R::Paragony: return QStringLiteral("PDR.NaglTrID, NT.NrParagonu, PTR.Data");
    case R::Zwroty: return QStringLiteral("NDR.ID, NDR.NrDok, NDR.DataSprzedazy");
    default: return QStringLiteral("NDR.ID, NDR.NrDok, NDR.Data");
    }
}

// Gross per document and rate; corrections also the replaced gross.
QString widokD(R r, bool szczegoly)
{
    QString klucz = kluczDokumentu(r), grupa = grupaDokumentu(r);
    // In the details a receipt is identified by PTR.Numer, which becomes D.ID. NaglTrID is carried
    // along so that szczegoly can still reach the header and its contractor.
    if (szczegoly && r == R::Paragony) {
        klucz = QStringLiteral("PTR.Numer ID, NT.NrParagonu NrDok, PTR.Data, PDR.NaglTrID");
        grupa = QStringLiteral("PTR.Numer, NT.NrParagonu, PTR.Data, PDR.NaglTrID");
    }
    // Returns are negated here and corrections are not yet subtracted: vatD needs the new and the
    // replaced gross separately, to round the VAT of each before taking the difference.
    QString kwoty = QStringLiteral("sum(%1) Brutto").arg(r == R::Zwroty ? QStringLiteral("-") + brutto(QStringLiteral("PDR"))
                                                                          : brutto(QStringLiteral("PDR")));
    if (r == R::Korekty)
        kwoty += QStringLiteral(", sum(%1) BruttoPrev").arg(brutto(QStringLiteral("PDRP")));
    // One row per document, VAT symbol and rate. The rate expression is written out again in GROUP
    // BY, since the outer name VATProcent is not a column of the source.
    return QStringLiteral("(SELECT %1, PDR.VATSymbol, %2 VATProcent, %3%4 GROUP BY %5, PDR.VATSymbol, %2) D")
        .arg(klucz, stawka(QStringLiteral("PDR")), kwoty, zrodlo(r, TCelZZDS::Podsumowanie, true), grupa);
}

QString vatD(R r)
{
    // VAT is taken from the document's gross at one rate, not from its lines. A correction from
    // 123.00 to 100.00 at 23 per cent gives 18.70 - 23.00 = -4.30.
    const QString v = vatZ(QStringLiteral("D.Brutto"), QStringLiteral("D.VATProcent"));
    return r == R::Korekty ? QStringLiteral("(%1 - %2)").arg(v, vatZ(QStringLiteral("D.BruttoPrev"), QStringLiteral("D.VATProcent")))
                           : v;
}
QString bruttoD(R r)
{
    return r == R::Korekty ? QStringLiteral("(D.Brutto - D.BruttoPrev)") : QStringLiteral("D.Brutto");
}

QString podsumowanie(R r)
{
    // VAT is already rounded per document and rate when it is summed, so the total equals the sum
    // of the detail rows. The first and last numbers repeat on each row.
    return QStringLiteral("SELECT N.NrDokOd, N.NrDokDo, sum(%1) Brutto, sum(%2) VATWart, D.VATSymbol, D.VATProcent"
                          " FROM %3 CROSS JOIN %4 GROUP BY D.VATSymbol, D.VATProcent, N.NrDokOd, N.NrDokDo"
                          " ORDER BY D.VATSymbol")
        .arg(bruttoD(r), vatD(r), widokD(r, false), widokN(r));
}


// Details, one row per document and rate. All four variants return the column names that
// CzytajDokumentZZDS reads, with constants where a family has no such data. Sorting by date and ID
// before the VAT symbol keeps the rows of a document together.
QString szczegoly(R r)
{
    const QString kwoty = QStringLiteral("%1 Brutto, %2 VATWart, D.VATSymbol, D.VATProcent").arg(bruttoD(r), vatD(r));
    // The fragment carries its own alias, so a second use outside widokD gets it renamed to NKD.
    // The replacement relies on ") NK" occurring just once, at the end of the fragment; a new
    // column there whose name begins with NK after a bracket would be renamed too.
    const QString nk = QString(L(kNK)).replace(QStringLiteral(") NK"), QStringLiteral(") NKD"));
    const QString kg = QStringLiteral(" LEFT JOIN %1 ON KontrahentGrupa.KontrahentID = H.KontrahID").arg(L(kKontrahentGrupa));
    // Marks a document whose latest customer correction names another party than the document
    // does. With PlatnikID 0 and KontrahID 7, a corrected party 9 gives 'KK' and 7 gives '0'. A
    // missing correction also gives '0'.
    const QString kk = QStringLiteral("CASE WHEN coalesce(NKD.KKontrahID,0) <> 0 AND NKD.KKontrahID <>"
                                      " coalesce(nullif(H.PlatnikID,0), H.KontrahID) THEN 'KK' ELSE '0' END");
    switch (r) {
    case R::Wydania:
        // A document without a payment row is due on its own date, since the missing term counts
        // as 0 days.
        return QStringLiteral("SELECT H.ID, H.NrTransakcji Numer, coalesce(H.StanDokumentu,0) StanDokumentu, %1 KorektaKontrahenta,"
                              " H.NrDok, H.Data, H.Data + make_interval(days => coalesce(T.TerminPl,0)) DataPl, H.DataSprzedazy,"
                              " %2, KontrahentGrupa.ID KontrahentGrupaID, coalesce(H.OdbiorcaDok,'') OdbiorcaDok,"
                              " coalesce(CD.Dict_Name,'') KorektaNazwa, %3"
                              " FROM %4 JOIN NaglDokRozch H ON H.ID = D.ID LEFT JOIN %5 ON NKD.NDRID = H.ID"
                              " LEFT JOIN Kontrahent P ON P.ID = H.PlatnikID LEFT JOIN %6 ON T.DokID = H.ID"
                              " LEFT JOIN %7 ON CD.Doc_ID = H.ID%8 ORDER BY H.Data, H.ID, D.VATSymbol")
            .arg(kk, KolumnyKontrahentaZZDS(QStringLiteral("NKD"), QStringLiteral("H")), kwoty, widokD(r, true), nk, L(kT), L(kCD), kg);
    case R::Korekty:
        // Numer is the transaction number of the replaced document, and NKD is joined by the
        // corrected document, as in zrodlo. DataPl is null when there is no payment row, because
        // make_interval of null is null.
        return QStringLiteral("SELECT H.ID, HP.NrTransakcji Numer, coalesce(H.StanDokumentu,0) StanDokumentu, %1 KorektaKontrahenta,"
                              " H.NrDok, H.Data, H.Data + make_interval(days => T.TerminPl) DataPl, H.DataSprzedazy,"
                              " %2, KontrahentGrupa.ID KontrahentGrupaID, coalesce(H.OdbiorcaDok,'') OdbiorcaDok,"
                              " '' KorektaNazwa, %3, coalesce(H.DotyczyDokID,0) DotyczyDokID"
                              " FROM %4 JOIN NaglDokRozch H ON H.ID = D.ID JOIN NaglDokRozch HP ON HP.ID = H.PrevID"
                              " LEFT JOIN %5 ON NKD.NDRID = H.DotyczyDokID"
                              " LEFT JOIN Kontrahent P ON P.ID = H.PlatnikID LEFT JOIN %6 ON T.DokID = H.ID%7"
                              " ORDER BY H.Data, H.ID, D.VATSymbol")
            .arg(kk, KolumnyKontrahentaZZDS(QStringLiteral("NKD"), QStringLiteral("H")), kwoty, widokD(r, true), nk, L(kT), kg);
    case R::Paragony:
        // A receipt has no state, payer or customer correction, so these columns are constants and
        // both further dates repeat the sale date. Without a contractor the name and address
        // columns are null.
        return QStringLiteral("SELECT D.ID, D.ID Numer, 0 StanDokumentu, '0' KorektaKontrahenta, coalesce(D.NrDok,'') NrDok,"
                              " D.Data, D.Data DataPl, D.Data DataSprzedazy, KR.Nazwa, KR.NIP, KR.KodPoczt, KR.Miejscowosc,"
                              " KR.UlicaNumer, KontrahentGrupa.ID KontrahentGrupaID, '' OdbiorcaDok, '' KorektaNazwa, %1"
                              " FROM %2 LEFT JOIN NaglTr NTD ON NTD.NaglTrID = D.NaglTrID"
                              " LEFT JOIN Kontrahent KR ON KR.ID = NTD.KontrahID"
                              " LEFT JOIN %3 ON KontrahentGrupa.KontrahentID = coalesce(NTD.KontrahID,0)"
                              " ORDER BY D.Data, D.ID, D.VATSymbol")
            .arg(kwoty, widokD(r, true), L(kKontrahentGrupa));
    case R::Zwroty: {
        // Returns take the party from the payer or the header; customer corrections are not
        // consulted, hence the fixed '0'.
        return QStringLiteral("SELECT H.ID, H.NrTransakcji Numer, coalesce(H.StanDokumentu,0) StanDokumentu, '0' KorektaKontrahenta,"
                              " H.NrDok, H.Data, H.Data + make_interval(days => T.TerminPl) DataPl, H.DataSprzedazy,"
                              " %1, KontrahentGrupa.ID KontrahentGrupaID, coalesce(H.OdbiorcaDok,'') OdbiorcaDok,"
                              " '' KorektaNazwa, %2"
                              " FROM %3 JOIN NaglDokRozch H ON H.ID = D.ID"
                              " LEFT JOIN Kontrahent P ON P.ID = H.PlatnikID LEFT JOIN %4 ON T.DokID = H.ID%5"
                              " ORDER BY H.Data, H.ID, D.VATSymbol")
            .arg(KolumnyPlatnikaZZDS(QStringLiteral("H")), kwoty, widokD(r, true), L(kT), kg);
    }
    }
    return {};
}

QString paliwa(R r)
{
    // The extra condition is appended after the source, which works because each source ends
    // inside its WHERE clause. For the same reason the text of every macro has to begin with AND.
    return QStringLiteral("SELECT PDR.PozTowID, PT.Nazwa, sum(%1) Ilosc, sum(%2) Brutto, sum(%3) VATWart, sum(%4) Rabat,"
                          " PDR.VATSymbol, %5 VATProcent%6 AND PT.TypPozTow = 1"
                          " GROUP BY PDR.PozTowID, PT.Nazwa, PDR.VATSymbol, %5 ORDER BY %7")
        .arg(kwota(r, ilosc), kwota(r, brutto), kwota(r, vatPozycji), kwota(r, rabat), stawka(QStringLiteral("PDR")),
             zrodlo(r, TCelZZDS::Paliwa, true),
             r == R::Korekty ? QStringLiteral("PDR.PozTowID, PT.Nazwa") : QStringLiteral("PT.Nazwa, PDR.PozTowID"));
}

QString rabaty(R r)
{
    return QStringLiteral("SELECT PT.TypPozTow, sum(%1) Rabat%2 GROUP BY PT.TypPozTow ORDER BY PT.TypPozTow")
        .arg(kwota(r, rabat), zrodlo(r, TCelZZDS::Rabaty, true));
}

// The row is the value of TCelZZDS and the column that of TRodzinaZZDS, as the constructor casts
// its counters to them. Reordering either enum means reordering this table. The name appears in
// the error that Ustaw throws.
const char *const kNazwy[4][4] = {
    {"oqNDRTax", "oqNDRKTax", "oqParTax", "oqZwrotParTax"},
    {"oqNDRTaxDet", "oqNDRKTaxDet", "oqParTaxDet", "oqZwrotParTaxDet"},
    {"oqNDRPal", "oqNDRKPal", "oqParPal", "oqZwrotParPal"},
    {"oqNDRRabat", "oqNDRKRabat", "oqParRabat", "oqZwrotParRabat"},
};

// Defines the macros that zrodlo writes into the text for this family and purpose. Both lists have
// to agree: a macro without a definition would reach the database as "&Name".
QList<TZapytanieZMakrami::Makro> makra(R r, TCelZZDS cel)
{
    // The payer if there is one, otherwise the buyer; both null and 0 mean no payer.
    const auto platnikLubNabywca = [](const QString &h) {
        return QStringLiteral("CASE WHEN coalesce(%1.PlatnikID,0) = 0 THEN %1.KontrahID ELSE %1.PlatnikID END").arg(h);
    };
    // EXISTS rather than a join, so that a document with several payment rows is not counted
    // several times.
    const QString fplDok = QStringLiteral("AND EXISTS (SELECT 1 FROM FPLDok FP WHERE FP.DokID = NDR.ID AND FP.TableDok = 18"
                                          " AND FP.FormaPlID = :FormaPlID)");
    // The test for null keeps documents whose contractor is not found when a group is excluded; a
    // bare <> would give null and drop them. A contractor without a group has group 0 and is kept
    // as well.
    QList<TZapytanieZMakrami::Makro> m{
        {QStringLiteral("KontrahGrupa"), QStringLiteral("AND KontrahentGrupa.ID = :KontrahentGrupaID")},
        {QStringLiteral("KontrahGrupaWykluczona"),
         QStringLiteral("AND (KontrahentGrupa.ID IS NULL OR KontrahentGrupa.ID <> :KontrahentGrupaID)")},
    };
    switch (r) {
    case R::Wydania:
    case R::Korekty:
        if (r == R::Wydania && cel == TCelZZDS::Rabaty)
            m.append({QStringLiteral("Kontrah"), QStringLiteral("AND %1 = :KontrahentID").arg(platnikLubNabywca(QStringLiteral("NDR")))});
        else
            m.append({QStringLiteral("Kontrah"), KontrahZKorektaZZDS()});
        m.append({QStringLiteral("FormaPl"), fplDok});
        m.append({QStringLiteral("Uzytkownik"), QStringLiteral("AND NDR.UzytkownikID = :UzytkownikID")});
        m.append(MakraSekcjiZZDS(r));
        if (r == R::Wydania) {
            // One matching category is enough, and a document with several matches still counts
            // once.
            m.append({QStringLiteral("Korekta"),
                      QStringLiteral("AND EXISTS (SELECT 1 FROM Doc_Out_Corr_Dict CDK WHERE CDK.Doc_ID = NDR.ID"
                                     " AND CDK.Doc_Dict_ID = ANY(:Korekty::int[]))")});
        }
        break;
    case R::Paragony:
        // Receipts are matched by the buyer in their header alone, with no payer and no customer
        // correction.
        m.append({QStringLiteral("Kontrah"), QStringLiteral("AND coalesce(NT.KontrahID,0) = :KontrahentID")});
        m.append({QStringLiteral("FormaPl"), QStringLiteral("AND PTR.FormaPl = :FormaPlID")});
        m.append({QStringLiteral("Uzytkownik"), QStringLiteral("AND PTR.UzytkownikID = :UzytkownikID")});
        m.append({QStringLiteral("Wtorny"), QStringLiteral("AND NOT (coalesce(PTR.DokWtornyID,0) = 0)")});
        m.append({QStringLiteral("WtornyZero"), QStringLiteral("AND coalesce(PTR.DokWtornyID,0) = 0")});
        break;
    case R::Zwroty:
        m.append({QStringLiteral("Kontrah"), QStringLiteral("AND %1 = :KontrahentID").arg(platnikLubNabywca(QStringLiteral("NDR")))});
        m.append({QStringLiteral("FormaPl"), fplDok});
        m.append({QStringLiteral("Uzytkownik"), QStringLiteral("AND NDR.UzytkownikID = :UzytkownikID")});
        break;
    }
    return m;
}

QString tekst(R r, TCelZZDS cel)
{
    switch (cel) {
    case TCelZZDS::Podsumowanie: return podsumowanie(r);
    case TCelZZDS::Szczegoly: return szczegoly(r);
    case TCelZZDS::Paliwa: return paliwa(r);
    case TCelZZDS::Rabaty: return rabaty(r);
    }
    return {};
}

} // namespace

QString KolumnyKontrahentaZZDS(const QString &nk, const QString &h)
{
    // For each column the latest customer correction wins, then the payer, then the document's own
    // data. The query using this text has to join the payer's Kontrahent under the alias P.
    QStringList c;
    // The choice depends on whether a correction row exists, not on whether its value is filled,
    // so an empty NIP there does not bring back the NIP from the document. The two names differ
    // just for Nazwa, which the header calls KontrahNazwa.
    const auto kol = [&](const char *nazwa, const char *wNaglowku) {
        c << QStringLiteral("CASE WHEN %1.NDRID IS NOT NULL THEN %1.%3 WHEN coalesce(%2.PlatnikID,0) <> 0"
                            " THEN P.%3 ELSE %2.%4 END %3")
                 .arg(nk, h, L(nazwa), L(wNaglowku));
    };
    kol("Nazwa", "KontrahNazwa");
    kol("NIP", "NIP");
    kol("KodPoczt", "KodPoczt");
    kol("Miejscowosc", "Miejscowosc");
    kol("UlicaNumer", "UlicaNumer");
    return c.join(QStringLiteral(", "));
}

QString KolumnyPlatnikaZZDS(const QString &h)
{
    // The same columns without a customer correction; P must again be the payer's row.
    QStringList c;
    for (const auto &[nazwa, wNaglowku] : {std::pair{"Nazwa", "KontrahNazwa"}, std::pair{"NIP", "NIP"},
                                           std::pair{"KodPoczt", "KodPoczt"}, std::pair{"Miejscowosc", "Miejscowosc"},
                                           std::pair{"UlicaNumer", "UlicaNumer"}})
        c << QStringLiteral("CASE WHEN coalesce(%1.PlatnikID,0) <> 0 THEN P.%2 ELSE %1.%3 END %2").arg(h, L(nazwa), L(wNaglowku));
    return c.join(QStringLiteral(", "));
}

// Both fragments include their brackets and alias, so they go directly after JOIN: this one is
// matched on NK.NDRID, the next on T.DokID.
QString FragmentNKZZDS() { return L(kNK); }
QString FragmentTZZDS() { return L(kT); }

// Needs the aliases NK and NDR. An invoice issued to 5 and corrected to 8 is found under 8 and no
// longer under 5. With no correction the first CASE gives null and coalesce falls back to the
// document.
QString KontrahZKorektaZZDS()
{
    const auto platnikLubNabywca = [](const char *h) {
        return QStringLiteral("CASE WHEN coalesce(%1.PlatnikID,0) = 0 THEN %1.KontrahID ELSE %1.PlatnikID END").arg(L(h));
    };
    return QStringLiteral("AND coalesce(%1, %2) = :KontrahentID").arg(platnikLubNabywca("NK"), platnikLubNabywca("NDR"));
}

QList<TZapytanieZMakrami::Makro> MakraSekcjiZZDS(TRodzinaZZDS r)
{
    // The two conditions test the same state bits; a null state counts as 0 and so falls under
    // NieWZGotowka.
    QList<TZapytanieZMakrami::Makro> m{
        {QStringLiteral("WZGotowka"), QStringLiteral("AND (coalesce(NDR.StanDokumentu,0) & :sdWZGotowka) = :sdWZGotowka")},
        {QStringLiteral("NieWZGotowka"), QStringLiteral("AND (coalesce(NDR.StanDokumentu,0) & :sdWZGotowka) = 0")},
    };
    if (r == R::Wydania) {
        // The coalesce matters: for a null TypTransakcji a plain NOT IN would be null and the
        // document would appear in none of the three sections.
        m.append({QStringLiteral("RN"), QStringLiteral("AND NOT (coalesce(NDR.TypTransakcji,'') IN ('CK','HK','IW'))")});
        m.append({QStringLiteral("RNPZ"), QStringLiteral("AND NDR.TypTransakcji IN ('CK','HK')")});
        m.append({QStringLiteral("MM"), QStringLiteral("AND NDR.TypTransakcji = 'IW'")});
    }
    return m;
}

void UstawMakraSekcjiZZDS(TZapytanieZMakrami &z, const TSekcjaZZDS &s, const TPSZZDS &o)
{
    // The text object is reused between sections, so switches from the previous open must go
    // first. This also turns off KontrahGrupa, KontrahGrupaWykluczona and Korekta, which are not
    // set below; a caller wanting them sets them after this call.
    z.WylaczWszystkie();
    // An identifier below 1 means no filter.
    z.Ustaw(QStringLiteral("Kontrah"), o.aKontrahID >= 1);
    z.Ustaw(QStringLiteral("FormaPl"), o.aFormaPlID >= 1);
    z.Ustaw(QStringLiteral("Uzytkownik"), o.aUzytkownikID >= 1);
    switch (s.Rodzina) {
    case R::Wydania:
        z.Ustaw(QStringLiteral("RN"), s.RN == K::RN);
        z.Ustaw(QStringLiteral("RNPZ"), s.RN == K::RNPZ);
        z.Ustaw(QStringLiteral("MM"), s.RN == K::MM);
        // Wydania texts hold the cash macros too, so they go on to the settings of Korekty. With
        // G::Dowolna both stay off and the state is not tested.
        [[fallthrough]];
    case R::Korekty:
        z.Ustaw(QStringLiteral("WZGotowka"), s.Gotowka == G::Gotowka);
        z.Ustaw(QStringLiteral("NieWZGotowka"), s.Gotowka == G::NieGotowka);
        break;
    case R::Paragony:
        // Sections 19 and 20 split the same receipts by whether DokWtornyID is set. Section 21
        // turns neither on and takes all receipts of its type.
        z.Ustaw(QStringLiteral("Wtorny"), s.Nr == 20);
        z.Ustaw(QStringLiteral("WtornyZero"), s.Nr == 19);
        break;
    case R::Zwroty: break;
    }
}

// Equal for all rate rows of one document in the details result. The number is joined with Numer
// because receipts may come without a NrDok, which szczegoly turns into an empty text.
QString KluczDokumentuZZDS(db::SqlQuery &q)
{
    return q.text(QStringLiteral("NrDok")) + q.text(QStringLiteral("Numer"));
}

TDokumentZZDS CzytajDokumentZZDS(db::SqlQuery &q)
{
    // Bits of StanDokumentu. State 5 has both and gives "A K"; with a customer correction the same
    // state gives "A KK", since KK takes the place of K.
    constexpr qint32 anulowany = 1, korygowany = 4;
    const qint32 stan = qint32(q.integer(QStringLiteral("StanDokumentu")));
    QStringList z;
    if (stan & anulowany)
        z << QStringLiteral("A");
    if (q.text(QStringLiteral("KorektaKontrahenta")) == QLatin1String("KK"))
        z << QStringLiteral("KK");
    else if (stan & korygowany)
        z << QStringLiteral("K");
    TDokumentZZDS d;
    d.Znaczniki = z.join(QLatin1Char(' '));
    d.NrDok = q.text(QStringLiteral("NrDok"));
    d.Nazwa = q.text(QStringLiteral("Nazwa"));
    d.NIP = q.text(QStringLiteral("NIP"));
    // The separators are added even when the parts are empty.
    d.Adres = q.text(QStringLiteral("KodPoczt")) + QLatin1Char(' ') + q.text(QStringLiteral("Miejscowosc"))
              + QStringLiteral(", ") + q.text(QStringLiteral("UlicaNumer"));
    d.Data = q.dateTime(QStringLiteral("Data"));
    d.DataPl = q.dateTime(QStringLiteral("DataPl"));
    d.DataSprzedazy = q.dateTime(QStringLiteral("DataSprzedazy"));
    return d;
}

void WiazParametryZZDS(db::SqlQuery &q, const QString &sql, const TSekcjaZZDS &s, const TPSZZDS &o)
{
    // Macros that are off take their parameters out of the text, so each name is looked up before
    // it is bound. Just the first occurrence is examined: a new parameter must not be named as the
    // beginning of another, or it could be left unbound.
    const auto wiaz = [&](const char *nazwa, const QVariant &wartosc) {
        const QString n = QString::fromLatin1(nazwa);
        // Only what the text holds: ":KontrahentID" is not ":KontrahentGrupaID".
        const qsizetype i = sql.indexOf(n);
        if (i >= 0 && (i + n.size() == sql.size() || !sql.at(i + n.size()).isLetterOrNumber()))
            q.bind(n, wartosc);
    };
    wiaz(":DataOd", o.aOdData);
    // The texts compare with "< :DataDo", so the bound value has to be the end of the period and
    // not the user's last day as entered.
    wiaz(":DataDo", KoniecOkresu(o.aDoData));
    wiaz(":TypDok", qint32(s.TypDok));
    wiaz(":DotyczyTypDok", qint32(s.DotyczyTypDokZapytania()));
    wiaz(":sdWZGotowka", kStanGotowka);
    wiaz(":KontrahentID", o.aKontrahID);
    wiaz(":KontrahentGrupaID", o.aKontrahGrupaID);
    wiaz(":FormaPlID", o.aFormaPlID);
    wiaz(":UzytkownikID", o.aUzytkownikID);
}

const std::array<TSekcjaZZDS, 27> &SekcjeZZDS()
{
    return kSekcje;
}

TTekstyZZDS WczytajTekstyZZDS()
{
    TMultiLangManager *m = MultiLangGlobal();
    // Without a translation manager the built-in Polish text is used.
    const auto tekst = [m](const char *klucz, const char *domyslny) {
        const QString d = QString::fromUtf8(domyslny);
        return m ? m->GetConstTxt(QStringLiteral("dmZZDS"), QString::fromLatin1(klucz), d) : d;
    };
    TTekstyZZDS t;
    // Titles follow the order of kSekcje, so a section's title is found at Nr - 1.
    for (std::size_t i = 0; i < kSekcje.size(); ++i)
        t.Tytuly[i] = tekst(kSekcje[i].KluczTytulu, kSekcje[i].Tytul);
    t.WszyscyKontrahenci = tekst("sdmZZDSWszyscyKontrahenci", "Wszyscy kontrahenci");
    t.WszystkieFormyPlatnosci = tekst("sdmZZDSWszystkieFormyPlatnosci", "Wszystkie formy płatności");
    t.NIP = tekst("sdmZZDSNIP", "NIP");
    return t;
}

// Turns a list such as "3, 7" into numbers. An empty text gives an empty list, which means no
// category filter; an invalid part rejects the whole list with ZZDSBladOpcji. Duplicates are kept
// and do no harm in the = ANY conditions.
QList<qint32> IdKategorii(const QString &aKorektyID)
{
    QList<qint32> ids;
    if (aKorektyID.trimmed().isEmpty())
        return ids;
    for (const QString &czesc : aKorektyID.split(QLatin1Char(','))) {
        bool ok = false;
        const QString c = czesc.trimmed();
        const qint32 id = c.toInt(&ok);
        // Two checks work together: toInt refuses numbers too large for 32 bits, such as
        // 2147483648, and the pattern refuses signs, which toInt would accept. An empty part, as
        // in "1,,2", fails too.
        static const QRegularExpression cyfry(QStringLiteral("^[0-9]+$"));
        if (!ok || !cyfry.match(c).hasMatch())
            throw ZZDSBladOpcji(QStringLiteral("Niepoprawna lista kategorii korekt: \"%1\"").arg(aKorektyID));
        ids << id;
    }
    return ids;
}

// ---- macros

TZapytanieZMakrami::TZapytanieZMakrami(QString nazwa, QString tekst, QList<Makro> makra)
    : m_nazwa(std::move(nazwa)), m_tekst(std::move(tekst)), m_makra(std::move(makra))
{
}

// An unknown name throws instead of being ignored, so a filter missing from a text shows up as an
// error and not as a statement with too many documents.
void TZapytanieZMakrami::Ustaw(const QString &makro, bool wlaczone)
{
    for (Makro &m : m_makra) {
        if (m.Nazwa == makro) {
            m.Wlaczone = wlaczone;
            return;
        }
    }
    throw std::logic_error(QStringLiteral("%1: brak makra %2").arg(m_nazwa, makro).toStdString());
}

bool TZapytanieZMakrami::Ma(const QString &makro) const
{
    for (const Makro &m : m_makra)
        if (m.Nazwa == makro)
            return true;
    return false;
}

void TZapytanieZMakrami::WylaczWszystkie()
{
    for (Makro &m : m_makra)
        m.Wlaczone = false;
}

// Renders the text with the current switches: "a &X b" becomes "a ", the text of X if it is on,
// and " b". The pattern takes the whole word, so KontrahGrupa does not match inside
// KontrahGrupaWykluczona.
QString TZapytanieZMakrami::Sql() const
{
    // One pass over the fixed text: a macro's own text is never scanned.
    static const QRegularExpression znak(QStringLiteral("&([A-Za-z]+)\\b"));
    QString wynik;
    qsizetype od = 0;
    for (auto it = znak.globalMatch(m_tekst); it.hasNext();) {
        const auto t = it.next();
        wynik += m_tekst.mid(od, t.capturedStart() - od);
        od = t.capturedEnd();
        const QString nazwa = t.captured(1);
        // Separates a macro that is off, which disappears, from one that is not defined, which is
        // put back unchanged.
        bool znany = false;
        for (const Makro &m : m_makra) {
            if (m.Nazwa == nazwa) {
                znany = true;
                if (m.Wlaczone)
                    wynik += m.Tekst;
            }
        }
        if (!znany)
            wynik += t.captured(0);
    }
    // The rest after the last macro, or the whole text when there is none.
    return wynik + m_tekst.mid(od);
}

// ---- the data module

TdmZZDokSprz::TdmZZDokSprz(const QSqlDatabase &db) : m_db(db)
{
    // The counters stand for the values of TCelZZDS and TRodzinaZZDS, so both enums must run from
    // 0 to 3. All macros get their conditions here; later opens change the switches alone.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m_teksty[c][r] = std::make_unique<TZapytanieZMakrami>(L(kNazwy[c][r]), tekst(R(r), TCelZZDS(c)),
                                                                 makra(R(r), TCelZZDS(c)));
}

TdmZZDokSprz::~TdmZZDokSprz() = default;

const TZapytanieZMakrami &TdmZZDokSprz::Zapytanie(TCelZZDS cel, TRodzinaZZDS r) const
{
    return *m_teksty[int(cel)][int(r)];
}

// Opens the query of a section for one purpose and returns it already run. The reference is valid
// until the next open with the same purpose and family: sections 1 and 2, both Wydania, share a
// slot, while queries for other purposes stay open beside it.
db::SqlQuery &TdmZZDokSprz::Otworz(TCelZZDS cel, const TSekcjaZZDS &s, const TPSZZDS &o)
{
    TZapytanieZMakrami &z = *m_teksty[int(cel)][int(s.Rodzina)];
    // Parsed before anything is changed, so an invalid list throws while the earlier query and the
    // switches are still intact.
    const QList<qint32> kategorie = s.Kategorie() ? IdKategorii(o.aKorektyID) : QList<qint32>{};
    UstawMakraSekcjiZZDS(z, s, o);
    // At most one of the two group macros is on, and neither without a group; they share the
    // :KontrahentGrupaID parameter.
    z.Ustaw(QStringLiteral("KontrahGrupa"), o.aKontrahGrupaID >= 1 && !o.aKontrahGrupaWykluczenie);
    z.Ustaw(QStringLiteral("KontrahGrupaWykluczona"), o.aKontrahGrupaID >= 1 && o.aKontrahGrupaWykluczenie);
    // Other families do not define Korekta, and Ustaw would throw for them.
    if (s.Rodzina == R::Wydania)
        z.Ustaw(QStringLiteral("Korekta"), !kategorie.isEmpty());
    const QString sql = z.Sql();
    auto &q = m_otwarte[int(cel)][int(s.Rodzina)];
    q = std::make_unique<db::SqlQuery>(m_db, sql);
    // Binding uses the same rendered text that the query was made from; rendering must come after
    // the last Ustaw, or switches and parameters would disagree.
    WiazParametryZZDS(*q, sql, s, o);
    // The array exists in the text when Korekta is on, which happens for Wydania alone, so
    // Kategorie() must not hold for sections of another family.
    if (!kategorie.isEmpty())
        q->bindArray(QStringLiteral(":Korekty"), kategorie);
    q->run();
    return *q;
}

TdmZZDokSprz::TKontrah TdmZZDokSprz::Kontrah(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral("select Nazwa, NIP from Kontrahent where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id).run();
    if (!q.next())
        return {};
    // The last value marks that the contractor was found; an unknown ID returns the empty
    // structure.
    return {q.text(QStringLiteral("Nazwa")), q.text(QStringLiteral("NIP")), true};
}

QString TdmZZDokSprz::Uzytkownik(qint32 id) const
{
    // In SQL a null in either name makes the joined text null.
    db::SqlQuery q(m_db, QStringLiteral("select Nazwisko || ' ' || Imie NazwiskoImie from Uzytkownik where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id).run();
    return q.next() ? q.text(QStringLiteral("NazwiskoImie")) : QString();
}

QString TdmZZDokSprz::KontrahGrupa(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral("select GK_ID, GK_NAZWA from GrupyKontrah where GK_ID = :ID"));
    q.bind(QStringLiteral(":ID"), id).run();
    return q.next() ? q.text(QStringLiteral("GK_NAZWA")) : QString();
}

// Names of the chosen categories in the order of their IDs, not of the list; an ID without a row
// is skipped. An invalid list throws, as in IdKategorii.
QStringList TdmZZDokSprz::NazwyKategorii(const QString &aKorektyID) const
{
    const QList<qint32> ids = IdKategorii(aKorektyID);
    QStringList nazwy;
    if (ids.isEmpty())
        return nazwy;
    db::SqlQuery q(m_db, QStringLiteral("select Name from Corr_Dict where ID = ANY(:ids::int[]) order by ID"));
    q.bindArray(QStringLiteral(":ids"), ids).run();
    while (q.next())
        nazwy << q.text(QStringLiteral("Name"));
    return nazwy;
}

} // namespace vask::statements
