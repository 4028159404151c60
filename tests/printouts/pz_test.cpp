// The goods-receipt printouts of a stored fuel delivery through their built-in
// templates compared with their expected text (33 cashier, 34 manager, 35
// accounting); then the single fields and blocks: the running sums, the
// conversion difference, the MM+ title, the duplicate mark, a receipt
// without positions or readings, a field the position query lacks, a
// station's own file, and the program's print path.

#include "printouts/pz.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {

namespace {

// Reads an expected printout, stored in Windows-1250 like the printed files. A file that can't be
// opened gives an empty text, so the comparison fails and shows what was printed.
QString pzOczekiwany(const QString &nazwa)
{
    QFile f(QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + nazwa);
    return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
}

// The printouts reach their settings, database, clock and paths through program-wide pointers and
// setters. SetUp points these at members of the fixture and at its database, and TearDown has to
// take them back before the members are gone.
class PZWydrukTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The plain pointer is taken before the ownership moves to the global registry. It is
        // valid until SetGlobalRegAccess(nullptr) in TearDown.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Kos"}, std::tuple{"Ajent", "Adres", "Polna 3, 30-001 Kraków"},
              std::tuple{"Ajent", "NIP", "123-456-78-90"}, std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        // The station's key is created before OpenConfigFiles opens the settings for the same
        // name.
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        // The temporary folder lies inside the test's own directory and goes away with it.
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        SetPZSession(db());
        // The clock stands at 7 March 2026, 8:00, which keeps the print date in the expected texts
        // the same on every run.
        SetPZClock(&clock);
        DodajWzorcePZ(factory);

        test::addContractor(db(), {.ID = 5, .Nazwa = "Petro Hurt", .NIP = "5260250274", .Miejscowosc = "Płock",
                                   .KodPoczt = "09-400", .UlicaNumer = "Chemików 7"});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej napędowy", .IndTow = "ON", .SWW = "2710", .TypPozTow = 1, .NazwaSkr = "ON"});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Olej silnikowy 5W30", .IndTow = "OS530", .TypPozTow = 2});
        test::addGoods(db(), {.ID = 4, .Nazwa = "Płyn do spryskiwaczy", .IndTow = "PS5", .TypPozTow = 2});
        // Litres are in hundredths, unit prices in grosze and zakupnetto in zlotys: 100000 at 450
        // is 1000 l x 4.50 = 4500. The lots in pozmag must add up to the quantity sold of their
        // position, here 60000 + 40000 for the two tanks. Position 3 has two quantities, 2 cartons
        // bought and 24 pieces sold, which the conversion tests build on. The two meter readings
        // differ in stan, 1 and 0.
        exec(QStringLiteral(
            "insert into uzytkownik (id, imie, nazwisko) values (4, 'Anna', 'Nowak');"
            "insert into formplat (id, nazwa) values (2, 'Przelew');"
            "insert into miary (id, nazwaskr) values (1, 'l'), (2, 'szt'), (3, 'kart');"
            "insert into magazyny (id, nazwa) values (1, 'Zbiornik 1'), (2, 'Zbiornik 2'), (3, 'Sklep');"
            // The fuel delivery: 1000 l of diesel in two tanks, and two articles,
            // the second bought in cartons of 12 and sold in pieces.
            "insert into nagldokprzych (id, typdok, nrdok, data, kontrahid, uzytkownikid, typtransakcji, transdesc,"
            " odbiorcadok, nrzamsap, nrzamowienia, nrzapotrz, kierowca, datawystdokzak, terminpl, formaplid,"
            " standokumentu) values"
            " (1, 5, 'PZ/12/2026', '2026-03-06 10:00', 5, 4, 'D', '', 'WZ/77/2026', '4500012345', 'ZAM/3',"
            " 'SENT20260306ABC', 'Jan Kos', '2026-03-05', 14, 2, 4);"
            "insert into dodnagldokprzych (id, uwagi) values (1, 'Dostawa nocna');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, cenajed, zakupnetto,"
            " vatprocent, vatsymbol, cenasprzed, jedsprzid, jedzakupuid, iloscewid, waga, gestosc, atest) values"
            " (1, 1, 2, 1, 100000, 100000, 450, 4500, 2300, 1, 609, 1, 1, 990.5, 825.4321, 0.8254, 'AT/1/26'),"
            " (2, 1, 3, 2, 12, 12, 1850, 222, 2300, 1, 2999, 2, 2, null, null, null, null),"
            " (3, 1, 4, 3, 2, 24, 3000, 60, 800, 2, 399, 2, 3, null, null, null, null);"
            "insert into pozmag (id, poztowid, pozdokprzychid, magazynid, iloscpoczatkowa) values"
            " (1, 2, 1, 1, 60000), (2, 2, 1, 2, 40000), (3, 3, 2, 3, 12), (4, 4, 3, 3, 24);"
            "insert into zbiornik (id, magazynid, poztowid) values (1, 1, 2);"
            "insert into polzbdisp (id, idzb, iddisp, idwaz) values (1, 1, 1, 1), (2, 1, 2, 1);"
            "insert into pz_liczniki (id, nagldokprzychid, dystrybutorid, dystrybutornr, wazid, licznik, stan) values"
            " (1, 1, 1, 1, 1, 12345.67, 1), (2, 1, 2, 2, 1, 23456.7, 0)"));
    }
    void TearDown() override
    {
        // An empty handle releases the connection before the base class closes the database.
        SetPZSession(QSqlDatabase());
        SetPZClock(nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        // Cleared before the manager itself is shut down, so that the global pointer does not lead
        // to a finished one.
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    int print(quint16 id, TParamWydrukuPZ p, QString &text)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // Without this a print that writes nothing would hand back the text of the print before
        // it.
        QFile::remove(file);
        const int kod = printer.PrintToFile(id, &p, file, QString());
        QFile f(file);
        text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return kod;
    }
    // The short form for prints that must succeed; the 0 in the parameters means no duplicate. The
    // engine's last error is shown when the result is not 0.
    QString print(quint16 id, qint32 dok = 1)
    {
        QString text;
        EXPECT_EQ(print(id, TParamWydrukuPZ{dok, 0, id}, text), 0) << printer.LastError().toStdString();
        return text;
    }
    // An opened source; the fields read its first rows.
    std::unique_ptr<TPrintSourcePZ> zrodlo(quint16 id = WydrukPZ1, qint32 dok = 1, qint32 duplikat = 0)
    {
        auto s = std::make_unique<TPrintSourcePZ>(id, &printer);
        TParamWydrukuPZ p{dok, duplikat, id};
        // The document has to be set before Open, which reads its rows.
        EXPECT_TRUE(s->SetParams(&p));
        s->Open();
        return s;
    }

    // Not owned here; the global registry holds the object.
    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // Takes the address of the factory, which must therefore be declared above it, to be built
    // first and destroyed last.
    TTemplatePrinter printer{&factory};
    test::ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(8, 0))};
};

TEST_F(PZWydrukTest, EachLayoutPrintsTheFuelDeliveryAsExpected)
{
    // The three layouts print the same delivery, so a changed row in SetUp changes all three
    // expected files.
    for (const auto &[id, plik] : {std::pair{WydrukPZ1, "pz_33_dostawa_paliwa.prt"},
                                   std::pair{WydrukPZ2, "pz_34_dostawa_paliwa.prt"},
                                   std::pair{WydrukPZ3, "pz_35_dostawa_paliwa.prt"}}) {
        SCOPED_TRACE(plik);
        const QString wynik = print(id);
        EXPECT_EQ(wynik, pzOczekiwany(QString::fromLatin1(plik))) << wynik.toStdString();
    }
}

// Fields of the sums are read between the rows, because their value depends on how far the block
// has been walked. Nastepny steps to the next row and returns true when there is none left.
TEST_F(PZWydrukTest, TheSumsGrowWithThePositionsBlock)
{
    auto s = zrodlo();
    // The first batch: 600 l of the delivery's 1000 l, 2700.0000 of 4500.
    EXPECT_EQ(s->TekstPola(90), QStringLiteral("1"));
    EXPECT_EQ(s->TekstPola(140), QStringLiteral("Zbiornik 1"));
    EXPECT_EQ(s->TekstPola(150), QStringLiteral("600"));
    // The part of the purchase value that falls to this lot: 4500 x 600 / 1000. The thousands are
    // parted by a no-break space, so a plain blank in an expected text would not match.
    EXPECT_EQ(s->TekstPola(205), QStringLiteral("2\u00A0700,0000"));
    // 600 l x 6.09 = 3654.00.
    EXPECT_EQ(s->TekstPola(185), QStringLiteral("3\u00A0654,00"));
    EXPECT_FALSE(s->Nastepny(1));
    EXPECT_EQ(s->TekstPola(90), QStringLiteral("2"));
    // The first lot's 2700 and the second's 1800 make the whole 4500 of the diesel.
    EXPECT_EQ(s->TekstPola(205), QStringLiteral("4\u00A0500,0000"));
    // This layout has a row per lot and not per position: the diesel's two, then the oil and the
    // washer fluid. Four rows give three times false and then true.
    EXPECT_FALSE(s->Nastepny(1));
    EXPECT_FALSE(s->Nastepny(1));
    EXPECT_TRUE(s->Nastepny(1));
    // The totals: purchase net 4782, its VAT 1035 + 51.06 + 4.80, sale gross
    // 6090 + 359.88 + 95.76.
    EXPECT_EQ(s->TekstPola(340), QStringLiteral("4\u00A0782,0000"));
    EXPECT_EQ(s->TekstPola(350), QStringLiteral("1\u00A0090,86"));
    // Net and VAT together: 4782.00 + 1090.86.
    EXPECT_EQ(s->TekstPola(360), QStringLiteral("5\u00A0872,86"));
    EXPECT_EQ(s->TekstPola(460), QStringLiteral("6\u00A0545,64"));
    // The quantities are added up across their units, 1000 l + 12 + 24 pieces.
    EXPECT_EQ(s->TekstPola(155), QStringLiteral("1\u00A0036"));
    // The cursor stays on the last row: its values still read.
    EXPECT_EQ(s->TekstPola(100), QStringLiteral("Płyn do spryskiwaczy"));
}

TEST_F(PZWydrukTest, PositionValuesOfTheTable)
{
    auto s = zrodlo(WydrukPZ3);
    // pozycja is counted from 0 and equals the number of steps needed to reach the row.
    struct Przypadek
    {
        int pozycja;
        int pole;
        QString tekst;
    };
    // Diesel: 1000 l x 6.09 gross = 6090.00, VAT inside 1138.78; purchase
    // 4500 + 23 % = 5535.00. Cartons: 2 bought, 24 sold, 60.00 back exactly.
    for (const Przypadek &c : {Przypadek{0, 180, QStringLiteral("6\u00A0090,00")}, Przypadek{0, 260, QStringLiteral("1\u00A0138,78")},
                               Przypadek{0, 250, QStringLiteral("4\u00A0951,22")}, Przypadek{0, 240, QStringLiteral("5\u00A0535,00")},
                               Przypadek{0, 230, QStringLiteral("1\u00A0035,00")}, Przypadek{0, 270, QStringLiteral("451,22")},
                               Przypadek{0, 210, QStringLiteral("555,00")}, Przypadek{0, 265, QStringLiteral("10,03")},
                               Przypadek{0, 220, QStringLiteral("23")}, Przypadek{0, 280, QStringLiteral("-----")},
                               Przypadek{0, 120, QStringLiteral("1\u00A0000")}, Przypadek{0, 190, QStringLiteral("4,500")},
                               Przypadek{2, 120, QStringLiteral("2")}, Przypadek{2, 150, QStringLiteral("24")},
                               Przypadek{2, 280, QStringLiteral("0,00")}, Przypadek{2, 220, QStringLiteral("8")},
                               Przypadek{2, 130, QStringLiteral("kart")}, Przypadek{2, 160, QStringLiteral("szt")}}) {
        // Each case opens its own source and starts on the first row, so the order of the cases
        // does not matter.
        auto z = zrodlo(WydrukPZ3);
        for (int i = 0; i < c.pozycja; ++i)
            z->Nastepny(1);
        // The margins of the diesel follow from the values above: net 4951.22 - 4500 = 451.22,
        // gross 6090 - 5535 = 555.00, and in percent 451.22 / 4500 = 10.03. The dashes in field
        // 280 stand where goods are bought and sold in the same unit and quantity; the cartons
        // have a real difference, which is 0.00.
        EXPECT_EQ(z->TekstPola(c.pole), c.tekst) << c.pozycja << "/" << c.pole;
    }
    // Layout 35 lists per position and has no warehouse.
    EXPECT_THROW(s->TekstPola(140), std::runtime_error);
}

TEST_F(PZWydrukTest, TheConversionDifferenceAndAZeroPurchaseMargin)
{
    // 3 cartons sold as 7 pieces; the oil bought for nothing.
    exec(QStringLiteral("update pozdokprzych set ilosc = 3, iloscsprz = 7, zakupnetto = 100.03 where id = 3;"
                        "update pozmag set iloscpoczatkowa = 7 where id = 4;"
                        "update pozdokprzych set zakupnetto = 0 where id = 2"));
    // Opened after the updates, as a source shows the rows it read on opening.
    auto s = zrodlo(WydrukPZ3);
    s->Nastepny(1);
    // The percentage would divide by the purchase value. With 0 there it prints as 0,00.
    EXPECT_EQ(s->TekstPola(265), QStringLiteral("0,00"));
    s->Nastepny(1);
    // X = round2(100.03 x 3 / 7) = 42.87; Y = round2(42.87 x 7 / 3) = 100.03.
    EXPECT_EQ(s->TekstPola(280), QStringLiteral("0,00"));
    exec(QStringLiteral("update pozdokprzych set zakupnetto = 100 where id = 3"));
    // The second update needs a new source too; s stays with the old value of 100.03.
    auto t = zrodlo(WydrukPZ3);
    t->Nastepny(1);
    t->Nastepny(1);
    // X = 42.86, Y = round2(100.0067) = 100.01: the difference -0.01.
    EXPECT_EQ(t->TekstPola(280), QStringLiteral("-0,01"));
}

// Pomin returns true when a block is to be left out, so the expected false values are the blocks
// that print.
TEST_F(PZWydrukTest, TheOptionalBlocksFollowTheHeader)
{
    auto s = zrodlo();
    EXPECT_FALSE(s->Pomin(100));
    EXPECT_FALSE(s->Pomin(101));
    EXPECT_FALSE(s->Pomin(200));
    EXPECT_FALSE(s->Pomin(201));
    EXPECT_FALSE(s->Pomin(202));
    EXPECT_TRUE(s->Pomin(405));
    EXPECT_TRUE(s->Pomin(550));
    EXPECT_TRUE(s->Pomin(555));
    EXPECT_FALSE(s->Pomin(3)); // the first position is fuel
    // The letter comes from stan of the reading: 1 gives A and 0 gives R.
    EXPECT_EQ(s->TekstPola(6), QStringLiteral("A"));
    EXPECT_EQ(s->TekstPola(604), QStringLiteral("12\u00A0345,67"));
    // The readings have a row position of their own; stepping through them leaves the goods where
    // they were.
    EXPECT_FALSE(s->Nastepny(201));
    EXPECT_EQ(s->TekstPola(6), QStringLiteral("R"));
    EXPECT_TRUE(s->Nastepny(201));
    // The same question gave false before the readings were walked. Once the last one has been
    // passed, the block counts as finished.
    EXPECT_TRUE(s->Pomin(201));
    EXPECT_EQ(s->TekstPola(101), QStringLiteral("Numer SENT : SENT20260306ABC"));
    EXPECT_EQ(s->TekstPola(35), QStringLiteral("Nr zamówienia SAP: 4500012345"));
    EXPECT_EQ(s->TekstPola(520), QStringLiteral("2026.03.05"));
    // The 14 days run from the supplier's document of 5 March. Counted from the receipt's own
    // date, 6 March, they would end on the 20th.
    EXPECT_EQ(s->TekstPola(530), QStringLiteral("2026.03.19"));
    EXPECT_EQ(s->TekstPola(540), QStringLiteral("Przelew"));
    EXPECT_EQ(s->TekstPola(500), QStringLiteral("Anna Nowak"));
    // Today's date by the test clock, with the day first, unlike the other dates of the document.
    EXPECT_EQ(s->TekstPola(14), QStringLiteral("07.03.2026"));
    // An unknown field number gives an empty text, whereas the warehouse field of layout 35
    // throws.
    EXPECT_EQ(s->TekstPola(999), QString());

    // The two blanks in nrzapotrz must count as empty. The state goes from 4 to 12, which adds 8,
    // and that brings up block 555.
    exec(QStringLiteral("delete from pz_liczniki; delete from dodnagldokprzych;"
                        "update nagldokprzych set nrzapotrz = '  ', kierowca = '', nrzamsap = '', datawystdokzak = null,"
                        " standokumentu = 12 where id = 1"));
    auto t = zrodlo();
    for (int blok : {100, 101, 200, 201, 202})
        EXPECT_TRUE(t->Pomin(blok)) << blok;
    EXPECT_FALSE(t->Pomin(555));
    EXPECT_EQ(t->TekstPola(35), QString());
    // A missing date prints as one blank, not as an empty text like the order number above.
    EXPECT_EQ(t->TekstPola(520), QStringLiteral(" "));
}

// The mark is block 666. It needs both the setting and a reprint, and the table goes through the
// four combinations.
TEST_F(PZWydrukTest, TheDuplicateMarkPrintsOnlyOnAReprintWhenSet)
{
    struct Przypadek
    {
        bool ustawienie;
        qint32 duplikat;
        bool pominiety;
    };
    for (const Przypadek &c : {Przypadek{false, 0, true}, Przypadek{false, 1, true}, Przypadek{true, 0, true},
                               Przypadek{true, 1, false}}) {
        // Written before the source is created, so that the source meets the setting of its own
        // case.
        ASSERT_TRUE(global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujDuplikat"), c.ustawienie));
        EXPECT_EQ(zrodlo(WydrukPZ1, 1, c.duplikat)->Pomin(666), c.pominiety) << c.ustawienie << c.duplikat;
    }
}

TEST_F(PZWydrukTest, TitlesOfAReceiptAndAnMmPlusTransfer)
{
    // The title of an ordinary receipt is taken from the sales texts for type 5 at the date of the
    // clock, the same call the expected value makes.
    EXPECT_EQ(zrodlo()->TekstPola(30), sales::TytulDokumentu(5, clock.now()) + QStringLiteral(" nr PZ/12/2026"));
    // Type 19 together with transaction type 'IP' makes the transfer title, with two blanks before
    // "nr".
    exec(QStringLiteral("update nagldokprzych set typdok = 19, typtransakcji = 'IP', nrdok = 'MM/4/2026' where id = 1"));
    EXPECT_EQ(zrodlo()->TekstPola(30), QStringLiteral("PRZESUNIĘCIE MIĘDZYMAGAZYNOWE MM+  nr MM/4/2026"));
    // The type stays 19 and only the transaction type changes, which is enough to lose the
    // transfer title.
    exec(QStringLiteral("update nagldokprzych set typtransakcji = 'D' where id = 1"));
    EXPECT_FALSE(zrodlo()->TekstPola(30).startsWith(QStringLiteral("PRZESUNIĘCIE")));
}

TEST_F(PZWydrukTest, AReceiptWithoutPositionsPrintsZeroSums)
{
    // The lots go before the positions they point to.
    exec(QStringLiteral("delete from pozmag; delete from pozdokprzych"));
    auto s = zrodlo();
    // The block is not left out although there is no row: it prints once with empty fields, and
    // the first step ends it.
    EXPECT_FALSE(s->Pomin(1));
    EXPECT_EQ(s->TekstPola(100), QString());
    EXPECT_TRUE(s->Nastepny(1));
    // Sums that have seen no row still print as numbers, with four decimals for the purchase value
    // and two for the others.
    EXPECT_EQ(s->TekstPola(205), QStringLiteral("0,0000"));
    EXPECT_EQ(s->TekstPola(460), QStringLiteral("0,00"));
    QString text;
    EXPECT_EQ(print(WydrukPZ2, TParamWydrukuPZ{1, 0, WydrukPZ2}, text), 0) << printer.LastError().toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("PZ/12/2026")));
}

TEST_F(PZWydrukTest, AStationsOwnFileWins)
{
    // Both files lie in the folder given to SetPTPath: the .IMA file holds the text of the form,
    // the .TOK file the fields and blocks it uses.
    for (const char *nazwa : {"PZ2.IMA", "PZ.TOK"}) {
        QFile f(dir.filePath(QString::fromLatin1(nazwa)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // "F 205 12 R" sets field 205 to the right in 12 characters. Block 1 has no text between
        // its marks but is still walked, and the sum after it depends on that.
        f.write(QByteArray(nazwa) == "PZ.TOK" ? "F 30\r\nF 205 12 R\r\nB 1\r\n" : "Nasz PZ {30}\r\n[[1\r\n]]1\r\nSuma {205}\r\n");
    }
    // The sum is 4500 + 222 + 60 = 4782. Its text has 10 characters, so the width of 12 adds two
    // blanks to the one already in the form.
    EXPECT_EQ(print(WydrukPZ2), QStringLiteral("Nasz PZ %1\r\nSuma   4\u00A0782,0000\r\n").arg(zrodlo()->TekstPola(30)));
}

// Takes the place of a printer and keeps the text and the title of the last print for the test.
class ZapisanyWydruk : public IPrintFactory
{
public:
    // The file is read during the call, so the test does not depend on it being there afterwards.
    // If it can't be opened, text keeps its former content.
    bool Print(const QString &, const QString &fileName, bool, int, const QString &title) override
    {
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly))
            text = decodeCodePage(f.readAll(), CodePage::Windows1250);
        tytul = title;
        return true;
    }
    QString text, tytul;
};

TEST_F(PZWydrukTest, TheProgramsPrintPathReachesEachTemplate)
{
    ZapisanyWydruk druk;
    // The factory is a local object, so the global pointer has to be reset at the end of the test.
    // The checks in the loop are EXPECT and not ASSERT, as a failed ASSERT would leave before
    // that.
    SetPrintFactory(&druk);
    for (const auto &[typ, plik] : {std::pair{0, "pz_33_dostawa_paliwa.prt"}, std::pair{1, "pz_34_dostawa_paliwa.prt"},
                                    std::pair{2, "pz_35_dostawa_paliwa.prt"}}) {
        // Emptied before each print, or a print that never reaches the factory would be compared
        // with the text of the type before.
        druk.text.clear();
        // Types 0, 1 and 2 are turned into the templates 33, 34 and 35 by SzablonPZDlaTypu. The
        // result must be the same text as in the direct print.
        EXPECT_EQ(DrukujPZ(printer, SzablonPZDlaTypu(typ), 1, QString()), 0) << printer.LastError().toStdString();
        EXPECT_EQ(druk.text, pzOczekiwany(QString::fromLatin1(plik))) << typ;
        EXPECT_EQ(druk.tytul, QStringLiteral("PZ"));
    }
    SetPrintFactory(nullptr);
}

} // namespace

} // namespace vask::printouts
