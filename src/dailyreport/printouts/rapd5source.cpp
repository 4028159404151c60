/*
 * Feeds the template printer with the fields and rows of the daily report. TekstWydrukuD5 has the
 * printer fill a template into a file and returns the decoded text; the factories registered at
 * the end build the TRapD5Source behind each template. SetParams must come first, as it creates
 * the query module; Open then loads the header, whose dates and reading ids bind the later
 * queries. SkipBlock opens a block's lists, NextBlockRecord moves their cursors, and GetField
 * formats what the cursors and running totals hold at that moment, so the order of these calls
 * decides what is printed.
 */
#include "dailyreport/printouts/rapd5source.h"

#include "contractors/sellerblocks.h"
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
#include <QSqlField>

#include <stdexcept>

namespace vask::dailyreport {

namespace {

QString S(const char *t) { return QString::fromLatin1(t); }

const QChar kSep = QLatin1Char(',');
const QString kKwota = QStringLiteral(",0.00");
const QString kData = QStringLiteral(" dd.MM.yyyy HH:mm ");

QString F(const QString &mask, Currency v) { return sales::FormatFloatSep(mask, kSep, v); }

// A whole number, nothing for zero.
QString Krzyzyk(qint64 v) { return v == 0 ? QString() : QString::number(v); }

// The catalogue's meters by nozzle, grouped by fuel for the printout.
QString SqlLicznikiPaliw()
{
    // The order by paliwoid is needed by NextBlockRecord: it ends a fuel's group at the first row
    // with another paliwoid, so scattered rows of one fuel would print as several groups.
    return S("select * from (") + TdmZELTOExD5::Sql(S("squSprzLiczniki"))
         + S(") l order by paliwoid, dystrnruzytk, wazid");
}

// Fuel movements of the period (pDataOd, pDataDo] by fuel, in litres: the
// printout's own, over the documents (the catalogue's run over transactions).
const QString kOkresH = QStringLiteral(" > :pDataOd and %1 <= :pDataDo");

// Gives "n.data > :pDataOd and n.data <= :pDataDo" for "n.data". A document stamped exactly on the
// boundary of two adjoining periods belongs to the earlier one and is counted once.
QString okresNa(const char *kolumna)
{
    return S(kolumna) + kOkresH.arg(S(kolumna));
}

// Wraps rows of (poztowid, ilosc) into one summed row per fuel. The single row matters, since
// Locate stops at the first match and further rows of the same fuel would be ignored.
QString naPaliwa(const QString &wiersze)
{
    return S("select x.poztowid, sum(x.ilosc) as ilosc from (") + wiersze
         + S(") x join poztow w on w.id = x.poztowid where w.typpoztow = 1 group by x.poztowid order by x.poztowid");
}

// Just the first letter is tested: "D" selects document type 5 with its three transaction types,
// another letter type 19 with 'IP' and 'MP'. The text must therefore not be null.
QString SqlPrzychody(const char *typTransakcji)
{
    return S("select p.poztowid, p.iloscsprz / 100 as ilosc from nagldokprzych n "
             "join pozdokprzych p on p.nagldokprzychid = n.id where n.typdok = %1 and n.typtransakcji in (%2) and ")
               .arg(QString::fromLatin1(typTransakcji[0] == 'D' ? "5" : "19"),
                    QString::fromLatin1(typTransakcji[0] == 'D' ? "'D', 'H', 'C'" : "'IP', 'MP'"))
         + okresNa("n.data");
}

// The VAT in zloty within a line's gross (hundredths) at its rate.
QString vat(const char *x)
{
    // Both columns are in hundredths. A kwota of 12300 at vatwartproc 2300 gives 12300 / 123 *
    // 2300 / 10000 = 23.00. The cast to numeric keeps the fraction, and the rounding is done per
    // line, before any summing.
    return QStringLiteral("round(%1.kwota::numeric / (100 + %1.vatwartproc / 100.0) * %1.vatwartproc / 10000, 2)")
        .arg(QLatin1String(x));
}

// A sales section of issue documents by kind and transaction type, each line
// net of the line it corrects (a missing one counts 0 in every term).
struct TSekcja
{
    // Serves both as the key in WlasneSql and as the name SkipBlock opens the section by.
    const char *nazwa;
    bool paliwo;
    // Rounds each line's value before discount to two places before it is summed, which can differ
    // from rounding the sum.
    bool zaokraglone;
    // Chooses the price column shown and grouped by; it is read for fuel sections alone.
    bool cenaJed;
    // This and the next field are pasted into the SQL as the contents of an "in (...)" list, so
    // text values carry their own quotes.
    const char *typy;
    const char *transakcje;
};

QString SqlSekcji(const TSekcja &k)
{
    const QString ilosc = k.paliwo ? S("%1.ilosc / 100") : S("%1.ilosc");
    // Quantity times the price before discount, in zloty: for fuel, ilosc 1000 at price 650 gives
    // 10 * 650 / 100 = 65. Each side has its own coalesce, because a null from the missing
    // corrected line would otherwise make the whole difference null and drop the line from the
    // sum.
    const auto bezRab = [&](const char *x) {
        const QString v = S("(%1 * %2.cenajednprzedrabatem / 100)").arg(ilosc.arg(QLatin1String(x)), QLatin1String(x));
        return S("coalesce(") + (k.zaokraglone ? S("round(") + v + S(", 2)") : v) + S(", 0)");
    };
    const QString netto = S("coalesce(%1.kwota / 100.0 - %2, 0)");
    QString kolumny, grupy;
    // Fuel is grouped by item and price, so one fuel sold at two prices prints two rows; other
    // goods are gathered by group. Both groupings include the VAT rate, since the select shows it
    // and a row can carry just one.
    if (k.paliwo) {
        const QString cena = k.cenaJed ? S("l.cenajed") : S("l.cenajednprzedrabatem");
        kolumny = S("g.nr, l.ean, w.indtow as idzrt, l.poztownazwa, ") + cena + S(" / 100.0 as cenabrutto, ");
        grupy = S("l.ean, w.indtow, l.poztownazwa, ") + cena + S(", l.vatwartproc, g.nr");
    } else {
        kolumny = S("g.nr, g.nazwa, ");
        grupy = S("g.nazwa, g.nr, l.vatwartproc");
    }
    // Here l is the line itself and c the one it corrects, found through dodid. If a line of 10 is
    // corrected to 8, the correction adds 8 - 10 = -2, and with both documents in the period the
    // sum is 8. The column names must match those read by dodajDoSumSekcji and poleSekcji.
    return S("select ") + kolumny + S("l.vatwartproc / 100.0 as vat, ")
         + S("sum(") + ilosc.arg(S("l")) + S(" - coalesce(") + ilosc.arg(S("c")) + S(", 0)) as ilosc, ")
         + S("sum(") + bezRab("l") + S(" - ") + bezRab("c") + S(") as bruttobezrab, ")
         + S("sum(l.kwota / 100.0 - coalesce(c.kwota / 100.0, 0)) as bruttoporab, ")
         + S("sum(") + netto.arg(S("l"), vat("l")) + S(" - ") + netto.arg(S("c"), vat("c")) + S(") as nettoporab ")
         + S("from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id left join pozdokrozch c on c.id = l.dodid "
             "join poztow w on w.id = l.poztowid left join grupypoztow g on g.id = w.grupaid where h.typdok in (")
         + QLatin1String(k.typy) + S(") and h.typtransakcji in (") + QLatin1String(k.transakcje) + S(") and ")
         + okresNa("h.data") + (k.paliwo ? S(" and w.typpoztow = 1") : S(" and w.typpoztow <> 1"))
         + S(" group by ") + grupy + S(" order by ") + grupy;
}

// The position is the section number less 11, so the first row is section 11 and the last is 20.
// Inserting or moving a row shifts the field numbers of the sections after it.
const TSekcja kSekcje[] = {
    {"squRWPal", true, true, false, "4, 30", "'Z', 'ZK'"},
    {"squRWGr", false, true, false, "4, 30", "'Z', 'ZK'"},
    {"squFlotaPal", true, false, true, "3, 29", "'F', 'FK'"},
    {"squFlotaGr", false, false, false, "3, 29", "'F', 'FK'"},
    {"squKKIPal", true, false, false, "4, 30", "'KI'"},
    {"squKKIGr", false, false, false, "4, 30", "'KI', 'U', 'UK'"},
    {"squReklamaPal", true, false, true, "4, 30", "'A', 'AK', 'R', 'RK'"},
    {"squReklamaGr", false, false, false, "4, 30", "'A', 'AK', 'R', 'RK'"},
    {"squRybacyPal", true, false, false, "3, 29", "'Y', 'YK'"},
    {"squRybacyGr", false, false, false, "3, 29", "'Y', 'YK'"},
};

// Section number -> its list; the fuel sections are the odd ones of 11 to 20.
const TSekcja *sekcja(int s)
{
    // Callers pass whatever number a token holds, including 0 for text that is no number, so the
    // range is checked before the array is indexed.
    if (s < 11 || s > 20)
        return nullptr;
    return &kSekcje[s - 11];
}

// Built once, on first use. A name found here takes precedence over the catalogue's statement of
// the same name in TdmPTD5Dok::Otworz.
const QHash<QString, QString> &WlasneSql()
{
    static const QHash<QString, QString> k = [] {
        QHash<QString, QString> k;
        k[S("squDostPal")] = naPaliwa(SqlPrzychody("D"));
        // Receipt corrections take the fuel from the receipt line and the quantity, negated, from
        // the linked issue line. They are dated by the correction, not by the receipt, and
        // polePaliwa adds them as they come.
        k[S("squDostPalKor")] = naPaliwa(
            S("select pp.poztowid, -l.ilosc / 100 as ilosc from naglkorprzych k "
              "join pozkorprzych pk on pk.naglkorprzychid = k.naglkorprzychid join pozdokrozch l on l.id = pk.pozdokrozchid "
              "join pozdokprzych pp on pp.id = pk.pozdokprzychid where ") + okresNa("k.data"));
        // Ends in an open "where", so each use must supply the quantity for %1 and at least one
        // condition.
        const QString linie = S("select l.poztowid, %1 as ilosc from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id "
                                "left join pozdokrozch c on c.id = l.dodid where ");
        // Sold litres come from three sources: issue documents net of the line they correct, type
        // 17 documents negated and dated by datasprzedazy, and transactions of types 12 and 31.
        // They are joined with "union all" because a plain union would merge equal rows and lose
        // litres.
        k[S("squSprzDokZb")] = naPaliwa(
            linie.arg(S("(l.ilosc - coalesce(c.ilosc, 0)) / 100"))
            + S("h.typdok in (1, 10, 65, 3, 29, 4, 30) and coalesce(h.dotyczytypdok, 0) = 0 and ") + okresNa("h.data")
            + S(" union all ") + linie.arg(S("-l.ilosc / 100")) + S("h.typdok = 17 and ") + okresNa("h.datasprzedazy")
            + S(" union all select t.poztowid, t.ilosc / 100 from poztrsprz t where t.typdok in (12, 31) and ")
            + okresNa("t.data"));
        // Transactions of type 18 count as negative and type 19 receipts as positive, so
        // polePaliwa can add the result to the stock without looking at its sign.
        k[S("squPozostale")] = naPaliwa(
            S("select t.poztowid, -t.ilosc / 100 as ilosc from poztrsprz t where t.typdok = 18 "
              "and t.typtransakcji in ('IW', 'MN') and ") + okresNa("t.data")
            + S(" union all ") + SqlPrzychody("I"));
        k[S("squSprzLicznikiPal")] = SqlLicznikiPaliw();
        for (const TSekcja &sk : kSekcje)
            k[S(sk.nazwa)] = SqlSekcji(sk);
        return k;
    }();
    return k;
}

} // namespace

quint16 SzablonWydrukuD5(qint64 typRap)
{
    return typRap == 0 ? WydrukD5Tymczasowy : WydrukD5;
}

std::optional<QString> TekstWydrukuD5(const QSqlDatabase &db, qint32 rapID, qint64 typRap, QString *blad)
{
    // With no printer the function returns before blad is touched, so the caller's text stays as
    // it was.
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return std::nullopt;
    TParamWydrukuD5 p;
    p.ReportId = rapID;
    p.Sesja = db;
    QString plik;
    // The printer gives the path of the file it wrote back in plik. A result other than 0 is a
    // failure, after which a partly written file is deleted.
    const int wynik = printer->PrintToFile(SzablonWydrukuD5(typRap), &p, plik, QString());
    if (wynik != 0) {
        if (blad)
            *blad = printer->LastError();
        QFile::remove(plik);
        return std::nullopt;
    }
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad)
            *blad = f.errorString();
        return std::nullopt;
    }
    // The print file is Windows-1250 with CR LF line ends; the caller gets Unicode text with plain
    // LF. The file is just a carrier and is deleted once read.
    const QString tekst = decodeCodePage(f.readAll(), CodePage::Windows1250);
    f.close();
    f.remove();
    return QString(tekst).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Copies every row into memory, which lets Locate jump backwards and lets the list outlive its
// query. Reading starts at the first row; an empty result is at Eof at once.
void TListaD5::Wczytaj(db::SqlQuery &q)
{
    m_rows.clear();
    while (q.next())
        m_rows.append(q.raw().record());
    m_i = 0;
    m_open = true;
}

QVariant TListaD5::Value(const QString &column) const
{
    // Past the end the value is invalid, which Int reads as 0 and Text as an empty string. A
    // column name the record lacks reads the same way, so a misspelt one shows up as blanks or
    // zeros rather than an error.
    if (Eof())
        return {};
    return m_rows[m_i].value(column);
}

// Null and past the end count as zero. Text that is not a decimal number raises
// std::invalid_argument instead of printing a wrong amount.
Currency TListaD5::Cur(const QString &column) const
{
    const QVariant v = Value(column);
    if (v.isNull() || !v.isValid())
        return {};
    if (const auto c = Currency::fromDecimalString(v.toString()))
        return *c;
    throw std::invalid_argument("Kolumna " + column.toStdString() + " nie jest liczbą");
}

// Searches from the first row, whatever the current position, and compares as whole numbers, so
// null equals 0 and text keys do not work. After a miss the cursor may still stand on another fuel
// or nozzle; callers must test the result or compare the key again.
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

TdmPTD5Dok::TdmPTD5Dok(QSqlDatabase db) : m_cat(std::move(db)) {}

void TdmPTD5Dok::Otworz(TListaD5 &lista, const QString &komponent, const QVariantMap &params)
{
    const auto wlasne = WlasneSql().constFind(komponent);
    if (wlasne != WlasneSql().constEnd()) {
        db::SqlQuery q(m_cat.Session(), *wlasne);
        // Callers hand over the whole set from okres(), while a statement may use just the two
        // dates, so values without a placeholder in the text are left out.
        for (auto it = params.constBegin(); it != params.constEnd(); ++it)
            if (wlasne->contains(QLatin1Char(':') + it.key()))
                q.bind(QLatin1Char(':') + it.key(), it.value());
        q.run();
        lista.Wczytaj(q);
        return;
    }
    lista.Wczytaj(m_cat.Otworz(komponent, params));
}

// Without a record the earlier parameters stay in force. The record arrives untyped and must
// really be a TParamWydrukuD5. Its session is used if valid, otherwise the main one.
bool TRapD5Source::SetParams(void *record)
{
    if (record)
        m_p = *static_cast<const TParamWydrukuD5 *>(record);
    m_dm = std::make_unique<TdmPTD5Dok>(m_p.Sesja.isValid() ? m_p.Sesja : db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    return true;
}

void TRapD5Source::Open()
{
    m_dm->Otworz(m_nagl, S("squNaglRapD5"), {{S("pD5ID"), m_p.ReportId}});
}

void TRapD5Source::Close()
{
    // Drops the queries but not the rows already read; another Open needs SetParams first.
    m_dm.reset();
}

// Reads the header row, so Open must have run; with no header the values are invalid.
QVariantMap TRapD5Source::okres() const
{
    return {{S("pDataOd"), m_nagl.Value(S("dataod"))}, {S("pDataDo"), m_nagl.Value(S("datado"))},
            {S("pOdczytyOdID"), m_nagl.Value(S("nagodczytyodid"))},
            {S("pOdczytyDoID"), m_nagl.Value(S("nagodczytydoid"))}};
}

void TRapD5Source::otworzZbiorniki()
{
    // The measured stock is the one at the closing reading of the period.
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

// Moves the lists that go with m_stanZb to its current fuel. A list without that fuel keeps its
// old row, which is why iloscPaliwa and polePaliwa compare poztowid before using it. Returns false
// when no fuel is left.
bool TRapD5Source::ustawZbiorniki()
{
    m_nowePaliwo = true;
    if (m_stanZb.Eof())
        return false;
    const QVariant paliwo = m_stanZb.Value(S("poztowid"));
    for (TListaD5 *l : {&m_stan, &m_pozPal, &m_dost, &m_dostKor, &m_sprzDok, &m_pozostale})
        l->Locate({{S("poztowid"), paliwo}});
    return true;
}

Currency TRapD5Source::sprzedazLicznika() const
{
    if (m_liczniki.Eof())
        return {};
    // Closing less opening reading less przes, all in hundredths: 150000 - 100000 - 500 = 49500,
    // that is 495.00 litres.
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
    // A miss leaves m_wazDok on the row of an earlier nozzle, so the litres must not be read
    // without this test.
    if (!m_wazDok.Locate({{S("nrdystr"), dystr}, {S("wazid"), waz}}))
        return {};
    return m_wazDok.Cur(S("ilosc"));
}

void TRapD5Source::otworzLiczniki()
{
    m_dm->Otworz(m_liczniki, S("squSprzLicznikiPal"), okres());
    m_dm->Otworz(m_wazDok, S("squSprzWazDok"), okres());
    m_sprzLiczniki = m_sprzDokumenty = Currency();
    // The first nozzle goes into the totals here, because NextBlockRecord adds just the rows it
    // moves on to.
    if (!m_liczniki.Eof() && !m_liczniki.Value(S("paliwoid")).isNull()) {
        m_paliwo = m_liczniki.Int(S("paliwoid"));
        m_sprzLiczniki = sprzedazLicznika();
        m_sprzDokumenty = sprzedazDokumentow();
    }
}

QString VatRateText(Currency rate)
{
    return rate < Currency() ? S("ZW") : F(S("0"), rate);
}

// Call once for each row the cursor reaches. Discount and VAT are derived, not read: 130 before
// discount, 123 after and 100 net add 7 to Rabat and 23 to Vat.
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

bool TRapD5Source::SkipBlock(const TBlockToken &token)
{
    // Blocks 1 and 2 are printed even when their lists are empty, so the field methods must cope
    // with Eof.
    if (IsBlock(token, 1)) {
        otworzZbiorniki();
        return false;
    }
    if (IsBlock(token, 2)) {
        otworzLiczniki();
        return false;
    }
    // A section opens with block number times 1000: 15000 opens section 15. Text that is no number
    // gives 0, for which sekcja returns null.
    const int n = token.Text().toInt();
    if (n % 1000 == 0 && sekcja(n / 1000)) {
        m_numerSekcji = n / 1000;
        m_dm->Otworz(m_sekcja, S(sekcja(m_numerSekcji)->nazwa), okres());
        // The totals are cleared and then take in the first row at once. An empty section is
        // skipped whole, with its headings and totals.
        m_sumy = {};
        if (m_sekcja.Eof()) {
            m_sekcja.Zamknij();
            return true;
        }
        dodajDoSumSekcji();
    }
    return false;
}

bool TRapD5Source::NextBlockRecord(const TBlockToken &token)
{
    // Walks two lists: first the remaining tanks of the current fuel, then the next fuel. This
    // needs the rows of m_stan for one fuel to follow each other. From the second tank on,
    // m_nowePaliwo is false and the fuel's own figures stay blank.
    if (IsBlock(token, 1)) {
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
    // The rows of section 15 are block 15, inside block 15000. At the end the totals are kept, as
    // the summary fields are still to be printed.
    if (sekcja(token.Text().toInt()) && token.Text().toInt() == m_numerSekcji) {
        m_sekcja.Next();
        if (m_sekcja.Eof())
            return true;
        dodajDoSumSekcji();
        return false;
    }
    if (IsBlock(token, 200)) {
        m_liczniki.Next();
        if (m_liczniki.Eof())
            return true;
        // Worked out before the fuel is compared, since it belongs to the nozzle just reached.
        const Currency dok = sprzedazDokumentow();
        if (m_liczniki.Int(S("paliwoid")) == m_paliwo) {
            m_sprzLiczniki += sprzedazLicznika();
            m_sprzDokumenty += dok;
            return false;
        }
        // The cursor already stands on the next fuel's first nozzle, but the totals are left alone
        // so that the finished fuel's sums can print. Block 2 then restarts them from that nozzle.
        m_paliwo = m_liczniki.Int(S("paliwoid"));
        return true;
    }
    if (IsBlock(token, 2)) {
        m_sprzLiczniki = sprzedazLicznika();
        m_sprzDokumenty = sprzedazDokumentow();
        if (!m_liczniki.Eof())
            return false;
        m_liczniki.Zamknij();
        m_wazDok.Zamknij();
        return true;
    }
    // Blocks without rows of their own, such as 15000, are printed once.
    return true;
}

// The list's quantity when it stands on the current fuel, else 0.
Currency TRapD5Source::iloscPaliwa(const TListaD5 &l) const
{
    if (l.Eof() || m_stanZb.Eof() || l.Int(S("poztowid")) != m_stanZb.Int(S("poztowid")))
        return {};
    return l.Cur(S("ilosc"));
}

QString TRapD5Source::polePaliwa(int n)
{
    const bool tegoPaliwa = !m_stan.Eof() && m_stan.Int(S("poztowid")) == m_stanZb.Int(S("poztowid"));
    if (n >= 140 && !m_nowePaliwo)
        return S(" ");
    const Currency poczatek = !m_pozPal.Eof() && m_pozPal.Int(S("poztowid")) == m_stanZb.Int(S("poztowid"))
                                  ? m_pozPal.Cur(S("zapasewidpocz")).hundredthsToValue() : Currency();
    // Book stock: opening 5000 + deliveries 10000 + corrections -200 - sales 9000 + other -50 =
    // 5750. Fuel missing from a list counts as 0 there.
    const Currency koniec = poczatek + iloscPaliwa(m_dost) + iloscPaliwa(m_dostKor) - iloscPaliwa(m_sprzDok)
                          + iloscPaliwa(m_pozostale);
    switch (n) {
    case 140: return F(kKwota, iloscPaliwa(m_dost) + iloscPaliwa(m_dostKor));
    case 145: return F(kKwota, iloscPaliwa(m_sprzDok));
    case 150: return F(kKwota, koniec);
    // Measured less book stock, so a shortage is negative: 5730 measured against 5750 gives -20.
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

QString TRapD5Source::poleLicznika(int n)
{
    // A station without meter rows prints its one pass of the block empty.
    if (m_liczniki.Eof() && n < 245)
        return {};
    switch (n) {
    case 205: return m_liczniki.Text(S("poztownazwa"));
    case 210: return Krzyzyk(m_liczniki.Int(S("dystrnruzytk")));
    case 215: return Krzyzyk(m_liczniki.Int(S("wazid")));
    case 220: return F(kKwota, m_liczniki.Cur(S("licznikpocz")).hundredthsToValue());
    case 225: return F(kKwota, m_liczniki.Cur(S("licznikkon")).hundredthsToValue());
    case 230: return F(kKwota, m_liczniki.Cur(S("przes")).hundredthsToValue());
    case 235: return F(kKwota, sprzedazLicznika());
    case 240: return F(kKwota, sprzedazDokumentow());
    // From here on the values come from the running totals, not the row: the cursor has by then
    // moved to the next fuel or past the end.
    case 245: return F(kKwota, m_sprzLiczniki);
    case 250: return F(S("0.00"), m_sprzDokumenty);
    case 255: return F(kKwota, m_sprzDokumenty);
    default: return {};
    }
}

QString TRapD5Source::poleSekcji(int n)
{
    // The number is section times 100 plus column: 1520 is column 20 of section 15. Fields of a
    // section other than the one opened last stay empty, as m_sekcja holds one at a time.
    const int s = n / 100;
    const int k = n % 100;
    if (s != m_numerSekcji || !sekcja(s))
        return {};
    const bool paliwo = sekcja(s)->paliwo;
    const QString maskaIlosci = paliwo ? kKwota : S(",0.000");
    // Columns from 60 up are totals and must be handled before the Eof test below, because they
    // print after the last row.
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
    // The query for goods has no price column, as it gathers whole groups.
    case 25: return paliwo ? F(kKwota, m_sekcja.Cur(S("cenabrutto"))) : QString();
    case 30: return F(kKwota, bez);
    case 35: return F(kKwota, bez - po);
    case 40: return F(kKwota, po);
    case 45: return VatRateText(m_sekcja.Cur(S("vat")));
    case 50: return F(kKwota, po - netto);
    case 55: return F(kKwota, netto);
    default: return {};
    }
}

void TRapD5Source::GetField(TFieldToken &token)
{
    const int n = token.Number();
    QString v;
    // The bounds are section 11, column 0 and section 20, column 95, so a new section or column
    // may need them widened.
    if (n >= 1100 && n <= 2095) {
        v = poleSekcji(n);
    } else if (n >= 110 && n <= 160) {
        v = polePaliwa(n);
    } else if (n >= 205 && n <= 255) {
        v = poleLicznika(n);
    } else {
        switch (n) {
        case 10: v = contractors::DaneAjenta(0); break;
        // Shows the day of printing, so a reprint differs from the first copy here.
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
            // The report numbers appear for a summary alone. The mask kData brings its own spaces
            // around the date.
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

quint16 D5Temp(const QString &image, quint16 id, const TPrintTempContext &c, TPrintSource *&s,
               TTextFileLines *&lines, TTemplateTokens *&tokens)
{
    // A path starting with ":/" lies in the Qt resources built into the program.
    const QString wbudowane = S(":/vask/templates/");
    s = new TRapD5Source(id, c.Printer);
    lines = new TTextFileLines(PTFileOrBuiltIn(image, wbudowane));
    // The token list reads its values through s, so the source has to exist first.
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(S("D5.TOK"), wbudowane));
    return 0;
}

void Zarejestruj(quint16 id, const char *image)
{
    RegisterPrintTemp(id, [name = S(image)](quint16 i, const TPrintTempContext &c, TPrintSource *&s,
                                            TTextFileLines *&lines, TTemplateTokens *&tokens) {
        return D5Temp(name, i, c, s, lines, tokens);
    });
}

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

// Its constructor registers the templates during static initialisation, so RegisterPrintTemp must
// already work before main starts.
const TRejestracjaD5 rejestracja;

} // namespace

void RegisterWydrukD5()
{
    // The registrar above has run once the unit is linked; the first
    // registration of an id wins, so this is harmless.
    (void)rejestracja;
}

} // namespace vask::dailyreport
