/*
 * Feeds the template printer with the daily report's figures, and can also run a whole print and
 * hand the text back as a string. SetParams builds the data module and Open reads the report's
 * header row, from which okres() takes the parameters of most later statements, so both must come
 * first. For a block, SkipBlock opens its lists and starts its totals, GetField turns a field
 * number into text from the rows those lists stand on, and NextBlockRecord steps them and answers
 * true when the block is finished. Lists are held in memory and several are shared between blocks,
 * so their position is state that passes from one call to the next. Grand totals are computed on
 * first use and kept until the next Open.
 */
#include "dailyreport/printouts/rapd5source.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "dailyreport/printouts/d5bilrozch.h"
#include "dailyreport/printouts/d5fisksource.h"
#include "dailyreport/printouts/d5litsource.h"
#include "dailyreport/printouts/ptd5sql.h"
#include "db/session/mainodac.h"
#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "print/printtemp.h"
#include "core/util/textfilelines.h"
#include "print/templatetokens.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlField>

#include <stdexcept>
#include <tuple>

namespace vask::dailyreport {

namespace {

// For literals within Latin-1 only; texts with other Polish letters go through QString::fromUtf8
// instead, as the car wash warning below does.
QString S(const char *t) { return QString::fromLatin1(t); }

const QChar kSep = QLatin1Char(',');
const QString kKwota = QStringLiteral(",0.00");
const QString kData = QStringLiteral(" dd.MM.yyyy HH:mm ");

QString F(const QString &mask, Currency v) { return sales::FormatFloatSep(mask, kSep, v); }


} // namespace

// Hands three objects back through the reference parameters: the source it was given and two it
// creates with new. Nothing here deletes them, so they belong to the caller from then on. s must
// be set before the tokens are built, because they are constructed over it. The result is 0 on
// this path.
quint16 WczytajSzablonD5(TPrintSource *zrodlo, const QString &obraz, const QString &tokeny, TPrintSource *&s,
                         TTextFileLines *&lines, TTemplateTokens *&tokens)
{
    const QString wbudowane = S(":/vask/templates/");
    s = zrodlo;
    lines = new TTextFileLines(PTFileOrBuiltIn(obraz, wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(tokeny, wbudowane));
    return 0;
}

// Type 0 is the temporary report and has its own shorter id; types 1, 2 and 3 share the full one,
// and the heading tells them apart in field 15.
quint16 SzablonWydrukuD5(qint64 typRap)
{
    return typRap == 0 ? WydrukD5Tymczasowy : WydrukD5;
}

std::optional<QString> TekstWydrukuD5(const TParamWydrukuD5 &parametry, qint64 typRap, QString *blad)
{
    return TekstSzablonuD5(parametry, SzablonWydrukuD5(typRap), blad);
}

// Prints to a temporary file and reads it back, so the text is what the printer would get. Without
// a template printer the result is nullopt and blad stays as it was; a failed print or an
// unreadable file puts its reason there when blad is given.
std::optional<QString> TekstSzablonuD5(const TParamWydrukuD5 &parametry, quint16 szablon, QString *blad)
{
    RegisterWydrukD5();
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return std::nullopt;
    // A private copy, because the printer takes a plain pointer to the record while the caller's
    // parameters are const.
    TParamWydrukuD5 p = parametry;
    QString plik;
    const int wynik = printer->PrintToFile(szablon, &p, plik, QString());
    if (wynik != 0) {
        if (blad)
            *blad = printer->LastError();
        // A print that failed part way may have left a piece of the file behind.
        QFile::remove(plik);
        return std::nullopt;
    }
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad)
            *blad = f.errorString();
        return std::nullopt;
    }
    // The file is read as Windows-1250 bytes, so it must be decoded before its line ends are
    // turned from CR LF into the single LF that callers get.
    const QString tekst = decodeCodePage(f.readAll(), CodePage::Windows1250);
    f.close();
    f.remove();
    return QString(tekst).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::optional<QString> TekstWydrukuD5(const QSqlDatabase &db, qint32 rapID, qint64 typRap, QString *blad)
{
    TParamWydrukuD5 p;
    p.ReportId = rapID;
    p.Sesja = db;
    // Only a collective report (type 2) shows the numbers of the first and last daily reports it
    // spans, so the extra query is run for that type alone.
    if (typRap == 2)
        std::tie(p.FirstReportNumber, p.LastReportNumber) = NumeryRaportowZbiorczego(db, rapID);
    return TekstWydrukuD5(p, typRap, blad);
}

// Finds the daily reports (typrap 1) at the two ends of a collective one by shared readings: the
// first begins at the same opening reading, the last ends at the same closing reading. Should
// several share a reading, the lowest id is taken for the first and the highest for the last. An
// id that is not a collective report gives two empty strings, as do ends without a matching daily
// report.
std::pair<QString, QString> NumeryRaportowZbiorczego(const QSqlDatabase &db, qint32 rapID)
{
    db::SqlQuery q(db, S("select (select p.numer from naglrapd5 p where p.typrap = 1 and p.nagodczytyodid = z.nagodczytyodid "
                         "order by p.id limit 1) as pierwszy, (select p.numer from naglrapd5 p where p.typrap = 1 "
                         "and p.nagodczytydoid = z.nagodczytydoid order by p.id desc limit 1) as ostatni "
                         "from naglrapd5 z where z.id = :id and z.typrap = 2"));
    q.bind(S(":id"), rapID);
    q.run();
    if (!q.next())
        return {};
    return {q.raw().value(S("pierwszy")).toString(), q.raw().value(S("ostatni")).toString()};
}

// Cards may be stored under a digit code or a plain name. Known codes are translated and anything
// else comes back unchanged, so a code not in the table, such as "5", is printed as "5".
QString NazwaKarty(const QString &nazwa)
{
    static const QHash<QString, QString> kNazwy = {{S("0"), S("PolCard")}, {S("1"), S("PKO")}, {S("2"), S("AMEX")},
                                                   {S("6"), S("Euroshell")}, {S("7"), S("DKV")}, {S("8"), S("UTA")}};
    return kNazwy.value(nazwa, nazwa);
}

// A handshake through the settings store: the reading time and a request flag are written, then
// the reply flag is polled once a second. It blocks the caller for up to 15 seconds. True means
// the reader answered.
bool ReadCarWashCounters(TRegAccess &ustawienia, const Clock &zegar, const QDateTime &dataDo)
{
    const QString sekcja = S("LicznikiMyjnia");
    ustawienia.WriteDateTime(sekcja, S("DataOdczytu"), dataDo);
    ustawienia.WriteBool(sekcja, S("Odczytaj"), true);
    ustawienia.WriteBool(sekcja, S("Odczytano"), false);
    for (int i = 0; i < 15; ++i) {
        zegar.sleepMs(1000);
        if (ustawienia.ReadBool(sekcja, S("Odczytano"), false))
            return true;
    }
    // The request is withdrawn before the message is shown, so that it does not stay pending while
    // the user reads the warning.
    ustawienia.WriteBool(sekcja, S("Odczytaj"), false);
    prompt().message({}, Prompt::Warning, S("Uwaga"), QString::fromUtf8("Nie można odczytać liczników myjni!"), Prompt::Ok);
    return false;
}

// Copies all the rows into memory, so the list outlives its query and can be searched and rewound
// freely. A result without rows still leaves the list open, which is what tells it from a closed
// one in Value.
void TListaD5::Wczytaj(db::SqlQuery &q, const QString &nazwa)
{
    m_rows.clear();
    while (q.next())
        m_rows.append(q.raw().record());
    m_i = 0;
    m_open = true;
    m_name = nazwa;
}

// Three cases are kept apart: a closed list throws, a list past its last row gives an invalid
// value, and a column the row does not have throws. A wrong column name therefore shows up only
// once there is a row to read.
QVariant TListaD5::Value(const QString &column) const
{
    if (!m_open)
        throw std::runtime_error("Lista " + m_name.toStdString() + " nie jest otwarta (pole " + column.toStdString() + ")");
    if (Eof())
        return {};
    if (!m_rows[m_i].contains(column))
        throw std::runtime_error("Lista " + m_name.toStdString() + " nie ma kolumny " + column.toStdString());
    return m_rows[m_i].value(column);
}

// Null, and a list at its end, count as zero, so sums and fields need no check of their own. Other
// values are parsed from their decimal text, and text that is no number throws.
Currency TListaD5::Cur(const QString &column) const
{
    const QVariant v = Value(column);
    if (v.isNull() || !v.isValid())
        return {};
    if (const auto c = Currency::fromDecimalString(v.toString()))
        return *c;
    throw std::invalid_argument("Kolumna " + column.toStdString() + " nie jest liczbą");
}

// Moves to the first row on which all key columns match. On a miss the position is left where it
// was, so a caller must test the result or compare the row's key before using it. Values are
// compared as whole numbers, so null equals 0 and text that is no number also counts as 0: the
// keys must be ids.
bool TListaD5::Locate(const QList<std::pair<QString, QVariant>> &key)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        bool rowne = true;
        for (const auto &[k, v] : key)
            rowne = rowne && m_rows[i].value(k).toLongLong() == v.toLongLong();
        if (rowne) {
            m_i = i;
            return true;
        }
    }
    return false;
}

// Accepts more parameters than the statement names and binds just those it finds, which lets
// callers pass the whole of okres() each time. The word boundary matters: pTypTr must not be taken
// as present because the statement holds :pTypTransakcji.
void OtworzSql(const QSqlDatabase &db, TListaD5 &lista, const QString &nazwa, const QString &sql, const QVariantMap &params)
{
    db::SqlQuery q(db, sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        const QString n = QLatin1Char(':') + it.key();
        // Bound only where the name stands whole.
        const QRegularExpression re(QRegularExpression::escape(n) + S("\\b"));
        if (sql.contains(re))
            q.bind(n, it.value());
    }
    q.run();
    lista.Wczytaj(q, nazwa);
}

// Walks over all the known macros, not over the requested ones, so that the placeholder of a macro
// nobody asked for is emptied rather than left in the SQL. An unknown statement name throws before
// anything is run.
void TdmZapytaniaD5::Otworz(TListaD5 &lista, const QString &nazwa, const QVariantMap &params,
                            const QStringList &makra) const
{
    const auto sql = m_zapytania.constFind(nazwa);
    if (sql == m_zapytania.constEnd())
        throw std::invalid_argument("Brak zapytania " + nazwa.toStdString());
    QString s = *sql;
    for (auto it = m_makra.constBegin(); it != m_makra.constEnd(); ++it)
        s.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), makra.contains(it.key()) ? it.value() : QString());
    // When a recording list is attached, the statement is noted as it will be run, with its macros
    // already resolved.
    if (Zapis)
        Zapis->append({nazwa, s, params});
    OtworzSql(m_db, lista, nazwa, s, params);
}

// Null means that openings are not recorded. The pointer is separate for each thread, so recording
// in one does not pick up reports made in another.
thread_local QList<TdmZapytaniaD5::TOtwarcie> *TdmZapytaniaD5::Zapis = nullptr;

thread_local QList<TdmPTD5Dok::TOtwarcie> *TdmPTD5Dok::Zapis = nullptr;

TdmPTD5Dok::TdmPTD5Dok(QSqlDatabase db) : m_cat(std::move(db)) {}

// The report's own statements take precedence over the catalogue, so a name held in both runs the
// local one. The macros are applied to the local statements only. An opening is recorded before
// the name is looked up.
void TdmPTD5Dok::Otworz(TListaD5 &lista, const QString &komponent, const QVariantMap &params, const QStringList &makra)
{
    if (Zapis)
        Zapis->append({komponent, params, makra});
    const auto wlasne = ZapytaniaWydrukuD5().constFind(komponent);
    if (wlasne != ZapytaniaWydrukuD5().constEnd()) {
        OtworzSql(m_cat.Session(), lista, komponent, ZMakrami(*wlasne, makra), params);
        return;
    }
    lista.Wczytaj(m_cat.Otworz(komponent, params), komponent);
}

// A null record keeps the parameters already held. The data module is rebuilt on each call, over
// the session in the parameters if that is valid, otherwise over the main module's, and over an
// empty one if there is no main module.
bool TRapD5Source::SetParams(void *record)
{
    if (record)
        m_p = *static_cast<const TParamWydrukuD5 *>(record);
    m_dm = std::make_unique<TdmPTD5Dok>(m_p.Sesja.isValid() ? m_p.Sesja : db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    return true;
}

void TRapD5Source::Open()
{
    // The cached totals belong to the report printed before and would otherwise be returned for
    // this one.
    m_sumyPol.clear();
    m_pary.clear();
    m_dm->Otworz(m_nagl, S("squNaglRapD5"), {{S("pD5ID"), m_p.ReportId}});
}

void TRapD5Source::Close()
{
    m_dm.reset();
}

// The result can be null, so ustawienie and tekstUstawienia fall back to the caller's default and
// otworzMyjnie makes no request.
TRegAccess *TRapD5Source::ustawienia() const
{
    return m_p.Ustawienia ? m_p.Ustawienia : GlobalRegAccess();
}

const Clock &TRapD5Source::zegar() const
{
    return m_p.Zegar ? *m_p.Zegar : systemClock();
}

bool TRapD5Source::ustawienie(const char *sekcja, const char *nazwa, bool domyslne) const
{
    TRegAccess *g = ustawienia();
    return g ? g->ReadBool(S(sekcja), S(nazwa), domyslne) : domyslne;
}

// Without a settings store the default comes back in capitals, so "Program 3" becomes "PROGRAM 3".
QString TRapD5Source::tekstUstawienia(const char *sekcja, const QString &nazwa, const QString &domyslny) const
{
    TRegAccess *g = ustawienia();
    return g ? g->ReadString(S(sekcja), nazwa, domyslny, true) : domyslny.toUpper();
}

// One parameter set for nearly all lists: the period and its two readings from the header, and the
// report's id under two names because statements differ in which they use. The header list must be
// open, or reading it throws.
QVariantMap TRapD5Source::okres() const
{
    return {{S("pDataOd"), m_nagl.Value(S("dataod"))}, {S("pDataDo"), m_nagl.Value(S("datado"))},
            {S("pOdczytyOdID"), m_nagl.Value(S("nagodczytyodid"))},
            {S("pOdczytyDoID"), m_nagl.Value(S("nagodczytydoid"))}, {S("sdWZGotowka"), sdWZGotowka},
            {S("ND5ID"), m_p.ReportId}, {S("ID"), m_p.ReportId}};
}

void TRapD5Source::otworzZbiorniki()
{
    // Tank levels are those of the reading that closes the period, not of the one that opened it.
    const QVariantMap odczyt{{S("pOdczytyNaglID"), m_nagl.Value(S("nagodczytydoid"))}};
    m_dm->Otworz(m_stanZb, S("squStanFaktZb"), odczyt);
    m_dm->Otworz(m_stan, S("squStanFakt"), odczyt);
    m_dm->Otworz(m_pozPal, S("squPozPalD5"), {{S("pNaglID"), m_p.ReportId}});
    for (TListaD5 *l : {&m_dost, &m_dostKor, &m_sprzDok, &m_pozostale})
        l->Zamknij();
    m_dm->Otworz(m_dost, S("squDostPal"), okres());
    m_dm->Otworz(m_dostKor, S("squDostPalKor"), okres());
    m_dm->Otworz(m_sprzDok, S("squSprzDokZb"), okres());
    m_dm->Otworz(m_pozostale, S("squPozostale"), okres());
    ustawZbiorniki();
}

// PositionTankSection: every tank list on the current fuel.
bool TRapD5Source::ustawZbiorniki()
{
    // Marks the first printed line of a fuel. Figures that belong to the fuel as a whole are shown
    // on that line and left blank on its other tanks.
    m_nowePaliwo = true;
    if (m_stanZb.Eof())
        return false;
    const QVariant paliwo = m_stanZb.Value(S("poztowid"));
    // m_stanZb leads and the other six follow it. A list with no row for this fuel does not move,
    // which is why the fields compare poztowid again before they use a quantity.
    for (TListaD5 *l : {&m_stan, &m_pozPal, &m_dost, &m_dostKor, &m_sprzDok, &m_pozostale})
        l->Locate({{S("poztowid"), paliwo}});
    return true;
}

// Works on counter readings in hundredths and converts once at the end. With 120000 at the start,
// 150000 at the end and przes 500, the result is 29500 hundredths, or 295.00.
Currency TRapD5Source::sprzedazLicznika() const
{
    if (m_liczniki.Eof())
        return {};
    return (m_liczniki.Cur(S("licznikkon")) - m_liczniki.Cur(S("licznikpocz")) - m_liczniki.Cur(S("przes")))
        .hundredthsToValue();
}

// The archive's litres of the current nozzle; 0 when it has none.
Currency TRapD5Source::sprzedazDokumentow()
{
    if (m_liczniki.Eof())
        return {};
    const QVariant dystr = m_liczniki.Value(S("dystrnruzytk"));
    const QVariant waz = m_liczniki.Value(S("wazid"));
    // Both columns are needed to find the row. Unlike the counters, ilosc is used as it stands,
    // without conversion from hundredths.
    if (!m_wazDok.Locate({{S("nrdystr"), dystr}, {S("wazid"), waz}}))
        return {};
    return m_wazDok.Cur(S("ilosc"));
}

// The sums begin with the first row, because block 200 adds only the rows it steps to afterwards.
// m_paliwo remembers whose sums they are, so that a change of fuel can be noticed.
void TRapD5Source::otworzLiczniki()
{
    m_dm->Otworz(m_liczniki, S("squSprzLicznikiPal"), okres());
    m_dm->Otworz(m_wazDok, S("squSprzWazDok"), okres());
    m_sprzLiczniki = m_sprzDokumenty = Currency();
    if (!m_liczniki.Eof() && !m_liczniki.Value(S("paliwoid")).isNull()) {
        m_paliwo = m_liczniki.Int(S("paliwoid"));
        m_sprzLiczniki = sprzedazLicznika();
        m_sprzDokumenty = sprzedazDokumentow();
    }
}

// A negative rate stands for exempt and prints as "ZW"; zero is a real rate and prints as "0".
QString VatRateText(Currency rate)
{
    return rate < Currency() ? S("ZW") : F(S("0"), rate);
}

void TRapD5Source::dodajDoSumSekcji()
{
    const Currency bez = m_sekcja.Cur(S("bruttobezrab"));
    const Currency po = m_sekcja.Cur(S("bruttoporab"));
    const Currency netto = m_sekcja.Cur(S("nettoporab"));
    m_sumy.Ilosc += m_sekcja.Cur(S("ilosc"));
    m_sumy.BruttoBezRab += bez;
    m_sumy.Rabat += bez - po;
    m_sumy.BruttoPoRab += po;
    m_sumy.Vat += po - netto;
    m_sumy.NettoPoRab += netto;
}

// A section's list opened with its totals from the first row; false (the
// section left out) when it is empty.
bool TRapD5Source::otworzSekcje(int s, const QString &komponent, const QVariantMap &params)
{
    // One list and one set of totals serve all sections in turn; this number lets poleSekcji and
    // NextBlockRecord refuse requests meant for another section.
    m_numerSekcji = s;
    m_dm->Otworz(m_sekcja, komponent, params);
    m_sumy = {};
    if (m_sekcja.Eof()) {
        m_sekcja.Zamknij();
        return false;
    }
    dodajDoSumSekcji();
    return true;
}

// The counters are asked for, and the wait ends, before the list is queried. A reader that does
// not answer only costs the wait and a warning: the list is opened all the same. Being within 30
// seconds is measured both ways, so a closing time slightly ahead of the clock also counts.
void TRapD5Source::otworzMyjnie()
{
    const QDateTime dataDo = m_nagl.Value(S("datado")).toDateTime();
    TRegAccess *g = ustawienia();
    // Only a report just made asks the reader for its counters.
    if (g && ustawienie("LicznikiMyjnia", "MyjniaON", false) && dataDo.isValid()
        && qAbs(dataDo.secsTo(zegar().now())) < 30)
        ReadCarWashCounters(*g, zegar(), dataDo);
    m_dm->Otworz(m_myjnia, S("squMyjnia"), okres());
}

// Answers true when there is something to print, the opposite of SkipBlock, so its callers there
// negate it. An empty list is closed at once.
bool TRapD5Source::otworzListe(TListaD5 &lista, const QString &komponent, const QStringList &makra)
{
    m_dm->Otworz(lista, komponent, okres(), makra);
    if (!lista.Eof())
        return true;
    lista.Zamknij();
    return false;
}

// Answers in the sense of NextBlockRecord: true when the rows have run out, and the list is then
// closed.
bool TRapD5Source::nastepnyWiersz(TListaD5 &lista)
{
    lista.Next();
    if (!lista.Eof())
        return false;
    lista.Zamknij();
    return true;
}

// Uses a list of its own, so a total can be asked for in the middle of a block without moving the
// rows being printed. The count is either the sum of ilosctr or the number of rows: two rows with
// ilosctr 3 and 2 count as 5 with licznikZListy and as 2 without it.
TRapD5Source::TSuma TRapD5Source::zsumuj(const QString &komponent, const QStringList &makra, bool licznikZListy)
{
    TListaD5 l;
    m_dm->Otworz(l, komponent, okres(), makra);
    TSuma s;
    for (; !l.Eof(); l.Next()) {
        s.Wartosc += l.Cur(S("wartoscbrutto"));
        s.Ilosc += licznikZListy ? l.Cur(S("ilosctr")) : Currency::fromInt(1);
    }
    return s;
}

TRapD5Source::TSuma TRapD5Source::para(const char *nazwa)
{
    const QString n = S(nazwa);
    if (n.startsWith(QLatin1Char('w')))
        suma(2410);
    else
        suma(2545);
    return m_pary.value(n);
}

// Computes a total once and keeps it in m_sumyPol, so fields that print its value, its count or a
// figure built on it share one query. Some totals call suma for others; the result is stored only
// after those inner calls return. The reference points into the hash and should not be held across
// a later insertion. An unknown number yields a stored zero.
const TRapD5Source::TSuma &TRapD5Source::suma(int pole)
{
    const auto jest = m_sumyPol.constFind(pole);
    if (jest != m_sumyPol.constEnd())
        return *jest;
    TSuma s;
    // For statements whose answer is a single row: only the first is read, and an empty result
    // counts as zero.
    const auto jedna = [&](const char *komponent, const char *kolumna) {
        TListaD5 l;
        m_dm->Otworz(l, S(komponent), okres());
        return l.Cur(S(kolumna));
    };
    // Adds several payment forms into one total and, on the way, leaves each form's own figures in
    // m_pary, where para looks them up by name.
    const auto pary = [&](std::initializer_list<std::pair<const char *, const char *>> lista) {
        for (const auto &[nazwa, komponent] : lista) {
            const TSuma p = zsumuj(S(komponent), {}, true);
            m_pary[S(nazwa)] = p;
            s.Wartosc += p.Wartosc;
            s.Ilosc += p.Ilosc;
        }
    };
    switch (pole) {
    case 2400: s = zsumuj(S("squWinietyAll"), {}, true); break;
    case 2410:
        pary({{"wCzeki", "squWinietyCzeki"}, {"wBony", "squWinietyBony"}, {"wPrzelewy", "squWinietyPrzelewy"},
              {"wKarty", "squWinietyKarty"}});
        break;
    // 2520 and 2521 split the same statement by macro, so the two must keep opposite conditions or
    // receipts would be counted twice or lost.
    case 2520: s = zsumuj(S("squKP"), {S("NOKPCREDITCARD")}, false); break;
    case 2521: s = zsumuj(S("squKP"), {S("KPCREDITCARD")}, false); break;
    case 2535: s = zsumuj(S("squSprzRazem"), {}, true); break;
    case 2545:
        pary({{"czeki", "squCzeki"}, {"fvTerm", "squFVTerm"}, {"wz", "squWZ"}, {"karty", "squKartyPlatAll"},
              {"bony", "squBonyRolnicze"}, {"przelewy", "squParPrzel"}});
        break;
    case 2625: s = zsumuj(S("squKW"), {}, false); break;
    case 2635: s = zsumuj(S("squInkaso"), {}, false); break;
    case 2684: s = zsumuj(S("oqCashBack"), {}, false); break;
    case 2533: s.Wartosc = jedna("squGotFVWZ", "brutto"); break;
    case 2536: s.Wartosc = jedna("squKartaFVWZ", "brutto"); break;
    // Cash is built up in steps: 2662 adds 2533 to the cash of the period, and 2660 adds 2662 to
    // the cash carried over, which the header holds in hundredths. With 50000 carried over and
    // 1200.00 in the period, 2660 is 500.00 + 1200.00 = 1700.00.
    case 2662: s.Wartosc = jedna("squGotowka", "wartoscbrutto") + suma(2533).Wartosc; break;
    case 2660: s.Wartosc = m_nagl.Cur(S("gotowkapoprz")).hundredthsToValue() + suma(2662).Wartosc; break;
    case 2597: s.Wartosc = ManualCardPaymentsTotal(); break;
    default: break;
    }
    return *m_sumyPol.insert(pole, s);
}

// The setting holds the name of the card form to be totalled. Empty means there is none, and zero
// is returned without a query.
Currency TRapD5Source::ManualCardPaymentsTotal()
{
    const QString nazwa = tekstUstawienia("Sprzedaz", S("KartaKredytowaRecznie"), QString());
    if (nazwa.isEmpty())
        return {};
    QVariantMap p = okres();
    p[S("pNazwa")] = nazwa;
    TListaD5 l;
    m_dm->Otworz(l, S("squKartyPlatAllRecznie"), p);
    return l.Cur(S("wartoscbrutto"));
}

// Chooses the first line of a currency breakdown. Whatever part of the reference total the
// currency rows do not cover is shown first as zloty: with a total of 1000.00 and currencies worth
// 430.00, the line reads PLN 570.00. If they cover it exactly, the first currency row is used and
// no zloty line appears.
void TRapD5Source::pierwszaLiniaWaluty(const TListaD5 &waluty, Currency odniesienie)
{
    // Summing moves through the rows, so it is done on a copy and the caller's list stays on its
    // first row.
    TListaD5 w = waluty;
    Currency razem;
    for (w.First(); !w.Eof(); w.Next())
        razem += w.Cur(S("wart"));
    if (razem != odniesienie) {
        m_walKod = S("PLN");
        // In zloty the quantity and the value are the same number. It is negative when the
        // currencies come to more than the total.
        m_walIlosc = m_walWartosc = odniesienie - razem;
        return;
    }
    m_walKod = waluty.Text(S("skrot"));
    m_walIlosc = waluty.Cur(S("ilosc"));
    m_walWartosc = waluty.Cur(S("wart"));
}

// Without any currency rows the block is left out altogether, even if the total is not zero.
bool TRapD5Source::otworzWaluty(int blok, const QString &komponent, Currency odniesienie)
{
    Q_UNUSED(blok);
    m_walKod.clear();
    m_walIlosc = m_walWartosc = Currency();
    if (!otworzListe(m_walLinie, komponent))
        return false;
    pierwszaLiniaWaluty(m_walLinie, odniesienie);
    return true;
}

// Opens two lists that work together: the documents, printed one by one, and the sums per
// currency, used for the group headings. The first heading may be the zloty remainder; later ones
// are found from the document reached.
bool TRapD5Source::otworzGrupyWalut(TListaD5 &dokumenty, const QString &komponent, const QStringList &makra,
                                    const QString &walutyKomponent, Currency odniesienie)
{
    m_walKod.clear();
    m_walIlosc = m_walWartosc = Currency();
    if (!otworzListe(dokumenty, komponent, makra))
        return false;
    m_dm->Otworz(m_walGrupy, walutyKomponent, okres());
    pierwszaLiniaWaluty(m_walGrupy, odniesienie);
    return true;
}

// The next currency group: the currency of the document the list stands on.
bool TRapD5Source::nastepnaGrupaWalut(const TListaD5 &dokumenty)
{
    // The documents decide when the groups end. A currency that has a sum but no document left
    // gets no further heading.
    if (dokumenty.Eof()) {
        m_walGrupy.Zamknij();
        return true;
    }
    if (m_walGrupy.Locate({{S("walutaid"), dokumenty.Value(S("walutaid"))}})) {
        m_walKod = m_walGrupy.Text(S("skrot"));
        m_walIlosc = m_walGrupy.Cur(S("ilosc"));
        m_walWartosc = m_walGrupy.Cur(S("wart"));
    } else {
        // Documents without a matching sum still have to be printed, so the group goes on with an
        // empty code and zero amounts.
        m_walKod.clear();
        m_walIlosc = m_walWartosc = Currency();
    }
    return false;
}

// The opening balance is worked out backwards from the closing one: 800.00 at the end with a
// movement of 300.00 gives 500.00 at the start. A till without a row in either list counts as zero
// there. Since it also adds to the totals of all tills, it must be called once per till.
void TRapD5Source::ustawKase()
{
    const QVariant id = m_kasa.Value(S("id"));
    m_kasaKon = m_konKasa.Locate({{S("kasaid"), id}}) ? m_konKasa.Cur(S("kwota")) : Currency();
    m_kasaObrot = m_obrotKasa.Locate({{S("kasaid"), id}}) ? m_obrotKasa.Cur(S("kwota")) : Currency();
    m_kasaPocz = m_kasaKon - m_kasaObrot;
    m_kasyPocz += m_kasaPocz;
    m_kasyObrot += m_kasaObrot;
    m_kasyKon += m_kasaKon;
}

bool TRapD5Source::otworzWalutyKasy()
{
    QVariantMap p = okres();
    p[S("KasaID")] = m_kasa.Value(S("id"));
    m_dm->Otworz(m_walPoczKasa, S("oqWalPoczKasa"), p);
    m_dm->Otworz(m_walObrotKasa, S("oqWalObrotKasa"), p);
    m_dm->Otworz(m_walKonKasa, S("oqWalKonKasa"), p);
    m_dm->Otworz(m_waluta, S("oqWaluta"), p);
    const auto sa = [](const TListaD5 &l) { return !l.Eof() && l.Cur(S("ilosc")) != Currency(); };
    if (!sa(m_walPoczKasa) && !sa(m_walObrotKasa) && !sa(m_walKonKasa)) {
        for (TListaD5 *l : {&m_walPoczKasa, &m_walObrotKasa, &m_walKonKasa, &m_waluta})
            l->Zamknij();
        return false;
    }
    // Rewinds the list after summing, so that it is back on its first row afterwards.
    const auto wart = [](TListaD5 &l) {
        Currency r;
        for (l.First(); !l.Eof(); l.Next())
            r += l.Cur(S("wart"));
        l.First();
        return r;
    };
    // The till's first line is zloty: its balance less the zloty value of the currencies in it. A
    // closing balance of 800.00 with currencies worth 430.00 leaves 370.00.
    m_walKod = S("PLN");
    m_kasaWalPocz = m_kasaPocz - wart(m_walPoczKasa);
    m_kasaWalObrot = m_kasaObrot - wart(m_walObrotKasa);
    m_kasaWalKon = m_kasaKon - wart(m_walKonKasa);
    return true;
}

// The till's next currency with an amount; true when none is left.
bool TRapD5Source::nastepnaWalutaKasy()
{
    // While the zloty line is current, m_waluta still stands on its first row, which has yet to be
    // printed; stepping then would lose that currency.
    if (m_walKod != S("PLN"))
        m_waluta.Next();
    for (; !m_waluta.Eof(); m_waluta.Next()) {
        const QVariant id = m_waluta.Value(S("walutaid"));
        // A currency may be absent from one of the three lists, for example when it was first
        // taken in during this period; that amount is then zero.
        const auto ilosc = [&](TListaD5 &l) { return l.Locate({{S("walutaid"), id}}) ? l.Cur(S("ilosc")) : Currency(); };
        m_kasaWalPocz = ilosc(m_walPoczKasa);
        m_kasaWalObrot = ilosc(m_walObrotKasa);
        m_kasaWalKon = ilosc(m_walKonKasa);
        if (m_kasaWalPocz != Currency() || m_kasaWalObrot != Currency() || m_kasaWalKon != Currency()) {
            m_walKod = m_waluta.Text(S("skrot"));
            return false;
        }
    }
    for (TListaD5 *l : {&m_walPoczKasa, &m_walObrotKasa, &m_walKonKasa, &m_waluta})
        l->Zamknij();
    return true;
}

namespace {

// One line of the document number ranges: its title, the statement that finds the first and last
// number, and what that statement needs. parametr is sent as pTypDok, makro is put into the SQL
// when set, and typTransakcji is sent as pTypTransakcji when set.
struct TRodzajNumeru
{
    const char *tytul;
    const char *komponent;   // nullptr: no numbers
    QVariant parametr;
    const char *makro;
    const char *typTransakcji;
};

// r must be a key of the table, since the lookup is not checked. Kinds added to the two order
// lists below need an entry here first.
const TRodzajNumeru &RodzajNumeru(int r)
{
    static const QHash<int, TRodzajNumeru> k = {
        {1, {"Faktury VAT", "squNrTypDok", 1, nullptr, nullptr}},
        {2, {"Faktura VAT kor", "squNrTypDok", 10, nullptr, nullptr}},
        {3, {"WZ", "squNrTypDokWZ", 3, "NieWZGotowka", nullptr}},
        {4, {"WZ gotówka/karta", "squNrTypDokWZ", 3, "WZGotowka", nullptr}},
        {5, {"RW", "squNrTypDok", 4, nullptr, nullptr}},
        {6, {"KP", "squNrTypDokDod1", 9, nullptr, nullptr}},
        {7, {"KW", "squNrTypDokDod1", 8, nullptr, nullptr}},
        {8, {"Reklama i darowizna", "squNrAR", {}, nullptr, nullptr}},
        {9, {"Inne rozchody", nullptr, {}, nullptr, nullptr}},
        {10, {"Flota", "squNrTypTransWZ", {}, "NieWZGotowka", nullptr}},
        {11, {"Faktury VAT", "squNrTypDokFVPoj", 1, nullptr, "L"}},
        {12, {"Faktury VAT z WZ", "squNrTypDokFVZb", 1, nullptr, "L"}},
        {13, {"Faktury VAT kor", "squNrTypDokFVPoj", 10, nullptr, "LK"}},
        {14, {"Faktury VAT kor z WZ", "squNrTypDokFVZb", 10, nullptr, "LK"}},
        {15, {"Anulowanie faktury VAT", "squNrTypDok", 65, nullptr, nullptr}},
    };
    return k.find(r).value();
}

// The printing order of the number ranges. Block 30 finds its next kind by the position of the
// current one, so a kind may stand only once in a list. With separate numbering, kinds 11 to 14
// take the place of 1 and 2.
const QList<int> kNumeryRazem = {1, 2, 15, 3, 4, 5, 6, 7, 8, 9, 10};
const QList<int> kNumeryOddzielnie = {11, 12, 13, 14, 15, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

// Fills the title and both numbers for the current kind. A kind without a statement prints its
// title with a blank in place of each number.
void TRapD5Source::ustawNumery()
{
    const TRodzajNumeru &r = RodzajNumeru(m_rodzajNumeru);
    m_numerTytul = QString::fromUtf8(r.tytul);
    if (!r.komponent) {
        m_numerOd = m_numerDo = S(" ");
        return;
    }
    QVariantMap p = okres();
    p[S("pTypDok")] = r.parametr;
    p[S("pTypTr")] = S("F");
    if (r.typTransakcji)
        p[S("pTypTransakcji")] = S(r.typTransakcji);
    TListaD5 l;
    m_dm->Otworz(l, S(r.komponent), p, r.makro ? QStringList{S(r.makro)} : QStringList());
    m_numerOd = l.Text(S("nrod")).trimmed();
    m_numerDo = l.Text(S("nrdo")).trimmed();
}

// True leaves the block out. The call also prepares the block, so its fields can be read only
// afterwards. Blocks 1 and 2 are printed even when their lists are empty. Text that is no number
// becomes 0 and is printed, as is any number not handled here.
bool TRapD5Source::SkipBlock(const TBlockToken &token)
{
    const int n = token.Text().toInt();
    switch (n) {
    case 1: otworzZbiorniki(); return false;
    case 2: otworzLiczniki(); return false;
    case 21000: {
        const bool jest = otworzSekcje(21, S("squWiniety"), okres());
        // This section is shown without VAT, so net is made equal to gross. NextBlockRecord
        // repeats it after each row, because dodajDoSumSekcji puts the derived VAT back in.
        m_sumy.Vat = Currency();
        m_sumy.NettoPoRab = m_sumy.BruttoPoRab;
        return !jest;
    }
    case 22000: otworzMyjnie(); return m_myjnia.Eof() ? (m_myjnia.Zamknij(), true) : false;
    case 23000: {
        const bool jest = otworzListe(m_klienci, S("squStanPalKontrah"));
        return !jest || !ustawienie("Sprzedaz", "MagazynPaliwaKontrahenta", false);
    }
    case 25: return !otworzListe(m_fvTerm, S("squFVTerm"));
    case 26: return !otworzListe(m_wz, S("squWZ"));
    case 27:
        return !otworzListe(m_karty, S("squKartyPlatAll"),
                            ustawienie("Raporty", "D5KartaNazwa", true) ? QStringList() : QStringList{S("OPERATOR")});
    case 30:
        m_rodzajNumeru = ustawienie("Dokumenty", "OddzielnaNrFvZbiorczych", false) ? kNumeryOddzielnie.first()
                                                                                  : kNumeryRazem.first();
        ustawNumery();
        return false;
    case 34: return !otworzListe(m_kp, S("squKP"), {S("KPCREDITCARD")});
    // This block and 43, 45, 47 and 54 share m_walLinie and the current currency fields, so they
    // can only be printed one after another. The last argument is the zloty total that the lines
    // of the breakdown add up to.
    case 41: return !otworzWaluty(n, S("squWalKon"), suma(2660).Wartosc);
    case 43: return !otworzWaluty(n, S("squWalObrot"), suma(2662).Wartosc);
    case 45: return !otworzWaluty(n, S("squWalPocz"), m_nagl.Cur(S("gotowkapoprz")).hundredthsToValue());
    case 47: return !otworzWaluty(n, S("squWalSprz"), suma(2535).Wartosc);
    case 54: return !otworzWaluty(n, S("squWalWiniety"), suma(2400).Wartosc);
    // m_kp also serves block 34, there with the opposite macro; opening either block replaces the
    // rows of the other.
    case 49: return !otworzGrupyWalut(m_kp, S("squKP"), {S("NOKPCREDITCARD")}, S("squWalKP"), suma(2520).Wartosc);
    case 50: return !otworzGrupyWalut(m_kw, S("squKW"), {}, S("squWalKW"), suma(2625).Wartosc);
    case 51: return !otworzGrupyWalut(m_inkaso, S("squInkaso"), {}, S("squWalInkaso"), suma(2635).Wartosc);
    case 52: return !otworzListe(m_wKarty, S("squWinietyKarty"));
    case 53: return !otworzListe(m_wPrzelewy, S("squWinietyPrzelewy"));
    case 55: return !otworzListe(m_cashBack, S("oqCashBack"));
    case 56: return para("przelewy").Wartosc == Currency();
    case 3001: {
        m_dm->Otworz(m_kasa, S("oqKasa"), {{S("NaglRapD5ID"), m_p.ReportId}});
        m_dm->Otworz(m_konKasa, S("oqKonKasa"), {{S("NaglID"), m_p.ReportId}});
        m_dm->Otworz(m_obrotKasa, S("oqObrotKasa"), okres());
        // ustawKase adds to these totals, so they are cleared before the first till is set.
        m_kasyPocz = m_kasyObrot = m_kasyKon = Currency();
        if (m_kasa.Eof()) {
            for (TListaD5 *l : {&m_kasa, &m_konKasa, &m_obrotKasa})
                l->Zamknij();
            return true;
        }
        ustawKase();
        return false;
    }
    case 3003: return !otworzWalutyKasy();
    case 3005: return tekstUstawienia("Sprzedaz", S("KartaKredytowaRecznie"), QString()).isEmpty();
    default: break;
    }
    // Multiples of 1000 head the sales sections: 4000 opens section 4, whose rows are then block 4
    // and whose fields are 400 to 499. Numbers that SekcjaD5 does not know fall through and are
    // printed.
    if (n % 1000 == 0 && SekcjaD5(n / 1000))
        return !otworzSekcje(n / 1000, S(SekcjaD5(n / 1000)->nazwa), okres());
    return false;
}

// True ends the block, false prints it once more with the rows now current. Inner blocks stop on
// the first row of the next group without using it up, and the outer block carries on from there.
bool TRapD5Source::NextBlockRecord(const TBlockToken &token)
{
    const int n = token.Text().toInt();
    // Two levels in one block: first the next tank of the same fuel, then the next fuel. This
    // relies on the tanks of a fuel standing together in m_stan. For a fuel with tanks A and B, A
    // carries the fuel's figures and B prints them blank, as the flag is cleared here and set
    // again by ustawZbiorniki.
    if (n == 1) {
        m_nowePaliwo = false;
        m_stan.Next();
        if (!m_stan.Eof() && m_stan.Int(S("poztowid")) == m_stanZb.Int(S("poztowid")))
            return false;
        m_stanZb.Next();
        if (ustawZbiorniki())
            return false;
        for (TListaD5 *l : {&m_stanZb, &m_stan, &m_pozPal, &m_dost, &m_dostKor, &m_sprzDok, &m_pozostale})
            l->Zamknij();
        return true;
    }
    // The section must be the one opened last and its list still open.
    if ((SekcjaD5(n) || n == 21) && n == m_numerSekcji && m_sekcja.Otwarta()) {
        m_sekcja.Next();
        if (m_sekcja.Eof()) {
            m_sekcja.Zamknij();
            return true;
        }
        dodajDoSumSekcji();
        if (n == 21) {
            m_sumy.Vat = Currency();
            m_sumy.NettoPoRab = m_sumy.BruttoPoRab;
        }
        return false;
    }
    switch (n) {
    // The rows of one fuel. When the fuel changes, the sums are left untouched because the fuel's
    // total line is still to be printed; block 2 restarts them. With fuels 1, 1, 2 the second row
    // is added, the third ends the block, and the total printed covers the first two.
    case 200: {
        m_liczniki.Next();
        if (m_liczniki.Eof())
            return true;
        const Currency dok = sprzedazDokumentow();
        if (m_liczniki.Int(S("paliwoid")) == m_paliwo) {
            m_sprzLiczniki += sprzedazLicznika();
            m_sprzDokumenty += dok;
            return false;
        }
        m_paliwo = m_liczniki.Int(S("paliwoid"));
        return true;
    }
    // Starts the next fuel's sums from the row on which block 200 stopped. At the end of the list
    // both come out as zero and the lists are closed.
    case 2:
        m_sprzLiczniki = sprzedazLicznika();
        m_sprzDokumenty = sprzedazDokumentow();
        if (!m_liczniki.Eof())
            return false;
        m_liczniki.Zamknij();
        m_wazDok.Zamknij();
        return true;
    case 22: return nastepnyWiersz(m_myjnia);
    case 23: return nastepnyWiersz(m_klienci);
    case 25: return nastepnyWiersz(m_fvTerm);
    case 26: return nastepnyWiersz(m_wz);
    case 27: return nastepnyWiersz(m_karty);
    case 34: return nastepnyWiersz(m_kp);
    case 52: return nastepnyWiersz(m_wKarty);
    case 53: return nastepnyWiersz(m_wPrzelewy);
    // The documents within one currency group of blocks 49, 50 and 51. The list stops on the first
    // document in another currency and stays open there, so the outer block can read its currency.
    case 24:
    case 28:
    case 29: {
        TListaD5 &l = n == 24 ? m_kp : n == 28 ? m_kw : m_inkaso;
        if (!l.Otwarta())
            return true;
        l.Next();
        return l.Eof() || l.Text(S("skrot")) != m_walKod;
    }
    case 49:
    case 50:
    case 51: {
        TListaD5 &l = n == 49 ? m_kp : n == 50 ? m_kw : m_inkaso;
        if (!l.Otwarta() || nastepnaGrupaWalut(l)) {
            l.Zamknij();
            return true;
        }
        return false;
    }
    // Leaves the list open at its end, so that block 55, which tests it next, can finish and close
    // it.
    case 33:
        m_cashBack.Next();
        return m_cashBack.Eof();
    case 55:
        if (m_cashBack.Eof()) {
            m_cashBack.Zamknij();
            return true;
        }
        return false;
    case 41:
    case 43:
    case 45:
    case 47:
    case 54:
        if (!m_walLinie.Otwarta())
            return true;
        // The zloty line is not a row of the list: behind it the first currency is still waiting,
        // so it is shown without a step. With EUR and USD rows and a remainder, the lines are PLN,
        // EUR, USD; without a remainder they start at EUR and step straight to USD.
        if (m_walKod != S("PLN"))
            m_walLinie.Next();
        if (m_walLinie.Eof()) {
            m_walLinie.Zamknij();
            return true;
        }
        m_walKod = m_walLinie.Text(S("skrot"));
        m_walIlosc = m_walLinie.Cur(S("ilosc"));
        m_walWartosc = m_walLinie.Cur(S("wart"));
        return false;
    case 30: {
        const QList<int> &kolejnosc =
            ustawienie("Dokumenty", "OddzielnaNrFvZbiorczych", false) ? kNumeryOddzielnie : kNumeryRazem;
        // A kind not found in the list gives position 0 and ends the block, just as running past
        // the last one does.
        const qsizetype i = kolejnosc.indexOf(m_rodzajNumeru) + 1;
        if (i <= 0 || i >= kolejnosc.size())
            return true;
        m_rodzajNumeru = kolejnosc[i];
        ustawNumery();
        return false;
    }
    // Moves to the next till. The lists of closing balances and movements are kept open until the
    // tills run out, because ustawKase searches them for each one.
    case 3002:
        if (!m_kasa.Otwarta())
            return true;
        m_kasa.Next();
        if (m_kasa.Eof()) {
            for (TListaD5 *l : {&m_kasa, &m_konKasa, &m_obrotKasa})
                l->Zamknij();
            return true;
        }
        ustawKase();
        return false;
    case 3003:
        if (!m_waluta.Otwarta())
            return true;
        return nastepnaWalutaKasy();
    // Blocks without rows of their own are printed once.
    default: return true;
    }
}

// The list's quantity when it stands on the current fuel, else 0.
Currency TRapD5Source::iloscPaliwa(const TListaD5 &l) const
{
    // The list may still stand on another fuel's row after a search that found nothing, and its
    // quantity must not be credited to this one.
    if (l.Eof() || m_stanZb.Eof() || l.Int(S("poztowid")) != m_stanZb.Int(S("poztowid")))
        return {};
    return l.Cur(S("ilosc"));
}

QString TRapD5Source::polePaliwa(int n)
{
    // A fuel can be listed without a tank of its own; m_stan then stands on another fuel's tank or
    // at its end, and the tank's name is left blank.
    const bool tegoPaliwa = !m_stan.Eof() && m_stan.Int(S("poztowid")) == m_stanZb.Int(S("poztowid"));
    if (n >= 140 && !m_nowePaliwo)
        return S(" ");
    const Currency poczatek = !m_pozPal.Eof() && m_pozPal.Int(S("poztowid")) == m_stanZb.Int(S("poztowid"))
                                  ? m_pozPal.Cur(S("zapasewidpocz")).hundredthsToValue() : Currency();
    // Book stock at the end: opening stock plus deliveries and their corrections, less documented
    // sales, plus the remaining movements with their own sign. 1000.00 + 500.00 - 20.00 - 600.00 +
    // 5.00 gives 885.00; if the tanks measure 880.00, field 155 prints a difference of -5.00.
    const Currency koniec = poczatek + iloscPaliwa(m_dost) + iloscPaliwa(m_dostKor) - iloscPaliwa(m_sprzDok)
                          + iloscPaliwa(m_pozostale);
    switch (n) {
    case 140: return F(kKwota, iloscPaliwa(m_dost) + iloscPaliwa(m_dostKor));
    case 145: return F(kKwota, iloscPaliwa(m_sprzDok));
    case 150: return F(kKwota, koniec);
    case 155: return F(kKwota, m_stanZb.Cur(S("stanfaktyczny")).hundredthsToValue() - koniec);
    case 160: return F(kKwota, iloscPaliwa(m_pozostale));
    case 110: return m_stanZb.Text(S("poztownazwa"));
    case 115: return tegoPaliwa ? m_stan.Text(S("zbiorniknazwa")) : S(" ");
    case 120: return F(S(",0"), tegoPaliwa ? m_stan.Cur(S("stanslupacieczy")) : Currency());
    case 125: return F(kKwota, m_stan.Cur(S("stanfaktyczny")).hundredthsToValue());
    case 130: return m_nowePaliwo ? F(kKwota, m_stanZb.Cur(S("stanfaktyczny")).hundredthsToValue()) : S(" ");
    case 135: return m_nowePaliwo ? F(kKwota, poczatek) : S(" ");
    default: return {};
    }
}

// Fields below 245 read the current row; from 245 on they read the fuel's sums. The sums must
// print with the list at its end too, since that is where it stands when the last fuel's total
// line is due.
QString TRapD5Source::poleLicznika(int n)
{
    // A station without meter rows prints its one pass of the block empty.
    if (m_liczniki.Eof() && n < 245)
        return {};
    switch (n) {
    case 205: return m_liczniki.Text(S("poztownazwa"));
    case 210: return F(S("#"), m_liczniki.Cur(S("dystrnruzytk")));
    case 215: return F(S("#"), m_liczniki.Cur(S("wazid")));
    case 220: return F(kKwota, m_liczniki.Cur(S("licznikpocz")).hundredthsToValue());
    case 225: return F(kKwota, m_liczniki.Cur(S("licznikkon")).hundredthsToValue());
    case 230: return F(kKwota, m_liczniki.Cur(S("przes")).hundredthsToValue());
    case 235: return F(kKwota, sprzedazLicznika());
    case 240: return F(kKwota, sprzedazDokumentow());
    case 245: return F(kKwota, m_sprzLiczniki);
    case 250: return F(S("0.00"), m_sprzDokumenty);
    case 255: return F(kKwota, m_sprzDokumenty);
    default: return {};
    }
}

// A field number is the section times 100 plus a column: 1435 is section 14, column 35, the
// discount. Columns from 60 up are totals and do not need a current row; the others are blank once
// the rows have run out. Fuel quantities have two decimals, goods three.
QString TRapD5Source::poleSekcji(int n)
{
    const int s = n / 100;
    const int k = n % 100;
    const TSekcjaD5 *opis = SekcjaD5(s);
    if (s != m_numerSekcji || !opis)
        return {};
    const bool paliwo = opis->paliwo;
    const QString maskaIlosci = paliwo ? kKwota : S(",0.000");
    if (k >= 60) {
        switch (k) {
        case 60: return F(maskaIlosci, m_sumy.Ilosc);
        case 70: return F(kKwota, m_sumy.BruttoBezRab);
        case 75: return F(kKwota, m_sumy.Rabat);
        case 80: return F(kKwota, m_sumy.BruttoPoRab);
        case 90: return F(kKwota, m_sumy.Vat);
        case 95: return F(kKwota, m_sumy.NettoPoRab);
        default: return {};
        }
    }
    if (m_sekcja.Eof())
        return {};
    const Currency bez = m_sekcja.Cur(S("bruttobezrab"));
    const Currency po = m_sekcja.Cur(S("bruttoporab"));
    const Currency netto = m_sekcja.Cur(S("nettoporab"));
    switch (k) {
    case 10: return m_sekcja.Text(S("nr"));
    case 15: return m_sekcja.Text(paliwo ? S("poztownazwa") : S("nazwa"));
    case 20: return F(maskaIlosci, m_sekcja.Cur(S("ilosc")));
    case 25: return paliwo ? F(kKwota, m_sekcja.Cur(S("cenabrutto"))) : QString();
    case 30: return F(kKwota, bez);
    case 35: return F(kKwota, bez - po);
    case 40: return F(kKwota, po);
    case 45: return VatRateText(m_sekcja.Cur(S("vat")));
    case 50: return F(kKwota, po - netto);
    case 55: return F(s == 4 ? S("0.00") : kKwota, netto);
    default: return {};
    }
}

namespace {

// "1" when the list stands on a row.
QString Stoi(const TListaD5 &l) { return l.Otwarta() && !l.Eof() ? S("1") : S("0"); }

QString Dokument(const TListaD5 &l) { return l.Text(S("nrdok")) + QLatin1Char(' ') + l.Text(S("nazwa")); }

// The amount in the document's currency, in zloty without one.
Currency WWalucie(const TListaD5 &l)
{
    return l.Int(S("walutaid")) != 0 ? l.Cur(S("wart")) : l.Cur(S("wartoscbrutto"));
}

} // namespace

// Sets znane to false for a number it does not know, so that GetField can tell that from a field
// whose text is simply empty.
QString TRapD5Source::polePlatnosci(int n, bool *znane)
{
    const QString L = S(",0");
    const auto wartosc = [&](int pole) { return F(kKwota, suma(pole).Wartosc); };
    const auto ilosc = [&](int pole) { return F(L, suma(pole).Ilosc); };
    *znane = true;
    // The payment forms' value and count pairs.
    static const struct { int wartosc, ilosc; const char *para; } kPary[] = {
        {2420, 2421, "wCzeki"}, {2430, 2431, "wBony"}, {2440, 2441, "wPrzelewy"}, {2450, 2451, "wKarty"},
        {2552, 2553, "czeki"},  {2555, 2560, "fvTerm"}, {2556, 2557, "bony"},   {2561, 2562, "przelewy"},
        {2575, 2580, "wz"},     {2595, 2600, "karty"},
    };
    // Searched before the switch, so a number listed in this table never reaches a case below.
    for (const auto &k : kPary) {
        if (n == k.wartosc)
            return F(kKwota, para(k.para).Wartosc);
        if (n == k.ilosc)
            return F(L, para(k.para).Ilosc);
    }
    switch (n) {
    case 2115: return m_sekcja.Text(S("nazwa"));
    case 2120: return F(kKwota, m_sekcja.Cur(S("ilosc")));
    case 2130: return F(kKwota, m_sekcja.Cur(S("bruttobezrab")));
    case 2135: return F(kKwota, m_sekcja.Cur(S("bruttobezrab")) - m_sekcja.Cur(S("bruttoporab")));
    case 2140: return F(kKwota, m_sekcja.Cur(S("bruttoporab")));
    case 2160: return F(kKwota, m_sumy.Ilosc);
    case 2170: return F(kKwota, m_sumy.BruttoBezRab);
    case 2175: return F(kKwota, m_sumy.Rabat);
    case 2180: return F(kKwota, m_sumy.BruttoPoRab);
    case 2215: {
        const QString nr = m_myjnia.Text(S("programid"));
        return tekstUstawienia("LicznikiMyjnia", S("Licznik") + nr, S("Program ") + nr);
    }
    case 2220: return F(S("0"), m_myjnia.Cur(S("dlicznik")));
    case 2310: return m_klienci.Text(S("kontrahentnazwa"));
    case 2320: return m_klienci.Text(S("poztownazwa"));
    case 2330: return F(kKwota, m_klienci.Cur(S("stan")));
    case 2400: return wartosc(2400);
    case 2401: return ilosc(2400);
    case 2410: return wartosc(2410);
    case 2411: return ilosc(2410);
    case 2443: return F(S("0.00"), m_wPrzelewy.Cur(S("wartoscbrutto")));
    case 2444: return F(L, m_wPrzelewy.Cur(S("ilosctr")));
    case 2445: return m_wPrzelewy.Text(S("nazwa"));
    case 2453: return F(kKwota, m_wKarty.Cur(S("wartoscbrutto")));
    case 2454: return F(L, m_wKarty.Cur(S("ilosctr")));
    case 2455: return NazwaKarty(m_wKarty.Text(S("nazwa")));
    case 2510: return F(kKwota, m_nagl.Cur(S("gotowkapoprz")).hundredthsToValue());
    case 2520: return wartosc(2520);
    case 2521: return wartosc(2521);
    case 2525: return ilosc(2520);
    case 2526: return ilosc(2521);
    // Two sets of field numbers read the same list, since m_kp holds the rows of block 34 or of
    // block 49, whichever was opened last.
    case 2528:
    case 2530: return F(kKwota, m_kp.Cur(S("wartoscbrutto")));
    case 2529:
    case 2532: return Dokument(m_kp);
    case 2531:
    case 2534: return Stoi(m_kp);
    case 2533: return wartosc(2533);
    case 2535: return wartosc(2535);
    case 2536: return wartosc(2536);
    case 2537: return F(kKwota, suma(2521).Wartosc + suma(2536).Wartosc + para("karty").Wartosc);
    case 2540: return ilosc(2535);
    case 2545: return wartosc(2545);
    case 2550: return ilosc(2545);
    case 2565: return F(kKwota, m_fvTerm.Cur(S("wartoscbrutto")));
    case 2570: return F(L, m_fvTerm.Cur(S("ilosctr")));
    case 2571: return m_fvTerm.Text(S("nazwa"));
    case 2585: return F(kKwota, m_wz.Cur(S("wartoscbrutto")));
    case 2590: return F(L, m_wz.Cur(S("ilosctr")));
    case 2591: return m_wz.Text(S("nazwa"));
    // Field and total numbers cross here. suma(2597) is the manual card total, printed as field
    // 2596, while field 2597 prints all cards less that total: 900.00 with 150.00 manual prints
    // 750.00.
    case 2596: return wartosc(2597);
    case 2597: return F(kKwota, para("karty").Wartosc - suma(2597).Wartosc);
    case 2605: return F(kKwota, m_karty.Cur(S("wartoscbrutto")));
    case 2610: return F(L, m_karty.Cur(S("ilosctr")));
    case 2611: return NazwaKarty(m_karty.Text(S("nazwa")));
    case 2615:
    case 2655: return F(kKwota, Currency());
    case 2620: return S("0");
    case 2625: return wartosc(2625);
    case 2630: return ilosc(2625);
    case 2631: return F(kKwota, m_kw.Cur(S("wartoscbrutto")));
    case 2632: return Stoi(m_kw);
    case 2633: return Dokument(m_kw);
    case 2635: return wartosc(2635);
    case 2640: return ilosc(2635);
    case 2645: return F(kKwota, m_inkaso.Cur(S("wartoscbrutto")));
    case 2650: return Stoi(m_inkaso);
    case 2652: return Dokument(m_inkaso);
    case 2660: return wartosc(2660);
    case 2661:
    case 2662: return wartosc(2662);
    case 2665: return F(kKwota, m_nagl.Cur(S("wplatautargunar")).hundredthsToValue());
    case 2684: return wartosc(2684);
    case 2685: return ilosc(2684);
    case 2686: return F(kKwota, m_cashBack.Cur(S("wartoscbrutto")));
    case 2687: return Stoi(m_cashBack);
    case 2688: return Dokument(m_cashBack);
    case 2692: return F(kKwota, WWalucie(m_inkaso));
    case 2722: return F(kKwota, WWalucie(m_kw));
    case 2742: return F(kKwota, WWalucie(m_kp));
    // One pair of variables is enough for all these fields, because only one currency breakdown is
    // being printed at a time.
    case 2670: case 2680: case 2690: case 2720: case 2730: case 2740: case 2750: case 2760:
        return F(kKwota, m_walIlosc);
    case 2671: case 2681: case 2691: case 2721: case 2731: case 2741: case 2751: case 2761:
        return F(kKwota, m_walWartosc);
    case 2700:
    case 2710: {
        // Queried each time the field is printed, not cached like the totals. The document type
        // codes are added to a copy of the usual parameters.
        QVariantMap p = okres();
        p[S("tdParagon")] = 12;
        p[S("tdParagonAnul")] = 31;
        p[S("tdZwrotPar")] = 17;
        p[S("tdFVKor")] = 10;
        TListaD5 l;
        m_dm->Otworz(l, n == 2700 ? S("squIloscPar") : S("squIloscParAnul"), p);
        return F(L, l.Cur(S("liczba")));
    }
    case 2810: return m_numerTytul;
    case 2815: return m_numerOd;
    case 2820: return m_numerDo;
    case 3010: return m_kasa.Text(S("nazwa"));
    case 3011: return m_walKod;
    case 3020: return F(kKwota, m_kasaPocz);
    case 3030: return F(kKwota, m_kasaObrot);
    case 3040: return F(kKwota, m_kasaKon);
    case 3022: return F(kKwota, m_kasaWalPocz);
    case 3032: return F(kKwota, m_kasaWalObrot);
    case 3042: return F(kKwota, m_kasaWalKon);
    case 3025: return F(kKwota, m_kasyPocz);
    case 3035: return F(kKwota, m_kasyObrot);
    case 3045: return F(kKwota, m_kasyKon);
    default: *znane = false; return {};
    }
}

// The number picks the source by range. Sections are tested first and end at 2095, so 2100 and
// above go to polePlatnosci. The token's text is set in any case, and an unknown number prints as
// empty.
void TRapD5Source::GetField(TFieldToken &token)
{
    const int n = token.Number();
    QString v;
    bool znane = false;
    if (n >= 300 && n <= 2095) {
        v = poleSekcji(n);
    } else if (n >= 110 && n <= 160) {
        v = polePaliwa(n);
    } else if (n >= 205 && n <= 255) {
        v = poleLicznika(n);
    } else if (n >= 50 && n <= 58) {
        v = m_walKod;
    } else if (v = polePlatnosci(n, &znane); !znane) {
        switch (n) {
        case 10: v = contractors::DaneAjenta(0); break;
        // The date is the day of printing, so a report printed again later carries the later day.
        case 13: v = contractors::MiastoWystawienia() + S(": ") + QDate::currentDate().toString(S("dd.MM.yyyy")); break;
        case 15:
            switch (m_nagl.Int(S("typrap"))) {
            case 0: v = S("Raport tymczasowy"); break;
            case 1: v = S("Raport dobowy nr ") + m_nagl.Text(S("numer")); break;
            case 2: v = S("Raport zbiorczy"); break;
            case 3: v = S("Raport inwentaryzacyjny nr ") + m_nagl.Text(S("numer")); break;
            default: break;
            }
            break;
        case 20: {
            // Only a collective report puts report numbers between "Od" or "Do" and the date; the
            // date mask brings its own spaces on both sides.
            const bool zb = m_nagl.Int(S("typrap")) == 2;
            v = S("Od") + (zb ? m_p.FirstReportNumber : QString())
              + m_nagl.Value(S("dataod")).toDateTime().toString(kData) + S("   Do")
              + (zb ? m_p.LastReportNumber : QString()) + m_nagl.Value(S("datado")).toDateTime().toString(kData);
            break;
        }
        case 3000: v = sales::NazwaUzytkownika(qint32(m_nagl.Int(S("uzytkownikid")))); break;
        default: break;
        }
    }
    token.SetString(v);
}

namespace {

// Creates a fresh source for each print and passes it on through s, so prints do not share list
// positions or cached totals.
quint16 D5Temp(const QString &image, quint16 id, const TPrintTempContext &c, TPrintSource *&s,
               TTextFileLines *&lines, TTemplateTokens *&tokens)
{
    return WczytajSzablonD5(new TRapD5Source(id, c.Printer), image, S("D5.TOK"), s, lines, tokens);
}

// The image name is copied into the lambda, which is kept by the registry and runs long after this
// call has returned.
void Zarejestruj(quint16 id, const char *image)
{
    RegisterPrintTemp(id, [name = S(image)](quint16 i, const TPrintTempContext &c, TPrintSource *&s,
                                            TTextFileLines *&lines, TTemplateTokens *&tokens) {
        return D5Temp(name, i, c, s, lines, tokens);
    });
}

// Does its work in the constructor, so that the static object below registers the four templates
// during program start. The copy uses the same image as the original and differs only in the id
// its source receives.
struct TRejestracjaD5
{
    TRejestracjaD5()
    {
        Zarejestruj(WydrukD5, "D5.IMA");
        Zarejestruj(WydrukD5Kopia, "D5.IMA");
        Zarejestruj(WydrukD5Tymczasowy, "TmpD5.IMA");
        Zarejestruj(WydrukD5Stan, "D5ST.IMA");
    }
};

const TRejestracjaD5 rejestracja;

} // namespace

void RegisterWydrukD5()
{
    // The registrars have run once their units are linked; the first
    // registration of an id wins, so this is harmless. Naming the
    // companions links them wherever the report prints.
    (void)rejestracja;
    RegisterWydrukD5Lit();
    RegisterWydrukD5Fisk();
    RegisterWydrukBilRozch();
}

} // namespace vask::dailyreport
