/*
 * Builds the SQL for payment-form amounts of sales documents and feeds the rows to a printed
 * template. The data module composes a summary and a detail text for each document family once,
 * then per section switches macros, binds values and runs the query. The print source holds one
 * current section: Open and the later steps of block 1 move to the next enabled one and run its
 * summary, block 102 opens its detail rows, and block 3 steps through them. TekstPola turns that
 * shared state into text, so some fields depend on which block was read last.
 */
#include "statements/zzdsfpl.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "printouts/listingsupport.h"
#include "sales/doctexts.h"
#include "statements/prnzzds.h"

namespace vask::statements {

namespace {

using R = TRodzinaZZDS;

QString L(const char *s) { return QString::fromUtf8(s); }

const char *const kKwoty = "round(FPL.Kwota, 2) Brutto, round(FPL.KwotaVAT, 2) VATWart";
// Each line is rounded before it is added, so two lines of 0.004 give 0.00 and not 0.01. The
// coalesce turns the null sum of an empty section into 0.
const char *const kSumy = "coalesce(sum(round(FPL.Kwota, 2)),0) Brutto, coalesce(sum(round(FPL.KwotaVAT, 2)),0) VATWart";
// The period is half open: a document dated exactly DataDo is left out, so adjoining periods do
// not count it twice. The length test drops null numbers as well as empty ones.
const char *const kOkresNDR = " WHERE NDR.Data >= :DataOd AND NDR.Data < :DataDo AND NDR.TypDok = :TypDok"
                              " AND coalesce(NDR.DotyczyTypDok,0) = :DotyczyTypDok AND length(NDR.NrDok) > 0";
const char *const kOkresFPL = " WHERE FPL.Data >= :DataOd AND FPL.Data < :DataDo AND FPL.TypDok = :TypDok";

// The first number of the earliest date and the last of the latest.
QString numery(const QString &nr, const QString &data)
{
    // Numbers that share a date are ordered by their characters under collation C, whatever the
    // database locale. With "A10" and "A9" on the same first day, NrDokOd is "A10", because "1"
    // sorts before "9". With no rows the subscript yields null.
    return QStringLiteral("(array_agg(%1 ORDER BY %2, %1 COLLATE \"C\"))[1] NrDokOd,"
                          " (array_agg(%1 ORDER BY %2 DESC, %1 COLLATE \"C\" DESC))[1] NrDokDo")
        .arg(nr, data);
}

// FROM and WHERE of a family with its macros.
QString zrodlo(R r, bool szczegoly)
{
    const QString naglowek = QStringLiteral(" FROM FPL JOIN NaglDokRozch NDR ON NDR.ID = FPL.ID AND NDR.TypDok = FPL.TypDok");
    const QString platnik = szczegoly ? QStringLiteral(" LEFT JOIN Kontrahent P ON P.ID = NDR.PlatnikID LEFT JOIN %1 ON T.DokID = NDR.ID")
                                            .arg(FragmentTZZDS())
                                      : QString();
    const QString wspolne = QStringLiteral(" &Kontrah &FormaPl &Uzytkownik");
    switch (r) {
    case R::Wydania:
        return naglowek + platnik + QStringLiteral(" LEFT JOIN %1 ON NK.NDRID = NDR.ID").arg(FragmentNKZZDS()) + L(kOkresNDR)
               + wspolne + QStringLiteral(" &WZGotowka &NieWZGotowka &RN &RNPZ &MM");
    case R::Korekty:
        // A correction looks up the customer correction through the document it corrects, whereas
        // an issue above uses its own ID.
        return naglowek + platnik + QStringLiteral(" LEFT JOIN %1 ON NK.NDRID = NDR.DotyczyDokID").arg(FragmentNKZZDS())
               + L(kOkresNDR) + wspolne + QStringLiteral(" &WZGotowka &NieWZGotowka");
    case R::Paragony:
        return (szczegoly ? QStringLiteral(" FROM FPL LEFT JOIN Kontrahent K ON K.ID = FPL.KontrahID") : QStringLiteral(" FROM FPL"))
               + L(kOkresFPL) + wspolne + QStringLiteral(" &Wtorny &WtornyZero");
    case R::Zwroty:
        return QStringLiteral(" FROM FPL JOIN NaglDokRozch NDR ON NDR.ID = FPL.ID") + platnik + L(kOkresFPL)
               + QStringLiteral(" AND length(FPL.NrDok) > 0") + wspolne;
    }
    return {};
}

QString podsumowanie(R r)
{
    const bool fpl = r == R::Paragony || r == R::Zwroty;
    // An aggregate without GROUP BY gives exactly one row even when nothing matches, so an enabled
    // section with no documents still has a summary, with zero sums.
    return QStringLiteral("SELECT %1, %2%3")
        .arg(fpl ? numery(QStringLiteral("FPL.NrDok"), QStringLiteral("FPL.Data"))
                 : numery(QStringLiteral("NDR.NrDok"), QStringLiteral("NDR.Data")),
             L(kSumy), zrodlo(r, false));
}

QString szczegoly(R r)
{
    // The mark is KK only when the correction names a buyer other than the one on the document,
    // taken as the payer or, if that is null or 0, KontrahID. With PlatnikID 0 and KontrahID 7, a
    // KKontrahID of 9 gives KK and 7 gives '0'.
    const QString kk = QStringLiteral("CASE WHEN coalesce(NK.KKontrahID,0) <> 0 AND NK.KKontrahID <>"
                                      " coalesce(nullif(NDR.PlatnikID,0), NDR.KontrahID) THEN 'KK' ELSE '0' END KorektaKontrahenta");
    const QString naglowek = QStringLiteral(
        "NDR.NrDok, FPL.NrTransakcji Numer, NDR.Data, NDR.Data + make_interval(days => coalesce(T.TerminPl,0)) DataPl,"
        " NDR.DataSprzedazy");
    switch (r) {
    case R::Wydania:
    case R::Korekty:
        // The sort matters beyond the printout: czytajDokument merges only neighbouring rows with
        // equal keys, so the lines of one document have to arrive together.
        return QStringLiteral("SELECT %1, %2, coalesce(NDR.OdbiorcaDok,'') OdbiorcaDok, %3, coalesce(NDR.StanDokumentu,0)"
                              " StanDokumentu, %4%5 ORDER BY NDR.Data, FPL.NrTransakcji")
            .arg(naglowek, KolumnyKontrahentaZZDS(QStringLiteral("NK"), QStringLiteral("NDR")), L(kKwoty), kk, zrodlo(r, true));
    case R::Paragony:
        // Receipts fill the columns they lack with constants under the same names, which lets
        // CzytajDokumentZZDS read every family alike.
        return QStringLiteral("SELECT FPL.NrDok, FPL.NrTransakcji Numer, FPL.Data, FPL.Data DataPl, FPL.Data DataSprzedazy,"
                              " K.Nazwa, K.NIP, K.KodPoczt, K.Miejscowosc, K.UlicaNumer, '' OdbiorcaDok, %1,"
                              " 0 StanDokumentu, '0' KorektaKontrahenta%2 ORDER BY FPL.Data, FPL.NrDok")
            .arg(L(kKwoty), zrodlo(r, true));
    case R::Zwroty:
        return QStringLiteral("SELECT %1, %2, coalesce(NDR.OdbiorcaDok,'') OdbiorcaDok, %3, coalesce(NDR.StanDokumentu,0)"
                              " StanDokumentu, '0' KorektaKontrahenta%4 ORDER BY NDR.Data, NDR.NrDok")
            .arg(naglowek, KolumnyPlatnikaZZDS(QStringLiteral("NDR")), L(kKwoty), zrodlo(r, true));
    }
    return {};
}

// The names must agree with the &Name marks that zrodlo puts in the same family's text. The
// conditions written here start with AND because they follow a WHERE that is already complete.
QList<TZapytanieZMakrami::Makro> makra(R r)
{
    const QString formaPl = QStringLiteral("AND FPL.FormaPlID = :FormaPlID");
    QList<TZapytanieZMakrami::Makro> m;
    switch (r) {
    case R::Wydania:
    case R::Korekty:
        m.append({QStringLiteral("Kontrah"), KontrahZKorektaZZDS()});
        m.append({QStringLiteral("Uzytkownik"), QStringLiteral("AND NDR.UzytkownikID = :UzytkownikID")});
        m.append(MakraSekcjiZZDS(r));
        break;
    case R::Paragony:
        m.append({QStringLiteral("Kontrah"), QStringLiteral("AND FPL.KontrahID = :KontrahentID")});
        m.append({QStringLiteral("Uzytkownik"), QStringLiteral("AND FPL.UzytkownikID = :UzytkownikID")});
        // Wtorny and WtornyZero are complements: a null DotyczyTypDok counts as 0, so every
        // receipt meets exactly one of them.
        m.append({QStringLiteral("Wtorny"), QStringLiteral("AND NOT (coalesce(FPL.DotyczyTypDok,0) = 0)")});
        m.append({QStringLiteral("WtornyZero"), QStringLiteral("AND coalesce(FPL.DotyczyTypDok,0) = 0")});
        break;
    case R::Zwroty:
        m.append({QStringLiteral("Kontrah"),
                  QStringLiteral("AND CASE WHEN coalesce(NDR.PlatnikID,0) = 0 THEN NDR.KontrahID ELSE NDR.PlatnikID END"
                                 " = :KontrahentID")});
        m.append({QStringLiteral("Uzytkownik"), QStringLiteral("AND NDR.UzytkownikID = :UzytkownikID")});
        break;
    }
    m.append({QStringLiteral("FormaPl"), formaPl});
    return m;
}

const char *const kNazwy[2][4] = {
    {"oqNDRTax", "oqNDRKTax", "oqParTax", "oqZwrotParTax"},
    {"oqNDRTaxDet", "oqNDRKTaxDet", "oqParTaxDet", "oqZwrotParTaxDet"},
};

QString kwotaFpl(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }
QString dataFpl(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QStringLiteral(" ");
}

// Tokens of the statement by rate that this variant keeps at zero.
bool zawszeZero(int nr)
{
    // The last digit picks the tokens inside the range: 120 and 121 are zero, 122 is not. The live
    // amounts 100, 101, 240, 241, 700 and 840 lie outside all the ranges, which matters because
    // TekstPola asks here first.
    if (nr >= 110 && nr <= 231)
        return nr % 10 <= 1;
    if (nr >= 710 && nr <= 830)
        return nr % 10 == 0;
    if ((nr >= 250 && nr <= 254) || (nr >= 850 && nr <= 854))
        return true;
    switch (nr) {
    case 423: case 427: case 433: case 437: case 443: case 447: case 453: case 457:
    case 416: case 426: case 436: case 446: case 456:
    case 412: case 422: case 432: case 442: case 452: return true;
    default: return false;
    }
}

quint16 zzdsFplTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    s = new TPrnSourceZZDSFPL(id, c.Printer);
    printouts::WzorzecListy(QStringLiteral("ZZDKSFPL"), s, image, tokens);
    return 0;
}

} // namespace

// ---- the data module

TdmZZDokSprzFPL::TdmZZDokSprzFPL(const QSqlDatabase &db) : m_db(db), m_wyszukiwanie(db)
{
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 4; ++r)
            m_teksty[std::size_t(c)][std::size_t(r)] = std::make_unique<TZapytanieZMakrami>(
                L(kNazwy[c][r]), c == 0 ? podsumowanie(R(r)) : szczegoly(R(r)), makra(R(r)));
}

TdmZZDokSprzFPL::~TdmZZDokSprzFPL() = default;

const TZapytanieZMakrami &TdmZZDokSprzFPL::Zapytanie(TCelZZDS cel, TRodzinaZZDS r) const
{
    // Any purpose other than Szczegoly falls back to the summary, Paliwa and Rabaty included.
    return *m_teksty[cel == TCelZZDS::Szczegoly ? 1 : 0][std::size_t(r)];
}

db::SqlQuery &TdmZZDokSprzFPL::Otworz(TCelZZDS cel, const TSekcjaZZDS &s, const TPSZZDS &o)
{
    const std::size_t c = cel == TCelZZDS::Szczegoly ? 1 : 0;
    TZapytanieZMakrami &z = *m_teksty[c][std::size_t(s.Rodzina)];
    // The switches must be set before Sql() is taken, and the same string goes to the query and to
    // the binding, so that the bound parameters match the text that runs.
    UstawMakraSekcjiZZDS(z, s, o);
    const QString sql = z.Sql();
    auto &q = m_otwarte[c];
    // Replacing the slot destroys the previous query of this purpose, so a reference from an
    // earlier call is dead. Summary and detail have separate slots and do not disturb each other.
    q = std::make_unique<db::SqlQuery>(m_db, sql);
    WiazParametryZZDS(*q, sql, s, o);
    q->run();
    return *q;
}

// ---- the print source

TPrnSourceZZDSFPL::TPrnSourceZZDSFPL(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TPrnSourceZZDSFPL::~TPrnSourceZZDSFPL() = default;

bool TPrnSourceZZDSFPL::SetParams(void *record)
{
    // The record must point to a TPSZZDS, since the cast is unchecked. It is copied, and null
    // keeps the options already held.
    if (record)
        m_o = *static_cast<const TPSZZDS *>(record);
    return true;
}

// Expects SetParams to have run, as the first enabled section is chosen and queried here, before
// any block is read.
void TPrnSourceZZDSFPL::Open()
{
    m_bruttoRazem = m_vatRazem = m_brutto = m_vat = Currency();
    m_lp = 0;
    m_dm = std::make_unique<TdmZZDokSprzFPL>(SrodowiskoZZDS().Sesja());
    m_sekcja = nullptr;
    m_indeksSekcji = 0;
    nastepnaSekcja();
}

void TPrnSourceZZDSFPL::Close()
{
    // m_det points to a query that m_dm owns, so it is cleared before the module goes.
    m_det = nullptr;
    m_dm.reset();
}

void TPrnSourceZZDSFPL::nastepnaSekcja()
{
    const auto &sekcje = SekcjeZZDS();
    m_sekcja = nullptr;
    m_det = nullptr;
    m_detJest = false;
    while (m_indeksSekcji < sekcje.size()) {
        // The index moves on before the test, so the next call resumes after the section found.
        // With only array positions 0 and 3 enabled, the calls stop with the index at 1, then 4,
        // then run to 27 with m_sekcja null.
        const TSekcjaZZDS &s = sekcje[m_indeksSekcji++];
        if (m_o.*(s.Wlaczona)) {
            m_sekcja = &s;
            break;
        }
    }
    if (!m_sekcja)
        return;
    m_lp = 0;
    czyscDokument();
    m_brutto = m_vat = Currency();
    db::SqlQuery &q = m_dm->Otworz(TCelZZDS::Podsumowanie, *m_sekcja, m_o);
    bool pierwszy = true;
    while (q.next()) {
        if (pierwszy) {
            m_nrDokOd = q.text(QStringLiteral("NrDokOd"));
            m_nrDokDo = q.text(QStringLiteral("NrDokDo"));
            pierwszy = false;
        }
        m_brutto = q.currency(QStringLiteral("Brutto"));
        m_vat = q.currency(QStringLiteral("VATWart"));
        m_bruttoRazem += m_brutto;
        m_vatRazem += m_vat;
    }
}

// Also clears the section's first and last number, so tokens 20 and 30 have to be read before
// block 102 is reached.
void TPrnSourceZZDSFPL::czyscDokument()
{
    m_nrDokOd.clear();
    m_nrDokDo.clear();
    m_dok = {};
}

// A document of several lines of the chosen form shows its last line.
bool TPrnSourceZZDSFPL::czytajDokument()
{
    czyscDokument();
    if (!m_det || !m_detJest)
        return false;
    db::SqlQuery &q = *m_det;
    // The key and the header are read before the cursor moves. The loop then stops on the first
    // row of the next document: rows A, A, B leave it on B, and the following call reads B and
    // ends with m_detJest false.
    const QString k = KluczDokumentuZZDS(q);
    m_dok = CzytajDokumentZZDS(q);
    do {
        // These overwrite the section sums, so from here tokens 100 and 240 show the document's
        // amounts.
        m_brutto = q.currency(QStringLiteral("Brutto"));
        m_vat = q.currency(QStringLiteral("VATWart"));
        m_detJest = q.next();
    } while (m_detJest && KluczDokumentuZZDS(q) == k);
    return true;
}

bool TPrnSourceZZDSFPL::SkipBlock(const TBlockToken &token)
{
    return PomijajBlok(token.Number());
}

bool TPrnSourceZZDSFPL::NextBlockRecord(const TBlockToken &token)
{
    return NastepnyRekord(token.Number());
}

// True skips the block. Letting block 102 through also loads its first document, and
// NastepnyRekord supplies the rest.
bool TPrnSourceZZDSFPL::PomijajBlok(int nr)
{
    if (nr != 102)
        return false;
    czyscDokument();
    if (!m_sekcja || !(m_o.*(m_sekcja->Szczegoly)))
        return true;
    m_det = &m_dm->Otworz(TCelZZDS::Szczegoly, *m_sekcja, m_o);
    m_detJest = m_det->next();
    if (!m_detJest)
        return true;
    czytajDokument();
    m_lp = 0;
    return false;
}

bool TPrnSourceZZDSFPL::NastepnyRekord(int nr)
{
    switch (nr) {
    case 1:
        nastepnaSekcja();
        return m_sekcja == nullptr;
    case 3:
        if (!m_detJest)
            return true;
        return !czytajDokument();
    default: return true;
    }
}

void TPrnSourceZZDSFPL::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

QString TPrnSourceZZDSFPL::TekstPola(int nr)
{
    if (zawszeZero(nr))
        return kwotaFpl(Currency());
    const QString pusty = QStringLiteral(" ");
    switch (nr) {
    case 1: return m_o.aOdData.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case 3: return m_o.aDoData.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case 5: {
        if (m_o.aKontrahID == 0)
            return QStringLiteral("Wszyscy kontrahenci");
        const auto k = m_dm ? m_dm->Kontrah(m_o.aKontrahID) : TdmZZDokSprz::TKontrah{};
        return k.Jest ? k.Nazwa + QStringLiteral(", NIP: ") + k.NIP : QString();
    }
    case 6: return m_o.aFormaPlID != 0 ? sales::NazwaFormyPl(m_o.aFormaPlID) : QStringLiteral("Wszystkie formy płatności");
    // Reading this token advances the counter, so a second read for the same line would give the
    // next number.
    case 7: return QString::number(++m_lp);
    case 8:
        return m_o.aUzytkownikID != 0 ? (m_dm ? m_dm->Uzytkownik(m_o.aUzytkownikID) : QString())
                                      : QStringLiteral("Wszyscy użytkownicy");
    case 10: return m_sekcja ? QString::fromUtf8(m_sekcja->Tytul) : pusty;
    case 11: return m_o.aAjent ? contractors::DaneAjenta(0) : contractors::DaneCPN();
    case 13:
        return contractors::MiastoWystawienia() + QStringLiteral(": ")
               + SrodowiskoZZDS().Teraz().date().toString(QStringLiteral("yyyy.MM.dd"));
    case 20: return m_nrDokOd;
    case 30: return m_nrDokDo;
    case 99: return sales::NazwaUzytkownika(UzytkownikDesc().ID);
    case 100:
    case 101: return kwotaFpl(m_brutto);
    case 240:
    case 241: return kwotaFpl(m_vat);
    case 300: return m_dok.NrDok;
    case 301: return m_dok.Znaczniki;
    case 310: return dataFpl(m_dok.Data);
    case 320: return dataFpl(m_dok.DataSprzedazy);
    case 360: return dataFpl(m_dok.DataPl);
    case 330: return m_dok.Nazwa;
    case 340: return m_dok.Adres;
    case 350: return m_dok.NIP;
    case 402:
    case 406: return pusty;
    case 700: return kwotaFpl(m_bruttoRazem);
    case 840: return kwotaFpl(m_vatRazem);
    default: return QString();
    }
}

void ZarejestrujWydrukZZDSFPL()
{
    RegisterPrintTemp(WydrukZZDKSFPL, zzdsFplTemp);
}

} // namespace vask::statements
