// The markdown document printout (template 64): positions in ID order with
// their four values, a fuel's quantity and values in hundredths of a litre,
// the totals, the position counter after the block, a document without
// positions and an unknown one, against a golden file and as a PDF; and the
// module putting the template where the markdown browser's print finds it.

#include "reports/stock/przec.h"

#include "core/ui/moduleregistration.h"
#include "db/storage/managerstorageaccess.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "wydrukdokumentu.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vask::reports {
ModuleRegistration StockDocsModule();
}

using namespace vask;
using namespace vask::reports;

namespace {

// Markdown PRZ/5/2024 of 5 March 2024 by user 3: diesel 1000.50 l down
// from 6.49 to 6.29, coffee 3 units up from 39.99 to 42.99, bars 10 at an
// unchanged 2.50 (stored in the order bars, coffee, diesel, numbered
// diesel, coffee, bars). PRZ/6/2024 without positions.
class PrzecTest : public test::WydrukDokumentuTest
{
protected:
    void SetUp() override
    {
        WydrukDokumentuTest::SetUp();
        if (HasFatalFailure())
            return;
        DodajWzorzecPrzec(*TemplateFactory());
        PrzecEnv().Pula = &pula;
        PrzecEnv().Pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno@NIP 775-000-11-22"); },
                           [] { return QStringLiteral("Kutno"); }, nullptr, &zegar};
        PrzecEnv().Uzytkownik = [](qint32 u) { return u == 3 ? QStringLiteral("Anna Żak") : QString(); };
        test::addGoods(db(), {.ID = 1, .Nazwa = QStringLiteral("Olej napędowy ON"), .IndTow = QStringLiteral("ON-01"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 2, .Nazwa = QStringLiteral("Kawa ziarnista 1 kg"), .IndTow = QStringLiteral("KAW-1"), .TypPozTow = 2});
        test::addGoods(db(), {.ID = 3, .Nazwa = QStringLiteral("Baton"), .IndTow = QStringLiteral("BAT"), .TypPozTow = 2});
        exec(QStringLiteral(
            "insert into miary (id, nazwa, nazwaskr) values (1, 'sztuka', 'szt'), (3, 'litr', 'l');"
            "insert into naglprzec (id, nrdok, data, uzytkownikid, stan, typdok) values"
            " (5, 'PRZ/5/2024', '2024-03-05 10:00', 3, 1, 3), (6, 'PRZ/6/2024', '2024-03-06 10:00', 3, 1, 3);"
            "insert into pozprzec (id, naglid, poztowid, poztownazwa, cenaold, cenanew, ilosc, jmsprzid, pozmagid) values"
            " (13, 5, 3, 'Baton czekoladowy', 250, 250, 10, 1, 103),"
            " (12, 5, 2, 'Kawa ziarnista 1 kg', 3999, 4299, 3, 1, 102),"
            " (11, 5, 1, 'Olej napędowy ON', 649, 629, 100050, 3, 101)"));
    }
    void TearDown() override
    {
        PrzecEnv() = {};
        WydrukDokumentuTest::TearDown();
    }

    QString wydruk(qint32 id) { return WydrukDokumentuTest::wydruk(WydrukPrzeceny, "przec", id); }

    db::TManagerStorageAccess pula{&manager};
};

TEST_F(PrzecTest, PositionsInIdOrderWithTheirValues)
{
    const struct
    {
        std::vector<std::pair<int, const char *>> pola;
    } pozycje[] = {
        // Diesel: 1000.50 l, the values divided by a further 100, rounded
        // half up (6 493.245 and 6 293.145); a decrease.
        {{{50, "    1"}, {60, "Olej napędowy ON"}, {70, "ON-01"}, {80, "1 000,50"}, {90, "l"}, {100, "6,49"},
          {120, "6,29"}, {110, "6 493,25"}, {130, "6 293,15"}, {140, "0,00"}, {150, "200,10"}}},
        // Coffee: an article's quantity and values as they stand; an increase.
        {{{50, "    2"}, {60, "Kawa ziarnista 1 kg"}, {70, "KAW-1"}, {80, "3,00"}, {90, "szt"}, {110, "119,97"},
          {130, "128,97"}, {140, "9,00"}, {150, "0,00"}}},
        // Bars at an unchanged price: neither; the name as the position holds it.
        {{{50, "    3"}, {60, "Baton czekoladowy"}, {70, "BAT"}, {80, "10,00"}, {110, "25,00"}, {130, "25,00"},
          {140, "0,00"}, {150, "0,00"}}},
    };
    TPrzecSource s(WydrukPrzeceny, nullptr);
    qint32 id = 5;
    ASSERT_TRUE(s.SetParams(&id));
    s.Open();
    for (size_t i = 0; i < std::size(pozycje); ++i) {
        SCOPED_TRACE(i + 1);
        for (const auto &[nr, tekst] : pozycje[i].pola)
            EXPECT_EQ(pole(s, nr), tekst) << "field " << nr;
        EXPECT_EQ(s.Nastepny(1), i + 1 == std::size(pozycje));
    }
    // After the block: the counter one past the positions, the totals of all three.
    for (const auto &[nr, tekst] : std::vector<std::pair<int, const char *>>{
             {50, "    4"}, {210, "6 638,22"}, {230, "6 447,12"}, {240, "9,00"}, {250, "200,10"},
             {20, "05.03.2024"}, {30, "PRZ/5/2024"}, {99, "Anna Żak"}, {13, "Kutno: 08.03.2024"}, {60, ""}, {7, ""}})
        EXPECT_EQ(pole(s, nr), tekst) << "field " << nr;
    EXPECT_TRUE(s.Nastepny(2));
    s.Close();
}

TEST_F(PrzecTest, ADocumentWithoutPositionsAndAnUnknownOne)
{
    TPrzecSource s(WydrukPrzeceny, nullptr);
    qint32 id = 6;
    ASSERT_TRUE(s.SetParams(&id));
    s.Open();
    for (int nr : {50, 60, 70, 80, 100, 110, 150})
        EXPECT_EQ(pole(s, nr), "") << "field " << nr;
    EXPECT_TRUE(s.Nastepny(1));
    for (int nr : {210, 230, 240, 250})
        EXPECT_EQ(pole(s, nr), "0,00") << "field " << nr;
    EXPECT_EQ(pole(s, 30), "PRZ/6/2024");
    s.Close();

    const QString t = wydruk(6);
    EXPECT_TRUE(t.contains(QStringLiteral("DOKUMENT PRZECENY NR PRZ/6/2024"))) << t.toStdString();

    TPrzecSource nieznany(WydrukPrzeceny, nullptr);
    id = 99;
    EXPECT_FALSE(nieznany.SetParams(&id));
    nieznany.Close();
    QString p = katalog.filePath(QStringLiteral("przec99.PRT"));
    EXPECT_EQ(TemplatePrinter()->PrintToFile(WydrukPrzeceny, &id, p, QString()), -3);
}

TEST_F(PrzecTest, PrintsTheGoldenFile)
{
    const QString t = wydruk(5);
    for (const char *s : {"DOKUMENT PRZECENY NR PRZ/5/2024", "z dnia 05.03.2024", "Stacja Pod Lipą", "Kutno: 08.03.2024",
                          "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    test::PorownajZWzorcem(t, "64_przec");
}

TEST_F(PrzecTest, AsPdfEveryColumnWhole)
{
    wydruk(5);
    const QString pdf = katalog.filePath(QStringLiteral("przec.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/64_przec.pdf"));
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Lp Nazwa towaru Indeks Ilość J.m. Cena stara Cena nowa Wart. stara Wart. nowa Wzrost Spadek",
                          "1 Olej napędowy ON ON-01 1 000,50 l 6,49 6,29 6 493,25 6 293,15 0,00 200,10",
                          "3 Baton czekoladowy BAT 10,00 szt 2,50 2,50 25,00 25,00 0,00 0,00",
                          "Razem: 6 638,22 6 447,12 9,00 200,10", "Stacja Pod Lipą", "NIP 775-000-11-22"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST_F(PrzecTest, TheModulePutsTheTemplateInTheFactory)
{
    DonePrintManager();
    ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
    EXPECT_FALSE(TemplateFactory()->Knows(WydrukPrzeceny));
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    StockDocsModule().install(s);
    EXPECT_TRUE(TemplateFactory()->Knows(WydrukPrzeceny));
    EXPECT_TRUE(wydruk(5).contains(QStringLiteral("PRZ/5/2024")));
}

} // namespace
