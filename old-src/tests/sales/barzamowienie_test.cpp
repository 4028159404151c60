// The kitchen printout of a bar order: the built-in template printed to a
// file and compared with its expected text, the feature text and its line
// count, and the walk over the lines by the order's flags and the setting.

#include "sales/drbar.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;

namespace {

// The defaults describe a plain line of one piece with no features. The quantity has to be a valid
// decimal number, because the parsed result is dereferenced without a check.
TBarZamowienieLinia linia(const char *nazwa, qint32 wKuchni, const char *ilosc = "1", qint32 naWage = 0,
                          const char *c1 = "", const char *c2 = "", const char *dod = "", const char *skr = "szt")
{
    TBarZamowienieLinia l;
    l.NAZWA = QString::fromUtf8(nazwa);
    l.NazwaSkr = QString::fromUtf8(skr);
    l.NaWage = naWage;
    l.ILOSC = *Currency::fromDecimalString(QString::fromLatin1(ilosc));
    l.WKuchni = wKuchni;
    l.CECHA1 = QString::fromUtf8(c1);
    l.CECHA2 = QString::fromUtf8(c2);
    l.DODOPIS = QString::fromUtf8(dod);
    return l;
}

// An expected file that can't be opened gives an empty string, so the comparison fails against any
// printed text. Both sides are decoded from Windows-1250 and compared as QString, so Polish
// letters and line ends count.
QString oczekiwany(const char *nazwa)
{
    QFile f(QStringLiteral(VASK_SALES_GOLDEN_DIR "/") + QString::fromLatin1(nazwa));
    return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
}

class BarZamowienieTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before db() is used.
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        ASSERT_TRUE(dir.isValid());
        // The template folder is the test's own temporary directory. It holds no template at
        // first, so the built-in one is used until a test puts a file there.
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        RegisterWydrukBarZamowienie();

        k.Naglowek1 = QStringLiteral("BAR POD LIPAMI");
        k.Naglowek2 = QStringLiteral("Stolik 4");
        k.Naglowek3 = QStringLiteral("Kelner: Anna Nowak");
        k.Naglowek4 = QStringLiteral("2026-03-05 12:30");
        k.Reg = reg.get();
        // The lines mix the cases of the walk and the layout: WKuchni 2, 0 and 1, goods sold by
        // weight and by piece, a weighed line with quantity 0, and features from one short part up
        // to three long ones.
        k.Linie = {
            linia("Pstrąg pieczony", 2, "0.35", 1, "bez ości", "cytryna",
                  "podać z masłem czosnkowym, pieczywem i sałatką, bardzo gorąco", "kg"),
            linia("Coca-Cola 0,5 l", 0),
            linia("Schabowy z ziemniakami", 1, "2", 0, "bez cebuli", "", "", "porc"),
            linia("Karkówka z grilla", 1, "0", 1, "dobrze wysmażona", "sos pieczarkowy", "frytki osobno na talerzu!",
                  "kg"),
            linia("Frytki", 1, "1", 0, "bez glutenu", "", "sos czosnkowy osobno"),
            linia("Kurczak", 1, "1", 0, "mała porcja", "grillowana pierś z kurczaka"),
        };
    }
    QString drukuj()
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // The old file goes first, so a second print in the same test can't read the output of the
        // first one.
        QFile::remove(file);
        // A non-fatal check is needed here, since the fatal assertions of gtest work just in
        // functions returning void.
        EXPECT_EQ(printer.PrintToFile(WydrukBarZamowienie, &k, file, QString()), 0);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }

    // The context keeps a raw pointer to this object, so the fixture holds it for the whole test.
    std::unique_ptr<TRegAccess> reg;
    QTemporaryDir dir;
    // The printer keeps the address of the factory. Declared before it, the factory is built first
    // and destroyed last.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    TBarZamowienieKontekst k;
};

} // namespace

TEST_F(BarZamowienieTest, TheWholeOrderPrintsEveryKitchenLineWithItsFeatureBlock)
{
    ASSERT_TRUE(IsPrintTempRegistered(WydrukBarZamowienie));
    const QString text = drukuj();
    EXPECT_EQ(text, oczekiwany("BarZamowienie_calosc.prt")) << text.toStdString();
    // The added-to-order heading has to be absent first; otherwise the check after setting
    // DrugaFlaga would prove nothing.
    EXPECT_FALSE(text.contains(QStringLiteral("DOPISANE")));
    k.DrugaFlaga = true;
    EXPECT_TRUE(drukuj().contains(QStringLiteral("\r\n*** DOPISANE DO ZAMÓWIENIA ***\r\n---")));
}

TEST_F(BarZamowienieTest, WithoutPrintingTheWholeOrderOnlyKitchenLinesPrintAndTheOrderIsMarkedPartial)
{
    // With the setting off, lines with WKuchni 2 are passed over as well as those with 0, so the
    // trout and the cola are both missing from the expected kitchen text.
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("BARDrukCalosciZamowienia"), false));
    const QString text = drukuj();
    EXPECT_EQ(text, oczekiwany("BarZamowienie_kuchnia.prt")) << text.toStdString();
}

TEST_F(BarZamowienieTest, AStationsOwnTemplateWinsOverTheBuiltInOne)
{
    QFile ima(dir.filePath(QStringLiteral("barzamowienie.IMA")));
    ASSERT_TRUE(ima.open(QIODevice::WriteOnly));
    // {20} prints the second heading and {60} the name of the goods. The part between [[100 and
    // ]]100 is repeated for each printed line, and the two markers leave no empty lines in the
    // output.
    ima.write("{20}\r\n[[100\r\n{60}\r\n]]100\r\n");
    // The file is closed before printing so that its buffered text is on disk when the printer
    // reads it.
    ima.close();
    k.Linie = {linia("Zupa", 1)};
    EXPECT_EQ(drukuj(), QStringLiteral("Stolik 4\r\nZupa\r\n"));
}

TEST_F(BarZamowienieTest, TheFeatureTextCountsItsLinesByPartsAndLength)
{
    struct Row
    {
        const char *c1;
        const char *c2;
        const char *dod;
        const char *text;
        int lines;
    };
    const Row rows[] = {
        {"", "", "", "", 0},
        {"bez cebuli", "", "", "bez cebuli", 1},
        {"", "ostry", "", "ostry", 1},
        {"", "", "na wynos", "na wynos", 1},
        {"bez cebuli", "ostry", "", "bez cebuli, ostry", 1},
        {"bez cebuli", "", "na wynos", "bez cebuli, na wynos", 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        // Starting from -1 shows that the function really writes the count, also when the text is
        // empty and the count is 0.
        int lines = -1;
        EXPECT_EQ(CechyLiniiBar(linia("x", 1, "1", 0, r.c1, r.c2, r.dod), &lines), QString::fromUtf8(r.text));
        EXPECT_EQ(lines, r.lines);
    }
    // By length: three parts below 71 characters take 2 lines, two parts up
    // to 35 take 1; otherwise one line a part.
    struct Len
    {
        int c1, c2, dod, lines;
    };
    // The lengths include the ", " between parts: 10+2+10+2+46 is 70 and takes 2 lines, one
    // character more takes 3. Three parts take 2 lines even at 29 characters, below the limit of
    // 35 for two parts. A single part takes 1 line whatever its length, as the 40 shows.
    const Len lens[] = {
        {10, 10, 46, 2},  // 70
        {10, 10, 47, 3},  // 71
        {10, 10, 5, 2},   // 29
        {16, 17, 0, 1},   // 35
        {16, 18, 0, 2},   // 36
        {16, 0, 17, 1},   // 35
        {40, 0, 0, 1},
    };
    for (const Len &l : lens) {
        TBarZamowienieLinia x = linia("x", 1);
        // A length of 0 makes an empty string, which counts as a missing part and adds no
        // separator.
        x.CECHA1 = QString(l.c1, QLatin1Char('a'));
        x.CECHA2 = QString(l.c2, QLatin1Char('b'));
        x.DODOPIS = QString(l.dod, QLatin1Char('c'));
        int lines = -1;
        const QString text = CechyLiniiBar(x, &lines);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(lines, l.lines) << text.size();
    }
}

TEST_F(BarZamowienieTest, TheWalkFollowsTheFlagsAndTheSetting)
{
    struct Row
    {
        const char *name;
        bool calosc;
        bool cale;
        bool druga;
        const char *printed;
        bool note;
    };
    // Lines: 0 kitchen-2, 1 not for the kitchen, 2 kitchen-1, 3 kitchen-2, 4 kitchen-1.
    const Row rows[] = {
        {"setting on", true, false, false, "0 2 3 4", true},
        {"setting off", false, false, false, "2 4", true},
        {"setting off, whole order", false, true, false, "0 2 3 4", true},
        {"setting off, second flag", false, false, true, "2 4", true},
    };
    k.Linie = {linia("a", 2), linia("b", 0), linia("c", 1), linia("d", 2), linia("e", 1)};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(reg->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("BARDrukCalosciZamowienia"),
                                   r.calosc));
        // This flag brings back the WKuchni 2 lines when the setting is off; DrugaFlaga doesn't,
        // it leaves "2 4" as it was.
        k.CaleZamowienie = r.cale;
        k.DrugaFlaga = r.druga;
        TBarZamowienieKursor c(k);
        c.Start();
        QStringList printed;
        // The index comes from subtracting pointers, which holds because the cursor points into
        // k.Linie itself; the list must not be changed during the walk.
        while (c.Nastepna())
            printed << QString::number(c.Biezaca() - k.Linie.constData());
        EXPECT_EQ(printed.join(QLatin1Char(' ')).toStdString(), r.printed);
        EXPECT_EQ(c.Notatka(), r.note);
    }
    // Only kitchen-1 lines: nothing passed over, no note; a restart starts
    // again at the first line, the running number goes on.
    k.Linie = {linia("a", 1), linia("b", 1)};
    TBarZamowienieKursor c(k);
    c.Start();
    // The running number moves when it is asked for, not when the walk steps: two steps lie
    // between 1 and 2. Restart keeps it, so 3 follows, and Start sets it back to 1.
    EXPECT_EQ(c.NastepnyNumer(), 1);
    ASSERT_TRUE(c.Nastepna());
    EXPECT_EQ(c.Biezaca()->NAZWA, QStringLiteral("a"));
    ASSERT_TRUE(c.Nastepna());
    EXPECT_FALSE(c.Nastepna());
    EXPECT_FALSE(c.Notatka());
    EXPECT_EQ(c.NastepnyNumer(), 2);
    c.Restart();
    ASSERT_TRUE(c.Nastepna());
    EXPECT_EQ(c.Biezaca()->NAZWA, QStringLiteral("a"));
    EXPECT_EQ(c.NastepnyNumer(), 3);
    c.Start();
    EXPECT_EQ(c.NastepnyNumer(), 1);
}
