// The statement of sales documents' printouts 66 and 141: the whole text
// against golden files, the walk's blocks and ordinals, the fuel lists, the
// costs by section, and the PDF; then the statement by payment form 143.

#include "statements/prnzzds.h"
#include "statements/zzdsfpl.h"

#include "core/settings/configfile.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// A namespace of its own: the dialogs' tests it is built with keep their
// fixtures in vask::statements::test.
namespace vask::statements::zzdsprint {
namespace test = vask::test;
namespace {

using test::DT;

// The raw insert of the purchase lot in SetUp writes the coffee's id as a plain 3, so kKawa has to
// keep that value.
constexpr qint32 kBenzyna = 1, kAutogaz = 2, kKawa = 3, kOn = 4;

// A golden file that can't be opened gives an empty string, so the comparison fails and shows the
// whole printout. The decoding matches the one in wydruk, so both sides are compared as Unicode
// text.
QString wzorzecZZDS(const QString &nazwa)
{
    QFile f(QStringLiteral(VASK_STATEMENTS_GOLDEN "/") + nazwa);
    return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
}

// The common base of the option sets. It turns on no section, so used alone it gives a walk with
// nothing in it; each test adds the flags it needs.
TPSZZDS grudzien()
{
    TPSZZDS o;
    o.aOdData = DT("2026-12-01 00:00");
    o.aDoData = DT("2026-12-31 23:59");
    o.aAjent = true;
    return o;
}

// December: FV/1 (bits A and K, its buyer changed by FVK/1 to Gamma) with
// 50 l of fuel, a coffee and a zero diesel line; FV/2 of Beta; a WZ in cash
// with 10 l of fuel and a zero LPG line; receipt P/1; a WZ on credit and a
// quantity correction of an invoice, a receipt return, each with purchase
// lots at 4.00 a unit behind their transactions.
class PrnZZDSTest : public test::StationDatabaseTest
{
protected:
    // Settings, database manager, configuration and print paths are made ready first, then the
    // goods, contractors and documents. Amounts are in hundredths (30000 is 300.00), and so are
    // fuel quantities (5000 is 50 l), while coffee is counted in whole pieces.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The plain pointer is taken before ownership moves to the global holder. It stays good
        // until TearDown empties that holder.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        // The global points at a member of this fixture, so TearDown must clear it before the
        // fixture dies.
        db::DBManager = &manager;
        // The seller's details; the PDF check later looks for the name Stacja Kos written here.
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Kos"}, std::tuple{"Ajent", "Adres", "Polna 3, 30-001 Kraków"},
              std::tuple{"Ajent", "NIP", "123-456-78-90"}, std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        // The workstation's key and the settings session both have to exist before the
        // configuration of SERV is opened.
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        // The printouts get the fixture's clock, standing at 4 January 2027 08:00, so that a
        // golden file doesn't depend on the day the test runs.
        UstawSrodowiskoZZDS(db(), &clock);
        ZarejestrujWydrukiZZDS();

        // TypPozTow 1 puts goods on the fuel lists; the coffee, with 2, stays off them.
        test::addGoods(db(), {.ID = kBenzyna, .Nazwa = QStringLiteral("Benzyna bezołowiowa 95 Super"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = kAutogaz, .Nazwa = QStringLiteral("Autogaz LPG"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = kKawa, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2});
        test::addGoods(db(), {.ID = kOn, .Nazwa = QStringLiteral("ON Ekodiesel"), .TypPozTow = 1});
        // Only Alfa and Gamma have a contractor row. Beta, number 101, lives only in the header of
        // FV/2, since documents carry their buyer's details themselves.
        test::addContractor(db(), {.ID = 100, .Nazwa = QStringLiteral("Alfa Sp. z o.o."), .NIP = QStringLiteral("111-11-11-111"),
                                   .Miejscowosc = QStringLiteral("Kraków"), .KodPoczt = QStringLiteral("30-001"),
                                   .UlicaNumer = QStringLiteral("Długa 1")});
        test::addContractor(db(), {.ID = 102, .Nazwa = QStringLiteral("Gamma S.A."), .NIP = QStringLiteral("333-33-33-333"),
                                   .Miejscowosc = QStringLiteral("Tarnów"), .KodPoczt = QStringLiteral("33-100"),
                                   .UlicaNumer = QStringLiteral("Krótka 2")});

        naglowek({.ID = 1, .NrDok = QStringLiteral("FV/1"), .Data = DT("2026-12-05 10:00"), .KontrahID = 100,
                  .KontrahNazwa = QStringLiteral("Alfa Sp. z o.o."), .NIP = QStringLiteral("111-11-11-111"),
                  .Miejscowosc = QStringLiteral("Kraków"), .KodPoczt = QStringLiteral("30-001"),
                  .UlicaNumer = QStringLiteral("Długa 1"), .StanDokumentu = 1 | 4, .NrTransakcji = 11});
        // The price fell from 6.20 to 6.00, so 50 l give a discount of 10.00, the amount the fuel
        // lists are expected to show.
        poz(1, 1, kBenzyna, "5000", 30000, 2300, 1, 620, 600);
        poz(2, 1, kKawa, "1", 1000, 2300, 1);
        // A line without quantity or value, there to show that a zero fuel is passed over in the
        // fuel list of section 1.
        poz(3, 1, kOn, "0", 0, 2300, 1);
        // 14 days from 5 December give the payment date 2026.12.19 that token 360 is expected to
        // print.
        test::addDocumentPayment(db(), {.ID = 1, .DokID = 1, .TerminPl = 14});
        naglowek({.ID = 2, .NrDok = QStringLiteral("FV/2"), .Data = DT("2026-12-06 10:00"), .KontrahID = 101,
                  .KontrahNazwa = QStringLiteral("Beta"), .NIP = QStringLiteral("222-22-22-222"),
                  .Miejscowosc = QStringLiteral("Wieliczka"), .KodPoczt = QStringLiteral("32-020"),
                  .UlicaNumer = QStringLiteral("Rynek 5"), .NrTransakcji = 12});
        poz(4, 2, kKawa, "2", 2000, 800, 2);
        // The correction refers to FV/1 twice, by DotyczyDokID and by PrevID, and names another
        // buyer. State 2048 marks it as one of quantity, which lets it carry a cost.
        naglowek({.ID = 3, .TypDok = 10, .NrDok = QStringLiteral("FVK/1"), .Data = DT("2026-12-20 10:00"), .KontrahID = 102,
                  .KontrahNazwa = QStringLiteral("Gamma S.A."), .NIP = QStringLiteral("333-33-33-333"),
                  .Miejscowosc = QStringLiteral("Tarnów"), .KodPoczt = QStringLiteral("33-100"),
                  .UlicaNumer = QStringLiteral("Krótka 2"), .DotyczyDokID = 1, .StanDokumentu = 2048,
                  .NrTransakcji = 13, .PrevID = 1});
        // The last argument names position 2, the coffee on FV/1. Its quantity drops from 1 to 0,
        // so one unit's cost of 4.00 is taken off.
        poz(5, 3, kKawa, "0", 0, 2300, 1, 0, 0, 2);
        // Same document type as WZ/2 below; only the cash bit in the state sends this one to
        // section 14 instead of 13.
        naglowek({.ID = 4, .TypDok = 3, .NrDok = QStringLiteral("WZ/1"), .Data = DT("2026-12-09 10:00"), .KontrahID = 100,
                  .KontrahNazwa = QStringLiteral("Alfa Sp. z o.o."), .NIP = QStringLiteral("111-11-11-111"),
                  .Miejscowosc = QStringLiteral("Kraków"), .KodPoczt = QStringLiteral("30-001"),
                  .UlicaNumer = QStringLiteral("Długa 1"), .StanDokumentu = kStanGotowka, .NrTransakcji = 14});
        poz(6, 4, kBenzyna, "1000", 6000, 2300, 1);
        poz(7, 4, kAutogaz, "0", 0, 2300, 1);
        naglowek({.ID = 5, .TypDok = 3, .NrDok = QStringLiteral("WZ/2"), .Data = DT("2026-12-10 10:00"), .KontrahID = 100,
                  .KontrahNazwa = QStringLiteral("Alfa Sp. z o.o."), .NIP = QStringLiteral("111-11-11-111"),
                  .Miejscowosc = QStringLiteral("Kraków"), .KodPoczt = QStringLiteral("30-001"),
                  .UlicaNumer = QStringLiteral("Długa 1"), .NrTransakcji = 15});
        poz(8, 5, kKawa, "3", 3000, 2300, 1);
        // The return has a sale date one day before its own date and no buyer. Transaction 16
        // links it to its purchase cost.
        naglowek({.ID = 6, .TypDok = 17, .NrDok = QStringLiteral("ZW/1"), .Data = DT("2026-12-16 10:00"),
                  .DataSprzedazy = DT("2026-12-15 10:00"), .NrTransakcji = 16});
        poz(9, 6, kKawa, "1", 1000, 2300, 1);
        // The receipt has no document header: its position hangs on transaction 21, and the
        // receipt number is stored with the transaction's header.
        test::addTransactionLine(db(), {.ID = 21, .Numer = 21, .PozTowID = kKawa, .Data = DT("2026-12-15 10:00"), .TypDok = 12});
        test::addSalesPosition(db(), {.ID = 21, .PozTransakcID = 21, .PozTowID = kKawa, .Ilosc = test::C("1"),
                                      .VatWartProc = 2300, .VatSymbol = 1, .Kwota = 500, .NaglTrID = 21});
        test::addSaleTransactionHeader(db(), {.NaglTrID = 21, .NrParagonu = QStringLiteral("P/1")});

        // Lots at 4.00 a unit: WZ/2 takes 3 (12.00), FV/1's transaction 11
        // one (4.00), the return's transaction 16 one (4.00).
        exec(QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, data) values (1, 5, 'PZ/1', '2026-11-01')"));
        // The third value is the coffee's id and 400 is the unit price of 4.00. The ten pieces
        // cover the five that the transactions below take.
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto,"
                            " iloscpok, iloscpoksprz, vatprocent, dodid) values (1, 1, 3, 10, 10, 400, 0, 0, 0, 2300, 0)"));
        test::addBatch(db(), {.ID = 1, .PozTowId = kKawa, .PozDokPrzychId = 1, .DataPowstania = DT("2026-11-01")});
        // The second argument is the transaction number from a document's header, here 15 of WZ/2;
        // that number is the only link from the document to the lot it used.
        pobranie(31, 15, "3");
        pobranie(32, 11, "1");
        pobranie(33, 16, "1");
    }
    // Shared pointers are withdrawn while what they point to is still alive, and the database goes
    // last because the settings and the manager work on it.
    void TearDown() override
    {
        UstawSrodowiskoZZDS(QSqlDatabase(), nullptr);
        // Closed before the settings session is taken away on the next line.
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        // Cleared before the manager is shut down, so nothing can reach it through the global
        // afterwards.
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }

    void naglowek(const test::SalesHeader &h) { test::addSalesHeader(db(), h); }
    // The quantity is given as text and goes through test::C, while kwota, przed and cena are
    // whole hundredths. A dodId other than 0 names the position being corrected.
    void poz(qint32 id, qint32 dok, qint32 towar, const char *ilosc, qint32 kwota, qint16 vat, qint16 symbol,
             qint32 przed = 0, qint32 cena = 0, qint32 dodId = 0)
    {
        test::SalesPosition p{.ID = id, .NaglDokRozchID = dok, .PozTowID = towar, .Ilosc = test::C(ilosc),
                              .VatWartProc = vat, .VatSymbol = symbol, .CenaJed = cena, .DodID = dodId, .Kwota = kwota};
        // Zero means that no price before discount was given; the builder's own default is then
        // left alone instead of being overwritten with 0.
        if (przed)
            p.CenaJednPrzedRabatem = przed;
        test::addSalesPosition(db(), p);
    }
    // A transaction line 'id' of number 'numer' that took 'ilosc' of lot 1.
    void pobranie(qint32 id, qint32 numer, const char *ilosc)
    {
        // The line's number is what a document's NrTransakcji matches; the insert after it ties
        // the line to the lot with the quantity taken.
        test::addTransactionLine(db(), {.ID = id, .Numer = numer, .PozTowID = kKawa, .VatSymbol = 1});
        exec(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (0, %1, 1, %2)")
                 .arg(id)
                 .arg(QString::fromLatin1(ilosc)));
    }

    // The options come by value because the printer wants a pointer it may write through. The file
    // stays in dir under the given name, so a caller can go on to make a PDF from it.
    QString wydruk(quint16 id, TPSZZDS o, const QString &nazwa = QStringLiteral("out.PRT"))
    {
        QString plik = dir.filePath(nazwa);
        const int wynik = printer.PrintToFile(id, &o, plik, QString());
        // EXPECT and not ASSERT, since gtest's fatal assertions can't be used in a function that
        // returns a value.
        EXPECT_EQ(wynik, 0) << printer.LastError().toStdString();
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }

    // Turns a finished printout into a PDF, reads its text back with the pdftotext program, which
    // must be installed, and looks for each printed line in it. A column cut off at the page's
    // edge would make its line go missing.
    void pdfZawieraWszystko(const QString &plik)
    {
        const QString pdf = plik + QStringLiteral(".pdf");
        ASSERT_TRUE(PDFNoWindow(plik, pdf));
        QProcess pt;
        pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(pt.waitForFinished(30000));
        // Spacing and line breaks differ between the two texts, so both sides have each run of
        // white space reduced to one blank. The whole PDF becomes a single string in which a
        // printed line is one stretch of words.
        const QString tekst = QString::fromUtf8(pt.readAllStandardOutput()).simplified();
        for (const QString &l : ReadTxtPrn(plik).split(QLatin1Char('\n'))) {
            const QString w = l.simplified();
            if (!w.isEmpty()) {
                EXPECT_TRUE(tekst.contains(w)) << w.toStdString();
            }
        }
        // The seller's block and a buyer.
        EXPECT_TRUE(tekst.contains(QStringLiteral("Stacja Kos")));
        // One of the two is enough, because the option sets print different documents and so
        // different buyers.
        EXPECT_TRUE(tekst.contains(QStringLiteral("Alfa Sp. z o.o.")) || tekst.contains(QStringLiteral("Gamma S.A.")));
    }

    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    // Declared before the printer, which is built with its address and must be destroyed first.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    test::ManualClock clock{QDateTime(QDate(2027, 1, 4), QTime(8, 0))};
};

// Invoices with their details, cash WZ and receipts, with the fuel lists on. Petrol occurs in two
// of these sections, which gives the summary something to add up.
TPSZZDS zPaliwami()
{
    TPSZZDS o = grudzien();
    o.aPaliwo = true;
    o.aFV = o.aFVS = true;
    o.aWZGotowka = true;
    o.aPar = true;
    return o;
}

// The sections chosen here cover both signs of a cost: WZ adds, while the correction and the
// receipt return take off.
TPSZZDS zKosztem()
{
    TPSZZDS o = grudzien();
    o.aKoszt = true;
    o.aWZ = o.aWZS = true;
    o.aFVKor = o.aFVKorS = true;
    o.aParZwrot = true;
    return o;
}

// Printout 66 is compared with the fuel options and 141 with the cost options. A mismatch prints
// the whole text, not only the place of the first difference.
TEST_F(PrnZZDSTest, ThePrintoutsReadAsTheirGoldenFiles)
{
    const struct
    {
        quint16 id;
        TPSZZDS o;
        const char *plik;
    } przypadki[] = {
        {WydrukZZDKSWIN, zPaliwami(), "zzds_66_paliwa.prt"},
        {WydrukZZDKSWINKOSZT, zKosztem(), "zzds_141_koszt.prt"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.plik);
        const QString wynik = wydruk(c.id, c.o);
        EXPECT_EQ(wynik, wzorzecZZDS(QString::fromLatin1(c.plik))) << wynik.toStdString();
    }
}

TEST_F(PrnZZDSTest, ThePdfsHoldEveryColumnTheSellerAndTheBuyer)
{
    for (const auto &[id, o] : {std::pair{WydrukZZDKSWIN, zPaliwami()}, std::pair{WydrukZZDKSWINKOSZT, zKosztem()}}) {
        SCOPED_TRACE(id);
        const QString nazwa = QStringLiteral("zzds%1.PRT").arg(id);
        // The returned text is not needed here, only the file it leaves. The printout's number in
        // the name keeps the two files apart.
        wydruk(id, o, nazwa);
        pdfZawieraWszystko(dir.filePath(nazwa));
    }
}

// The engine's calls by hand: the blocks and fields of a walk.
class ZZDSWalk
{
public:
    // The options are kept as a member so that the address given to SetParams outlives the
    // constructor. They must be set before Open, which works from them.
    explicit ZZDSWalk(TPSZZDS o, TTemplatePrinter *p) : opcje(std::move(o)), s(WydrukZZDKSWIN, p)
    {
        s.SetParams(&opcje);
        s.Open();
    }
    // Closing here also covers a test that leaves early through a failed ASSERT.
    ~ZZDSWalk() { s.Close(); }
    TPSZZDS opcje;
    TPrnSourceZZDS s;
};

// Both calls answer true when there is nothing to print: PomijajBlok to leave a block out,
// NastepnyRekord when no further record exists. Level 1 steps through sections and level 3 through
// the documents of one section.
TEST_F(PrnZZDSTest, TheWalkNumbersDocumentsPerSectionAndEndsWithoutSections)
{
    {
        // Without a section flag there is no current section, block 1 is left out, and the grand
        // total still prints as a zero.
        ZZDSWalk w(grudzien(), &printer);
        EXPECT_EQ(w.s.Sekcja(), nullptr);
        EXPECT_TRUE(w.s.PomijajBlok(1));
        EXPECT_EQ(w.s.TekstPola(700), QStringLiteral("0,00"));
    }
    TPSZZDS o = grudzien();
    o.aFV = o.aFVS = true;
    o.aWZ = o.aWZS = true;
    ZZDSWalk w(o, &printer);
    ASSERT_FALSE(w.s.PomijajBlok(1));
    EXPECT_EQ(w.s.Sekcja()->Nr, 1);
    // Before the detail starts, tokens 20 and 30 give the first and the last document number of
    // the section.
    EXPECT_EQ(w.s.TekstPola(20), QStringLiteral("FV/1"));
    EXPECT_EQ(w.s.TekstPola(30), QStringLiteral("FV/2"));
    ASSERT_FALSE(w.s.PomijajBlok(102));
    // From the documents on, tokens 20 and 30 are empty.
    EXPECT_EQ(w.s.TekstPola(20), QString());
    // The ordinal counts within a section: 1 and 2 for the two invoices, then 1 again for the WZ
    // in section 13.
    EXPECT_EQ(w.s.TekstPola(7), QStringLiteral("1"));
    EXPECT_EQ(w.s.TekstPola(300), QStringLiteral("FV/1"));
    // Bits 1 and 4 with a correction that moved the buyer: "A KK", never K.
    EXPECT_EQ(w.s.TekstPola(301), QStringLiteral("A KK"));
    // The header of FV/1 still says Alfa; the name comes from the correction FVK/1, which changed
    // the buyer.
    EXPECT_EQ(w.s.TekstPola(330), QStringLiteral("Gamma S.A."));
    EXPECT_EQ(w.s.TekstPola(360), QStringLiteral("2026.12.19"));
    ASSERT_FALSE(w.s.NastepnyRekord(3));
    EXPECT_EQ(w.s.TekstPola(7), QStringLiteral("2"));
    EXPECT_EQ(w.s.TekstPola(300), QStringLiteral("FV/2"));
    // FV/2 has no state bits and no correction, so its marks are empty.
    EXPECT_EQ(w.s.TekstPola(301), QString());
    EXPECT_TRUE(w.s.NastepnyRekord(3));
    ASSERT_FALSE(w.s.NastepnyRekord(1));
    EXPECT_EQ(w.s.Sekcja()->Nr, 13);
    ASSERT_FALSE(w.s.PomijajBlok(102));
    EXPECT_EQ(w.s.TekstPola(7), QStringLiteral("1"));
    // WZ/2 has no payment row, so its payment date prints as a blank.
    EXPECT_EQ(w.s.TekstPola(360), QStringLiteral(" "));
    EXPECT_TRUE(w.s.NastepnyRekord(3));
    EXPECT_TRUE(w.s.NastepnyRekord(1));
    // Past the last section the title token gives a blank, so a block printed after the walk shows
    // no old title.
    EXPECT_EQ(w.s.TekstPola(10), QStringLiteral(" "));
}

// The texts file is written twice with different titles for one key. The second walk must show the
// second title, which would fail if a text were kept from the first open.
TEST_F(PrnZZDSTest, KeyedTextsAreReadAgainAtEachOpen)
{
    QTemporaryDir teksty;
    ASSERT_TRUE(teksty.isValid());
    // Rewrites the whole file. The QFile closes when the lambda ends, so the content is on disk
    // before a manager reads it.
    const auto zapisz = [&](const char *tytul) {
        QFile plik(teksty.path() + QStringLiteral("/vask.PL"));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(QStringLiteral("[dmZZDS]\r\nsdmZZDSFVVATPoj=%1\r\nsdmZZDSWszyscyKontrahenci=Każdy\r\n")
                       .arg(QString::fromUtf8(tytul))
                       .toUtf8());
    };
    zapisz("Faktury pojedyncze");
    // The manager is given the path without its ending and the language apart; together they name
    // the vask.PL written above.
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>(teksty.path() + QStringLiteral("/vask"), QStringLiteral("PL")));
    TPSZZDS o = grudzien();
    o.aFV = o.aWZ = true;
    {
        // The inner scope closes this walk before the file and the manager are replaced.
        ZZDSWalk w(o, &printer);
        EXPECT_EQ(w.s.TekstPola(10), QStringLiteral("Faktury pojedyncze"));
        EXPECT_EQ(w.s.TekstPola(5), QStringLiteral("Każdy"));
        ASSERT_FALSE(w.s.NastepnyRekord(1));
        // Without a key in the file, the built-in title.
        EXPECT_EQ(w.s.TekstPola(10), QStringLiteral("Wydania zewnętrzne WZ"));
    }
    // Another texts file (another language) counts from the next open on.
    zapisz("Faktury VAT (jedna)");
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>(teksty.path() + QStringLiteral("/vask"), QStringLiteral("PL")));
    {
        ZZDSWalk w(o, &printer);
        EXPECT_EQ(w.s.TekstPola(10), QStringLiteral("Faktury VAT (jedna)"));
    }
    // Taken away again so that the other tests get the built-in titles.
    SetMultiLangGlobal(nullptr);
}

// An id that isn't found gives an empty text and not the wording for all contractors. When a
// contractor and a group are both set, the header names the group.
TEST_F(PrnZZDSTest, TheHeaderNamesTheFilters)
{
    exec(QStringLiteral("insert into grupykontrah (gk_id, gk_nazwa) values (5, 'Flota')"));
    // Asked for as "7,3", these two come out as Ubytek, Zwrot, so the order in the option doesn't
    // decide the order in print.
    exec(QStringLiteral("insert into corr_dict (id, active, name) values (3, 1, 'Ubytek'), (7, 1, 'Zwrot')"));
    test::addUser(db(), {.ID = 7, .Imie = QStringLiteral("Anna"), .Nazwisko = QStringLiteral("Nowak")});
    const struct
    {
        const char *nazwa;
        std::function<void(TPSZZDS &)> opcje;
        int pole;
        const char *tekst;
    } przypadki[] = {
        {"all contractors", [](TPSZZDS &) {}, 5, "Wszyscy kontrahenci"},
        {"one contractor with its tax id", [](TPSZZDS &o) { o.aKontrahID = 102; }, 5, "Gamma S.A., NIP: 333-33-33-333"},
        {"an unknown contractor", [](TPSZZDS &o) { o.aKontrahID = 999; }, 5, ""},
        {"a group's contractors", [](TPSZZDS &o) { o.aKontrahID = 102; o.aKontrahGrupaID = 5; }, 5,
         "Kontrahenci należący do grupy Flota"},
        {"a group left out", [](TPSZZDS &o) { o.aKontrahGrupaID = 5; o.aKontrahGrupaWykluczenie = true; }, 5,
         "Pominięci kontrahenci należący do grupy Flota"},
        {"an unknown group", [](TPSZZDS &o) { o.aKontrahGrupaID = 6; }, 5, ""},
        {"every user", [](TPSZZDS &) {}, 8, "Wszyscy użytkownicy"},
        {"one user, surname first", [](TPSZZDS &o) { o.aUzytkownikID = 7; }, 8, "Nowak Anna"},
        {"no categories", [](TPSZZDS &) {}, 9, " "},
        {"the categories by name", [](TPSZZDS &o) { o.aKorektyID = QStringLiteral("7,3"); }, 9,
         "Kategoria korekty: Ubytek, Zwrot"},
        {"every payment form", [](TPSZZDS &) {}, 6, "Wszystkie formy płatności"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        TPSZZDS o = grudzien();
        // One section is on so that the walk has something to open; the header tokens are read
        // before any step is made.
        o.aFV = true;
        c.opcje(o);
        ZZDSWalk w(o, &printer);
        EXPECT_EQ(w.s.TekstPola(c.pole), QString::fromUtf8(c.tekst));
    }
}

// A category list has the form "7,3". Anything else stops the fill with an error that quotes the
// list, and no output counts as written.
TEST_F(PrnZZDSTest, ARefusedCategoryListPrintsNothing)
{
    TPSZZDS o = grudzien();
    o.aFV = o.aRN = true;
    // Starts with a valid number on purpose, so a check of only the beginning would let it
    // through.
    o.aKorektyID = QStringLiteral("3;DROP");
    QString plik = dir.filePath(QStringLiteral("odmowa.PRT"));
    EXPECT_NE(printer.PrintToFile(WydrukZZDKSWIN, &o, plik, QString()), 0);
    EXPECT_TRUE(printer.LastError().contains(QStringLiteral("3;DROP"))) << printer.LastError().toStdString();
    EXPECT_FALSE(printer.LastFillWritten());
}

// Blocks 101 and 108 stand on the first fuel of a section and of the summary; levels 2 and 9 step
// through the rest. A first row shows even at zero, while later zero rows are passed.
TEST_F(PrnZZDSTest, FuelListsShowTheFirstRowAndSumAcrossSections)
{
    ZZDSWalk w(zPaliwami(), &printer);
    // Section 1: petrol, then the zero diesel is passed.
    ASSERT_FALSE(w.s.PomijajBlok(101));
    EXPECT_EQ(w.s.TekstPola(402), QStringLiteral("Benzyna bezołowiowa 95 Super"));
    // The discount of petrol on FV/1: 50 l at 0.20.
    EXPECT_EQ(w.s.TekstPola(452), QStringLiteral("10,00"));
    EXPECT_TRUE(w.s.NastepnyRekord(2));
    ASSERT_FALSE(w.s.NastepnyRekord(1));
    // Section 14: the zero LPG row comes first and shows.
    ASSERT_FALSE(w.s.PomijajBlok(101));
    EXPECT_EQ(w.s.TekstPola(402), QStringLiteral("Autogaz LPG"));
    EXPECT_EQ(w.s.TekstPola(442), QStringLiteral("0,00"));
    ASSERT_FALSE(w.s.NastepnyRekord(2));
    EXPECT_EQ(w.s.TekstPola(442), QStringLiteral("60,00"));
    EXPECT_EQ(w.s.TekstPola(443), QStringLiteral("60,00"));
    EXPECT_TRUE(w.s.NastepnyRekord(2));
    // The third section, the receipts, follows; after it the walk is at its end and the summary
    // can be read.
    ASSERT_FALSE(w.s.NastepnyRekord(1));
    ASSERT_TRUE(w.s.NastepnyRekord(1));
    // Once in the summary, its name cut to 20, the values summed.
    ASSERT_FALSE(w.s.PomijajBlok(108));
    // Twenty characters end just after the second word, so the blank at the end belongs to the
    // expected text.
    EXPECT_EQ(w.s.TekstPola(406), QStringLiteral("Benzyna bezołowiowa "));
    // 50 l from FV/1 and 10 l from WZ/1. The value below adds up likewise, 300.00 and 60.00 to
    // 360.00, and the discount comes from FV/1 alone.
    EXPECT_EQ(w.s.TekstPola(416), QStringLiteral("60,00"));
    EXPECT_EQ(w.s.TekstPola(446), QStringLiteral("360,00"));
    EXPECT_EQ(w.s.TekstPola(456), QStringLiteral("10,00"));
    EXPECT_TRUE(w.s.NastepnyRekord(9));
    // Two fuels are held although the summary gave only one row, since a zero fuel is kept but not
    // shown.
    EXPECT_EQ(w.s.Paliwa().size(), 2u);
}

// Each row turns on a single section, so the section's cost and the grand total must be the same.
// The cost is the quantity taken from the lot times 4.00: for WZ/2 that is 3 pieces, 12.00.
TEST_F(PrnZZDSTest, CostsFollowTheirSections)
{
    const struct
    {
        const char *nazwa;
        std::function<void(TPSZZDS &)> sekcja;
        // The state written to FVK/1. 2048 alone gives a cost, 2048 with 4194304 gives none, and
        // neither does 0.
        qint32 stanKorekty;
        const char *koszt;
    } przypadki[] = {
        {"a WZ adds the value of its transaction", [](TPSZZDS &o) { o.aWZ = true; }, 2048, "12,0000"},
        {"a quantity correction takes off the replaced version's", [](TPSZZDS &o) { o.aFVKor = true; }, 2048, "-4,0000"},
        {"a correction that carries no cost counts zero", [](TPSZZDS &o) { o.aFVKor = true; },
2048 | 4194304, "0,0000"},
        {"a correction of the price alone counts zero", [](TPSZZDS &o) { o.aFVKor = true; },
0, "0,0000"},
        {"a receipt return takes off", [](TPSZZDS &o) { o.aParZwrot = true; }, 2048, "-4,0000"},
        {"single invoices add their transactions", [](TPSZZDS &o) { o.aFV = true; }, 2048, "4,0000"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Set for every row, also where the correction isn't printed, because the database keeps
        // the state left by the row before.
        exec(QStringLiteral("update nagldokrozch set standokumentu = %1 where id = 3").arg(c.stanKorekty));
        TPSZZDS o = grudzien();
        o.aKoszt = true;
        c.sekcja(o);
        ZZDSWalk w(o, &printer);
        // Asserted because a walk without a section would give zeros, which two of the rows expect
        // anyway.
        ASSERT_NE(w.s.Sekcja(), nullptr);
        EXPECT_EQ(w.s.TekstPola(105), QString::fromLatin1(c.koszt));
        EXPECT_EQ(w.s.TekstPola(705), QString::fromLatin1(c.koszt));
    }
    // Without the option nothing is costed.
    TPSZZDS o = grudzien();
    // The same WZ that costs 12.00 above; only aKoszt is missing.
    o.aWZ = true;
    ZZDSWalk w(o, &printer);
    EXPECT_EQ(w.s.TekstPola(105), QStringLiteral("0,0000"));
}

// The same December paid by form: cash (1) and transfer (2). FV/1 has two
// transfer lines (100.00 and 210.00), WZ/2 (on credit) a transfer, the
// rest cash.
class PrnZZDSFPLTest : public PrnZZDSTest
{
protected:
    // Adds payment forms and payment lines to the December of the base class, whose set-up must
    // have succeeded first.
    void SetUp() override
    {
        PrnZZDSTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = QStringLiteral("Gotówka"), .Typ = 1});
        test::addPaymentForm(db(), {.ID = 2, .Nazwa = QStringLiteral("Przelew"), .Typ = 2});
        // Table 18 means that dok is a sales document's id, and 104 that it is a transaction's, as
        // for the receipt, number 21. The ids start at 10 to stay clear of payment 1 from the
        // base.
        const struct
        {
            qint32 id, dok, tabela, forma;
            const char *kwota, *vat;
        } linie[] = {
            {10, 1, 18, 2, "100", "18.70"}, {11, 1, 18, 2, "210", "39.27"}, {12, 2, 18, 1, "20", "1.48"},
            {13, 4, 18, 1, "60", "11.22"},  {14, 5, 18, 2, "30", "5.61"},   {15, 6, 18, 1, "10", "1.87"},
            {16, 21, 104, 1, "5", "0.93"},
        };
        for (const auto &l : linie)
            test::addDocumentPayment(db(), {.ID = l.id, .DokID = l.dok, .TableDok = l.tabela, .FormaPlID = l.forma,
                                            .Kwota = test::C(l.kwota), .KwotaVAT = test::C(l.vat)});
    }
};

// Cash payments in all the sections that the December data fills, each with its details. The tests
// for other forms or contractors start from this set and change only the filter.
TPSZZDS gotowkaWszystko()
{
    TPSZZDS o = grudzien();
    o.aFormaPlID = 1;
    o.aFV = o.aFVS = true;
    o.aWZ = o.aWZS = true;
    o.aWZGotowka = o.aWZGotowkaS = true;
    o.aPar = o.aParS = true;
    o.aParZwrot = o.aParZwrotS = true;
    o.aRWS = true;   // a detail flag without its section: nothing
    return o;
}

class ZZDSFPLWalk
{
public:
    explicit ZZDSFPLWalk(TPSZZDS o, TTemplatePrinter *p) : opcje(std::move(o)), s(WydrukZZDKSFPL, p)
    {
        // As in ZZDSWalk, the options are a member and are handed over before Open.
        s.SetParams(&opcje);
        s.Open();
    }
    ~ZZDSFPLWalk() { s.Close(); }
    // The numbers of the sections walked, to the end.
    QList<int> Sekcje()
    {
        // The number is read before the step. The loop ends when the step past the last section
        // leaves no current one, so afterwards the source stands at its end and the grand totals
        // are complete.
        QList<int> nr;
        while (s.Sekcja()) {
            nr << s.Sekcja()->Nr;
            s.NastepnyRekord(1);
        }
        return nr;
    }
    TPSZZDS opcje;
    TPrnSourceZZDSFPL s;
};

TEST_F(PrnZZDSFPLTest, ThePrintoutReadsAsItsGoldenFileAndItsPdfHoldsEveryColumn)
{
    // The PDF check below reads the same fpl.PRT, so the printout has to be made first.
    const QString wynik = wydruk(WydrukZZDKSFPL, gotowkaWszystko(), QStringLiteral("fpl.PRT"));
    EXPECT_EQ(wynik, wzorzecZZDS(QStringLiteral("zzds_143_gotowka.prt"))) << wynik.toStdString();
    pdfZawieraWszystko(dir.filePath(QStringLiteral("fpl.PRT")));
}

// Only lines of the chosen form count; the contractor is the one of the
// latest customer correction; a contractor group changes nothing.
TEST_F(PrnZZDSFPLTest, TheTotalsSumTheChosenFormsLinesOfTheIncludedSections)
{
    // Starts from the cash set and replaces the form, contractor and group; a 0 means no
    // restriction.
    const auto z = [](qint32 forma, qint32 kontrah, qint32 grupa) {
        TPSZZDS o = gotowkaWszystko();
        o.aFormaPlID = forma;
        o.aKontrahID = kontrah;
        o.aKontrahGrupaID = grupa;
        return o;
    };
    // Cash is 20 + 60 + 10 + 5 = 95.00, with the receipt return added and not taken off. Transfer
    // is 100 + 210 + 30 = 340.00, and without a form the two make 435.00.
    const struct
    {
        const char *opis;
        TPSZZDS o;
        const char *brutto, *vat;
    } przypadki[] = {
        {"cash", z(1, 0, 0), "95,00", "15,50"},
        {"transfer", z(2, 0, 0), "340,00", "63,58"},
        {"every form", z(0, 0, 0), "435,00", "79,08"},
        {"transfer of Gamma, the buyer FV/1 was corrected to", z(2, 102, 0), "310,00", "57,97"},
        {"transfer of Alfa: FV/1 is no longer hers", z(2, 100, 0), "30,00", "5,61"},
        {"cash with a contractor group", z(1, 0, 7), "95,00", "15,50"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.opis);
        ZZDSFPLWalk w(c.o, &printer);
        // The sections depend on the options and not on the payments found, so the list is the
        // same for each row. The parentheses keep the macro from splitting the list at its commas.
        EXPECT_EQ(w.Sekcje(), (QList<int>{1, 13, 14, 19, 22}));
        // Walking to the end first is needed: token 700 is the gross total and 840 the VAT over
        // all sections passed.
        EXPECT_EQ(w.s.TekstPola(700), QString::fromUtf8(c.brutto));
        EXPECT_EQ(w.s.TekstPola(840), QString::fromUtf8(c.vat));
        EXPECT_EQ(w.s.TekstPola(10), QStringLiteral(" "));
    }
}

// FV/1 is paid in two transfer lines but must appear once, with one ordinal, and count in the
// section with the sum of both.
TEST_F(PrnZZDSFPLTest, ADocumentOfTwoLinesOfTheFormIsOneLineAndTheNumbersClearInTheDetail)
{
    TPSZZDS o = grudzien();
    o.aFormaPlID = 2;
    o.aFV = o.aFVS = true;
    o.aWZ = true;
    ZZDSFPLWalk w(o, &printer);
    ASSERT_NE(w.s.Sekcja(), nullptr);
    EXPECT_EQ(w.s.TekstPola(20), QStringLiteral("FV/1"));
    // First and last number are the same because FV/2 was paid in cash and drops out of the
    // transfer statement.
    EXPECT_EQ(w.s.TekstPola(30), QStringLiteral("FV/1"));
    EXPECT_EQ(w.s.TekstPola(100), QStringLiteral("310,00"));
    EXPECT_EQ(w.s.TekstPola(10), QStringLiteral("Faktury VAT pojedyncze"));
    ASSERT_FALSE(w.s.PomijajBlok(102));
    // The number tokens are emptied once the detail begins, as in printout 66.
    EXPECT_EQ(w.s.TekstPola(20), QString());
    EXPECT_EQ(w.s.TekstPola(30), QString());
    EXPECT_EQ(w.s.TekstPola(7), QStringLiteral("1"));
    EXPECT_EQ(w.s.TekstPola(300), QStringLiteral("FV/1"));
    EXPECT_EQ(w.s.TekstPola(301), QStringLiteral("A KK"));
    EXPECT_EQ(w.s.TekstPola(330), QStringLiteral("Gamma S.A."));
    EXPECT_EQ(w.s.TekstPola(360), QStringLiteral("2026.12.19"));
    const QString jedna = w.s.TekstPola(101);
    // Token 101 holds the amount of a single payment line. The order of the two lines isn't fixed,
    // so either amount is accepted.
    EXPECT_TRUE(jedna == QStringLiteral("100,00") || jedna == QStringLiteral("210,00")) << jedna.toStdString();
    EXPECT_TRUE(w.s.NastepnyRekord(3));   // the second line is no second document
    // Section 13 without its detail flag: no detail block.
    ASSERT_FALSE(w.s.NastepnyRekord(1));
    EXPECT_EQ(w.s.Sekcja()->Nr, 13);
    EXPECT_TRUE(w.s.PomijajBlok(102));
    // Only WZ/2 was paid by transfer; the total is there although the section's detail is off.
    EXPECT_EQ(w.s.TekstPola(100), QStringLiteral("30,00"));
    // The tokens of rates, fuels and discounts print zero or a blank.
    for (int nr : {110, 111, 231, 250, 710, 830, 423, 457, 850, 416})
        EXPECT_EQ(w.s.TekstPola(nr), QStringLiteral("0,00")) << nr;
    // The fuel name is a text, so it prints as a blank where the number tokens print zero.
    EXPECT_EQ(w.s.TekstPola(406), QStringLiteral(" "));
    EXPECT_EQ(w.s.TekstPola(6), QStringLiteral("Przelew"));
}

} // namespace
} // namespace vask::statements::zzdsprint
