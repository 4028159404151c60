// The card-issue summary's saved options and its CSV file read back by
// Python's csv module, a customer name holding ";" in one cell, and the
// workbook read back by xlsx2csv.

#include "reports/cash/borozchcsv.h"
#include "reports/cash/borozchzest.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/report/reporttestsupport.h"
#include "print/reportfiles.h"
#include "print/vorbenk.h"
#include "printouts/borozch.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::reports {

namespace {

// The saved form is fixed-width uppercase hex with no separators: four 4-digit fields, four
// 8-digit IDs and a 4-digit Doc, 52 characters together. Nothing in the string marks a field, so
// changing the order or a width makes strings already saved read as other options.
TEST(BORozchOpcje, SavedStringReadsBack)
{
    TBORozchOpcje o;
    o.KrytOut = 7;
    // -1 takes 16 bits as FFFF and must come back as -1, not 65535, so the reader has to restore
    // the sign.
    o.SO = -1;
    o.SI = 2;
    o.SII = 1;
    o.KontrahentID = 0x1F;
    o.KierowcaID = 12;
    // 300 is 0x12C and is stored as 0000012C. The four IDs differ, so two swapped fields would
    // show.
    o.PojazdID = 300;
    o.DzialID = 5;
    o.Doc = 1;
    const QString t = ZapiszOpcjeBORozch(o);
    EXPECT_EQ(t.toStdString(), "0007FFFF000200010000001F0000000C0000012C000000050001");
    EXPECT_EQ(CzytajOpcjeBORozch(t), o);
}

// Fields are found by position, so a bad character costs the value of its own field and the later
// ones still line up. "-001" gives SO 0 while SI still reads 2.
TEST(BORozchOpcje, ADamagedFieldReadsAsZero)
{
    const QString pelny = QStringLiteral("0003000100020001000000070000000800000009000000040001");
    const struct
    {
        const char *tekst;
        TBORozchOpcje oczekiwane;
    } cases[] = {
        {"", {}},
        // Short: the kinds and the customer whole, the rest 0.
        {"000300010002000100000007000000", {3, 1, 2, 1, 7, 0, 0, 0, 0}},
        // A sign or a letter beyond F is not a hex digit.
        {"0003-00100020001000000070000000800000009000000040001", {3, 0, 2, 1, 7, 8, 9, 4, 1}},
        {"0003000100020001000000G70000000800000009000000040001", {3, 1, 2, 1, 0, 8, 9, 4, 1}},
    };
    // The undamaged string is checked first, so that a zero in the cases below comes from the
    // damage and not from the layout.
    EXPECT_EQ(CzytajOpcjeBORozch(pelny), (TBORozchOpcje{3, 1, 2, 1, 7, 8, 9, 4, 1}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(CzytajOpcjeBORozch(QString::fromLatin1(c.tekst)), c.oczekiwane);
    }
}

// Kryt is krytOut + 1. With an outer order, SortOut is 2 * krytOut + so + 1, so {3, 1} gives 4 and
// 8. SortIn is 1 for chronological, 2 for drivers and 3 for vehicles, whatever position the item
// has in its group. SortInIn is 1 or 2 under vehicles, 3 or 4 under drivers, and 0 when
// chronological.
TEST(BORozchOpcje, TheItemsGiveThePrintoutsOrders)
{
    const struct
    {
        int krytOut, so, si, sii;
        quint16 kryt, sortOut, sortIn, sortInIn;
        qint32 krytData;
    } cases[] = {
        // All by drivers by name: no inner "wg kierowców", so item 1 is vehicles.
        {3, 1, 0, 0, 4, 8, 1, 0, 0},
        {3, 0, 1, 1, 4, 7, 3, 2, 0},
        {0, 1, 1, 1, 1, 2, 2, 4, 0},
        {0, 0, 2, 0, 1, 1, 3, 1, 0},
        // All by vehicles: item 1 is drivers; an index beyond the items falls to the last.
        {2, 1, 1, 0, 3, 6, 2, 3, 0},
        {2, 0, 5, 0, 3, 5, 2, 3, 0},
        // One object: its ID, no outer order.
        {4, 1, 0, 0, 5, 0, 1, 0, 31},
        {5, 0, 0, 0, 6, 0, 1, 0, 34},
        {6, 0, 1, 0, 7, 0, 2, 3, 33},
        {7, 0, 1, 1, 8, 0, 3, 2, 32},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.krytOut << c.so << c.si << c.sii);
        // The customer, driver, vehicle and department get 31, 32, 33 and 34, so the expected
        // KrytData tells which ID field was picked. Item 6, one vehicle, must give 33.
        TBORozchOpcje o{c.krytOut, c.so, c.si, c.sii, 31, 32, 33, 34, 1};
        const printouts::TPSBORozch p = ParametryBORozch(o);
        EXPECT_EQ(p.Kryt, c.kryt);
        EXPECT_EQ(p.SortOut, c.sortOut);
        EXPECT_EQ(p.SortIn, c.sortIn);
        EXPECT_EQ(p.SortInIn, c.sortInIn);
        EXPECT_EQ(p.KrytData, c.krytData);
        EXPECT_TRUE(p.AllDoc);
        EXPECT_TRUE(p.KrytString.isEmpty());
    }
}

// Puts the settings, database manager, print paths and printout environment in place as
// process-wide state, then adds two issues of one customer and vehicle. TearDown has to undo the
// globals, since some of them point at members of this fixture.
class BORozchCSVTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the setup would go on with no usable database.
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        printouts::UstawSrodowiskoBORozch(db(), &clock);
        RejestrujBORozchCSV();

        // The name holds both the CSV delimiter and double quotes, so the cell survives only if
        // the writer quotes it and doubles the inner quotes.
        test::addContractor(db(), {.ID = 3, .Nazwa = "Trans; Bud \"Północ\"", .NIP = "1110002222"});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej napędowy", .IndTow = "ON", .TypPozTow = 1, .NazwaSkr = "ON"});
        test::addVehicle(db(), {.ID = 1, .KontrahID = 3, .NrRej = "KR 1001", .NrInw = "A1"});
        test::addDriver(db(), {.ID = 1, .KontrahID = 3, .NrEwid = "11", .Nazwisko = "Nowakowski-Kowalski", .Imie = "Jan Maria"});
        test::addSalesHeader(db(), {.ID = 10, .TypDok = 3, .NrDok = QStringLiteral("WZ/4/2026"),
                                    .Data = test::DT("2026-03-02 08:00"), .KontrahID = 3, .IdKierowca = 1, .IdAuto = 1,
                                    .NrKartaAuto = QStringLiteral("7001"), .LicznikKM = 10400});
        // Quantity 3000 comes out as 30,000 and price 600 counts as 6,00, which makes the value
        // 180,00.
        test::addSalesPosition(db(), {.ID = 100, .NaglDokRozchID = 10, .PozTowID = 2, .Ilosc = Currency::fromInt(3000),
                                      .CenaJed = 600});
        // A later issue to a driver whose name sorts first and number last.
        test::addDriver(db(), {.ID = 2, .KontrahID = 3, .NrEwid = "99", .Nazwisko = "Adamski", .Imie = "Piotr"});
        // The odometer stands 100 km above the previous issue of the same vehicle, so the 10,000
        // litres issued here give 10,00 in the l/100 column. The first issue has no earlier
        // reading and shows 0,00.
        test::addSalesHeader(db(), {.ID = 11, .TypDok = 3, .NrDok = QStringLiteral("WZ/5/2026"),
                                    .Data = test::DT("2026-03-03 10:15"), .KontrahID = 3, .IdKierowca = 2, .IdAuto = 1,
                                    .NrKartaAuto = QStringLiteral("7001"), .LicznikKM = 10500});
        test::addSalesPosition(db(), {.ID = 110, .NaglDokRozchID = 11, .PozTowID = 2, .Ilosc = Currency::fromInt(1000),
                                      .CenaJed = 600});
    }
    // googletest runs this after a failed SetUp too, so each step has to cope with a setup that
    // stopped halfway. The globals are cleared here, before the members they point at are
    // destroyed.
    void TearDown() override
    {
        printouts::UstawSrodowiskoBORozch(QSqlDatabase(), nullptr);
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }

    db::TOraDBManager manager;
    QTemporaryDir dir;
    // Declared before the printer that takes its address: members are built in this order and
    // destroyed in reverse, so the factory outlives the printer.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    static printouts::TPSBORozch marzec(quint16 kryt, quint16 sortOut)
    {
        printouts::TPSBORozch p;
        p.OdData = test::DT("2026-03-01 00:00");
        p.DoData = test::DT("2026-03-31 23:59");
        p.Kryt = kryt;
        p.SortOut = sortOut;
        return p;
    }

    test::ManualClock clock{QDateTime(QDate(2026, 4, 1), QTime(8, 0))};
};

// Joins the cells of a row with "|", so a name split at its ";" would show an extra bar. Standard
// error is appended, which puts a Python traceback into the failed comparison; if python3 does not
// start, the result is empty and the comparison fails as well.
QString csvBORozch(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv,sys\n"
                            "rows = list(csv.reader(open(sys.argv[1], encoding='cp1250', newline=''), delimiter=';'))\n"
                            "print('\\n'.join('|'.join(r) for r in rows))"),
             plik});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

TEST_F(BORozchCSVTest, TheFileKeepsEveryCellWhole)
{
    printouts::TPSBORozch p = marzec(1, 1);
    QString prt = dir.filePath(QStringLiteral("borozch.PRT"));
    ASSERT_EQ(printer.PrintToFile(kBORozchCSV, &p, prt, QString()), 0) << printer.LastError().toStdString();
    const QString csv = dir.filePath(QStringLiteral("BoRozch.csv"));
    // The template prints to the .PRT file first, and the CSV is made from it in this second step,
    // so the test covers both.
    OczyscPlikCSV(prt, csv);
    EXPECT_EQ(csvBORozch(csv).trimmed().toStdString(),
              "Grupa|Dok|Nr dokumentu|Data|Godz.|Nr rej.|Nr inw.|Nr ew.|Kierowca|Licznik|Karta dr.|Towar|Ilość|"
              "Wartość|l/100\n"
              "Trans; Bud \"Północ\" 1110002222|WZ|WZ/4/2026|02.03.2026|08:00|KR 1001|A1|11|Nowakowski-Kowalski Jan Maria|10400||"
              "Olej napędowy|30,000|180,00|0,00\n"
              "Trans; Bud \"Północ\" 1110002222|WZ|WZ/5/2026|03.03.2026|10:15|KR 1001|A1|99|Adamski Piotr|10500||"
              "Olej napędowy|10,000|60,00|10,00");
}

TEST_F(BORozchCSVTest, TheWorkbookIsOneLandscapeSheetInTheOuterOrder)
{
    // xlsx2csv separates cells with commas and doubles inner quotes, so the customer is quoted
    // here for its quotes and not for its ";".
    const char *naglowek = "Nr rej.,Nr inw.,Nr ewid.,Licznik KM,Nazwisko i imię,Data,Czas,Towar,Ilość,Wartość,Dokument,NIP,"
                           "Kontrahent";
    const char *nowakowski = "KR 1001,A1,11,10400,Nowakowski-Kowalski Jan Maria,2026-03-02,08:00,Olej napędowy,30.000,180.00,"
                             "WZ/4/2026,1110002222,\"Trans; Bud \"\"Północ\"\"\"";
    const char *adamski = "KR 1001,A1,99,10500,Adamski Piotr,2026-03-03,10:15,Olej napędowy,10.000,60.00,WZ/5/2026,"
                          "1110002222,\"Trans; Bud \"\"Północ\"\"\"";
    // April holds no issues, and a period without rows must still give a workbook with its heading
    // row.
    printouts::TPSBORozch pusty = marzec(1, 1);
    pusty.OdData = test::DT("2026-04-01 00:00");
    pusty.DoData = test::DT("2026-04-30 23:59");
    const struct
    {
        const char *nazwa;
        printouts::TPSBORozch p;
        std::string oczekiwane;
    } cases[] = {
        {"wg nazwiska i imienia", marzec(4, 8), std::string(naglowek) + "\n" + adamski + "\n" + nowakowski},
        {"wg nr ewidencyjnego", marzec(4, 7), std::string(naglowek) + "\n" + nowakowski + "\n" + adamski},
        {"pusty okres", pusty, naglowek},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Each case writes to the same path, so the empty period also proves that rows from the
        // earlier cases are replaced.
        const QString plik = dir.filePath(QStringLiteral("Zestawienie.xlsx"));
        QString blad;
        ASSERT_TRUE(ZapiszZestawienieBORozch(db(), c.p, plik, &blad)) << blad.toStdString();
        const auto csv = test::runTool(QStringLiteral("xlsx2csv"), {plik}, &blad);
        ASSERT_TRUE(csv) << blad.toStdString();
        EXPECT_EQ(csv->trimmed().toStdString(), c.oczekiwane);
        // The page orientation is lost in the CSV, so it is read from the sheet's XML inside the
        // workbook, which is a zip archive.
        const auto arkusz = test::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), plik,
                                                                    QStringLiteral("xl/worksheets/sheet1.xml")}, &blad);
        ASSERT_TRUE(arkusz) << blad.toStdString();
        EXPECT_TRUE(arkusz->contains(QStringLiteral("orientation=\"landscape\"")));
    }
}

} // namespace

} // namespace vask::reports
