// The inter-warehouse transfer printout (template 41): the unit relation
// (the same unit without one, a missing relation as one unit), the net price
// from the source batch's receipt VAT, the quantity and values of the target
// batch, the header texts and cuts, a document without positions or not
// found, against a golden file and as a PDF.

#include "reports/stock/mm.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "wydrukdokumentu.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Transfer MM/7/2024 of 5 March 2024 by user 3 from the shop's warehouse to
// the bar: water bought in cartons of 12 and sold by the piece (8 % on its
// receipt), diesel in litres (23 %), bars bought in a unit with no relation
// to the piece (5 %). The target batches come from a receipt line at 23 %
// and hold other initial quantities than the source batches. MM/9 has no
// positions; position 54 belongs to MM/8.
class MMTest : public test::WydrukDokumentuTest
{
protected:
    void SetUp() override
    {
        WydrukDokumentuTest::SetUp();
        if (HasFatalFailure())
            return;
        DodajWzorzecMM(*TemplateFactory());
        MMPola() = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno@NIP 775-000-11-22"); },
                    [] { return QStringLiteral("Kutno"); }, nullptr, &zegar};
        test::addUser(db(), {.ID = 3, .LogName = QStringLiteral("anna"), .Imie = QStringLiteral("Anna"), .Nazwisko = QStringLiteral("Żak")});
        test::addGoods(db(), {.ID = 1, .Nazwa = QStringLiteral("Woda mineralna 0,5 l"), .TypPozTow = 2});
        test::addGoods(db(), {.ID = 2, .Nazwa = QStringLiteral("Olej napędowy ON"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 3, .Nazwa = QStringLiteral("Baton"), .TypPozTow = 2});
        exec(QStringLiteral(
            "insert into magazyny (id, nazwa, symbol) values (1, 'Magazyn główny sklep', 'MG'), (2, 'Bar', 'BAR');"
            "insert into miary (id, nazwa, nazwaskr) values (1, 'sztuka', 'szt'), (2, 'karton', 'kart'), (3, 'litr', 'l'),"
            " (4, 'zgrzewka', 'zgrz');"
            "insert into miaryzal (id, jedzakid, jedsprzedid, wielkosc) values (1, 2, 1, 12), (2, 1, 2, 0);"
            "insert into pozdokprzych (id, poztowid, vatprocent, jedzakupuid) values"
            " (21, 1, 800, 2), (22, 2, 2300, 3), (23, 3, 500, 4), (24, 1, 2300, 1);"
            "insert into pozmag (id, poztowid, pozdokprzychid, cenasprzedazy, jedsprzedid, iloscpoczatkowa) values"
            " (31, 1, 21, 2400, 1, 999), (32, 2, 22, 649, 3, 999), (33, 3, 23, 250, 1, 999),"
            " (41, 1, 24, 2400, 1, 24), (42, 2, 24, 649, 3, 150050), (43, 3, 24, 250, 1, 10);"
            "insert into naglmm (id, datawystawienia, uzytkownikid, aktywny, magzrodlowyid, magdocelowyid, nrdok) values"
            " (7, '2024-03-05 12:00', 3, 1, 1, 2, 'MM/7/2024'), (8, '2024-03-05 13:00', 3, 1, 1, 2, 'MM/8/2024'),"
            " (9, '2024-03-06 12:00', 3, 1, 2, 1, 'MM/2024/03/000000009');"
            "insert into pozmm (id, pozmagzrodlowaid, pozmagdocelowaid, ilosc, nagmmid, lp) values"
            " (51, 31, 41, 24, 7, 1), (52, 32, 42, 150050, 7, 2), (53, 33, 43, 10, 7, 3), (54, 31, 41, 1, 8, 1)"));
    }
    void TearDown() override
    {
        MMPola() = {};
        WydrukDokumentuTest::TearDown();
    }

    QString wydruk(qint32 id) { return WydrukDokumentuTest::wydruk(WydrukMM, "mm", id); }
};

TEST_F(MMTest, PositionsWithTheirUnitsPricesAndValues)
{
    const struct
    {
        qint32 wielkosc;
        std::vector<std::pair<int, const char *>> pola;
    } pozycje[] = {
        // Water: 24.00 / 12 = 2.00 gross a piece, 8 % of the receipt in it
        // (0.15): 1.85 net; 24 pieces of the target batch.
        {12,
         {{1, "1"}, {100, "Woda mineralna 0,5 l"}, {110, "1,85"}, {120, "44,40"}, {130, "24"}, {140, "sztuka"},
          {150, "24,00"}, {160, "576,00"}}},
        // Diesel in its own unit: 6.49 less 23 % (1.21); 1 500.50 l held in
        // hundredths, the values divided by a further 100.
        {1,
         {{1, "2"}, {100, "Olej napędowy ON"}, {110, "5,28"}, {120, "7 922,64"}, {130, "150'050"}, {140, "litr"},
          {150, "6,49"}, {160, "9 738,25"}}},
        // Bars: no relation between the purchase unit and the piece, so the
        // price as for one unit.
        {1, {{1, "3"}, {110, "2,38"}, {120, "23,80"}, {130, "10"}, {140, "sztuka"}, {160, "25,00"}}},
    };
    TMMSource s(WydrukMM, nullptr);
    qint32 id = 7;
    ASSERT_TRUE(s.SetParams(&id));
    s.Open();
    for (size_t i = 0; i < std::size(pozycje); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(s.Wielkosc(), pozycje[i].wielkosc);
        for (const auto &[nr, tekst] : pozycje[i].pola)
            EXPECT_EQ(pole(s, nr), tekst) << "field " << nr;
        EXPECT_EQ(s.Nastepny(1), i + 1 == std::size(pozycje));
    }
    for (const auto &[nr, tekst] : std::vector<std::pair<int, const char *>>{
             {200, "7 990,84"}, {210, "10 339,25"}, {20, "2024.03.05"}, {30, "PRZESUNIĘCIE MIĘDZYMAGAZYNOWE NR MM/7/2024"},
             {40, "Magazyn główny sklep MG"}, {50, "Bar BAR"}, {400, "Anna Żak"}, {13, "Kutno: 08.03.2024"},
             {100, ""}, {1, ""}, {7, ""}})
        EXPECT_EQ(pole(s, nr), tekst) << "field " << nr;
    EXPECT_TRUE(s.Nastepny(2));
    s.Close();
}

TEST_F(MMTest, SameUnitNeedsNoRelationAndAZeroSizeCountsAsOne)
{
    // Water sold by the carton it was bought in; then bars bought by the
    // piece and sold by the carton, whose relation has size 0.
    exec(QStringLiteral("update pozmag set jedsprzedid = 2 where id = 31;"
                        "update pozdokprzych set jedzakupuid = 1 where id = 23;"
                        "update pozmag set jedsprzedid = 2 where id = 33;"
                        "delete from miaryzal where id = 1"));
    TMMSource s(WydrukMM, nullptr);
    qint32 id = 7;
    s.SetParams(&id);
    s.Open();
    EXPECT_EQ(s.Wielkosc(), 1);
    EXPECT_EQ(pole(s, 140), "karton");
    EXPECT_EQ(pole(s, 110), "22,22"); // 24.00 less 8 % (1.78)
    s.Nastepny(1);
    s.Nastepny(1);
    EXPECT_EQ(s.Wielkosc(), 1);
    EXPECT_EQ(pole(s, 140), "karton");
    EXPECT_EQ(pole(s, 110), "2,38");
    s.Close();
}

TEST_F(MMTest, WithoutPositionsOrNotFound)
{
    const struct
    {
        qint32 id;
        const char *numer, *zrodlowy;
    } cases[] = {
        // A number of twenty characters fills the 53 of the title.
        {9, "PRZESUNIĘCIE MIĘDZYMAGAZYNOWE NR MM/2024/03/000000009", "Bar BAR"},
        {99, "PRZESUNIĘCIE MIĘDZYMAGAZYNOWE NR ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TMMSource s(WydrukMM, nullptr);
        qint32 id = c.id;
        EXPECT_TRUE(s.SetParams(&id));
        s.Open();
        EXPECT_EQ(pole(s, 30), c.numer);
        EXPECT_EQ(pole(s, 40), c.zrodlowy);
        for (int nr : {1, 100, 110, 120, 130, 140, 150, 160})
            EXPECT_EQ(pole(s, nr), "") << "field " << nr;
        EXPECT_TRUE(s.Nastepny(1));
        EXPECT_EQ(pole(s, 200), "0,00");
        EXPECT_EQ(pole(s, 210), "0,00");
        s.Close();
        EXPECT_TRUE(wydruk(c.id).contains(QString::fromUtf8(c.numer).trimmed()));
    }
}

TEST_F(MMTest, PrintsTheGoldenFile)
{
    const QString t = wydruk(7);
    for (const char *s : {"PRZESUNIĘCIE MIĘDZYMAGAZYNOWE NR MM/7/2024", "z dnia 2024.03.05", "Stacja Pod Lipą",
                          "Magazyn źródłowy: Magazyn główny sklep MG", "Magazyn docelowy: Bar BAR", "Wystawił: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    test::PorownajZWzorcem(t, "41_mm");
}

TEST_F(MMTest, AsPdfEveryColumnWhole)
{
    wydruk(7);
    const QString pdf = katalog.filePath(QStringLiteral("mm.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/41_mm.pdf"));
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Lp Nazwa towaru Ilość J.m. Cena netto Wartość netto Cena brutto Wartość brutto",
                          "2 Olej napędowy ON 150'050 litr 5,28 7 922,64 6,49 9 738,25",
                          "3 Baton 10 sztuka 2,38 23,80 2,50 25,00", "Razem: 7 990,84 10 339,25", "Stacja Pod Lipą",
                          "Magazyn docelowy: Bar BAR"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

} // namespace
