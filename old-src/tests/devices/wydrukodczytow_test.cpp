#include "reports/odczyty/wydrukodczytow.h"

#include "core/util/codepages.h"
#include "devices/forecourt/readings/rapodczyty.h"
#include "devices/forecourt/tanks/sondystany.h"
#include "odczytyfixture.h"
#include "print/vorbenk.h"
#include "reports/stanysond/fstanysond.h"
#include "reports/stanysond/wydrukstanowsond.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

// The print manager is shared by the whole process, so each test starts it on its own empty folder
// and ends it in TearDown. While that folder has no template files, the built-in templates are
// used.
class WydrukOdczytowTest : public test::OdczytyTest
{
protected:
    void SetUp() override
    {
        OdczytyTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp has failed, so this also runs after a setup
        // that stopped early. The manager is ended before the base fixture cleans up the database.
        DonePrintManager();
        OdczytyTest::TearDown();
    }
    // A saved reading: with probes, tank 21 measured by its probe.
    qint32 odczyt(bool probes)
    {
        // The flag is set before modul() supplies the readings. The numbers are hundredths:
        // 1200050 is printed as 12 000,50 and a height of 150049 as 1 500,49. They are filled in
        // even with probes off, so the second case can show that they are then not used.
        setGlobal("SondyPodlaczone", probes);
        auto m = modul();
        TPozOdczytuZbiornik &z = m->Zbiorniki[0];
        z.Volume = 1200050;
        z.TCVolume = 1190000;
        z.Ullage = 300000;
        z.Height = 150049;
        z.Water = 1234;
        return ZapiszOdczyty(*m);
    }
    QString wypelnij(qint32 id)
    {
        // Uses EXPECT because ASSERT cannot stand in a function that returns a value. If the file
        // cannot be opened the result is empty, and the text checks of the caller fail.
        QString plik;
        EXPECT_TRUE(reports::OdczytyDoPliku(db(), id, plik));
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }
    QTemporaryDir dir;
};

TEST_F(WydrukOdczytowTest, TheBuiltInTemplateFillsMetersAndTanks)
{
    const QString t = wypelnij(odczyt(true));
    const QString golden = QStringLiteral(
        "        ODCZYTY ZBIORNIKÓW I LICZNIKÓW\r\n"
        "        Data odczytu: 2024.03.05 14:07\r\n"
        "\r\n"
        "LICZNIKI DYSTRYBUTORÓW\r\n"
        "Dys  Wąż  Paliwo                    Stan faktyczny\r\n");
    EXPECT_TRUE(t.startsWith(golden)) << t.toStdString();
    for (const QString &line :
         {QStringLiteral("   1    1 Olej napędowy                 2\u00a0010,00"),
          QStringLiteral("   2    4 Benzyna 95                    1\u00a0040,00"),
          // The probe's volume, not the reading's actual stock; the height in millimetres.
          QStringLiteral("1      Olej napędowy            12\u00a0000,50    12\u00a0345,67    11\u00a0900,00  1\u00a0500,49    12,34"),
          QStringLiteral("2      Benzyna 95                    0,00     3\u00a0000,00         0,00      0,00     0,00")})
        EXPECT_TRUE(t.contains(line)) << line.toStdString() << "\n" << t.toStdString();
    // Counts meter and tank rows together, so a block printed twice or a row left out shows up
    // even when each expected line is present.
    EXPECT_EQ(t.count(QStringLiteral("Olej napędowy")), 5);

    // Without probe rows the reading's own actual stock and height.
    const QString bez = wypelnij(odczyt(false));
    // The module still held 12 000,50 and 1 500,49, yet the line shows the stock 12 345,67 in both
    // volume columns, the height 1 734,57, and 0,00 for the probe's other values.
    EXPECT_TRUE(bez.contains(QStringLiteral("1      Olej napędowy            12\u00a0345,67    12\u00a0345,67         0,00  1\u00a0734,57     0,00")))
        << bez.toStdString();
}

TEST_F(WydrukOdczytowTest, AStationsTemplateFileReplacesTheBuiltInOne)
{
    // A template is a pair of files: the text with numbered fields, and a list giving each field
    // its width. Field 70 is 12 wide and set to the right, so the nine characters of 12 345,67 get
    // three blanks in front. The part between [[2 and ]]2 is repeated for each of the three tanks.
    QFile ima(dir.filePath(QStringLiteral("odczyty40.ima")));
    ASSERT_TRUE(ima.open(QIODevice::WriteOnly));
    ima.write("Odczyt {1}\r\n[[2\r\n{50} {70}\r\n]]2\r\n");
    ima.close();
    QFile tok(dir.filePath(QStringLiteral("Odczyty40.TOK")));
    ASSERT_TRUE(tok.open(QIODevice::WriteOnly));
    tok.write("F 1 16\r\nF 50 4\r\nF 70 12 R\r\nB 2\r\n");
    tok.close();
    // Compares the whole text, so an extra line or a stray blank fails too. The empty third tank
    // still gets its row, with 0,00.
    EXPECT_EQ(wypelnij(odczyt(false)).toStdString(),
              QStringLiteral("Odczyt 2024.03.05 14:07\r\n1       12\u00a0345,67\r\n2        3\u00a0000,00\r\n"
                             "3            0,00\r\n").toStdString());
}

// Null pointers stand for a meter or tank row that does not exist. Its fields give one blank, not
// an empty text; the heading's field 1 needs no row and still prints, while the unknown field 2
// gives an empty text.
TEST(PoleWydrukuOdczytowTest, FieldsOfRowsPastTheEndAreOneBlank)
{
    TNaglowekOdczytu n{7, QDateTime(QDate(2024, 1, 2), QTime(3, 4))};
    for (int f : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110})
        EXPECT_EQ(PoleWydrukuOdczytow(f, n, nullptr, nullptr), QStringLiteral(" ")) << f;
    EXPECT_EQ(PoleWydrukuOdczytow(1, n, nullptr, nullptr), QStringLiteral("2024.01.02 03:04"));
    EXPECT_EQ(PoleWydrukuOdczytow(2, n, nullptr, nullptr), QString());
}

TEST_F(WydrukOdczytowTest, TheBrowsersRowsAndTheFreeSpace)
{
    const qint32 id = odczyt(true);
    TdmRapOdczyty dm(db());
    const std::vector<TZbiornikOdczytuRap> z = dm.Zbiorniki(id);
    ASSERT_EQ(z.size(), 3u);
    // Asserted before the value is read, since the share may be absent. 300000 of 1500050 is
    // 19.9993 percent, which rounds to 20.00, or 2000 hundredths. The third tank has no volume to
    // divide by.
    ASSERT_TRUE(z[0].WolnePerc);
    // 300 000 of 1 500 050 free.
    EXPECT_EQ(*z[0].WolnePerc, Currency::fromHundredths(2000));
    // A probe row of an empty tank: no share.
    EXPECT_FALSE(z[2].WolnePerc);
    EXPECT_EQ(dm.Liczniki(id).size(), 8u);
    EXPECT_EQ(dm.Naglowki().front().ID, id);
}

} // namespace

namespace {

// Prints into a list instead of a printer.
class Drukarka : public IPrintFactory
{
public:
    // Reads the file during the call, so the checks do not depend on it still existing afterwards.
    // The printer name, copies and title go in front of the text.
    bool Print(const QString &printerName, const QString &fileName, bool, int copies, const QString &title) override
    {
        QFile f(fileName);
        wydruki << QStringLiteral("[%1 %2 %3]\n").arg(printerName).arg(copies).arg(title)
                       + (f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString());
        return true;
    }
    QStringList wydruki;
};

class StanySondTest : public WydrukOdczytowTest
{
protected:
    void SetUp() override
    {
        WydrukOdczytowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The environment is global and gets pointers and a function that refer to this fixture.
        // TearDown replaces it with an empty one so that nothing points into a destroyed test.
        reports::TStanySondEnv &e = reports::StanySondEnv();
        e.db = db();
        e.clock = &clock;
        e.global = [this] { return global.get(); };
        e.daneAjenta = [] { return QStringLiteral("Stacja Paliw Test"); };
        global->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Radom"));
        exec(QStringLiteral("update poztow set nazwaskr = 'ON' where id = 501; update poztow set nazwaskr = 'PB' where id = 502"));
        reports::RegisterWydrukStanowSond();
    }
    void TearDown() override
    {
        reports::StanySondEnv() = {};
        // The order function may refer to a local variable of a test, as the one in the dialog
        // test does, so it must not stay set.
        reports::TfStanySond::Zlec() = {};
        WydrukOdczytowTest::TearDown();
    }
    QString wypelnij92()
    {
        QString plik;
        char params = 0;
        EXPECT_EQ(TemplatePrinter()->PrintToFile(kWydrukStanowSond, &params, plik, QString()), 0);
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }
};

TEST_F(StanySondTest, WithoutInventoryTheDateAndTimeAreBlank)
{
    const QString t = wypelnij92();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Stacja Paliw Test\r\n"
                                            "                                        Radom: 05.03.2024\r\n"
                                            "\r\n"
                                            "                    STANY ZBIORNIKÓW\r\n")))
        << t.toStdString();
    // Fields 30 and 40 print one blank each; no tank and no fuel row has values.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Odczyt z dnia: +godz\\. *\r\n")))) << t.toStdString();
    // Amounts are printed with a decimal comma and the dates with dots, so a text without any
    // comma has no row with values.
    EXPECT_FALSE(t.contains(QStringLiteral(",")));
}

TEST_F(StanySondTest, TanksAndFuelTotalsWithShortNames)
{
    // Traced to the printed row: 1234550 becomes 12 345,50, temperature 1250 becomes 12,50, water
    // 30 becomes 0,30 and the water volume 400 becomes 4,00.
    test::addProbeInventory(db(), {.SondaNr = 1, .ZbID = 21, .MagID = 11, .ProdID = 501, .Data = test::DT("2024-03-05 13:58"),
                             .Volume = 1234550, .TCVolume = 1220000, .Ullage = 500000, .Height = 150049, .Water = 30,
                             .Temperature = 1250, .WaterVol = 400});
    test::addProbeInventory(db(), {.SondaNr = 2, .ZbID = 22, .MagID = 12, .ProdID = 502, .Data = test::DT("2024-03-05 13:58"),
                             .Volume = 300000, .TCVolume = 299000, .Ullage = 100000, .Height = 40000, .Temperature = 1300});
    QString t = wypelnij92();
    for (const QString &part :
         {QStringLiteral("Odczyt z dnia: 2024.03.05 godz. 13:58"),
          QStringLiteral("Zbiornik ON      1      Z1     Olej napędowy       12,50   1\u00a0500,49     0,30    12\u00a0345,50    "
                         "12\u00a0200,00       4,00     5\u00a0000,00"),
          QStringLiteral("Benzyna 95               3\u00a0000,00"), QStringLiteral("Olej napędowy           12\u00a0345,50")})
        EXPECT_TRUE(t.contains(part)) << part.toStdString() << "\n" << t.toStdString();
    // The report is not registered again, so the setting must be read at each print. The tank's
    // own name "Zbiornik ON" is unchanged; the fuel name becomes short in both the tank rows and
    // the totals.
    global->WriteBool(QStringLiteral("Raporty"), QStringLiteral("RaportSondNazwaSkroconaPaliwa"), true);
    t = wypelnij92();
    EXPECT_TRUE(t.contains(QStringLiteral("Zbiornik ON      1      Z1     ON                  12,50"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PB                       3\u00a0000,00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Benzyna")));
}

TEST_F(StanySondTest, TheDialogOrdersAReadingBeforePrinting)
{
    Drukarka drukarka;
    // The factory is global and drukarka is a local, so the previous one is kept and put back
    // before the test ends.
    IPrintFactory *poprzednia = PrintFactory();
    SetPrintFactory(&drukarka);
    int orders = 0;
    reports::TfStanySond::Zlec() = [&] {
        ++orders;
        return false; // a failed order does not stop the print
    };
    auto *d = new reports::TfStanySond;
    // One trigger must order a reading once and then print once. The print is checked directly
    // afterwards, so it has to be finished when trigger returns.
    d->acDruk->trigger();
    EXPECT_EQ(orders, 1);
    ASSERT_EQ(drukarka.wydruki.size(), 1);
    EXPECT_TRUE(drukarka.wydruki[0].contains(QStringLiteral("STANY ZBIORNIKÓW")));
    d->show();
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-readings-screens");
    // Saving the picture is part of the test here, so the folder has to exist first, whether it
    // comes from the environment or from the temporary path.
    QDir().mkpath(folder);
    EXPECT_TRUE(d->grab().save(folder + QStringLiteral("/stany-sond-wydruk.png")));
    d->close();
    SetPrintFactory(poprzednia);
}

} // namespace
