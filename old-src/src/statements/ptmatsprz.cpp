/*
 * Prints a statement of goods sold, with quantity, sale, purchase and margin values per row, per
 * group and in total. RegisterMatSprzPrint() ties the template ids to a factory function, which
 * builds a TPTMatSprz with its image and token files. SetParams() must come before Open(), as the
 * query is built from the copied parameters. Open() runs the query and reads the first row, and
 * NextBlockRecord() then moves through rows and groups while GetField() turns token numbers into
 * texts. The reading stays one row ahead: the row that ends a group waits in m_w to open the next,
 * so the group's keys and sums are kept apart from it.
 */
#include "statements/ptmatsprz.h"

#include "contractors/sellerblocks.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/report/dmfastreportset.h"
#include "print/templatetokens.h"
#include "sales/doctexts.h"

#include <QDate>
#include <QHash>

#include <mutex>
#include <stdexcept>

namespace vask::statements {

namespace {

// Pairs a template id with its image file. An id added to the tables must also go into
// SzablonyMatSprz(), because registration runs over that list and not over the tables.
struct TSzablon
{
    quint16 id;
    const char *plik;
};

// By purchase, sale, margin (index z*4 + s*2 + m), detailed and summary.
constexpr TSzablon kSzczegolowe[8] = {{14, "MATSPIL.IMA"},  {18, "MATSPILM.IMA"}, {16, "MATSPSP.IMA"},
                                      {20, "MATSPSPM.IMA"}, {15, "MATSPZAK.IMA"}, {19, "MATSPZAM.IMA"},
                                      {13, "MATSPALL.IMA"}, {17, "MASPALLM.IMA"}};
// Index 0, with no purchase, sale or margin, has the same template 14 as the detailed table, so a
// summary with quantities alone prints on the detailed image.
constexpr TSzablon kZbiorcze[8] = {{14, "MATSPIL.IMA"},      {172, "MATSPILMZb.IMA"}, {170, "MATSPSPZb.IMA"},
                                   {174, "MATSPSPMZb.IMA"},  {169, "MATSPZAKZb.IMA"}, {173, "MATSPZAMZb.IMA"},
                                   {168, "MATSPALLZb.IMA"},  {171, "MASPALLMZb.IMA"}};

const QString kSekcja = QStringLiteral("ptWMatSprz");

// The statement's texts by key with their defaults.
const QHash<QString, QString> &domyslneTeksty()
{
    // Built once, on the first call. A key missing here gives T() an empty default, so each new
    // key used below needs an entry.
    static const QHash<QString, QString> t{
        {QStringLiteral("sPTMatSprzZKorektami"), QStringLiteral("( z uwzględnieniem korekt ):")},
        {QStringLiteral("sPTMatSprzBeZKorekt"), QStringLiteral("( bez uwzględnienia korekt ):")},
        {QStringLiteral("sPTMatSprzFVPojedyncze"), QStringLiteral("FV pojedyncze")},
        {QStringLiteral("sPTMatSprzBezFakturZParagonow"), QStringLiteral("(bez faktur z paragonów)")},
        {QStringLiteral("sPTMatSprzFakturyZParagonow"), QStringLiteral("(również faktury z paragonów)")},
        {QStringLiteral("sPTMatSprzFakturyZbiorcze"), QStringLiteral("FV zbiorcze kredytowe")},
        {QStringLiteral("sPTMatSprzFakturyWZGotowka"), QStringLiteral("FV zbiorcze z WZ gotówka/karta")},
        {QStringLiteral("sPTMatSprzWZ"), QStringLiteral("WZ kredytowe")},
        {QStringLiteral("sPTMatSprzWZGotowka"), QStringLiteral("WZ gotówka/karta")},
        {QStringLiteral("sPTMatSprzRW"), QStringLiteral("RW")},
        {QStringLiteral("sPTMatSprzMM"), QStringLiteral("MM-")},
        {QStringLiteral("sPTMatSprzKSMinus"), QStringLiteral("KS-")},
        {QStringLiteral("sPTMatSprzParagony"), QStringLiteral("Paragony")},
        {QStringLiteral("sPTMatSprzWiniety"), QStringLiteral("Noty obciążeniowe")},
        {QStringLiteral("sPTMatSprzParagonyZKtorychFaktury"), QStringLiteral("(również paragony z których faktury)")},
        {QStringLiteral("sPTMatSprzBezParagonowZKtorychFaktury"), QStringLiteral("(bez paragonów z których faktury)")},
        {QStringLiteral("sPTMatSprzWszystkieWgNazwy"), QStringLiteral("Wszystkie pozycje towarowe wg nazwy")},
        {QStringLiteral("sPTMatSprzWszystkieWgIndTow"), QStringLiteral("Wszystkie pozycje towarowe wg indeksu towarowego")},
        {QStringLiteral("sPTMatSprzWszystkieWgNrRej"), QStringLiteral("Wszystkie pozycje towarowe wg nr rejestracyjnych")},
        {QStringLiteral("sPTMatSprzWszystkieWgDzialAuto"), QStringLiteral("Wszystkie pozycje towarowe wg działów pojazdów")},
        {QStringLiteral("sPTMatSprzWszystkieWgMarzy"), QStringLiteral("Wszystkie pozycje towarowe wg marzy")},
        {QStringLiteral("sPTMatSprzWszystkieWgGrupAjenta"), QStringLiteral("Wszystkie pozycje towarowe wg grup ajenta")},
        {QStringLiteral("sPTMatSprzDzialAjenta"), QStringLiteral("Dział ajenta :")},
        {QStringLiteral("sPTMatSprzNieznanyDzial"), QStringLiteral("Nieznany dział")},
        {QStringLiteral("sPTMatSprzGrupaAjenta"), QStringLiteral("Grupa ajenta :")},
        {QStringLiteral("sPTMatSprzNieznanaGrupa"), QStringLiteral("Nieznana grupa")},
        {QStringLiteral("sPTMatSprzTypPozTow"), QStringLiteral("Typ pozycji towarowej:")},
        {QStringLiteral("sPTMatSprzPaliwa"), QStringLiteral("Paliwa")},
        {QStringLiteral("sPTMatSprzArtykuly"), QStringLiteral("Artykuły")},
        {QStringLiteral("sPTMatSprzPPN"), QStringLiteral("PPN")},
        {QStringLiteral("sPTMatSprzUslugi"), QStringLiteral("Usługi")},
        {QStringLiteral("sPTMatSprzSurowce"), QStringLiteral("Surowce")},
        {QStringLiteral("sPTMatSprzZlozone"), QStringLiteral("Złożone")},
        {QStringLiteral("sPTMatSprzOpakowania"), QStringLiteral("Opakowania")},
        {QStringLiteral("sPTMatSprzPozycjaTowarowa"), QStringLiteral("Pozycja Towarowa :")},
        {QStringLiteral("sPTMatSprzWybranePozycjeTowarowe"), QStringLiteral("Wybrane pozycje towarowe")},
        {QStringLiteral("sPTMatSprzNieznanaPozycjaTowarowa"), QStringLiteral("Nieznana pozycja towarowa")},
        {QStringLiteral("sPTMatSprzWszyscy"), QStringLiteral("Wszyscy")},
    };
    return t;
}

// The text of a key as the texts file has it now.
QString T(const char *klucz)
{
    const QString k = QString::fromLatin1(klucz);
    const QString d = domyslneTeksty().value(k);
    // Without a language manager the built-in default is used. The text is looked up on each call
    // and not kept, so a changed translation shows in the next field printed.
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(kSekcja, k, d) : d;
}

QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

QString ilosc(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.000"));
}

// Margin in percent of the purchase; "0,00" without a purchase value.
QString procent(Currency marza, Currency zakup)
{
    // Guards the division below: a zero purchase value would be a zero divisor.
    if (zakup == Currency())
        return kwota(Currency());
    // The scales of the two raw values cancel out, so kScale is multiplied in to give the result
    // its own. A margin of 25.00 on a purchase of 200.00 gives 12.50. The product is taken in 128
    // bits because a large raw amount times 100 and the scale could overflow 64.
    return kwota(Currency::fromRatio(__int128(marza.raw()) * 100 * Currency::kScale, zakup.raw(), 2));
}

// The session used when a source has none of its own and there is no main data module. It is a
// function-local static, so it is created on first use and not during static initialisation.
QSqlDatabase &sesjaZastepcza()
{
    static QSqlDatabase db;
    return db;
}

quint16 szablonFunkcja(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    // An id outside both tables returns 1 before anything is allocated, and the three output
    // pointers stay as they were. On success the result is 0 and the caller receives three new
    // objects through them.
    const QString plik = PlikSzablonuMatSprz(id);
    if (plik.isEmpty())
        return 1;
    const QString prefiks = QStringLiteral(":/vask/templates/");
    s = new TPTMatSprz(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(plik, prefiks));
    // The token file is the same for all the templates; only the image differs. The tokens are
    // bound to the source just created, so s must be set first.
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("MATSPRZ.TOK"), prefiks));
    return 0;
}

} // namespace

// The flags form a table index from 0 to 7. Purchase and margin without sale give 4 + 0 + 1 = 5,
// which is template 19 in detail and 173 as a summary.
quint16 SzablonMatSprz(const TPSMatSprz &o)
{
    const int i = (o.Zakup ? 4 : 0) + (o.Sprzedaz ? 2 : 0) + (o.Marza ? 1 : 0);
    return (o.Zbiorczo ? kZbiorcze : kSzczegolowe)[i].id;
}

// Searches both tables and returns an empty string for an unknown id, which szablonFunkcja() takes
// as a refusal. Id 14 stands in both with the same file, so the first match is enough.
QString PlikSzablonuMatSprz(quint16 id)
{
    for (const auto *tabela : {kSzczegolowe, kZbiorcze})
        for (int i = 0; i < 8; ++i)
            if (tabela[i].id == id)
                return QString::fromLatin1(tabela[i].plik);
    return {};
}

// The 15 distinct ids of the two tables: 16 entries, with 14 shared.
const QList<quint16> &SzablonyMatSprz()
{
    static const QList<quint16> ids{17, 13, 19, 15, 20, 16, 18, 14, 171, 168, 173, 169, 174, 170, 172};
    return ids;
}

// Takes effect only for sources that reach the last choice in polaczenie(). The session is looked
// up at each use, so a change also reaches sources that already exist.
void UstawSesjeMatSprz(const QSqlDatabase &db)
{
    sesjaZastepcza() = db;
}

// Repeated calls do nothing, and call_once also holds when several threads call at the same time.
void RegisterMatSprzPrint()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (quint16 id : SzablonyMatSprz())
            RegisterPrintTemp(id, szablonFunkcja);
    });
}

TPTMatSprz::TPTMatSprz(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TPTMatSprz::~TPTMatSprz() = default;

// A value added to TSumy must be added here as well, or it would stay at its starting value in the
// groups and totals. wartosci() and poleWartosci() are the other two places to extend.
TPTMatSprz::TSumy &TPTMatSprz::TSumy::operator+=(const TSumy &o)
{
    Ilosc += o.Ilosc;
    Brutto += o.Brutto;
    VATSprz += o.VATSprz;
    ZakupNetto += o.ZakupNetto;
    VATZak += o.VATZak;
    Marza += o.Marza;
    return *this;
}

// Turns a row into sums. With zakup false the purchase and margin values stay zero, and the
// percentage made from them then prints as "0,00".
TPTMatSprz::TSumy TPTMatSprz::wartosci(const WierszMatSprz &w, bool zakup)
{
    TSumy s;
    s.Ilosc = w.Ilosc;
    s.Brutto = w.SprzedazBrutto;
    s.VATSprz = w.VATWartSprz;
    if (zakup) {
        s.ZakupNetto = w.ZakupNetto;
        s.VATZak = w.VATWartZak;
        s.Marza = w.Marza;
    }
    return s;
}

// The offsets are the last two digits of a token number, shared by rows, groups and totals. Net
// sale (44) and gross purchase (54) are worked out here from the summed parts, not summed
// themselves. An offset not listed gives nullopt, so that TekstPola() can go on to its own
// numbers.
std::optional<QString> TPTMatSprz::poleWartosci(const TSumy &s, int k)
{
    switch (k) {
    case 30: return ilosc(s.Ilosc);
    case 40: return kwota(s.Brutto);
    case 42: return kwota(s.VATSprz);
    case 44: return kwota(s.Brutto - s.VATSprz);
    case 50: return kwota(s.ZakupNetto);
    case 52: return kwota(s.VATZak);
    case 54: return kwota(s.ZakupNetto + s.VATZak);
    case 60: return kwota(s.Marza);
    case 61: return procent(s.Marza, s.ZakupNetto);
    default: return std::nullopt;
    }
}

// The record must point to a TPSMatSprz, as the cast can't check it. It is copied, so the caller
// needn't keep it. A null record is refused and the earlier parameters stay.
bool TPTMatSprz::SetParams(void *record)
{
    if (!record)
        return false;
    m_o = *static_cast<const TPSMatSprz *>(record);
    return true;
}

// The source's own session comes first, then the main one, then the substitute set by
// UstawSesjeMatSprz(). The name lookups go through here too, so they read the same database as the
// statement.
QSqlDatabase TPTMatSprz::polaczenie() const
{
    if (m_db.isValid())
        return m_db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : sesjaZastepcza();
}

bool TPTMatSprz::kolumnyEAN() const
{
    return m_ean.value_or(KolumnyEANStacji());
}

// Builds the statement text first, then the query. The text stays in m_tekst because SkipBlock()
// hands it to the spreadsheet collection. Either step failing throws std::runtime_error with its
// message, so Open() ends before any row is read.
db::SqlQuery &TPTMatSprz::UtworzZapytanie()
{
    QString blad;
    m_tekst = TekstZapytaniaMatSprz(m_o, kolumnyEAN(), &blad);
    if (!m_tekst)
        throw std::runtime_error(blad.toStdString());
    m_q = UtworzZapytanieMatSprz(m_o, polaczenie(), kolumnyEAN(), &blad);
    if (!m_q)
        throw std::runtime_error(blad.toStdString());
    return *m_q;
}

bool TPTMatSprz::dalej()
{
    // A missing query counts as the end, so a call after Close() reads nothing. At the end m_w
    // becomes a blank row, so the last row's values don't linger in the row tokens.
    m_koniec = !m_q || !m_q->next();
    m_w = m_koniec ? WierszMatSprz{} : CzytajWierszMatSprz(*m_q);
    return !m_koniec;
}

void TPTMatSprz::Open()
{
    UtworzZapytanie();
    dalej();
    // Runs even when the query gave no rows: the group is then opened from the blank row, and the
    // line number still starts at 1.
    otworzGrupe();
    m_lp = 1;
}

void TPTMatSprz::Close()
{
    m_q.reset();
}

// Keeps the keys of the group's first row. By the time the group is finished m_w may hold the next
// group's row, so wGrupie() and tytulGrupy() rely on these copies. The first row is added to the
// sums here, and the later ones in NextBlockRecord().
void TPTMatSprz::otworzGrupe()
{
    m_typPozTow = m_w.TypPozTow;
    m_grupaID = m_w.GrupaID;
    m_grupaNazwa = m_w.GrupaNazwa;
    m_nrRej = m_w.NrRej;
    m_kontoID = m_w.KontoID;
    m_grupa = {};
    dodajDoGrupy();
}

void TPTMatSprz::dodajDoGrupy()
{
    // Purchase values enter the group only when the purchase, the margin or order 2 was chosen.
    // Otherwise they stay zero in the group and the totals.
    m_grupa += wartosci(m_w, m_o.Zakup || m_o.Marza || m_o.Porzadek == 2);
}

bool TPTMatSprz::wGrupie() const
{
    // Criteria 0, 1, 3 and 10 put the whole statement into one group. The others compare the new
    // row with the saved key, so equal keys must come one after another, or a key would open a
    // second group. Criterion 8 falls to the default, where no further row joins and each row
    // forms its own group.
    switch (m_o.Kryterium) {
    case 0: case 1: case 3: case 10: return true;
    case 2: return m_w.NrRej == m_nrRej;
    case 4: case 5: case 6: return m_w.GrupaID == m_grupaID;
    case 7: return m_w.TypPozTow == m_typPozTow;
    case 9: return m_w.KontoID == m_kontoID;
    default: return false;
    }
}

bool TPTMatSprz::SkipBlock(const TBlockToken &token)
{
    // A spreadsheet listing collects the statement itself.
    if (report::reportCollectionFlag() && m_tekst) {
        QVariantMap wartosci;
        for (const auto &[nazwa, wartosc] : m_tekst->parametry)
            wartosci.insert(nazwa, wartosc);
        // The chosen goods are held apart from the other parameters and are bound as one array,
        // which criterion 10 alone uses.
        if (m_o.Kryterium == 10)
            wartosci.insert(QStringLiteral(":pTowary"), db::arrayValue(m_tekst->towary));
        report::collectReportQuery(polaczenie(), m_tekst->sql, wartosci);
    }
    if (IsBlock(token, 101)) {
        // These are the criteria for which tytulGrupy() has no title but a space, so the two lists
        // should change together.
        const quint16 k = m_o.Kryterium;
        return k == 0 || k == 1 || k == 3 || k == 8 || k == 10;
    }
    return false;
}

// True ends the block and false announces another record. With rows A 10, A 5 and B 7 grouped by
// registration number, Open() starts the group at 10; block 2 adds 5, then reads B and ends. Block
// 1 moves 15 to the totals and opens B with 7. Block 2 then meets the end, and block 1 brings the
// totals to 22 and ends.
bool TPTMatSprz::NextBlockRecord(const TBlockToken &token)
{
    if (IsBlock(token, 1)) {
        // The group joins the totals before it is cleared, and before the end check, so that the
        // last group counts too. The totals are therefore complete only once this block has
        // returned true.
        m_razem += m_grupa;
        m_grupa = {};
        if (m_koniec)
            return true;
        ++m_lp;
        otworzGrupe();
        return false;
    }
    if (IsBlock(token, 2)) {
        // In a summary the rows leave the number alone, so it advances once per group: 1, 2, 3.
        if (!m_o.Zbiorczo)
            ++m_lp;
        // The order matters: at the end of the data m_w is blank, and wGrupie() would accept it
        // under the criteria that keep everything in one group.
        if (!dalej() || !wGrupie())
            return true;
        dodajDoGrupy();
        return false;
    }
    return true;
}

// Returns the first row's Nazwa column, so each statement passed in must have a column of that
// name, by alias if need be. No row gives an empty text. The query runs again on each call.
QString TPTMatSprz::jedenTekst(const QString &sql, const QString &nazwa, const QVariant &wartosc) const
{
    db::SqlQuery q(polaczenie(), sql);
    q.bind(nazwa, wartosc);
    q.run();
    return q.next() ? q.text(QStringLiteral("Nazwa")) : QString();
}

// Lists the chosen documents in a fixed order. Some choices are document types in TypyDok, while
// cash WZ, MM- and collective invoices from cash WZ have flags of their own. Type 1 is split by
// the bits of RodzajeFV: 1 for single and 2 for collective invoices.
QString TPTMatSprz::wyborDokumentow() const
{
    const auto typ = [&](int t) { return m_o.TypyDok.test(std::size_t(t)); };
    QString s = T(m_o.Korekty ? "sPTMatSprzZKorektami" : "sPTMatSprzBeZKorekt") + QLatin1Char(' ');
    const auto dodaj = [&](const QString &t) { s += QLatin1Char(' ') + t; };
    // ParagonyZKtorychFV works in opposite ways here and at the receipts below. When set, the
    // invoices are described as without those made from receipts, and the receipts as including
    // the invoiced ones; when clear, the other way round.
    if (typ(1) && (m_o.RodzajeFV & 1))
        dodaj(T("sPTMatSprzFVPojedyncze") + QLatin1Char(' ')
              + T(m_o.ParagonyZKtorychFV ? "sPTMatSprzBezFakturZParagonow" : "sPTMatSprzFakturyZParagonow"));
    if (typ(1) && (m_o.RodzajeFV & 2))
        dodaj(T("sPTMatSprzFakturyZbiorcze"));
    if (m_o.FVZbWZGotowka)
        dodaj(T("sPTMatSprzFakturyWZGotowka"));
    if (typ(38))
        dodaj(T("sPTMatSprzWiniety"));
    if (typ(3))
        dodaj(T("sPTMatSprzWZ"));
    if (m_o.WZGotowka)
        dodaj(T("sPTMatSprzWZGotowka"));
    if (typ(4))
        dodaj(T("sPTMatSprzRW"));
    if (m_o.MMMinus)
        dodaj(T("sPTMatSprzMM"));
    if (typ(64))
        dodaj(QStringLiteral("MMS-"));
    if (typ(47))
        dodaj(T("sPTMatSprzKSMinus"));
    if (typ(12))
        dodaj(T("sPTMatSprzParagony") + QLatin1Char(' ')
              + T(m_o.ParagonyZKtorychFV ? "sPTMatSprzParagonyZKtorychFaktury"
                                         : "sPTMatSprzBezParagonowZKtorychFaktury"));
    return s;
}

QString TPTMatSprz::kryteriumTowarow() const
{
    const QString id = QStringLiteral(":pID");
    switch (m_o.Kryterium) {
    case 0: return T("sPTMatSprzWszystkieWgNazwy");
    case 1: return T("sPTMatSprzWszystkieWgIndTow");
    case 2: return T("sPTMatSprzWszystkieWgNrRej");
    case 3: return T("sPTMatSprzWszystkieWgMarzy");
    case 4: return T("sPTMatSprzWszystkieWgGrupAjenta");
    case 9: return T("sPTMatSprzWszystkieWgDzialAuto");
    case 10: return T("sPTMatSprzWybranePozycjeTowarowe");
    // For criteria 5, 6 and 8 KryteriumData is the id of the chosen record. Zero prints the
    // "unknown" text without a query, while an id not found leaves just the label.
    case 5:
        return T("sPTMatSprzDzialAjenta") + QLatin1Char(' ')
            + (m_o.KryteriumData == 0
                   ? T("sPTMatSprzNieznanyDzial")
                   : jedenTekst(QStringLiteral("SELECT D.Nazwa FROM DzialyPozTow D WHERE D.ID = :pID"), id,
                                m_o.KryteriumData));
    case 6:
        return T("sPTMatSprzGrupaAjenta") + QLatin1Char(' ')
            + (m_o.KryteriumData == 0
                   ? T("sPTMatSprzNieznanaGrupa")
                   : jedenTekst(QStringLiteral("SELECT G.Nazwa FROM GrupyPozTow G WHERE G.ID = :pID"), id,
                                m_o.KryteriumData));
    case 7: {
        QString s = T("sPTMatSprzTypPozTow") + QLatin1Char(' ');
        const std::pair<int, const char *> rodzaje[] = {{1, "sPTMatSprzPaliwa"},   {2, "sPTMatSprzArtykuly"},
                                                        {4, "sPTMatSprzPPN"},      {8, "sPTMatSprzUslugi"},
                                                        {64, "sPTMatSprzSurowce"}, {128, "sPTMatSprzZlozone"},
                                                        {32, "sPTMatSprzOpakowania"}};
        // TypPozTow is a bit mask, so several kinds can be listed: 65 is 64 + 1 and names Paliwa
        // and Surowce. They follow the order of the table above, not that of the bits.
        for (const auto &[bit, klucz] : rodzaje)
            if (m_o.TypPozTow & bit)
                s += QLatin1Char(' ') + T(klucz);
        return s;
    }
    case 8:
        return T("sPTMatSprzPozycjaTowarowa") + QLatin1Char(' ')
            + (m_o.KryteriumData == 0
                   ? T("sPTMatSprzNieznanaPozycjaTowarowa")
                   : jedenTekst(QStringLiteral("SELECT PT.Nazwa FROM PozTow PT WHERE PT.ID = :pID"), id,
                                m_o.KryteriumData));
    default: return {};
    }
}

QString TPTMatSprz::tytulGrupy() const
{
    switch (m_o.Kryterium) {
    case 2:
        // The registration number is printed even when no make is found for it. The column is
        // renamed because jedenTekst() reads Nazwa.
        return m_nrRej + QLatin1Char(' ')
            + jedenTekst(QStringLiteral("SELECT M.MarkaNazwa AS Nazwa FROM BOMARKA M, AUTO A WHERE A.NrRej = :pNrRej"
                                        " AND A.MarkaID = M.ID"),
                         QStringLiteral(":pNrRej"), m_nrRej);
    case 4: case 5: case 6: return m_grupaNazwa;
    case 7: return sales::NazwaTypuTowaru(quint16(m_typPozTow));
    case 9:
        return jedenTekst(QStringLiteral("SELECT D.Nazwa FROM BODzial D WHERE D.ID = :pID"), QStringLiteral(":pID"),
                          m_kontoID);
    default: return QStringLiteral(" ");
    }
}

QString TPTMatSprz::TekstPola(int nr) const
{
    // Tokens 130..161 the current row, 230..261 the group, 330..361 the totals.
    if (nr >= 130 && nr < 400 && nr % 100 >= 30 && nr % 100 < 70) {
        // The hundreds choose the sums and the last two digits the value: 144 is the row's net
        // sale, 244 the group's and 344 the total. Rows are taken with their purchase values
        // whatever was chosen, unlike the groups and totals.
        const TSumy s = nr < 200 ? wartosci(m_w, true) : nr < 300 ? m_grupa : m_razem;
        // An offset without a value falls through to the switch, where an unknown number gives
        // "x". Numbers such as 170, 175 and 220 never get here, as their last two digits lie
        // outside 30 to 69.
        if (const auto t = poleWartosci(s, nr % 100))
            return *t;
    }
    switch (nr) {
    case 5: return {};
    case 10: return m_o.DataOd.toString(QStringLiteral("dd.MM.yyyy"));
    case 20: return m_o.DataOd.toString(QStringLiteral("HH:mm"));
    case 30: return m_o.DataDo.toString(QStringLiteral("dd.MM.yyyy"));
    case 40: return m_o.DataDo.toString(QStringLiteral("HH:mm"));
    case 11: return contractors::DaneAjenta(0);
    case 13:
        return contractors::MiastoWystawienia() + QStringLiteral(": ")
            + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    case 50: return wyborDokumentow();
    case 60: return kryteriumTowarow();
    case 70: {
        // A zero id means that no single customer was chosen. An id that finds no record prints an
        // empty field.
        if (m_o.KontrahentID == 0)
            return T("sPTMatSprzWszyscy");
        db::SqlQuery q(polaczenie(), QStringLiteral("SELECT * FROM Kontrahent WHERE ID = :ID"));
        q.bind(QStringLiteral(":ID"), m_o.KontrahentID);
        q.run();
        if (!q.next())
            return {};
        return q.text(QStringLiteral("Nazwa")) + QStringLiteral(", ") + q.text(QStringLiteral("NIP"))
            + QStringLiteral(", ul. ") + q.text(QStringLiteral("UlicaNumer")) + QStringLiteral(", ")
            + q.text(QStringLiteral("KodPoczt")) + QLatin1Char(' ') + q.text(QStringLiteral("Miejscowosc"));
    }
    case 80: return m_o.UzytkownikID == 0 ? T("sPTMatSprzWszyscy") : sales::NazwaUzytkownika(m_o.UzytkownikID);
    case 99: {
        const TRecUzytkownikDesc u = UzytkownikDesc();
        return u.Imie + QLatin1Char(' ') + u.Nazwisko;
    }
    case 110: return QString::number(m_lp);
    case 120: return m_w.PozTowNazwa;
    // One token serves both layouts: the EAN code where the station uses EAN columns, otherwise
    // the goods index. kolumnyEAN() also goes into building the query.
    case 170: return kolumnyEAN() ? m_w.EAN : m_w.IndTow;
    case 175: return m_w.SWW;
    case 220: return tytulGrupy();
    default: return QStringLiteral("x");
    }
}

void TPTMatSprz::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

} // namespace vask::statements
