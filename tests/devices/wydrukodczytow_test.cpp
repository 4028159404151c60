/*
 * Checks the printed form of a saved reading of meters and tanks. A reading is stored with or
 * without probe rows, written to a file through a template, decoded and compared as text. The
 * template is either the built-in one or a pair of files in the print manager's folder. The field
 * function and the rows for the browser are also tested directly.
 */
#include "reports/odczyty/wydrukodczytow.h"

#include "core/util/codepages.h"
#include "devices/forecourt/readings/rapodczyty.h"
#include "odczytyfixture.h"
#include "print/vorbenk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

class WydrukOdczytowTest : public test::OdczytyTest
{
protected:
    void SetUp() override
    {
        OdczytyTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The print manager is shared by the whole process. The folder given here is the one where
        // the template test puts its files.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    }
    void TearDown() override
    {
        DonePrintManager();
        OdczytyTest::TearDown();
    }
    // A saved reading: with probes, tank 21 measured by its probe.
    qint32 odczyt(bool probes)
    {
        // Set before the module is made and the reading saved, since it decides whether probe rows
        // are stored.
        setGlobal("SondyPodlaczone", probes);
        auto m = modul();
        TPozOdczytuZbiornik &z = m->Zbiorniki[0];
        // Quantities are in hundredths: 1200050 prints as 12 000,50, the height 150049 as 1 500,49
        // and the water 1234 as 12,34.
        z.Volume = 1200050;
        z.TCVolume = 1190000;
        z.Ullage = 300000;
        z.Height = 150049;
        z.Water = 1234;
        return ZapiszOdczyty(*m);
    }
    // The file is written in Windows-1250 and must be decoded before Polish letters can be
    // compared. One that does not open gives an empty text, which fails the comparisons.
    QString wypelnij(qint32 id)
    {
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
    EXPECT_EQ(t.count(QStringLiteral("Olej napędowy")), 5);

    // Without probe rows the reading's own actual stock and height.
    const QString bez = wypelnij(odczyt(false));
    // The actual stock, 12 345,67, now stands in both volume columns, where the probe's 12 000,50
    // stood in the first before.
    EXPECT_TRUE(bez.contains(QStringLiteral("1      Olej napędowy            12\u00a0345,67    12\u00a0345,67         0,00  1\u00a0734,57     0,00")))
        << bez.toStdString();
}

TEST_F(WydrukOdczytowTest, AStationsTemplateFileReplacesTheBuiltInOne)
{
    // The two names differ in their use of capitals, and both files must still be found.
    QFile ima(dir.filePath(QStringLiteral("odczyty40.ima")));
    ASSERT_TRUE(ima.open(QIODevice::WriteOnly));
    // Numbers in braces are fields, and the part between [[2 and ]]2 is repeated for each of the
    // three tanks.
    ima.write("Odczyt {1}\r\n[[2\r\n{50} {70}\r\n]]2\r\n");
    ima.close();
    QFile tok(dir.filePath(QStringLiteral("Odczyty40.TOK")));
    ASSERT_TRUE(tok.open(QIODevice::WriteOnly));
    // Gives the widths, with R for right-aligned: field 50 takes four places and field 70 twelve,
    // so tank 1 prints as its number, seven blanks and 12 345,67.
    tok.write("F 1 16\r\nF 50 4\r\nF 70 12 R\r\nB 2\r\n");
    tok.close();
    EXPECT_EQ(wypelnij(odczyt(false)).toStdString(),
              QStringLiteral("Odczyt 2024.03.05 14:07\r\n1       12\u00a0345,67\r\n2        3\u00a0000,00\r\n"
                             "3            0,00\r\n").toStdString());
}

TEST(PoleWydrukuOdczytowTest, FieldsOfRowsPastTheEndAreOneBlank)
{
    TNaglowekOdczytu n{7, QDateTime(QDate(2024, 1, 2), QTime(3, 4))};
    // Without a meter or a tank these fields give a blank, while an unknown one, such as 2 below,
    // gives an empty text.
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
    ASSERT_TRUE(z[0].WolnePerc);
    // 300 000 of 1 500 050 free.
    EXPECT_EQ(*z[0].WolnePerc, Currency::fromHundredths(2000));
    // A probe row of an empty tank: no share.
    EXPECT_FALSE(z[2].WolnePerc);
    EXPECT_EQ(dm.Liczniki(id).size(), 8u);
    EXPECT_EQ(dm.Naglowki().front().ID, id);
}

} // namespace
