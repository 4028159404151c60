// The sales sections of the sectioned file on a throwaway database: an
// invoice against its golden file, invoices issued for WZ documents,
// invoice corrections, collective receipts and receipt corrections, each
// priced from the stock batches its sale lines drew from.
#include "exports/sectioned/sagefv.h"
#include "exports/sectioned/sagepar.h"

#include "sectionedfixture.h"
#include "support/testvalues.h"

namespace vask::exports::sectioned {
namespace {

// Goods: an oil of the group OLEJE, a second goods of that group, a fuel;
// litres; cash and card; the settings of the documents; two receipts of
// stock: oil at 3.00 and fuel at 4.50 a litre.
class SprzedazSekcjeTest : public SekcjeTest
{
protected:
    void SetUp() override
    {
        SekcjeTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before rows go into a database that may not be ready.
        if (HasFatalFailure())
            return;
        jednostka(3, "l");
        exec(QStringLiteral("insert into grupypoztow (id, nazwa, aktywny, nr) values (4, 'OLEJE', 1, 'G4')"));
        // Both oils are type 2 in group 4, while the fuel is type 1 with no group. Under the
        // settings of sekcja() the oils are therefore named by group and rate, and the fuel by its
        // own name.
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Olej 5W30"), .JednSprzedID = 3, .TypPozTow = 2,
                              .GrupaId = 4});
        test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("olej 10W40"), .JednSprzedID = 3, .TypPozTow = 2,
                              .GrupaId = 4});
        test::addGoods(db(), {.ID = 13, .Nazwa = QStringLiteral("ON"), .JednSprzedID = 3, .TypPozTow = 1});
        test::addContractor(db(), {.ID = 7, .Nazwa = QStringLiteral("Hurtownia Łódź"), .NIP = QStringLiteral("5260001234"),
                                   .Miejscowosc = QStringLiteral("Łódź"), .KodPoczt = QStringLiteral("90-001"),
                                   .UlicaNumer = QStringLiteral("Piotrkowska 1")});
        gotowka = forma("GOTÓWKA", 1);
        karta = forma("Karta kredytowa", 4);
        // The series differ between kinds of document, so an expected number shows which setting
        // was used. KodStacji closes the numbers: invoice 1/24 becomes 1/24/F/7, and 1/24/FW/7 if
        // it were issued for a WZ.
        const std::pair<const char *, const char *> ustawienia[] = {
            {"TypDokFV", "FV"},        {"SeriaDokFV", "F"},       {"CharakterDokFV", "FV"}, {"RejDokFV", "SP 1"},
            {"DekretDokFV", "DFV 1"},  {"TypDokFVWZ", "FW"},      {"SeriaDokFVWZ", "FW"},   {"TypDokFVKor", "FK"},
            {"SeriaDokFVKor", "FK"},   {"RejDokFVKor", "SPK"},    {"TypDokWZ", "WZ"},       {"SeriaDokWZ", "WZ"},
            {"CharakterDokWZ", "WZ"},  {"RejDokWZ", "MG 1"},      {"DekretDokWZ", "D 1"},   {"SeriaDokWZKor", "WZK"},
            {"SeriaDokPar", "PAR"},    {"TypDokPar", "PA"},       {"RejDokPar", "SPP"},     {"SeriaDokParKor", "ZP"},
            {"KodStacji", "7"}};
        for (const auto &[n, w] : ustawienia)
            ustaw(kDokumenty, n, QString::fromUtf8(w));
        ustaw(kOddzial, "Kod", QStringLiteral("STACJA1"));
        ustaw(kOddzial, "Nazwa", QStringLiteral("Stacja Łódź"));
        // Prices are in hundredths, so the batches cost 3.00, 4.50 and 2.00 a unit. The purchase
        // values expected below come from these prices.
        partia(1, 11, QStringLiteral("300"), QStringLiteral("10"));
        partia(2, 13, QStringLiteral("450"), QStringLiteral("100000"));
        partia(3, 12, QStringLiteral("200"), QStringLiteral("10"));
    }

    // A receipt of stock: a header, its position at 'cenaJed' hundredths a
    // unit, and its batch.
    void partia(qint32 id, qint32 towar, const QString &cenaJed, const QString &ilosc)
    {
        // One id serves the header, the position and the batch, so the number given to pobranie()
        // is the id given here.
        exec(QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, odbiorcadok, data) values "
                            "(%1, 5, 'PZ/%1', 'WZ-%1', '2024-03-01')")
                 .arg(id));
        // The last arg() call fills %3 and %4 together, quantity before price, which is the
        // reverse of the parameter order.
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, "
                            "zakupnetto, iloscpok, iloscpoksprz, vatprocent) values (%1, %1, %2, %3, %3, %4, 0, 0, 0, 2300)")
                 .arg(id)
                 .arg(towar)
                 .arg(ilosc, cenaJed));
        test::addBatch(db(), {.ID = id, .PozTowId = towar, .PozDokPrzychId = id, .DataPowstania = test::DT(QStringLiteral("2024-03-01")),
                              .MagazynId = 1});
    }
    // What sale line 'linia' drew from batch 'partia' (fuel in hundredths of a litre).
    void pobranie(qint32 linia, qint32 nrPartii, const char *ilosc)
    {
        // A line may draw from several batches; each call adds one more row for it.
        exec(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (0, %1, %2, %3)")
                 .arg(linia)
                 .arg(nrPartii)
                 .arg(QString::fromLatin1(ilosc)));
    }
    // The types used by these tests are 1 invoice, 3 WZ, 10 invoice correction, 12 receipt, 17
    // receipt return and 29 WZ correction. 'dotyczy' is the type of document this one was issued
    // for, 'dotyczyDok' the id of the document it corrects.
    qint32 dokument(qint16 typ, const char *nr, const QDateTime &data, qint32 formaID, qint32 termin = 0,
                    qint16 dotyczy = 0, qint32 kontrah = 0, qint32 dotyczyDok = 0, qint32 stan = 0,
                    std::optional<QDateTime> dataSprzedazy = {})
    {
        const qint32 id = test::addSalesHeader(db(), {.TypDok = typ, .NrDok = QString::fromUtf8(nr), .Data = data,
                                                      .KontrahID = kontrah, .DotyczyTypDok = dotyczy,
                                                      .DotyczyDokID = dotyczyDok, .StanDokumentu = stan,
                                                      .DataSprzedazy = dataSprzedazy})
                              .ID;
        // A form of 0 writes no payment row. The WZ documents and the receipts are made that way;
        // a receipt has its form on the sale lines instead.
        if (formaID)
            test::addDocumentPayment(db(), {.DokID = id, .FormaPlID = formaID, .TerminPl = termin});
        return id;
    }
    // A sale line of its own (number 'numer') and the document position on it.
    struct Poz
    {
        qint32 naglowek = 0;
        qint32 towar = 11;
        const char *ilosc = "1";
        // Hundredths: the unit price after the discount, the one before it, and the amount of the
        // line. The amount is not worked out from the quantity, so a test that changes 'ilosc' has
        // to set 'kwota' to match.
        qint32 cena = 450, cenaBR = 450, kwota = 450;
        // The rate is in hundredths of a percent, 2300 for 23 %. Exempt lines use rate 0 with
        // symbol 64.
        qint16 proc = 2300, symbol = 1;
        qint32 linia = 0; // its sale line, none when 0
        qint16 lp = 1;
        // Corrections name the position they correct: those of invoices set both fields, returns
        // of receipts only 'dodID'.
        qint32 dodID = 0, dotyczyPozID = 0;
    };
    qint32 pozycja(const Poz &p)
    {
        return test::addSalesPosition(db(), {.PozTransakcID = p.linia, .NaglDokRozchID = p.naglowek, .PozTowID = p.towar,
                                             .Ilosc = C(p.ilosc), .VatWartProc = p.proc, .VatSymbol = p.symbol,
                                             .CenaJed = p.cena, .JedSprzedId = 3, .DodID = p.dodID, .Lp = p.lp,
                                             .Kwota = p.kwota, .CenaJednPrzedRabatem = p.cenaBR,
                                             .DotyczyPozID = p.dotyczyPozID})
            .ID;
    }
    // The type has to match the document whose position uses the line; the default is a receipt. A
    // form is passed only for receipts, where it decides which collective receipt the line goes
    // to.
    void linia(qint32 id, qint32 numer, qint32 towar, const QDateTime &data, qint16 typ = 12, qint32 formaID = 0)
    {
        liniaParagonu({.ID = id, .Numer = numer, .PozTowID = towar, .Data = data, .TypDok = typ, .JedSprzedID = 3},
                      formaID);
    }
    // Runs one section class over the test period with goods named by group and fuel by product.
    // The lines come back without indentation, which is what dokumentSp() and zaczynajace()
    // compare against.
    template <class S>
    QStringList sekcja()
    {
        S s(env);
        s.DataOd = kOd;
        s.DataDo = kDo;
        s.ZbiorczoPozTow = grupy;
        s.PaliwoZbiorczo = false;
        return linie(s);
    }
    // The lines of 'l' from its n-th "DokumentSp_oddział{" up to its close.
    static QStringList dokumentSp(const QStringList &l, int n = 0)
    {
        qsizetype od = -1;
        // Each search starts one past the last hit, and the first one at index 0 because 'od'
        // begins at -1.
        for (int i = 0; i <= n; ++i)
            od = l.indexOf(QStringLiteral("DokumentSp_oddział{"), od + 1);
        if (od < 0)
            return {};
        int poziom = 0;
        for (qsizetype i = od; i < l.size(); ++i) {
            // The same rule as in the indentation: a line with "=" is a value even when it ends in
            // a brace. The level goes down only on a "}" standing alone, and reaching 0 there
            // marks the end of the section that was opened first.
            if (l[i].endsWith(QLatin1Char('{')) && !l[i].contains(QLatin1Char('=')))
                ++poziom;
            else if (l[i] == QLatin1String("}") && --poziom == 0)
                return l.mid(od, i - od + 1);
        }
        // A section that is never closed gives an empty list, like one that is not found.
        return {};
    }
    // Keeps the order of the lines. Passing the key with its " =" matters: "kod =" does not pick
    // up "kodDk =" or "kodDokKoryg =".
    static QStringList zaczynajace(const QStringList &l, const char *poczatek)
    {
        QStringList w;
        for (const QString &x : l)
            if (x.startsWith(QString::fromUtf8(poczatek)))
                w << x;
        return w;
    }

    // Ids of the payment forms, filled in by SetUp.
    qint32 gotowka = 0, karta = 0;
};

// Two lines of one goods, rate, unit and prices join one position priced
// from the batches both drew; the fuel keeps its own; totals are the
// bucket's, not the positions' sum.
TEST_F(SprzedazSekcjeTest, InvoiceMatchesTheGoldenFile)
{
    // Payment is due in 14 days, the buyer is contractor 7, and the sale took place a day before
    // the invoice, so the dates in the golden file can be told apart.
    const qint32 fv = dokument(1, "0012/24", kWOkresie, gotowka, 14, 0, 7, 0, 0, kWOkresie.addDays(-1));
    linia(501, 1, 11, kWOkresie, 1);
    linia(502, 2, 11, kWOkresie, 1);
    linia(503, 3, 13, kWOkresie, 1);
    pozycja({.naglowek = fv, .ilosc = "3", .cena = 450, .cenaBR = 500, .kwota = 1350, .linia = 501, .lp = 1});
    pozycja({.naglowek = fv, .ilosc = "1", .cena = 450, .cenaBR = 500, .kwota = 450, .linia = 502, .lp = 2});
    // Fuel quantities are in hundredths of a litre: 4000 is 40 l, at 6.00 a litre 240.00.
    pozycja({.naglowek = fv, .towar = 13, .ilosc = "4000", .cena = 600, .cenaBR = 600, .kwota = 24000, .linia = 503,
             .lp = 3});
    // The two oil lines draw 3 + 1 = 4 l from the 3.00 batch, 12.00 together; the fuel draws 40 l
    // at 4.50, 180.00.
    pobranie(501, 1, "3");
    pobranie(502, 1, "1");
    pobranie(503, 2, "4000");
    // Indentation and conversion to bytes are applied as well, so the comparison covers the layout
    // of the file and not only its values.
    const QByteArray b = BajtyPliku(Wciecia(sekcja<TSageFV>()));
    EXPECT_EQ(b.toStdString(), zGolden("faktura.txt").toStdString());
    EXPECT_EQ(test::BledyBudowy(b).toStdString(), "");
}

TEST_F(SprzedazSekcjeTest, InvoiceFormsNamesAndSkippedDocuments)
{
    const qint32 a = dokument(1, "1/24", kWOkresie, karta);
    pozycja({.naglowek = a, .ilosc = "2", .cena = 500, .cenaBR = 500, .kwota = 1000, .lp = 1});
    // The second oil belongs to the same group as the first but is exempt, so the group name alone
    // must not join the two positions.
    pozycja({.naglowek = a, .towar = 12, .ilosc = "1", .cena = 300, .cenaBR = 300, .kwota = 300, .proc = 0,
             .symbol = 64, .lp = 2});
    // Not exported: no number, a receipt's invoice, outside the period.
    pozycja({.naglowek = dokument(1, "", kWOkresie, karta)});
    // The last argument marks the invoice as issued for a document of type 12, a receipt.
    pozycja({.naglowek = dokument(1, "2/24", kWOkresie, karta, 0, 12)});
    pozycja({.naglowek = dokument(1, "3/24", kPoOkresie, karta)});
    const QStringList l = sekcja<TSageFV>();
    EXPECT_EQ(l.count(QStringLiteral("DokumentSp_oddział{")), 1);
    EXPECT_EQ(l.count(QStringLiteral("DokumentMg_oddział{")), 1);
    const QStringList d = dokumentSp(l);
    // Card payment puts KARTA where cash has KASA. The group appears twice, once for each rate.
    EXPECT_EQ(zaczynajace(d, "kod =").join('|').toStdString(), "kod =STACJA1|kod =Dokumenty sprzedaży|kod =KARTA|"
                                                               "kod =Admin|kod =OLEJE 23 l|kod =OLEJE ZW l");
    const qsizetype pn = d.indexOf(QStringLiteral("powiazaniePn{"));
    // Without this stop a missing block would give -1, and the lines below would be read from the
    // start of the section.
    ASSERT_GT(pn, 0);
    EXPECT_EQ(d.mid(pn + 1, 6).join('|').toStdString(),
              "kodDk =|okDk =1|wartosc =0|kurs =1.000000|kursSecPn =1.000000|data =");
    // No payment term was given, so the due date is the day of the invoice itself.
    EXPECT_TRUE(d.contains(QStringLiteral("terminPlatnosci =2024-03-05")));
    EXPECT_TRUE(d.contains(QStringLiteral("numerWSerii =1")));
    // The rate blocks of the two positions, then the link's type.
    EXPECT_EQ(zaczynajace(d, "typ =").join('|').toStdString(), "typ =1|typ =4|typ =1");
    // Symbol 64 names the rate in words instead of a percentage.
    EXPECT_TRUE(d.contains(QStringLiteral("nazwa =zwolniona")));
    // No batches: nothing to issue, no purchase value.
    EXPECT_EQ(zaczynajace(d, "wartoscWp =").join('|').toStdString(), "wartoscWp =0.000000|wartoscWp =0.000000");
}

// Two invoices of one moment and payment form, their lines in the query
// order of the other: each stays one whole section.
TEST_F(SprzedazSekcjeTest, InvoicesOfOneMomentAndFormAreNotSplit)
{
    const qint32 a = dokument(1, "1/24", kWOkresie, gotowka);
    const qint32 b = dokument(1, "2/24", kWOkresie, gotowka);
    linia(601, 1, 11, kWOkresie, 1);
    linia(602, 2, 11, kWOkresie, 1);
    linia(603, 3, 11, kWOkresie, 1);
    // By line number the sale lines belong to a, b and a again. Starting a new section whenever
    // the invoice changes would write the first one twice.
    pozycja({.naglowek = a, .linia = 601});
    pozycja({.naglowek = b, .linia = 602});
    pozycja({.naglowek = a, .linia = 603, .lp = 2});
    const QStringList l = sekcja<TSageFV>();
    // An invoice gives its number three times: once with /WZ/ in the issue and twice in the sale
    // document. All lines of 1/24 come before the first of 2/24.
    EXPECT_EQ(zaczynajace(l, "numer =").join('|').toStdString(),
              "numer =1/24/WZ/F/7|numer =1/24/F/7|numer =1/24/F/7|numer =2/24/WZ/F/7|numer =2/24/F/7|numer =2/24/F/7");
    // The two lines of one litre on the first invoice are joined into one position of two.
    EXPECT_TRUE(dokumentSp(l, 0).contains(QStringLiteral("ilosc =2.000000")));
}

// Lines issued for WZ documents are priced through the WZ's sale lines,
// except those of a WZ corrected in quantity by the invoice's date; a batch
// of no quantity adds nothing.
TEST_F(SprzedazSekcjeTest, WzInvoicePricesThroughItsWzLines)
{
    struct Przypadek
    {
        const char *nazwa;
        // Date of the WZ's quantity correction; empty when there is none.
        std::optional<QDateTime> korektaWZ;
        const char *wartosc;
    };
    // The invoice is dated kWOkresie. A correction of that same day already counts, a later one
    // does not.
    for (const Przypadek &p : {Przypadek{"not corrected", {}, "wartoscWp =12.000000"},
                               Przypadek{"corrected later", kPoOkresie, "wartoscWp =12.000000"},
                               Przypadek{"corrected the same day", kWOkresie, "wartoscWp =0.000000"},
                               Przypadek{"corrected before", kOd.addDays(-1), "wartoscWp =0.000000"}}) {
        SCOPED_TRACE(p.nazwa);
        // The cases share one database, so the documents, links, sale lines, draws and payments of
        // the previous case are cleared. The batches from SetUp stay.
        exec(QStringLiteral("delete from nagldokrozch; delete from pozdokrozch; delete from refdok;"
                            " delete from poztrsprz; delete from poztrpozmag; delete from fpldok"));
        const qint32 wz = dokument(3, "WZ/1", kOd.addDays(-2), 0);
        linia(701, 1, 11, kOd.addDays(-2), 3);
        const qint32 wzPoz = pozycja({.naglowek = wz, .ilosc = "4", .linia = 701});
        pobranie(701, 1, "4");
        // A second draw, of nothing, from the 2.00 batch: it must leave the value at 4 x 3.00 =
        // 12.00.
        pobranie(701, 3, "0");
        // Type 29 with state 2048, pointing at the WZ, is what makes it corrected in quantity.
        if (p.korektaWZ)
            dokument(29, "WZK/1", *p.korektaWZ, 0, 0, 0, 0, wz, 2048);
        const qint32 fv = dokument(1, "9/24", kWOkresie, gotowka, 0, 3);
        // The invoice position has no sale line of its own, so its purchase value can be reached
        // only through the WZ.
        const qint32 fvPoz = pozycja({.naglowek = fv, .ilosc = "4", .kwota = 1800});
        exec(QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy)"
                            " values (0, %1, 9, 9, %2)")
                 .arg(fvPoz)
                 .arg(wzPoz));
        const QStringList d = dokumentSp(sekcja<TSageFV>());
        EXPECT_TRUE(d.contains(QStringLiteral("nazwa =Faktura VAT do wydań kredytowanych")));
        // An invoice for WZ documents takes its own series, FW in place of F.
        EXPECT_TRUE(d.contains(QStringLiteral("numer =9/24/FW/7")));
        EXPECT_EQ(zaczynajace(d, "wartoscWp =").join('|').toStdString(), p.wartosc);
        // The settlement with the issue goes away together with the purchase value. The optional
        // is tested before it is read, and the comparison includes the invoice's own day.
        EXPECT_EQ(d.count(QStringLiteral("rozliczenie{")), p.korektaWZ && *p.korektaWZ <= kWOkresie ? 0 : 1);
    }
}

TEST_F(SprzedazSekcjeTest, DiscountIsTheDifferenceOfTheRoundedValues)
{
    const qint32 a = dokument(1, "1/24", kWOkresie, gotowka);
    // 3 x 5.00 - 3 x 4.50 = 1.50.
    pozycja({.naglowek = a, .ilosc = "3", .cena = 450, .cenaBR = 500, .kwota = 1350});
    // 0.333 l x 4.99 = 1.66167 -> 1.66; x 4.01 = 1.33533 -> 1.34.
    pozycja({.naglowek = a, .towar = 13, .ilosc = "33.3", .cena = 401, .cenaBR = 499, .kwota = 134, .lp = 2});
    // The leading zero stands before the positions; the other two lines are theirs, in order.
    EXPECT_EQ(zaczynajace(dokumentSp(sekcja<TSageFV>()), "rabat =").join('|').toStdString(),
              "rabat =0.000000|rabat =1.500000|rabat =0.320000");
}

// An invoice of five litres of oil at 4.50, drawn from the 3.00 batch,
// and its correction in the period.
class KorektaFVTest : public SprzedazSekcjeTest
{
protected:
    void SetUp() override
    {
        SprzedazSekcjeTest::SetUp();
        if (HasFatalFailure())
            return;
        // Dated three days before the period, so the invoice is only the thing corrected and the
        // correction alone falls inside the period.
        fv = dokument(1, "1/24", kOd.addDays(-3), gotowka);
        linia(801, 1, 11, kOd.addDays(-3), 1);
        fvPoz = pozycja({.naglowek = fv, .ilosc = "5", .kwota = 2250, .linia = 801});
        pobranie(801, 1, "5");
    }
    // 'stan' tells the kinds apart: 2048 when the quantity changes, 0 when only prices do.
    qint32 korekta(qint32 stan) { return dokument(10, "K1/24", kWOkresie, gotowka, 0, 0, 0, fv, stan); }
    qint32 fv = 0, fvPoz = 0;
};

TEST_F(KorektaFVTest, PriceOnlyCorrectionHasEqualQuantitiesAndNoIssue)
{
    // Five litres stay five litres and the price falls from 4.50 to 4.00, so the amount goes from
    // 22.50 to 20.00, a difference of -2.50.
    pozycja({.naglowek = korekta(0), .ilosc = "5", .cena = 400, .cenaBR = 400, .kwota = 2000, .dodID = fvPoz,
             .dotyczyPozID = fvPoz});
    const QStringList l = sekcja<TSageFVK>();
    // With no change in quantity no goods move, so there is no issue correction and, further down,
    // no link to one.
    EXPECT_EQ(l.count(QStringLiteral("DokumentMg_oddział{")), 0);
    const QStringList d = dokumentSp(l);
    ASSERT_FALSE(d.isEmpty());
    EXPECT_EQ(d.mid(1, 4).join('|').toStdString(),
              "kodDokKoryg =1/24/F/7|numer =K1/24/FK/7|typDk =FK|nazwa =Faktura VAT korekta");
    // A corrected position is written twice, first as it was and then as it is after the
    // correction.
    EXPECT_EQ(zaczynajace(d, "ilosc =").join('|').toStdString(), "ilosc =5.000000|ilosc =5.000000");
    EXPECT_EQ(zaczynajace(d, "cena =").join('|').toStdString(), "cena =4.500000|cena =4.000000");
    // The spelling without a space before "=" is a different line of the format; both are
    // expected, so neither may be tidied into the other.
    EXPECT_TRUE(d.contains(QStringLiteral("id =1")));
    EXPECT_TRUE(d.contains(QStringLiteral("id=1")));
    EXPECT_EQ(d.count(QStringLiteral("idPozKoryg =1")), 2);
    EXPECT_FALSE(d.contains(QStringLiteral("powiazanie{")));
    EXPECT_TRUE(d.contains(QStringLiteral("brutto=-2.500000")));
    // The payment's number is the correction's own with /KW added, the money going back to the
    // buyer.
    EXPECT_TRUE(d.contains(QStringLiteral("kodDk =K1/24/FK/7/KW")));
    EXPECT_TRUE(d.contains(QStringLiteral("skrot =SPK")));
    // The batches of the corrected line stand before, and after too while
    // the quantity is not 0.
    EXPECT_EQ(zaczynajace(d, "wartoscWp =").join('|').toStdString(), "wartoscWp =15.000000|wartoscWp =15.000000");
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
}

TEST_F(KorektaFVTest, CorrectionToZeroLinksAndCorrectsTheIssueBehindIt)
{
    pozycja({.naglowek = korekta(2048), .ilosc = "0", .kwota = 0, .dodID = fvPoz, .dotyczyPozID = fvPoz});
    const QStringList l = sekcja<TSageFVK>();
    const qsizetype sp = l.indexOf(QStringLiteral("DokumentSp_oddział{"));
    const qsizetype mg = l.indexOf(QStringLiteral("DokumentMg_oddział{"));
    ASSERT_GE(sp, 0);
    // For invoices the sale correction comes first and the issue correction after it; receipts
    // have the opposite order.
    EXPECT_GT(mg, sp);
    const QStringList d = dokumentSp(l);
    // Before, after, and the quantity of the settlement with the issue: 0 - 5 = -5.
    EXPECT_EQ(zaczynajace(d, "ilosc =").join('|').toStdString(), "ilosc =5.000000|ilosc =0.000000|ilosc =-5.000000");
    EXPECT_EQ(zaczynajace(d, "wartoscWp =").join('|').toStdString(), "wartoscWp =15.000000|wartoscWp =0.000000");
    const qsizetype rozl = d.indexOf(QStringLiteral("rozliczenie{"));
    ASSERT_GT(rozl, 0);
    // The value is the purchase value of what came back, 5 l x 3.00 = 15.00 with a minus. The date
    // here is written with dots, unlike terminPlatnosci, which has hyphens.
    EXPECT_EQ(d.mid(rozl + 1, 8).join('|').toStdString(),
              "lpSwoj =1|lpObcy =1|kodDk =K1/24/FK/7|baza =33|okDk =1|ilosc =-5.000000|wartosc =-15.000000|"
              "data =2024.03.05");
    // The issue correction keeps the batches before and nothing after.
    const QStringList wz = l.mid(mg);
    EXPECT_EQ(wz[1], QStringLiteral("kodDokKoryg =1/24/WZ/F/7"));
    EXPECT_EQ(zaczynajace(wz, "ilosc =").join('|').toStdString(), "ilosc =5.000000|ilosc =0.000000");
    // This field has four decimals where the quantities have six.
    EXPECT_TRUE(wz.contains(QStringLiteral("rozchod =-15.0000")));
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
}

TEST_F(KorektaFVTest, ExemptAndTwelveLinesInNumericOrder)
{
    const qint32 k = korekta(0);
    for (qint16 lp = 1; lp <= 12; ++lp)
        pozycja({.naglowek = k, .towar = 12, .ilosc = "1", .cena = 100 + lp, .cenaBR = 100 + lp, .kwota = 100 + lp,
                 .proc = 0, .symbol = 64, .lp = lp});
    const QStringList d = dokumentSp(sekcja<TSageFVK>());
    QStringList lp;
    // Nine characters are the length of "lpsuper =", leaving the bare number.
    for (const QString &x : zaczynajace(d, "lpsuper ="))
        lp << x.mid(9);
    // Each number comes twice, for the state before and after. Sorting the numbers as text would
    // place 10, 11 and 12 right after 1.
    EXPECT_EQ(lp.join(',').toStdString(), "1,1,2,2,3,3,4,4,5,5,6,6,7,7,8,8,9,9,10,10,11,11,12,12");
    EXPECT_EQ(d.count(QStringLiteral("typ =4")), 24);
    EXPECT_EQ(d.count(QStringLiteral("kod =OLEJE ZW l")), 24);
    EXPECT_EQ(d.count(QStringLiteral("nazwa =zwolniona")), 24);
}

// Receipts of 2024-03-05 (day 65): oil and fuel paid in cash, oil by card.
class ParagonySekcjeTest : public SprzedazSekcjeTest
{
protected:
    void SetUp() override
    {
        SprzedazSekcjeTest::SetUp();
        if (HasFatalFailure())
            return;
        // Differs from goods 13 only in the case of its name, so the two fuels have to meet in one
        // position.
        test::addGoods(db(), {.ID = 14, .Nazwa = QStringLiteral("on"), .JednSprzedID = 3, .TypPozTow = 1});
        // The receipt has no payment of its own: its four sale lines carry the forms, three in
        // cash and one by card, so a single receipt feeds two collective ones.
        par = dokument(12, "P1", kWOkresie, 0);
        linia(901, 1, 11, kWOkresie, 12, gotowka);
        linia(902, 2, 13, kWOkresie, 12, gotowka);
        linia(903, 3, 14, kWOkresie, 12, gotowka);
        linia(904, 4, 11, kWOkresie, 12, karta);
        // Kept because the returns point back at this position.
        poz901 = pozycja({.naglowek = par, .ilosc = "3", .kwota = 1350, .linia = 901});
        pozycja({.naglowek = par, .towar = 13, .ilosc = "1000", .cena = 600, .cenaBR = 600, .kwota = 6000, .linia = 902});
        pozycja({.naglowek = par, .towar = 14, .ilosc = "1000", .cena = 600, .cenaBR = 600, .kwota = 6000, .linia = 903});
        pozycja({.naglowek = par, .ilosc = "1", .kwota = 450, .linia = 904});
        pobranie(901, 1, "3");
        pobranie(902, 2, "1000");
        pobranie(904, 1, "1");
    }
    qint32 par = 0, poz901 = 0;
};

TEST_F(ParagonySekcjeTest, OneCollectiveReceiptPerDayAndFormEachAfterItsIssue)
{
    const QStringList l = sekcja<TSageParZb>();
    QStringList kolejnosc;
    for (const QString &x : l)
        if (x.startsWith(QLatin1String("Dokument")) || x.startsWith(QLatin1String("numer =")))
            kolejnosc << x;
    // The number is the day of the year and the year: 31 + 29 + 5 = 65 in the leap year 2024. The
    // form is part of the series, with its spaces kept.
    EXPECT_EQ(kolejnosc.join('|').toStdString(),
              "DokumentMg_oddział{|numer =65/2024/WZ/P/GOTÓWKA/7|DokumentSp_oddział{|numer =65/2024/PAR/GOTÓWKA/7|"
              "numer =65/2024/PAR/GOTÓWKA/7|"
              "DokumentMg_oddział{|numer =65/2024/WZ/P/Karta kredytowa/7|DokumentSp_oddział{|"
              "numer =65/2024/PAR/Karta kredytowa/7|numer =65/2024/PAR/Karta kredytowa/7");
    const QStringList gotowkowy = dokumentSp(l, 0);
    EXPECT_TRUE(gotowkowy.contains(QStringLiteral("nazwa =Paragon")));
    EXPECT_TRUE(gotowkowy.contains(QStringLiteral("seria =PAR/GOTÓWKA")));
    EXPECT_TRUE(gotowkowy.contains(QStringLiteral("numerWSerii =65")));
    EXPECT_TRUE(gotowkowy.contains(QStringLiteral("kodDk =65/2024/P/GOTÓWKA/7")));
    EXPECT_TRUE(gotowkowy.contains(QStringLiteral("kodDk =65/2024/PAR/GOTÓWKA/7/KP")));
    EXPECT_TRUE(gotowkowy.contains(QStringLiteral("terminPlatnosci =2024-03-05")));
    // "ON" and "on" are one position; both customer blocks incidental.
    EXPECT_EQ(zaczynajace(gotowkowy, "kod =").join('|').toStdString(),
              "kod =STACJA1|kod =Dokumenty sprzedaży|kod =KASA|kod =Admin|kod =OLEJE 23 l|kod =ON");
    // 10 l of "ON" and 10 l of "on".
    EXPECT_TRUE(gotowkowy.contains(QStringLiteral("ilosc =20.000000")));
    EXPECT_EQ(gotowkowy.count(QStringLiteral("KhTyp =1")), 2);
    EXPECT_EQ(zaczynajace(gotowkowy, "lpObcy =").join('|').toStdString(), "lpObcy =1|lpObcy =2");
    const QStringList kartowy = dokumentSp(l, 1);
    EXPECT_EQ(zaczynajace(kartowy, "lp =").join('|').toStdString(), "lp =1");
    EXPECT_EQ(zaczynajace(kartowy, "lpObcy =").join('|').toStdString(), "lpObcy =1");
    // Card money does not enter the cash desk, so the payment link has value 0, as on a card
    // invoice.
    EXPECT_TRUE(kartowy.contains(QStringLiteral("wartosc =0")));
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
}

TEST_F(ParagonySekcjeTest, NoReceiptsWriteNothing)
{
    // The section is set up by hand here because sekcja() always uses the test period, which does
    // contain receipts.
    TSageParZb s(env);
    s.DataOd = kPoOkresie;
    s.DataDo = kPoOkresie.addDays(1);
    s.ZbiorczoPozTow = grupy;
    EXPECT_TRUE(linie(s).isEmpty());
    TSageParKorZb k(env);
    k.DataOd = kPoOkresie;
    k.DataDo = kPoOkresie.addDays(1);
    EXPECT_TRUE(linie(k).isEmpty());
}

// Two returns of one litre of oil each from the day's cash receipts; the
// returns' own sale lines put the litre back into the 3.00 batch.
TEST_F(ParagonySekcjeTest, ReceiptCorrectionsCarryTheDayAndEachOther)
{
    for (int i = 0; i < 2; ++i) {
        // Both returns have the receipt's date but sale times one and two hours later, which gives
        // them a clear order.
        const qint32 k = dokument(17, i == 0 ? "3" : "4", kWOkresie, gotowka, 0, 0, 0, par, 0,
                                  kWOkresie.addSecs(3600 * (i + 1)));
        linia(911 + i, 11 + i, 11, kWOkresie.addSecs(3600 * (i + 1)), 17);
        // Only 'dodID' ties the return to the oil position paid in cash. The quantity is what was
        // returned, not what is left.
        pozycja({.naglowek = k, .ilosc = "1", .kwota = 450, .linia = 911 + i, .dodID = poz901});
        pobranie(911 + i, 1, "1");
    }
    const QStringList l = sekcja<TSageParKorZb>();
    ASSERT_EQ(l.count(QStringLiteral("DokumentSp_oddział{")), 2);
    const QStringList pierwsza = dokumentSp(l, 0), druga = dokumentSp(l, 1);
    EXPECT_EQ(pierwsza.mid(1, 4).join('|').toStdString(),
              "kodDokKoryg =65/2024/PAR/GOTÓWKA/7|numer =3/ZP/GOTÓWKA/7|typDk =|nazwa =Zwrot paragonu");
    // Oil 3 -> 2, then 2 -> 1; the untouched fuel keeps equal halves.
    EXPECT_EQ(zaczynajace(pierwsza, "ilosc =").join('|').toStdString(),
              "ilosc =3.000000|ilosc =2.000000|ilosc =20.000000|ilosc =20.000000|ilosc =-1.000000|ilosc =0.000000");
    // The second return starts from the 2 l the first one left, not from the 3 l sold. The last
    // two quantities are the settlements: -1 of oil and 0 of the untouched fuel.
    EXPECT_EQ(zaczynajace(druga, "ilosc =").join('|').toStdString(),
              "ilosc =2.000000|ilosc =1.000000|ilosc =20.000000|ilosc =20.000000|ilosc =-1.000000|ilosc =0.000000");
    // One litre at the sale price of 4.50; the settlement below uses the batch price, 3.00.
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("brutto=-4.500000")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("wartosc =-3.000000")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("kodDk =65/PK/GOTÓWKA/7")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("kodDk =3/ZP/GOTÓWKA/7/KW")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("dataSprzedazy=2024.03.05")));
    // The issue correction comes first.
    EXPECT_LT(l.indexOf(QStringLiteral("DokumentMg_oddział{")), l.indexOf(QStringLiteral("DokumentSp_oddział{")));
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
}

// One litre of oil returned from the day's cash receipts: the issue
// correction, then the correction of the collective receipt, byte for byte.
TEST_F(ParagonySekcjeTest, ReceiptCorrectionMatchesTheGoldenFile)
{
    // The same return as the first one in the test above, here alone, so the whole output can be
    // compared.
    const qint32 k = dokument(17, "3", kWOkresie, gotowka, 0, 0, 0, par, 0, kWOkresie.addSecs(3600));
    linia(911, 11, 11, kWOkresie.addSecs(3600), 17);
    pozycja({.naglowek = k, .ilosc = "1", .kwota = 450, .linia = 911, .dodID = poz901});
    pobranie(911, 1, "1");
    const QByteArray b = BajtyPliku(Wciecia(sekcja<TSageParKorZb>()));
    EXPECT_EQ(b.toStdString(), zGolden("zwrot_paragonu.txt").toStdString());
    EXPECT_EQ(test::BledyBudowy(b).toStdString(), "");
}

TEST_F(ParagonySekcjeTest, JanuaryReturnOfADecemberDayCountsFromItsYear)
{
    const QDateTime grudzien(QDate(2023, 12, 31), QTime(12, 0));
    const qint32 p = dokument(12, "P9", grudzien, 0);
    linia(921, 21, 11, grudzien, 12, gotowka);
    const qint32 pp = pozycja({.naglowek = p, .ilosc = "2", .kwota = 900, .linia = 921});
    const QDateTime zwrot(QDate(2024, 1, 2), QTime(9, 0));
    // The document keeps the December date and only its sale date, 2 January, lies in the period
    // asked for below.
    pozycja({.naglowek = dokument(17, "1", grudzien, gotowka, 0, 0, 0, p, 0, zwrot), .kwota = 450, .dodID = pp});
    TSageParKorZb s(env);
    s.DataOd = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    s.DataDo = QDateTime(QDate(2024, 1, 31), QTime(0, 0));
    s.ZbiorczoPozTow = grupy;
    const QStringList d = dokumentSp(linie(s));
    // 31 December is day 365 of 2023, and the corrected number keeps the year of the receipt.
    EXPECT_TRUE(d.contains(QStringLiteral("kodDokKoryg =365/2023/PAR/GOTÓWKA/7")));
    // The day of the return is counted on from the start of the receipt's year: 365 + 2 = 367.
    // Counting from January would give 2, a number that a return of a 2024 receipt could also get.
    EXPECT_TRUE(d.contains(QStringLiteral("kodDk =367/PK/GOTÓWKA/7")));
    EXPECT_TRUE(d.contains(QStringLiteral("dataWystawienia =2024.01.02")));
}

} // namespace
} // namespace vask::exports::sectioned
