// The stock levels (templates 1 to 3, 80 to 82, 100 to 103, 113 to 120):
// the current stock from the batches and a snapshot's, by scope, with
// prices, zero stocks and limits, VAT, the foreign stocks; against a golden
// file and as a PDF.

#include "reports/stock/aktstmag.h"

#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "warehouse/stockmoves/stanymagazynowe.h"
#include "wydrukraportu.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Diesel with 12345 hundredths of a litre; two goods named "Kawa" in two
// groups, 3 and 7 pieces; water at VAT 0; a bar without batches; chewing
// gum at 0 and oil at -2; a car wash (a service) with a batch. Snapshot 5
// of report 50.
class AktStMagTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        // The print manager is started before the templates are added, because they go into the
        // factory it provides.
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        DodajWzorceAktStMag(*TemplateFactory());
        AktStMagEnv().rodzajStacji = [] { return quint8(2); };
        // Station name, town, author and clock, in this order. The PDF test finds them again as
        // "Stacja Pod Lipą", "Kutno, 15.03.2024" and "Sporządził: Anna Żak".
        AktStMagEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą"); }, [] { return QStringLiteral("Kutno"); },
                              [] { return QStringLiteral("Anna Żak"); }, &zegar};
        exec(QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (91, 1, 2300, 1), (92, 1, 0, 2);"
                            "insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values"
                            " (1, 1, 'Napoje', 1, '01'), (2, 1, 'Kawy', 1, '02')"));
        struct T
        {
            qint32 id;
            const char *nazwa, *indeks;
            // 1 is fuel, 2 goods and 8 a service; the same values serve as bits in ZakresID.
            qint16 typ;
            // The VAT number is added to 90 to give the rate's id: 1 becomes 91 (23 %), 2 becomes
            // 92 (0 %). Group 0 means no group.
            qint32 vat, grupa;
        };
        for (const T &t : {T{10, "Olej napędowy ON", "P-ON", 1, 1, 0}, T{20, "Kawa", "K-1", 2, 1, 1},
                           T{21, "Kawa", "K-2", 2, 1, 2}, T{22, "Woda", "W-1", 2, 2, 1}, T{23, "Baton", "B-1", 2, 1, 1},
                           T{24, "Myjnia", "U-1", 8, 1, 0}, T{25, "Guma", "G-1", 2, 1, 1}, T{26, "Olej silnikowy", "O-1", 2, 1, 1}})
            test::addGoods(db(), {.ID = t.id, .Nazwa = QString::fromUtf8(t.nazwa), .IndTow = QString::fromLatin1(t.indeks),
                                  .KodKresk = QStringLiteral("59%1").arg(t.id), .VATID = 90 + t.vat, .TypPozTow = t.typ,
                                  .GrupaId = t.grupa});
        // The average purchase price follows from these figures: diesel 617.25 / 123.45 = 5.00,
        // coffee 20 is 20 / 10 = 2.00, coffee 21 is 21 / 7 = 3.00. Batch quantities are what is
        // left, so coffee 20 has 3 of its 10 pieces. The snapshot holds just two rows, coffee with
        // 3 and water with 0.
        exec(QStringLiteral(
            "insert into pozdokprzych (id, poztowid, ilosc, iloscsprz, zakupnetto, iloscpoksprz, cenajed) values"
            " (1, 10, 12345, 12345, 617.25, 123.45, 0), (2, 20, 10, 10, 20, 10, 0), (3, 21, 7, 7, 21, 7, 0),"
            " (4, 22, 6, 6, 6, 6, 0), (5, 24, 1, 1, 5, 1, 0), (6, 25, 1, 1, 1, 1, 0), (7, 26, 2, 2, 10, 2, 0);"
            "insert into pozmag (id, poztowid, pozdokprzychid, ilosc, magazynid, cenasprzedazy, pozmmid) values"
            " (1, 10, 1, 12345, 1, 649, 0), (2, 20, 2, 3, 1, 1000, 0), (3, 21, 3, 7, 1, 1200, 0), (4, 22, 4, 6, 1, 300, 0),"
            " (5, 24, 5, 1, 1, 2000, 0), (6, 25, 6, 0, 1, 200, 0), (7, 26, 7, -2, 1, 1500, 0);"
            "insert into nagstanmag (id, data, typrap, rapid) values (5, '2024-03-01 06:00', 1, 50);"
            "insert into stany (stanyid, naglid, poztowid, pozdokprzychid, pozmagid, ilosc, brutto, netto, nazwanastacji,"
            " ean, jednmiary) values"
            " (1, 5, 20, 2, 2, 3, 30.00, 24.39, 'Kawa', '5920', 'szt'), (2, 5, 22, 4, 4, 0, 0, 0, 'Woda', '5922', 'szt')"));
    }
    void TearDown() override
    {
        // Cleared first, because the environment holds a pointer to this fixture's clock, which is
        // about to be destroyed.
        AktStMagEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // With false the options point to snapshot 5 of report 50, the ids inserted in SetUp; with
    // true both ids are 0. Other options keep their defaults until a test sets them.
    warehouse::TRemanentOpcje opcje(bool aktualny = true)
    {
        warehouse::TRemanentOpcje o;
        o.Aktualny = aktualny;
        o.NagStanMagID = aktualny ? 0 : 5;
        o.RapID = aktualny ? 0 : 50;
        o.Sesja = db();
        return o;
    }

    // Prints by the template that the options themselves select and returns the text. The options
    // are taken by value, so the record passed by address is this call's own copy. The path stays
    // in plik for a later conversion; a different name keeps prints of one test apart.
    QString wydruk(warehouse::TRemanentOpcje o, const char *nazwa = "aktstmag")
    {
        plik = katalog.filePath(QString::fromLatin1(nazwa) + QStringLiteral(".PRT"));
        return test::WypelnijRaport(warehouse::SzablonRemanentu(o), &o, plik);
    }

    // The goods rows: number, name, quantity (and what follows).
    static QStringList wiersze(const QString &t)
    {
        QStringList out;
        // The row number is right-aligned in five columns, so a goods row has a digit at index 4
        // and a space at index 5. The length test comes first to keep both lookups in range, and
        // the comma rules out numbered lines without a decimal quantity.
        for (const QString &l : t.split(QLatin1Char('\n')))
            if (l.size() > 6 && l.at(4).isDigit() && l.at(5) == QLatin1Char(' ') && l.contains(QLatin1Char(',')))
                out << l.simplified();
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 3, 15), QTime(9, 30))};
};

TEST_F(AktStMagTest, CurrentByNameWithBothPricesAgainstTheGoldenFile)
{
    warehouse::TRemanentOpcje o = opcje();
    o.CenaZakupu = o.CenaSprzedazy = true;
    const QString t = wydruk(o);
    // Diesel shows both scales: 12345 hundredths print as 123,450 litres, and 123.45 x 6.49 gives
    // 801,19. The bar, the gum, the oil at -2 and the car wash are absent because zero stocks are
    // off and services are left out.
    test::PorownajZWzorcem(t, "aktstmag_cscz");
    // By id, not by name: the two coffees keep their own batches; a fuel's
    // hundredths are litres; VAT 0 prints nothing.
    EXPECT_EQ(wiersze(t).join('|').toStdString(),
              "1 Kawa K-1 5920 3,000 23 2,000 6,0000 10,00 30,00 0|"
              "2 Kawa K-2 5921 7,000 23 3,000 21,0000 12,00 84,00 0|"
              "3 Olej napędowy ON P-ON 5910 123,450 23 5,000 617,2500 6,49 801,19 0|"
              "4 Woda W-1 5922 6,000 1,000 6,0000 3,00 18,00 0");
}

TEST_F(AktStMagTest, ZeroStocksAndTheLimit)
{
    const struct
    {
        const char *nazwa;
        bool zerowe;
        // 0 means no limit. With 5, coffee at 3 passes, while water at 6 and the second coffee at
        // 7 do not.
        qint32 limit;
        // With zero stocks on, the bar without batches and the oil at -2 count as below 5 too.
        const char *nazwy;
    } cases[] = {
        {"positive only", false, 0, "Kawa,Kawa,Olej napędowy ON,Woda"},
        {"positive below 5", false, 5, "Kawa"},
        {"every goods item below 5", true, 5, "Baton,Guma,Kawa,Olej silnikowy"},
        {"every goods item but services", true, 0, "Baton,Guma,Kawa,Kawa,Olej napędowy ON,Olej silnikowy,Woda"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        warehouse::TRemanentOpcje o = opcje();
        o.StanyZerowe = c.zerowe;
        o.IloscMniejszaNiz = c.limit;
        QStringList nazwy;
        // Cuts the row number off the front and everything from the index code on: "1 Kawa K-1
        // 5920" becomes "Kawa". Cutting at the first space would break names such as "Olej
        // napędowy ON".
        for (const QString &w : wiersze(wydruk(o)))
            nazwy << w.section(QLatin1Char(' '), 1, -1).section(QRegularExpression(QStringLiteral(" [A-Z]-")), 0, 0);
        EXPECT_EQ(nazwy.join(',').toStdString(), c.nazwy);
    }
}

TEST_F(AktStMagTest, GoodsKindsPassInTheirOrder)
{
    warehouse::TRemanentOpcje o = opcje();
    o.Zakres = 5;
    // A mask of kinds, 1 + 2 + 8 = 11, with a pass printed for each bit set here.
    o.ZakresID = 1 | 2 | 8;
    QStringList grupy;
    for (const QString &l : wydruk(o).split(QLatin1Char('\n')))
        if (l.startsWith(QStringLiteral("Grupa: ")))
            grupy << l.simplified();
    EXPECT_EQ(grupy.join('|').toStdString(), "Grupa: Paliwo|Grupa: Artykuł|Grupa: Usługa");
    // An empty mask still prints one pass with its heading, but no goods; it doesn't mean every
    // kind.
    o.ZakresID = 0;
    const QString t = wydruk(o, "bez_typow");
    EXPECT_EQ(t.count(QStringLiteral("Grupa:")), 1) << "one pass";
    EXPECT_TRUE(wiersze(t).isEmpty()) << t.toStdString();
}

TEST_F(AktStMagTest, GroupsPassEachGroupOfStock)
{
    warehouse::TRemanentOpcje o = opcje();
    o.Zakres = 1;
    const QString t = wydruk(o);
    QStringList grupy;
    // Matched without a space after the colon, since the pass without a group has an empty name.
    for (const QString &l : t.split(QLatin1Char('\n')))
        if (l.startsWith(QStringLiteral("Grupa:")))
            grupy << l.simplified();
    // Diesel and the car wash have no group: their pass prints no rows.
    EXPECT_EQ(grupy.join('|').toStdString(), "Grupa: Kawy|Grupa: Napoje|Grupa:");
    // The second coffee in Kawy, the first coffee and water in Napoje.
    EXPECT_EQ(wiersze(t).size(), 3) << t.toStdString();
}

TEST_F(AktStMagTest, SummaryPrintsALinePerPassWithItsSums)
{
    warehouse::TRemanentOpcje o = opcje();
    o.Zakres = 1;
    o.Szczegolowe = false;
    QStringList linie;
    for (const QString &l : wydruk(o, "zb").split(QLatin1Char('\n')))
        if (l.contains(QRegularExpression(QStringLiteral("\\d,\\d{2}"))))
            linie << l.simplified();
    // Napoje adds coffee and water: 6 + 6 = 12 at purchase and 30 + 18 = 48 at sale. With Kawy's
    // 21 and 84 the total is 33 and 132; the diesel has no group, so its 801,19 is not in it.
    EXPECT_EQ(linie.join('|').toStdString(),
              "Kawy 21,0000 84,00|Napoje 12,0000 48,00|0,0000 0,00|Razem: 33,0000 132,00");
}

TEST_F(AktStMagTest, SnapshotWithAndWithoutForeignStocks)
{
    warehouse::TRemanentOpcje o = opcje(false);
    o.CenaZakupu = true;
    // Needed for water, whose snapshot quantity is 0, to get a row.
    o.StanyZerowe = true;
    QString t = wydruk(o, "arch");
    EXPECT_FALSE(t.contains(QStringLiteral("STANY OBCYCH"))) << t.toStdString();
    // The date comes from the snapshot's header, not from the clock, which stands at 15 March.
    EXPECT_TRUE(t.contains(QStringLiteral("stan na 01.03.2024 06:00")));
    // Water's snapshot row holds 0: no average purchase price.
    EXPECT_EQ(wiersze(t).join('|').toStdString(),
              "1 Kawa K-1 5920 3,000 szt 23 2,000 6,0000 2,00 0|2 Woda W-1 5922 0,000 szt 1,000 0,0000 0");
    o.StanyObce = true;
    t = wydruk(o, "arch_obce");
    ASSERT_TRUE(t.contains(QStringLiteral("STANY OBCYCH"))) << t.toStdString();
    // Cut from the heading on, so that row 1 of the main list can't satisfy the check below. The
    // foreign stocks start their own numbering at 1.
    const QString obce = t.mid(t.indexOf(QStringLiteral("STANY OBCYCH")));
    EXPECT_TRUE(obce.contains(QStringLiteral("\n    1 "))) << "one row numbered 1: " << obce.toStdString();
}

TEST_F(AktStMagTest, AsPdfEveryColumnWhole)
{
    warehouse::TRemanentOpcje o = opcje();
    o.CenaZakupu = o.CenaSprzedazy = true;
    // Called for the file it leaves behind: the conversion below reads the path from plik.
    wydruk(o, "pdf");
    const QString pdf = katalog.filePath(QStringLiteral("aktstmag.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    // Copies the PDF for viewing if the variable names a folder. QFile::copy doesn't overwrite, so
    // an earlier copy stays.
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/118_aktstmag.pdf"));
    // Runs of spaces and line breaks become single spaces, so the texts are compared without
    // regard to the layout. The full heading row has to appear in order, from Lp to Centr.
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Lp Nazwa Indeks Kod kreskowy Ilość J.m. VAT % Cena zak. Wart. zak. Śr. zak. Cena sprz. Wart. sprz. Centr.",
                          "REMANENT stan na 15.03.2024 09:30", "Stacja Pod Lipą", "Kutno, 15.03.2024", "Wszystkie magazyny",
                          "Sporządził: Anna Żak", "Olej napędowy ON P-ON 5910 123,450"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

} // namespace
