// The fuels at 15 °C report: the bank account's lines, the default range of
// daily reports, the per-fuel sums with the density table, and the printout.

#include "reports/cash/rappal15c.h"
#include "reports/cash/ui/frmrappal15c.h"

#include "core/ui/prompt.h"
#include "print/report/vxlreport.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

QDateTime p15Chwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

TEST(RapPal15CKonto, SplitsWhereDigitsTurnToLetters)
{
    const struct
    {
        // The account is cut wherever letters and digits change over, in both directions, while
        // neighbouring groups of the same sort stay on one line. "Bank 1 Oddział 22 1234" gives
        // four lines, the last being "22 1234". Blanks at the ends are dropped.
        const char *konto;
        const char *linie;
    } przypadki[] = {
        {"PKO BP 12 3456 7890", "PKO BP|12 3456 7890"},
        {"Bank 1 Oddział 22 1234", "Bank|1|Oddział|22 1234"},
        {"  12 34  ", "12 34"},
        {"", ""},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(PodzielKontoBankowe(QString::fromUtf8(p.konto)).join(QLatin1Char('|')).toStdString(), p.linie)
            << p.konto;
}

// Daily reports: 1 ends 30 January 23:00, 2 at midnight of the 31st (opening
// readings 10), 3 mid-February, 4 at midnight of 1 March (closing readings
// 40), 5 later on 1 March. Diesel: 10,000 l at the start, a delivery of
// 3,000 l, one fuelling of 1,000 l at the odd density 835 and 10.04 °C
// (matching two rows of density 836, the nearer at 10.00 °C counts) and one
// without a density row; LPG has readings only.
class RapPal15CTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Quantities are in hundredths of a litre: 1000000 is 10,000.00 l. Several rows are there
        // to be left out: the receipt of type 'Z', the delivery and the fuelling of 30 January,
        // and the density row 835 with factor 0.5, which would halve the first fuelling if it were
        // chosen. LPG has no entry in poztow, so its name can come only from the readings.
        exec(QStringLiteral(
            "insert into poztow (id, aktywny, nazwa, indtow, typpoztow) values (11, 1, 'Olej napędowy', 'ON', 1);"
            "insert into naglrapd5 (id, datado, numer, nagodczytyodid, nagodczytydoid, typrap) values"
            " (1, '2024-01-30 23:00', 'R1', 1, 2, 1), (2, '2024-01-31 00:00', 'R2', 10, 11, 1),"
            " (3, '2024-02-15 06:00', 'R3', 11, 12, 1), (4, '2024-03-01 00:00', 'R4', 12, 40, 1),"
            " (5, '2024-03-01 06:00', 'R5', 40, 41, 1);"
            "insert into odczytyzbiorniki (id, odczytid, poztowid, poztownazwa, indtow, stanfaktyczny) values"
            " (1, 10, 11, 'ON z sondy', 'ON', 1000000), (2, 10, 13, 'LPG', 'LPG', 500000),"
            " (3, 40, 11, 'ON z sondy', 'ON', 900000), (4, 40, 13, 'LPG', 'LPG', 500000);"
            "insert into nagldokprzych (id, typdok, typtransakcji, data) values (1, 5, 'D', '2024-02-10 10:00'),"
            " (2, 5, 'Z', '2024-02-11 10:00'), (3, 5, 'D', '2024-01-30 12:00');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz) values"
            " (1, 1, 11, 300000), (2, 2, 11, 100), (3, 3, 11, 100);"
            "insert into gestoscpaliw (gestpaliwid, gestosc15c, temperatura, wspolczynnikkor) values"
            " (1, 836, 10.00, 1.005), (2, 836, 10.10, 1.004), (3, 835, 10.04, 0.5);"
            "insert into tankarch (id, paliwoid, ilosc, datakoniec, gestoscnalewu, tempnalewu) values"
            " (1, 11, 100000, '2024-02-20 10:00', 835, 10.04), (2, 11, 5000, '2024-02-21 10:00', 836, 25.0),"
            " (3, 11, 7000, '2024-01-30 12:00', 836, 10.0);"));
    }
};

TEST_F(RapPal15CTest, DefaultRangeOfARunInMarch)
{
    // A run in March picks the reports ending at midnight of 31 January and of 1 March, not report
    // 5, which ends six hours later.
    EXPECT_EQ(DomyslneRaportyPal15C(db(), p15Chwila("2024-03-15T12:00:00")), std::make_pair(2, 4));
    // No report fits a run in July, and the pair of zeros stands for that.
    EXPECT_EQ(DomyslneRaportyPal15C(db(), p15Chwila("2024-07-15T12:00:00")), std::make_pair(0, 0));
    test::ManualClock zegar(p15Chwila("2024-03-15T12:00:00"));
    TfrmRapPal15C f(db(), nullptr, zegar);
    // The window must preselect the same pair that the function returns.
    EXPECT_EQ(f.lcOdRaportu()->currentData().toInt(), 2);
    EXPECT_EQ(f.lcDoRaportu()->currentData().toInt(), 4);
    EXPECT_EQ(f.lcOdRaportu()->itemText(0).toStdString(), "2024.03.01 06:00   R5") << "newest first";
    if (qEnvironmentVariableIsSet("VASK_SHOTS")) {
        f.show();
        QCoreApplication::processEvents();
        f.grab().save(qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/frmrappal15c.png"));
    }
}

TEST_F(RapPal15CTest, PerFuelSumsAndThePrintout)
{
    TRapPal15CDM dm(db());
    // These are the ids of the daily reports. The opening readings come from the first and the
    // closing ones from the last.
    dm.RapOD = 2;
    dm.RapDO = 4;
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("p15.pdf"));
    int wydruki = 0;
    // The hook replaces both preview and printing, and gets the flag that was passed to Drukuj.
    dm.wydruk = [&](TVxlReport &r, bool naDrukarke) {
        ++wydruki;
        EXPECT_FALSE(naDrukarke);
        return r.ExportToPDF(plik);
    };
    dm.Drukuj(false, nullptr);
    // If the hook did not run there is no PDF to read, so the test stops here.
    ASSERT_EQ(wydruki, 1);
    const QString t = test::TekstPdf(plik);
    if (qEnvironmentVariableIsSet("VASK_SHOTS"))
        QFile::copy(plik, qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/rappal15c.pdf"));
    for (const char *s : {"Zestawienie paliw w temperaturze 15*C", "za okres od 2024.01.31 00:00 do 2024.03.01 00:00",
                          "początkowy", "wg sond", "Temp 15*C", "Strona: 1 / 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    const QStringList wiersze = t.split(QLatin1Char('\n'));
    // Finds the first line containing the fuel's name and reduces its blanks to single ones. A
    // missing fuel gives an empty string, so the comparison fails instead of reading a line that
    // is not there.
    const auto wiersz = [&](const char *nazwa) {
        const QStringList w = wiersze.filter(QString::fromUtf8(nazwa));
        return w.isEmpty() ? std::string() : w.first().simplified().toStdString();
    };
    // Opening stock, closing stock by the probes, deliveries, issues at 15 °C and the calculated
    // stock. The issue is 1,000 l * 1.005 = 1,005 l, and 10,000 + 3,000 - 1,005 = 11,995. The
    // fuelling without a density row adds nothing. The name is the catalogue's, not the "ON z
    // sondy" of the readings.
    EXPECT_EQ(wiersz("Olej napędowy"), "Olej napędowy 10 000,00 9 000,00 3 000,00 1 005,00 11 995,00");
    EXPECT_EQ(wiersz("LPG"), "LPG 5 000,00 5 000,00 0,00 0,00 5 000,00") << "readings only";
}

TEST_F(RapPal15CTest, AFailureIsShown)
{
    // Records the message texts and answers Ok, so no dialog waits for a user.
    struct Zapis : Prompt
    {
        StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
        {
            teksty << text;
            return Ok;
        }
        QStringList teksty;
    } zapis;
    // The recorder is a local object, so the previous prompt has to be put back before the
    // function ends.
    Prompt *poprzedni = setPrompt(&zapis);
    test::ManualClock zegar(p15Chwila("2024-03-15T12:00:00"));
    TfrmRapPal15C f(db(), nullptr, zegar);
    // Keeps the test from producing a real printout should the report get that far.
    f.przedWydrukiem = [](TRapPal15CDM &dm) {
        dm.wydruk = [](TVxlReport &, bool) { return true; };
    };
    // Renaming the table makes the density query fail while the rest of the database stays usable.
    exec(QStringLiteral("alter table gestoscpaliw rename to gestoscpaliw_x"));
    f.Drukuj(false);
    // The table and the prompt are restored before the assertions, because a failing ASSERT
    // returns at once and would skip the restoring.
    exec(QStringLiteral("alter table gestoscpaliw_x rename to gestoscpaliw"));
    setPrompt(poprzedni);
    // Must hold before the first element is read below.
    ASSERT_EQ(zapis.teksty.size(), 1);
    EXPECT_TRUE(zapis.teksty[0].contains(QStringLiteral("gestoscpaliw"))) << zapis.teksty[0].toStdString();
}

} // namespace
