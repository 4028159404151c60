// The goods-receipt correction printout (template 84): the values before,
// of and after the correction per position, the later correction's values,
// the sales side of a price-only correction and of a receipt line without a
// purchase quantity, the VAT table and totals, the earlier corrections'
// lines, block 666, against a golden file and as a PDF; and the purchase
// screens' print call reaching it.

#include "reports/stock/pzkor.h"

#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "purchases/receipts/wydrukdokprzych.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Receipt PZ/1 of 1 March 2024: oil 10 -> 8 -> 6 units (2 sales units
// each), corrected K/1, K/2, K/3 on the 2nd, 3rd and 4th; diesel
// 1000 l at 4.50, repriced by K/1 to 4.30; water received with no quantity
// whose correction takes 5 -> 3. Receipt PZ/2: coffee 10 -> 12 at 2.00
// (K/9, a surcharge), and K/10 without positions.
class PZKorTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // The ASSERTs of the base SetUp end only that function, so without this check the inserts
        // below would run on a database that failed to open.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterPZKor();
        PZKorEnv().db = db();
        // The number passed in is written into the address, so the printout shows which one the
        // report asked for.
        PZKorEnv().Ajent = [](qint32 k) {
            return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno@NIP 775-000-11-22 (%1)").arg(k);
        };
        PZKorEnv().Miasto = [] { return QStringLiteral("Kutno"); };
        // Only user 3 has a name. "Anna Żak" on the printout therefore shows that the user id of
        // the correction was handed over.
        PZKorEnv().Uzytkownik = [](qint32 u) { return u == 3 ? QStringLiteral("Anna Żak") : QString(); };
        PZKorEnv().Zegar = &zegar;
        test::addContractor(db(), {.ID = 5, .Nazwa = QStringLiteral("Hurtownia Orzeł sp. z o.o."), .NIP = QStringLiteral("1234563218")});
        test::addGoods(db(), {.ID = 1, .Nazwa = QStringLiteral("Olej silnikowy 5W40"), .SWW = QStringLiteral("20.59.41"), .TypPozTow = 2});
        test::addGoods(db(), {.ID = 2, .Nazwa = QStringLiteral("Olej napędowy ON"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 3, .Nazwa = QStringLiteral("Woda mineralna"), .TypPozTow = 2});
        test::addGoods(db(), {.ID = 4, .Nazwa = QStringLiteral("Kawa ziarnista"), .TypPozTow = 2, .DecNum = 2});
        // The receipt's prices are in hundredths (450 is 4.50) and so are fuel quantities (100000
        // is 1000 l), while zakupnetto and the correction's prices are in whole units with
        // decimals. A row of pozkorprzych holds the price and net value before its correction. The
        // values after it come from the next correction of the same position, or from the receipt
        // when there is none: diesel goes from 4.5 and 4500 to the receipt's 4300, which is 4.30 a
        // litre.
        exec(QStringLiteral(
            "update kontrahent set ulicanumer = 'Leśna 4', kodpoczt = '00-950', miejscowosc = 'Warszawa' where id = 5;"
            "insert into miary (id, nazwaskr) values (1, 'szt'), (2, 'kart'), (3, 'l');"
            "insert into nagldokprzych (id, typdok, nrdok, kontrahid, data, odbiorcadok, nrzamsap) values"
            " (1, 5, 'PZ/1', 5, '2024-03-01', 'WZ/77', 'SAP-4711'), (2, 5, 'PZ/2', 5, '2024-03-05', '', '');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, iloscpok, cenajed, zakupnetto,"
            " vatprocent, vatsymbol, cenasprzed, jedsprzid, jedzakupuid) values"
            " (1, 1, 1, 1, 6, 12, 6, 1000, 54, 2300, 1, 1500, 1, 2),"
            " (2, 1, 2, 2, 100000, 100000, 100000, 450, 4300, 2300, 1, 600, 3, 3),"
            " (3, 1, 3, 3, 0, 0, 0, 200, 0, 800, 2, 300, 1, 1),"
            " (4, 2, 4, 1, 12, 12, 12, 200, 24, 2300, 1, 350, 1, 1);"
            "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data, uwagi, uzytkownikid) values"
            " (7, 1, 'K/1', '2024-03-02', 'Zwrot uszkodzonych', 3), (8, 1, 'K/2', '2024-03-03', '', 3),"
            " (9, 1, 'K/3', '2024-03-04', '', 3), (11, 2, 'K/9', '2024-03-06', 'Dowiezione', 3),"
            " (12, 2, 'K/10', '2024-03-07', '', 3);"
            "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, poztowid, iloscprzedk, iloscpok, cenazakupu, zakupnetto)"
            " values (1, 7, 1, 1, 10, 8, 10, 100), (2, 7, 2, 2, 100000, 100000, 4.5, 4500), (3, 7, 3, 3, 5, 3, 2, 10),"
            " (4, 8, 1, 1, 8, 6, 9.5, 76), (5, 9, 1, 1, 6, 6, 9, 54), (6, 11, 4, 4, 10, 12, 2, 20)"));
    }
    void TearDown() override
    {
        // The callbacks' environment is global and points at zegar and the database, so it is
        // cleared while both still exist.
        PZKorEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The file is named after the correction only, so a second call for the same id writes to the
    // same path whatever podglad is. The default of 1 asks for the preview block.
    QString wydruk(qint32 id, qint32 podglad = 1)
    {
        TParamWydrukuKorPZ p{id, podglad};
        plik = katalog.filePath(QStringLiteral("pzkor%1.PRT").arg(id));
        return test::WypelnijRaport(WydrukKorektyPZ, &p, plik);
    }

    // The source opened on correction id, through block 1 to its n-th
    // position.
    std::unique_ptr<TPZKorSource> zrodlo(qint32 id, int pozycja = 1)
    {
        // The parameters go in before Open, which needs the correction's id. p ends with this
        // function while the source lives on, so the source must not read it later.
        auto s = std::make_unique<TPZKorSource>(WydrukKorektyPZ, nullptr);
        TParamWydrukuKorPZ p{id, 1};
        s->SetParams(&p);
        s->Open();
        EXPECT_FALSE(s->Pomin(1));
        // Nastepny returns true once the block has no further row, so each step on the way must
        // return false. Position 1 is already current after Pomin and needs no step.
        for (int i = 1; i < pozycja; ++i)
            EXPECT_FALSE(s->Nastepny(1));
        return s;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 3, 8), QTime(9, 15))};
};


TEST_F(PZKorTest, PositionFieldsBeforeCorrectionAndAfter)
{
    // The hundreds of a field number tell the row: 1xx before, 2xx the correction, 3xx after. For
    // the oil of K/1, 10 units make 20 sales units at 15.00, which is 300.00 gross; the VAT in it
    // is 300 * 23 / 123 = 56.10 and the net 243.90. After the correction it is 16 * 15.00 =
    // 240.00. For the coffee of K/9 the correction itself is worth 2 * 3.50 = 7.00.
    const struct
    {
        qint32 id;
        int pozycja;
        std::vector<std::pair<int, const char *>> pola;
    } cases[] = {
        // Oil: K/2 followed, so the values after come from it (9.50, 76),
        // not from the receipt's present 9.00 and 54; 2 sales units a unit.
        // The price changed too, so the correction's sales columns are 0.
        {7, 1,
         {{1, "1"}, {100, "Olej silnikowy 5W40"}, {110, "20.59.41"}, {125, "szt"}, {130, "kart"}, {135, "15,00"},
          {160, "23"}, {120, "10"}, {220, "-2"}, {320, "8"}, {115, "20"}, {215, "-4"}, {315, "16"},
          {140, "10,000"}, {240, "-0,500"}, {340, "9,500"}, {190, "100,0000"}, {290, "-24,0000"}, {390, "76,0000"},
          {180, "23,00"}, {280, "-5,52"}, {380, "17,48"}, {170, "123,00"}, {270, "-29,52"}, {370, "93,48"},
          {165, "300,00"}, {175, "56,10"}, {185, "243,90"}, {265, "0,00"}, {275, "0,00"}, {285, "0,00"},
          {365, "240,00"}, {375, "44,88"}, {385, "195,12"}}},
        // Diesel repriced only: a fuel's price per litre, the sales columns
        // of the correction 0, before and after from the receipt's ratio.
        {7, 2,
         {{1, "2"}, {120, "1 000"}, {220, "0"}, {115, "1 000"}, {140, "4,500"}, {240, "-0,200"}, {340, "4,300"},
          {190, "4 500,0000"}, {390, "4 300,0000"}, {165, "6 000,00"}, {265, "0,00"}, {275, "0,00"}, {285, "0,00"},
          {365, "6 000,00"}}},
        // Water received without a quantity: no ratio, the sales columns 0.
        {7, 3,
         {{1, "3"}, {160, "8"}, {120, "5"}, {220, "-2"}, {115, "0"}, {215, "0"}, {315, "0"}, {165, "0,00"},
          {175, "0,00"}, {185, "0,00"}, {265, "0,00"}, {365, "0,00"}, {385, "0,00"}, {190, "10,0000"}, {390, "0,0000"}}},
        // Coffee, quantity only: the correction's own sales columns.
        {11, 1, {{220, "2"}, {215, "2"}, {240, "0,000"}, {265, "7,00"}, {275, "1,31"}, {285, "5,69"}, {365, "42,00"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << "/" << c.pozycja);
        auto s = zrodlo(c.id, c.pozycja);
        // The thousands separator may be a no-break space; it is turned into a plain one so that
        // the expected texts can be typed normally.
        for (const auto &[nr, tekst] : c.pola)
            EXPECT_EQ(s->TekstPola(nr).replace(QChar(0xA0), QLatin1Char(' ')).toStdString(), tekst)
                << "field " << nr;
        s->Close();
    }
}

TEST_F(PZKorTest, VatTableTotalsAndTheAmountToPayOrReturn)
{
    // For K/1 the net before is 100 + 4500 + 10 = 4610 and after 76 + 4300 + 0 = 4376. With VAT
    // that is 5668.80 against 5382.48, a difference of -286.32, printed without its sign as an
    // amount to return. K/9 adds 2 * 2.00 net and 0.92 VAT, so 4.92 is to be paid. A difference of
    // zero also reads "zwrotu".
    const struct
    {
        qint32 id;
        // The rows expected in block 2, one for each VAT rate among the positions: 23 % and 8 %
        // for K/1, 23 % alone for K/9. Zero also means that block 1 has to be skipped.
        int wiersze;
        std::vector<std::pair<int, const char *>> pola;
    } cases[] = {
        // 23 %: net 4600 -> 4376, VAT 1058 -> 1006.48; 8 %: 10 -> 0.
        {7, 2,
         {{530, "4 610,0000"}, {590, "4 376,0000"}, {520, "1 058,80"}, {580, "1 006,48"}, {540, "-286,32"},
          {515, "6 300,00"}, {545, "-60,00"}, {575, "6 240,00"}, {600, "zwrotu"}, {610, "286,32"}}},
        {11, 1, {{540, "4,92"}, {600, "zapłaty"}, {610, "4,92"}, {545, "7,00"}}},
        // No positions: blocks 1 and 2 skipped, every total 0.
        {12, 0, {{510, "0,00"}, {530, "0,0000"}, {595, "0,00"}, {521, "0,00"}, {600, "zwrotu"}, {610, "0,00"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TPZKorSource s(WydrukKorektyPZ, nullptr);
        TParamWydrukuKorPZ p{c.id, 0};
        s.SetParams(&p);
        s.Open();
        // Pomin must return the opposite of "there are rows", so equality is the failure.
        // ADD_FAILURE lets the case go on to its fields.
        if (s.Pomin(1) == (c.wiersze > 0))
            ADD_FAILURE() << "block 1";
        // Block 1 is walked to its end before block 2 is asked for, so the totals are read only
        // after all positions have been passed.
        if (c.wiersze > 0)
            while (!s.Nastepny(1)) {
            }
        int wiersze = 0;
        // When the block is not skipped its first row is already current, hence the count from 1;
        // two rates give one false and then true, which leaves 2.
        if (!s.Pomin(2))
            for (wiersze = 1; !s.Nastepny(2); ++wiersze) {
            }
        EXPECT_EQ(wiersze, c.wiersze);
        // This source was opened with the preview flag 0, so the preview block must be left out.
        EXPECT_TRUE(s.Pomin(666));
        for (const auto &[nr, tekst] : c.pola)
            EXPECT_EQ(s.TekstPola(nr).replace(QChar(0xA0), QLatin1Char(' ')).toStdString(), tekst)
                << "field " << nr;
        s.Close();
    }
}

TEST_F(PZKorTest, EarlierCorrectionsLinesStayUnder150)
{
    // K/3 is the third correction of receipt 1, so its list holds K/1 and K/2 and fits one line;
    // the true from Nastepny confirms that no second line follows. K/1 has nothing before it and
    // skips the block.
    auto s = zrodlo(9);
    ASSERT_FALSE(s->Pomin(10));
    EXPECT_EQ(s->TekstPola(33).toStdString(), "Nr poprzednich korekt PZ: K/1, K/2.");
    EXPECT_TRUE(s->Nastepny(10));
    s->Close();
    EXPECT_TRUE(zrodlo(7)->Pomin(10));

    // Thirty earlier corrections with long numbers of receipt 2.
    QStringList numery;
    // The ids from 100 up are higher than that of K/9, which is 11, but the date is a day before
    // it. These rows count as earlier by their date, not by their id.
    for (int i = 0; i < 30; ++i) {
        numery << QStringLiteral("KOR/PZ/2024/03/%1").arg(100 + i);
        exec(QStringLiteral("insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data) values (%1, 2, '%2', '2024-03-05')")
                 .arg(100 + i)
                 .arg(numery.last()));
    }
    // Opened only after the inserts, so that the new corrections are there when the source reads
    // its data.
    auto d = zrodlo(11);
    ASSERT_FALSE(d->Pomin(10));
    QStringList linie;
    // The first line is current after Pomin, so it is read before the first step. The limit of 50
    // ends the loop if the block never reports its end. The whole text has 625 characters, so at
    // least five lines are needed to stay under 150.
    do {
        linie << d->TekstPola(33);
    } while (!d->Nastepny(10) && linie.size() < 50);
    ASSERT_GT(linie.size(), 2);
    EXPECT_TRUE(linie.first().startsWith(QStringLiteral("Nr poprzednich korekt PZ: KOR/PZ/2024/03/100, ")));
    for (int i = 1; i < linie.size(); ++i)
        EXPECT_TRUE(linie[i].startsWith(QStringLiteral(", "))) << linie[i].toStdString();
    EXPECT_TRUE(linie.last().endsWith(QStringLiteral("KOR/PZ/2024/03/129.")));
    for (const QString &l : linie)
        EXPECT_LT(l.size(), 150) << l.toStdString();
    // Joined again, without the heading and the final full stop, the lines must give the exact
    // list, so no number is lost, doubled, reordered or cut by the wrapping.
    EXPECT_EQ(QString(linie.join(QString())).remove(QStringLiteral("Nr poprzednich korekt PZ: ")).chopped(1),
              numery.join(QStringLiteral(", ")));
}

TEST_F(PZKorTest, PrintsTheGoldenFileWithThePreviewBlock)
{
    const QString t = wydruk(7);
    for (const char *s : {"KOREKTA PZ NR K/1", "Korekta dotyczy PZ nr PZ/1 z dnia 01.03.2024 wystawionego do WZ dostawcy nr WZ/77",
                          "Nr zamówienia SAP: SAP-4711", "Przyczyna korekty: Zwrot uszkodzonych", "PODGLĄD WYDRUKU",
                          "Hurtownia Orzeł sp. z o.o.", "Stacja Pod Lipą", "Sporządził: Anna Żak", "Kutno, 08.03.2024"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    test::PorownajZWzorcem(t, "84_pzkor");
    // The same correction without the preview flag. This overwrites the file, but t already holds
    // the first text.
    EXPECT_FALSE(wydruk(7, 0).contains(QStringLiteral("PODGLĄD WYDRUKU")));
}


TEST_F(PZKorTest, AsPdfEveryColumnWhole)
{
    wydruk(7);
    const QString pdf = katalog.filePath(QStringLiteral("pzkor.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    // When the variable names a folder, a copy of the PDF is left there to look at. QFile::copy
    // does not replace an existing file.
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/84_pzkor.pdf"));
    // With the white space made single, each row must appear as one unbroken text, so a column
    // that is cut off or runs into its neighbour fails the test.
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Netto sprzed.", "przed 10 20 10,000 100,0000 23,00 123,00 300,00 56,10 243,90",
                          "korekta -2 -4 -0,500 -24,0000 -5,52 -29,52 0,00 0,00 0,00", "Stawka 23% A",
                          "po 8 16 9,500 76,0000 17,48 93,48 240,00 44,88 195,12 23%",
                          "Stacja Pod Lipą", "Hurtownia Orzeł sp. z o.o.", "NIP 1234563218", "Kwota do zwrotu : 286,32 PLN"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// The purchase screens' correction print and preview.
class WidokKorekty : public purchases::IWidokWydrukuPrzych
{
public:
    int WybierzTypWydruku() override { return 0; }
    // Reads the file during the call, as Windows-1250 text. If it cannot be opened, tresc stays
    // empty and the test's search for the title fails.
    void PokazPodglad(const QString &tytul, const QString &p) override
    {
        this->tytul = tytul;
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            tresc = decodeCodePage(f.readAll(), CodePage::Windows1250);
    }
    // Messages are collected instead of shown; the test expects none and prints those it finds.
    void Informacja(const QString &tekst) override { komunikaty << tekst; }
    QString tytul, tresc;
    QStringList komunikaty;
};

TEST_F(PZKorTest, TheReceiptCorrectionPreviewReachesIt)
{
    WidokKorekty widok;
    // No report is called directly here: the purchase class gets the shared template printer, in
    // which SetUp has registered the correction printout.
    purchases::TWydrukDokPrzych w(widok, {TemplatePrinter(), QString(), katalog.filePath(QStringLiteral("tmp")), db()});
    EXPECT_EQ(w.PodgladKorekty(7), 0);
    EXPECT_TRUE(widok.komunikaty.isEmpty()) << widok.komunikaty.join('\n').toStdString();
    EXPECT_TRUE(widok.tresc.contains(QStringLiteral("KOREKTA PZ NR K/1"))) << widok.tresc.toStdString();
}

} // namespace
