/*
 * Prints the daily report's layouts over small hand-written sets of station data and compares the
 * decoded text line by line. The fixture makes report 1 from two readings, and a test then adds
 * documents, payments or settings and prints again, so the printout has to gather them when it
 * runs. Some tests put a short layout of their own into the template folder to see single fields
 * without the rest of the page. Amounts in the inserts are mostly whole hundredths, so 5900 prints
 * as 59,00. The period is open at its start and closed at its end, and many rows stand exactly on
 * one of these edges.
 */
#include "dailyreport/printouts/rapd5source.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/qtprint.h"
#include "core/ui/scriptedprompt.h"
#include "core/util/codepages.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

namespace {

// A report over (2026-01-01 06:00, 2026-01-02 06:00]. Tanks: three of ON, two
// of PB95. Nozzles: ON on 1/1, 1/2 (2 l pumped back) and 2/1; PB95 on 2/2,
// 3/1 and 3/2, the last without archive rows in the period.
const char *const kStacja = R"SQL(
insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00');
insert into poztow (id, nazwa, typpoztow) values (10, 'ON', 1), (20, 'PB95', 1);
insert into odczytyzbiorniki (id, odczytid, poztowid, poztownazwa, zbiorniknr, zbiorniknazwa, stanslupacieczy, stanfaktyczny) values
  (1, 2, 10, 'ON', '1', 'Z1', 1200, 100000), (2, 2, 10, 'ON', '2', 'Z2', 1300, 200000),
  (3, 2, 10, 'ON', '3', 'Z3', 1400, 300000), (4, 2, 20, 'PB95', '4', 'Z4', 900, 50000),
  (5, 2, 20, 'PB95', '5', 'Z5', 950, 70000);
insert into odczytyliczniki (id, odczytid, paliwoid, poztownazwa, dystrybutorid, dystrnruzytk, wazid, licznik) values
  (1, 1, 10, 'ON', 1, 1, 1, 100000), (2, 1, 10, 'ON', 1, 1, 2, 100000), (3, 1, 10, 'ON', 2, 2, 1, 100000),
  (4, 1, 20, 'PB95', 2, 2, 2, 100000), (5, 1, 20, 'PB95', 3, 3, 1, 100000), (6, 1, 20, 'PB95', 3, 3, 2, 100000),
  (11, 2, 10, 'ON', 1, 1, 1, 101000), (12, 2, 10, 'ON', 1, 1, 2, 102000), (13, 2, 10, 'ON', 2, 2, 1, 103000),
  (14, 2, 20, 'PB95', 2, 2, 2, 100500), (15, 2, 20, 'PB95', 3, 3, 1, 100700), (16, 2, 20, 'PB95', 3, 3, 2, 100900);
insert into przesdystr (id, dystrid, dystrnruzytk, licznikid, data, stanpoczatkowy, stankoncowy) values
  (1, 1, 1, 2, '2026-01-01 12:00', 0, 200);
insert into tankarch (id, nrdystr, wazid, iloscedit, datakoniec) values
  (1, 1, 1, 9.5, '2026-01-01 10:00'), (2, 1, 2, 18, '2026-01-01 11:00'), (3, 2, 1, 30, '2026-01-01 12:00'),
  (4, 2, 2, 5, '2026-01-01 13:00'), (5, 3, 1, 7, '2026-01-02 06:00'), (6, 3, 2, 99, '2026-01-01 06:00');
)SQL";

// Holds one station and its report 1 for each test. The temporary folder serves as the template
// folder too, so a layout written there by a test is gone with it.
class RapD5SourceTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the rest would go on with no database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The folder is passed with its closing slash, and the print files get a folder of their
        // own beneath it, apart from the layouts.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        // Registers the report's printouts with the print manager, so the manager has to be up by
        // now.
        dailyreport::RegisterWydrukD5();
        exec(QString::fromUtf8(kStacja));
        // The report is built from the rows inserted just above, so their order cannot be turned
        // round. The expected "1" is the id which the tests pass as ReportId.
        ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
        // These settings are handed to the printout through its parameters. They are not the
        // program-wide ones, which stay unset unless a test sets them.
        ustawienia = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ustawienia->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }

    void TearDown() override
    {
        // Done for tests that set no program-wide settings as well. They read from the database
        // session, so they go before the base class takes the database down.
        SetGlobalRegAccess(nullptr);
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The printed lines, each with its runs of blanks made one.
    QStringList drukuj(quint16 id, const QString &pierwszy = {}, const QString &ostatni = {})
    {
        // The printout gets its session, settings and clock from here, so a test steers it by
        // changing ustawienia or zegar before the call. The two numbers matter for a summary's
        // range.
        dailyreport::TParamWydrukuD5 p;
        p.ReportId = 1;
        p.FirstReportNumber = pierwszy;
        p.LastReportNumber = ostatni;
        p.Sesja = db();
        p.Ustawienia = ustawienia.get();
        p.Zegar = &zegar;
        QString file;
        // An EXPECT, as ASSERT cannot be used in a function that returns a value. After a failure
        // the list returned is of little use, but the engine's error has been reported.
        EXPECT_EQ(TemplatePrinter()->PrintToFile(id, &p, file, QStringLiteral("brak")), 0)
            << TemplatePrinter()->LastError().toStdString();
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines;
        // The file is in the Windows-1250 code page with CRLF ends. simplified() trims the line
        // and makes runs of blanks one, so the tests compare values and their order and not the
        // column positions, which the golden files hold.
        for (const QString &l : decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n")))
            lines << l.simplified();
        return lines;
    }

    // Takes a line that is the word itself or goes on with a blank after it, so "ON" does not
    // catch a longer name beginning with the same letters. The lines keep their printed order.
    static QStringList zaczynajace(const QStringList &lines, const QStringList &starts)
    {
        QStringList out;
        for (const QString &l : lines)
            for (const QString &s : starts)
                if (l.startsWith(s + QLatin1Char(' ')) || l == s)
                    out << l;
        return out;
    }

    // A sales section as printed: its title, its rows under the header and
    // its totals behind them.
    struct SekcjaCase { const char *tytul; QStringList wiersze; const char *razem; };
    // The array comes by reference so that its length N is known to the loop.
    template <size_t N>
    static void sekcje(const QStringList &l, const SekcjaCase (&cases)[N])
    {
        const std::string all = l.join(QLatin1Char('\n')).toStdString();
        for (const SekcjaCase &c : cases) {
            SCOPED_TRACE(c.tytul);
            const qsizetype i = l.indexOf(QString::fromUtf8(c.tytul));
            // indexOf gives -1 for a missing title. The printout never starts with a section, so 0
            // would be wrong as well. The whole text is added to the message, as a shifted line is
            // hard to find without it.
            ASSERT_GT(i, 0) << all;
            // Counts from the title at i: three header lines, then the rows from i + 4, one line
            // after them, then "Razem:" and the totals. With four lines of rows these stand at i +
            // 4 to i + 7, "Razem:" at i + 9 and the totals at i + 10.
            EXPECT_EQ(l.mid(i + 4, c.wiersze.size()), c.wiersze) << all;
            EXPECT_EQ(l.value(i + 5 + c.wiersze.size()), QStringLiteral("Razem:")) << all;
            EXPECT_EQ(l.value(i + 6 + c.wiersze.size()), QString::fromUtf8(c.razem)) << all;
        }
    }

    // A station's own layout of printout 89 with its token list.
    void uklad(const char *ima, const char *tok)
    {
        // Both files are needed: the layout, and the list that declares the fields (F) and blocks
        // (B) it uses. Truncating lets a test write a second layout over its first. The texts are
        // written with plain line feeds and get the CRLF here.
        for (const auto &[name, text] : {std::pair{"D5ST.IMA", ima}, std::pair{"D5.TOK", tok}}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(text).replace("\n", "\r\n"));
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<TRegAccess> ustawienia;
    // Three hours after the report's end. That is late enough for the printout to ask no car-wash
    // reader; the test of the counters moves the clock closer.
    ManualClock zegar{QDateTime(QDate(2026, 1, 2), QTime(9, 0))};
};

} // namespace

// The fuel's columns stand on its first tank only; every tank shows its own
// name, level and stock.
TEST_F(RapD5SourceTest, TanksOfOneFuelCarryTheFuelsColumnsOnTheFirstTankOnly)
{
    // 450000 hundredths of a litre print as 4 500,00, so PB95 has a book stock to show while ON
    // keeps its 0,00.
    exec(QStringLiteral("update pozpald5 set zapasewidpocz = 450000 where naglid = 1 and poztowid = 20"));
    const QStringList l = zaczynajace(drukuj(dailyreport::WydrukD5), {QStringLiteral("ON"), QStringLiteral("PB95")});
    // The nozzle lines begin with the fuel's name too; the blank and the Z leave the tanks. In the
    // ON row 6 000,00 is the fuel's sum, 1 000 + 2 000 + 3 000 from its three tanks, and PB95 has
    // 500 + 700 = 1 200.
    const QStringList zbiorniki = l.filter(QStringLiteral(" Z"));
    EXPECT_EQ(zbiorniki, (QStringList{
        QStringLiteral("ON Z1 1 200 1 000,00 6 000,00 0,00"),
        QStringLiteral("ON Z2 1 300 2 000,00"),
        QStringLiteral("ON Z3 1 400 3 000,00"),
        QStringLiteral("PB95 Z4 900 500,00 1 200,00 4 500,00"),
        QStringLiteral("PB95 Z5 950 700,00"),
    })) << l.join(QLatin1Char('\n')).toStdString();
}

// The fuel's balance under its first tank, from the documents of the period
// (DataOd, DataDo]: deliveries less their corrections, sales less returns by
// sale date plus till issues, other movements; a fuel without any prints 0,00.
TEST_F(RapD5SourceTest, FuelBalanceTakesThePeriodsDocumentsOfItsFuel)
{
    // Most rows have a twin that must not count. Delivery 2 stands exactly on DataOd, delivery 4
    // has the transaction kind X, sale 3 comes one second after DataDo and the last till row has
    // the kind XX. The return 2 is dated 3 January but counts, as its sale date lies in the
    // period.
    exec(QStringLiteral(
        "update pozpald5 set zapasewidpocz = 100000 where naglid = 1 and poztowid = 10; "
        "update pozpald5 set zapasewidpocz = 0 where naglid = 1 and poztowid = 20; "
        "insert into nagldokprzych (id, data, typdok, typtransakcji) values (1, '2026-01-01 08:00', 5, 'D'), "
        "  (2, '2026-01-01 06:00', 5, 'D'), (3, '2026-01-01 09:00', 19, 'IP'), (4, '2026-01-01 09:00', 5, 'X'); "
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz) values (1, 1, 10, 1000000), (2, 2, 10, 50000), "
        "  (3, 3, 10, 2500), (4, 4, 10, 7700); "
        "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, data) values (1, 1, '2026-01-01 09:00'); "
        "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, pozdokrozchid) values (1, 1, 1, 100); "
        "insert into nagldokrozch (id, typdok, data, dotyczytypdok, datasprzedazy) values "
        "  (1, 1, '2026-01-01 10:00', 0, null), (2, 17, '2026-01-03 10:00', 0, '2026-01-01 11:00'), "
        "  (3, 1, '2026-01-02 06:00:01', 0, null); "
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc) values (100, null, 10, 10000), "
        "  (101, 1, 10, 20000), (102, 2, 10, 5000), (103, 3, 10, 999900); "
        "insert into poztrsprz (id, poztowid, data, ilosc, typdok, typtransakcji) values "
        "  (1, 10, '2026-01-01 12:00', 30000, 12, null), (2, 10, '2026-01-01 13:00', 1000, 18, 'IW'), "
        "  (3, 10, '2026-01-01 13:00', 1000, 18, 'XX')"));
    const QStringList l = drukuj(dailyreport::WydrukD5);
    // The balance is printed on the line after the fuel's first tank, so the tests below go on
    // from this index.
    const qsizetype on = l.indexOf(QStringLiteral("ON Z1 1 200 1 000,00 6 000,00 1 000,00"));
    const qsizetype pb = l.indexOf(QStringLiteral("PB95 Z4 900 500,00 1 200,00 0,00"));
    ASSERT_GT(on, 0) << l.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(pb, 0) << l.join(QLatin1Char('\n')).toStdString();
    // 1000 + (10000 - 100) - (200 - 50 + 300) + (25 - 10) = 10465.
    EXPECT_EQ(l[on + 1], QStringLiteral("9 900,00 450,00 15,00 10 465,00 -4 465,00"));
    // The fuel's other tanks leave the balance line empty.
    EXPECT_EQ(l[on + 2], QStringLiteral("ON Z2 1 300 2 000,00"));
    // The third tank's row follows the empty line of the second.
    EXPECT_EQ(l[on + 3], QString());
    // PB95 has no documents and a book stock of 0, so the last figure, the tanks' total less the
    // computed stock, is the full 1 200,00. For ON the same step gives 6 000 - 10 465 = -4 465.
    EXPECT_EQ(l[pb + 1], QStringLiteral("0,00 0,00 0,00 0,00 1 200,00"));
}

// Issue sections by kind: each line net of its gross before discount, the
// discount and the VAT within its gross; the section's totals behind its rows.
// A document at DataOd belongs to the report before; an empty section is left
// out whole, title included; a prize issue shows its VAT.
TEST_F(RapD5SourceTest, IssueSectionsPrintTheirLinesAndTotals)
{
    // Stored values are hundredths, the VAT rate too: 2300 is 23 %. Goods are counted in pieces,
    // so the 3 of Kawa prints as 3,000 where 1000 of a fuel prints as 10,00. Document 16 stands on
    // DataOd and would add 1 000 l if it were counted.
    exec(QStringLiteral(
        "insert into grupypoztow (id, nr, nazwa) values (1, '5', 'Napoje'); "
        "insert into poztow (id, nazwa, typpoztow, grupaid) values (30, 'Kawa', 2, 1); "
        "insert into nagldokrozch (id, typdok, typtransakcji, data) values (11, 4, 'Z', '2026-01-01 10:00'), "
        "  (12, 30, 'ZK', '2026-01-01 11:00'), (13, 3, 'F', '2026-01-01 12:00'), (15, 4, 'KI', '2026-01-01 13:00'), "
        "  (16, 4, 'Z', '2026-01-01 06:00'); "
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc, cenajed, cenajednprzedrabatem, kwota, "
        "  vatwartproc) values (1, 11, 10, 'ON', 1000, 590, 600, 5900, 2300), (2, 11, 20, 'PB95', 500, 700, 700, 3500, 800), "
        "  (3, 12, 30, 'Kawa', 3, 450, 450, 1350, 2300), (4, 13, 10, 'ON', 200, 550, 600, 1100, 2300), "
        "  (5, 15, 10, 'ON', 1000, 1230, 1230, 12300, 2300), (6, 16, 10, 'ON', 100000, 600, 600, 600000, 2300)"));
    // A row takes two lines, the name and the figures; for goods the name is that of the group.
    // The figures are quantity, price, gross before discount, discount, gross, rate, VAT, net. For
    // ON: 10 l at 6,00 make 60,00, less 1,00 are 59,00, of which 59 * 23 / 123 = 11,03 is VAT and
    // 47,97 net.
    const SekcjaCase cases[] = {
        {"Rozchody wewnętrzne - paliwa",
         {QStringLiteral("ON"), QStringLiteral("10,00 6,00 60,00 1,00 59,00 23 11,03 47,97"), QStringLiteral("PB95"),
          QStringLiteral("5,00 7,00 35,00 0,00 35,00 8 2,59 32,41")},
         "15,00 95,00 1,00 94,00 13,62 80,38"},
        {"Rozchody wewnętrzne - towary", {QStringLiteral("5 Napoje"), QStringLiteral("3,000 13,50 0,00 13,50 23 2,52 10,98")},
         "3,000 13,50 0,00 13,50 2,52 10,98"},
        // The fleet's price is the one charged.
        {"Wydania flotowe - paliwa", {QStringLiteral("ON"), QStringLiteral("2,00 5,50 12,00 1,00 11,00 23 2,06 8,94")},
         "2,00 12,00 1,00 11,00 2,06 8,94"},
        {"Wydania nagród - paliwa", {QStringLiteral("ON"), QStringLiteral("10,00 12,30 123,00 0,00 123,00 23 23,00 100,00")},
         "10,00 123,00 0,00 123,00 23,00 100,00"},
    };
    const QStringList l = drukuj(dailyreport::WydrukD5);
    sekcje(l, cases);
    // No document of these kinds was inserted, so even the titles must be missing.
    for (const char *pusta : {"Wydania flotowe - towary", "Wydania nagród - towary", "Paliwo dla rybaków"})
        EXPECT_FALSE(l.contains(QString::fromUtf8(pusta))) << pusta;
}

// A station's own files in the template folder replace the built-in ones;
// a number the source does not know prints empty.
TEST_F(RapD5SourceTest, StationsOwnLayoutReplacesTheBuiltInOne)
{
    // An ASSERT inside the lambda leaves the lambda only. The bytes go out as given, so the texts
    // below carry their own CRLF.
    const auto zapisz = [&](const char *name, const QByteArray &text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // F lines declare fields and B lines blocks. Field 9999 is declared like the others, so what
    // is tested is the source's answer to a number it does not know and not a missing declaration.
    zapisz("D5.TOK", "F 15\r\nF 9999\r\nF 110\r\nF 130\r\nB 1\r\n");
    zapisz("D5ST.IMA", "Moj {15}|{9999}|\r\n[[1\r\n{110}={130}\r\n]]1\r\n");
    // Block 1 runs once per tank, five times here. Field 130, the fuel's stock, is filled on the
    // first tank of ON and of PB95 and empty on the other three.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 6),
              (QStringList{QStringLiteral("Moj Raport dobowy nr R1||"), QStringLiteral("ON=6 000,00"), QStringLiteral("ON="),
                           QStringLiteral("ON="), QStringLiteral("PB95=1 200,00"), QStringLiteral("PB95=")}));
}

TEST(VatRateTextTest, WholePercentOrZwForANegativeRate)
{
    // The raw value counts ten-thousandths, so 230000 is 23 and -10000 is -1. Zero is a real rate
    // and prints as "0"; only below zero does the text become "ZW".
    struct Case { qint64 raw; const char *text; };
    const Case cases[] = {{230000, "23"}, {80000, "8"}, {0, "0"}, {-10000, "ZW"}};
    for (const Case &c : cases)
        EXPECT_EQ(dailyreport::VatRateText(Currency::fromRaw(c.raw)), QString::fromLatin1(c.text));
}

// Each fuel's group sums only its own nozzles: meter sale less test
// pumpings, and the archive's litres; a nozzle without archive rows adds 0.
TEST_F(RapD5SourceTest, MeterGroupsSumTheirOwnNozzles)
{
    const QStringList l = drukuj(dailyreport::WydrukD5);
    // The last filter picks the nozzle lines by their meters, which start at 1 000,00 and end at 1
    // 0xx,xx. Tank lines and sales lines of the same fuels fall out.
    const QStringList dysze = zaczynajace(l, {QStringLiteral("ON"), QStringLiteral("PB95")}).filter(QStringLiteral(" 1 000,00 1 0"));
    // Nozzle 1/2 moved from 1 000,00 to 1 020,00, which is 20 l, less the 2 l pumped back is 18.
    // The archive row of 3/1 ends exactly on DataDo and counts, that of 3/2 ends on DataOd and
    // does not, so its 99 l are missing and the column shows 0,00.
    EXPECT_EQ(dysze, (QStringList{
        QStringLiteral("ON 1 1 1 000,00 1 010,00 0,00 10,00 9,50"),
        QStringLiteral("ON 1 2 1 000,00 1 020,00 2,00 18,00 18,00"),
        QStringLiteral("ON 2 1 1 000,00 1 030,00 0,00 30,00 30,00"),
        QStringLiteral("PB95 2 2 1 000,00 1 005,00 0,00 5,00 5,00"),
        QStringLiteral("PB95 3 1 1 000,00 1 007,00 0,00 7,00 7,00"),
        QStringLiteral("PB95 3 2 1 000,00 1 009,00 0,00 9,00 0,00"),
    })) << l.join(QLatin1Char('\n')).toStdString();
    // One total per fuel: 10 + 18 + 30 = 58 by the meters and 9,5 + 18 + 30 = 57,5 by the archive
    // for ON, then 5 + 7 + 9 = 21 and 5 + 7 + 0 = 12 for PB95.
    EXPECT_EQ(zaczynajace(l, {QStringLiteral("Razem:")}),
              (QStringList{QStringLiteral("Razem: 58,00 57,50"), QStringLiteral("Razem: 21,00 12,00")}));
}

// The title follows the report's kind; a summary's range names its first and
// last report right after "Od" and "Do".
TEST_F(RapD5SourceTest, TitleAndRangeFollowTheReportsKind)
{
    struct Case { int typ; const char *tytul; const char *zakres; };
    // Only kind 2 uses the numbers R1 and R7, though they are passed for every kind. Kind 4 is not
    // among the known ones and has no title, but its range still prints.
    const Case cases[] = {
        {0, "Raport tymczasowy", "Od 01.01.2026 06:00 Do 02.01.2026 06:00"},
        {1, "Raport dobowy nr R1", "Od 01.01.2026 06:00 Do 02.01.2026 06:00"},
        {2, "Raport zbiorczy", "OdR1 01.01.2026 06:00 DoR7 02.01.2026 06:00"},
        {3, "Raport inwentaryzacyjny nr R1", "Od 01.01.2026 06:00 Do 02.01.2026 06:00"},
        {4, "", "Od 01.01.2026 06:00 Do 02.01.2026 06:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        // Only the kind in the report's header changes; its figures stay, so the rounds need no
        // new report.
        exec(QStringLiteral("update naglrapd5 set typrap = %1 where id = 1").arg(c.typ));
        const QStringList l = drukuj(dailyreport::WydrukD5Stan, QStringLiteral("R1"), QStringLiteral("R7"));
        const qsizetype i = l.indexOf(QString::fromUtf8(c.zakres));
        ASSERT_GT(i, 0) << l.join(QLatin1Char('\n')).toStdString();
        // The title stands right above the range. For the unknown kind this checks that its line
        // is there and empty.
        EXPECT_EQ(l[i - 1], QString::fromUtf8(c.tytul));
    }
}

} // namespace vask::test

namespace vask::test {

// The report window's text is the print of the report's kind: a temporary
// report prints its own layout, every other kind the daily one.
TEST_F(RapD5SourceTest, WindowTextIsThePrintOfTheReportsKind)
{
    // The two sentences exclude each other, so each round looks for one and rules out the other. A
    // wrong layout would fail twice.
    struct Case { int typ; const char *ma; const char *nieMa; };
    const Case cases[] = {
        {0, "Raport nie jest zatwierdzony.", "Zatwierdził:"},
        {1, "Zatwierdził:", "Raport nie jest zatwierdzony."},
        {2, "Zatwierdził:", "Raport nie jest zatwierdzony."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        exec(QStringLiteral("update naglrapd5 set typrap = %1 where id = 1").arg(c.typ));
        // The kind passed here is the same as the one just stored, as both the layout and the
        // title depend on it.
        const auto t = dailyreport::TekstWydrukuD5(db(), 1, c.typ);
        ASSERT_TRUE(t.has_value());
        EXPECT_TRUE(t->contains(QString::fromUtf8(c.ma))) << t->toStdString();
        EXPECT_FALSE(t->contains(QString::fromUtf8(c.nieMa)));
        EXPECT_TRUE(t->contains(QStringLiteral("Sprzedaż wg liczników")));
        // The window's text has plain line feeds; the CRLF of the print file has to be gone by
        // now.
        EXPECT_FALSE(t->contains(QLatin1Char('\r')));
    }
    // Without a print manager there is no text at all, which the caller can tell from an empty one
    // by the missing value. TearDown calls DonePrintManager once more after this.
    DonePrintManager();
    EXPECT_FALSE(dailyreport::TekstWydrukuD5(db(), 1, 1).has_value());
}

} // namespace vask::test

namespace vask::test {

namespace {

// Sales of the period by kind and how they were paid. Payment forms: 1 cash,
// 2 transfer, 4 card; goods 30 "Kawa" in group 5 "Napoje", 40 "Olej" in
// group 7 "Oleje".
const char *const kSprzedaz = R"SQL(
insert into formplat (id, nazwa, typ) values (1, 'Gotówka', 1), (2, 'Przelew', 2), (4, 'Karta', 4);
insert into grupypoztow (id, nr, nazwa) values (1, '5', 'Napoje'), (2, '7', 'Oleje');
insert into poztow (id, nazwa, typpoztow, grupaid) values (30, 'Kawa', 2, 1), (40, 'Olej', 2, 2);
insert into nagltr (nagltrid, nrparagonu, data) values (500, 'P1', '2026-01-01 10:00'), (501, 'P2', '2026-01-01 10:30');
insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc) values
  (1, 1, 10, '2026-01-01 10:00', 12, 1000), (2, 2, 30, '2026-01-01 10:30', 12, 2);
insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, dotyczytypdok, dotyczydokid, standokumentu, kontrahnazwa) values
  (20, 1, 'F 1', '2025-12-31 10:00', null, 0, null, 0, 'Alfa'),
  (21, 10, 'FK 1', '2026-01-01 11:00', null, 0, 20, 0, 'Alfa'),
  (22, 17, 'ZW 1', '2026-01-03 10:00', '2026-01-01 12:00', 0, null, 0, null),
  (23, 10, 'FK 2', '2026-01-01 13:00', null, 0, 24, 0, 'Alfa'),
  (24, 1, 'F 2', '2025-12-30 10:00', null, 0, null, 0, 'Alfa'),
  (25, 3, 'WZ 1', '2026-01-01 14:00', null, 0, null, 0, 'Beta'),
  (26, 3, 'WZ 2', '2026-01-01 14:30', null, 0, null, 16777216, 'Beta'),
  (27, 1, 'F 3', '2026-01-01 15:00', null, 0, null, 0, 'Gamma');
insert into pozdokrozch (id, nagldokrozchid, poztransakcid, nagltrid, poztowid, poztownazwa, ilosc, cenajednprzedrabatem, kwota,
  vatwartproc, dodid) values
  (301, null, 1, 500, 10, 'ON', 1000, 600, 5900, 2300, null),
  (305, null, 2, 501, 30, 'Kawa', 2, 450, 900, 2300, null),
  (320, 20, null, null, 10, 'ON', 2000, 600, 12000, 2300, null),
  (321, 21, null, null, 10, 'ON', 1500, 600, 9000, 2300, 320),
  (322, 22, null, null, 10, 'ON', 200, 600, 1200, 2300, null),
  (324, 24, null, null, 30, 'Kawa', 3, 450, 1350, 2300, null),
  (323, 23, null, null, 30, 'Kawa', 2, 450, 900, 2300, 324),
  (325, 25, null, null, 10, 'ON', 300, 600, 1800, 2300, null),
  (328, 25, null, null, 40, 'Olej', 1, 3000, 3000, -1, null),
  (326, 26, null, null, 10, 'ON', 10000, 600, 60000, 2300, null),
  (329, 26, null, null, 40, 'Olej', 5, 3000, 15000, -1, null),
  (327, 27, null, null, 10, 'ON', 100, 600, 550, 2300, null);
insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values
  (1, 500, 104, 1, 59, 0), (2, 501, 104, 4, 9, 0), (3, 21, 18, 1, -30, 0), (4, 22, 18, 1, -12, 0),
  (5, 23, 18, 1, -4.5, 0), (6, 27, 18, 2, 5.5, 14);
)SQL";

} // namespace

// Each kind of sale in its own section: a correction paid at once and a
// return by its sale date show what they took back, a delivery note paid in
// cash is in no non-fiscal section, a negative rate prints "ZW".
TEST_F(RapD5SourceTest, SalesSectionsByKindOfSale)
{
    exec(QString::fromUtf8(kSprzedaz));
    // Corrections count by their difference. FK 1 brings F 1 down from 20 l to 15, so 5 l and
    // 30,00 came back, and with the return of 2 l for 12,00 the section shows 7 l and 42,00. The
    // invoices F 1 and F 2 are from December and do not show up themselves.
    const SekcjaCase cases[] = {
        {"Sprzedaż fiskalna - paliwa", {QStringLiteral("ON"), QStringLiteral("10,00 6,00 60,00 1,00 59,00 23 11,03 47,97")},
         "10,00 60,00 1,00 59,00 11,03 47,97"},
        // 5 l of the correction and 2 l returned; the net without grouping.
        {"Korekty i zwroty sprzedaży fiskalnej - paliwa",
         {QStringLiteral("ON"), QStringLiteral("7,00 6,00 42,00 0,00 42,00 23 7,85 34,15")}, "7,00 42,00 0,00 42,00 7,85 34,15"},
        {"Sprzedaż fiskalna - towary", {QStringLiteral("5 Napoje"), QStringLiteral("2,000 9,00 0,00 9,00 23 1,68 7,32")},
         "2,000 9,00 0,00 9,00 1,68 7,32"},
        {"Korekty i zwroty sprzedaży fiskalnej - towary",
         {QStringLiteral("5 Napoje"), QStringLiteral("1,000 4,50 0,00 4,50 23 0,84 3,66")}, "1,000 4,50 0,00 4,50 0,84 3,66"},
        // The delivery note not paid in cash and the invoice paid by transfer.
        {"Sprzedaż niefiskalna - paliwa", {QStringLiteral("ON"), QStringLiteral("4,00 6,00 24,00 0,50 23,50 23 4,40 19,10")},
         "4,00 24,00 0,50 23,50 4,40 19,10"},
        {"Sprzedaż niefiskalna - towary", {QStringLiteral("7 Oleje"), QStringLiteral("1,000 30,00 0,00 30,00 ZW 0,00 30,00")},
         "1,000 30,00 0,00 30,00 0,00 30,00"},
    };
    // VAT is rounded line by line and then added up. In the non-fiscal fuel section 18,00 gives
    // 3,37 and 5,50 gives 1,03, together 4,40, while 23,50 taken at once would give 4,39.
    sekcje(drukuj(dailyreport::WydrukD5), cases);
}

// A currency group of cash receipts starts with the zloty's share of the
// receipts' total when the foreign cash is worth less, and with the
// currency itself when it is worth the whole.
TEST_F(RapD5SourceTest, CashReceiptsByCurrencyStartWithTheZlotysShare)
{
    // Three lines of layout are enough here: the receipts' total, then per currency a W line with
    // the amount in that currency and its worth in zloty, and under it the D lines of its
    // documents.
    uklad("{2520}\n[[49\nW {52}|{2680}|{2681}\n[[24\nD {2529}|{2528}|{2742}\n]]24\n]]49\n",
          "F 2520\nF 52\nF 2680\nF 2681\nF 2529\nF 2528\nF 2742\nB 49\nB 24\n");
    // The 200,00 of the second line were paid as 50 EUR at a rate of 4. Of the 1 000,00 in all,
    // 800,00 are left as the zloty's share.
    exec(QStringLiteral(
        "insert into waluta (walutaid, nazwa, skrot, aktywny) values (1, 'Euro', 'EUR', 1); "
        "insert into nagldokkasa (id, nrdok, typdok, data) values (1, 'KP 1', 9, '2026-01-01 10:00'); "
        "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values (1, 1, 'Wpłata', 80000), (2, 1, 'Euro', 20000); "
        "insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, typdokid, dokid, pozdokid) values "
        "  (1, '2026-01-01 10:00', 1, 4, 50, 59, 1, 2)"));
    // The D line shows the zloty first and the currency second, so the euro document reads 200,00
    // and 50,00, the other way round from its W line.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 5),
              (QStringList{QStringLiteral("1 000,00"), QStringLiteral("W PLN|800,00|800,00"),
                           QStringLiteral("D KP 1 Wpłata|800,00|800,00"), QStringLiteral("W EUR|50,00|200,00"),
                           QStringLiteral("D KP 1 Euro|200,00|50,00")}));
    // Now the euro are worth the whole 200,00. The zloty's share would be 0, so its group is not
    // printed at all.
    exec(QStringLiteral("delete from pozdokkasa where id = 1"));
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 3),
              (QStringList{QStringLiteral("200,00"), QStringLiteral("W EUR|50,00|200,00"), QStringLiteral("D KP 1 Euro|200,00|50,00")}));
}

// A till's opening is its closing less its cash turnover; a till without
// payments opens as it closes. The totals run over the tills.
TEST_F(RapD5SourceTest, TillsOpenWithTheirClosingLessTheirTurnover)
{
    // Block 3002 runs over the tills and 3003 over the currencies of one till, so 3003 has to
    // stand inside it. The R line behind both shows the totals.
    uklad("[[3001\n[[3002\n{3010}|{3020}|{3030}|{3040}\n[[3003\nW {3011}|{3022}|{3032}|{3042}\n]]3003\n]]3002\n"
          "R|{3025}|{3035}|{3045}\n]]3001\n",
          "F 3010\nF 3020\nF 3030\nF 3040\nF 3011\nF 3022\nF 3032\nF 3042\nF 3025\nF 3035\nF 3045\nB 3001\nB 3002\n"
          "B 3003\n");
    // Till B took 150 in, paid 50 out and got 20 from till A, a turnover of 120, so it opened with
    // 300 - 120 = 180. Till A only gave the 20 away and opened with 520. KP 2 stands on DataOd and
    // does not count. Till C has no closing row and no line.
    exec(QStringLiteral(
        "insert into kasa (id, nazwa) values (1, 'Kasa A'), (2, 'Kasa B'), (3, 'Kasa C'); "
        "insert into kasad5 (id, naglid, kasaid, kwota) values (101, 1, 1, 500), (102, 1, 2, 300); "
        "insert into nagldokkasa (id, nrdok, typdok, data, kasaid) values (1, 'KP 1', 9, '2026-01-01 10:00', 2), "
        "  (2, 'KW 1', 8, '2026-01-01 11:00', 2), (3, 'KP 2', 9, '2026-01-01 06:00', 2); "
        "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values (1, 1, 'a', 15000), (2, 2, 'b', 5000), (3, 3, 'c', 99900); "
        "insert into przesmk (id, data, nrdok, kasaidod, kasaiddo, kwota) values (1, '2026-01-01 12:00', 'MK 1', 1, 2, 20)"));
    // The totals are plain sums of the columns: 520 + 180, -20 + 120 and 500 + 300.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 3),
              (QStringList{QStringLiteral("Kasa A|520,00|-20,00|500,00"), QStringLiteral("Kasa B|180,00|120,00|300,00"),
                           QStringLiteral("R|700,00|100,00|800,00")}));
    // Till B took 10 EUR in, worth 40,00, and kept them; till A's euro all
    // start at nothing, so it has no currency lines.
    exec(QStringLiteral(
        "insert into waluta (walutaid, nazwa, skrot, aktywny) values (1, 'Euro', 'EUR', 1), (2, 'Dolar', 'USD', 1); "
        "insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, typdokid, dokid, pozdokid, kasaid) values "
        "  (1, '2026-01-01 10:00', 1, 4, 10, 59, 1, 1, 2); "
        "insert into pozd5wal (pozd5walid, nagld5id, walutaid, konilosc, konkurs, kasaid) values (1, 1, 1, 10, 4, 2), "
        "  (2, 1, 1, 0, 4, 1)"));
    // The till's own line stays as it was, and the currency lines split it up. The 10 EUR are
    // worth 40, so the zloty turned over 120 - 40 = 80 and closed at 300 - 40 = 260. The dollar
    // has no rows and no line.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 5),
              (QStringList{QStringLiteral("Kasa A|520,00|-20,00|500,00"), QStringLiteral("Kasa B|180,00|120,00|300,00"),
                           QStringLiteral("W PLN|180,00|80,00|260,00"), QStringLiteral("W EUR|0,00|10,00|10,00"),
                           QStringLiteral("R|700,00|100,00|800,00")}));
    // Takes away the transfer and the whole of till B, so till A is left without any movement:
    // opening and closing are both 500,00.
    exec(QStringLiteral("delete from przesmk; delete from kasad5 where kasaid = 2; delete from walutaprzych; delete from pozd5wal"));
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 2),
              (QStringList{QStringLiteral("Kasa A|500,00|0,00|500,00"), QStringLiteral("R|500,00|0,00|500,00")}));
}

// The number ranges in their order, the shorter number ranking below the
// longer; a kind without documents prints none, "Inne rozchody" blanks.
// Kept apart, invoices for delivery notes have ranges of their own.
TEST_F(RapD5SourceTest, DocumentNumberRangesByKind)
{
    // One line per kind of document: its name, the first number and the last.
    uklad("[[30\n{2810}|{2815}|{2820}\n]]30\n", "F 2810\nF 2815\nF 2820\nB 30\n");
    // Invoice 1/2024 stands on DataOd and is left out. By plain text order 10/2024 would come
    // before 9/2024; by length first, the order is FZ 1, 9/2024, 10/2024. The state value 16777216
    // sends WZ 6 to the cash and card range instead of the plain one.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, standokumentu, typtransakcji) values "
        "  (1, 1, '9/2024', '2026-01-01 10:00', 0, null), (2, 1, '10/2024', '2026-01-01 11:00', 0, null), "
        "  (3, 1, '1/2024', '2026-01-01 06:00', 0, null), (4, 3, 'WZ 5', '2026-01-01 11:00', 0, null), "
        "  (5, 3, 'WZ 6', '2026-01-01 11:00', 16777216, null), (6, 4, 'RW 1', '2026-01-01 12:00', 0, 'A'), "
        "  (7, 3, 'WZ 7', '2026-01-01 12:00', 0, 'F'), (8, 1, 'FZ 1', '2026-01-01 12:00', 0, 'L'); "
        "insert into nagldokkasa (id, nrdok, typdok, data) values (1, 'KP 3', 9, '2026-01-01 10:00'), (2, 'KP 12', 9, '2026-01-01 10:00')"));
    // The lines that are the same for both settings. RW 1 and WZ 7 appear twice, once by their
    // type and once by their transaction kind. The empty string at the end is the line after the
    // block, which shows that no further kind follows.
    const QStringList reszta{QStringLiteral("WZ|WZ 5|WZ 7"), QStringLiteral("WZ gotówka/karta|WZ 6|WZ 6"),
                             QStringLiteral("RW|RW 1|RW 1"), QStringLiteral("KP|KP 3|KP 12"), QStringLiteral("KW||"),
                             QStringLiteral("Reklama i darowizna|RW 1|RW 1"), QStringLiteral("Inne rozchody| |"),
                             QStringLiteral("Flota|WZ 7|WZ 7"), QString()};
    struct Case { bool oddzielnie; QStringList linie; };
    // Together, the invoices run from FZ 1 to 10/2024. Apart, FZ 1 moves to the range of invoices
    // for delivery notes and the first range starts at 9/2024. The correction's name changes with
    // the setting as well.
    const Case cases[] = {
        {false, QStringList{QStringLiteral("Faktury VAT|FZ 1|10/2024"), QStringLiteral("Faktura VAT kor||"),
                            QStringLiteral("Anulowanie faktury VAT||")} + reszta},
        {true, QStringList{QStringLiteral("Faktury VAT|9/2024|10/2024"), QStringLiteral("Faktury VAT z WZ|FZ 1|FZ 1"),
                           QStringLiteral("Faktury VAT kor||"), QStringLiteral("Faktury VAT kor z WZ||"),
                           QStringLiteral("Anulowanie faktury VAT||")} + reszta},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.oddzielnie);
        // The setting is read when printing, so the same report gives both lists without being
        // made again.
        ustawienia->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych"), c.oddzielnie);
        EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, c.linie.size()), c.linie);
    }
}

// Receipts counted once however many lines and documents they stand on;
// returned and corrected ones counted apart.
TEST_F(RapD5SourceTest, ReceiptsAndTheirReturnsCounted)
{
    uklad("{2700}|{2710}\n", "F 2700\nF 2710\n");
    // Receipt P1 has two lines and counts once. Receipt 502 has no number and P0 was sold at
    // 05:00, before the period, so neither counts; P1 and P2 are left. The return finds its
    // receipt by transaction number 71, the correction by way of invoice F 1, whose line names
    // receipt 500.
    exec(QStringLiteral(
        "insert into nagltr (nagltrid, nrparagonu, data) values (500, 'P1', '2026-01-01 10:00'), (501, 'P2', '2026-01-01 11:00'), "
        "  (502, '', '2026-01-01 11:00'), (503, 'P0', '2026-01-01 05:00'); "
        "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc) values (1, 71, 10, '2026-01-01 10:00', 12, 100), "
        "  (2, 71, 10, '2026-01-01 10:00', 12, 100), (3, 72, 10, '2026-01-01 11:00', 31, 100), (4, 73, 10, '2026-01-01 11:00', 12, 1), "
        "  (5, 74, 10, '2026-01-01 05:00', 12, 1); "
        "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, nrtransakcji, dotyczytypdok, dotyczydokid) values "
        "  (10, 1, 'F 1', '2026-01-01 12:00', null, null, 12, null), (11, 17, 'ZW 1', '2026-01-03 10:00', '2026-01-01 13:00', 71, 0, null), "
        "  (12, 10, 'FK 1', '2026-01-01 14:00', null, null, 0, 10); "
        "insert into pozdokrozch (id, poztransakcid, nagltrid, nagldokrozchid, poztowid, ilosc, kwota) values "
        "  (1, 1, 500, null, 10, 100, 100), (2, 2, 500, null, 10, 100, 100), (3, 3, 501, null, 10, 100, 100), "
        "  (4, 4, 502, null, 10, 1, 1), (5, 5, 503, null, 10, 1, 1), (6, null, 500, 10, 10, 100, 100)"));
    // P1 and P2; P1 returned and, through the corrected invoice, corrected.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 1), QStringList{QStringLiteral("2|2")});
}

TEST(NazwaKartyTest, IssuersCodesPrintTheirNames)
{
    // Known codes become names. A code without a name, like "3", and a text that is a name already
    // come back unchanged.
    const std::pair<const char *, const char *> cases[] = {{"0", "PolCard"}, {"1", "PKO"}, {"2", "AMEX"}, {"6", "Euroshell"},
                                                           {"7", "DKV"},     {"8", "UTA"}, {"3", "3"},    {"Visa", "Visa"}};
    for (const auto &[kod, nazwa] : cases)
        EXPECT_EQ(dailyreport::NazwaKarty(QString::fromLatin1(kod)), QString::fromLatin1(nazwa)) << kod;
}

// Card payments by the card's name, or by the terminal's operator when the
// setting says so: a payment without a terminal row falls into the group
// without a name.
TEST_F(RapD5SourceTest, CardPaymentsByNameOrByOperator)
{
    uklad("[[27\n{2611}|{2605}|{2610}\n]]27\n", "F 2611\nF 2605\nF 2610\nB 27\n");
    // The forms of payment are named by code, "0" and "7", and print as PolCard and DKV. A
    // terminal row is tied to a payment by the number of the sale: 71 and 73 belong to receipts P1
    // and P3, and 72 has none.
    exec(QStringLiteral(
        "insert into formplat (id, nazwa, typ) values (40, '0', 4), (47, '7', 4); "
        "insert into nagltr (nagltrid, nrparagonu, data) values (500, 'P1', '2026-01-01 10:00'), (501, 'P2', '2026-01-01 11:00'), "
        "  (502, 'P3', '2026-01-01 12:00'); "
        "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc) values (1, 71, 10, '2026-01-01 10:00', 12, 100), "
        "  (2, 72, 10, '2026-01-01 11:00', 12, 100), (3, 73, 10, '2026-01-01 12:00', 12, 100); "
        "insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, ilosc, kwota) values (1, 1, 500, 10, 100, 1000), "
        "  (2, 2, 501, 10, 100, 2000), (3, 3, 502, 10, 100, 500); "
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (1, 500, 104, 40, 10, 0), "
        "  (2, 501, 104, 47, 20, 0), (3, 502, 104, 40, 5, 0); "
        "insert into cardtrans (cardtransid, nrtransakcji, operator) values (1, 71, 'eCard'), (2, 73, 'eCard')"));
    // The setting is not written yet, so this is the default, by card name: 10 + 5 = 15,00 from
    // two payments by PolCard.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 2),
              (QStringList{QStringLiteral("PolCard|15,00|2"), QStringLiteral("DKV|20,00|1")}));
    ustawienia->WriteBool(QStringLiteral("Raporty"), QStringLiteral("D5KartaNazwa"), false);
    // By operator, P1 and P3 make the 15,00 of eCard. The 20,00 of P2 must not be lost for want of
    // a terminal row, so they stand in a group with an empty name, which comes first.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 2),
              (QStringList{QStringLiteral("|20,00|1"), QStringLiteral("eCard|15,00|2")}));
}

// An invoice's transfers and its correction's all stand under the customer
// of the newest correction.
TEST_F(RapD5SourceTest, TransfersOfAnInvoiceStandUnderItsCorrectionsCustomer)
{
    uklad("[[25\n{2571}|{2565}|{2570}\n]]25\n{2555}|{2560}\n", "F 2571\nF 2565\nF 2570\nF 2555\nF 2560\nB 25\n");
    // The correction of F 1 takes back 20,00 and changes the customer from 1 to 2.
    exec(QStringLiteral(
        "insert into formplat (id, nazwa, typ) values (2, 'Przelew', 2); "
        "insert into kontrahent (id, nazwa, nip) values (1, 'Alfa', '111'), (2, 'Beta', '222'), (3, 'Gamma', '333'); "
        "insert into nagldokrozch (id, typdok, nrdok, data, dotyczytypdok, dotyczydokid, kontrahid) values "
        "  (30, 1, 'F 1', '2026-01-01 10:00', 0, null, 1), (31, 10, 'FK 1', '2026-01-01 12:00', 0, 30, 2), "
        "  (32, 1, 'F 2', '2026-01-01 13:00', 0, null, 3); "
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, kwota) values (1, 30, 10, 100, 10000), "
        "  (2, 31, 10, -20, -2000), (3, 32, 10, 100, 700); "
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (1, 30, 18, 2, 100, 14), "
        "  (2, 31, 18, 2, -20, 14), (3, 32, 18, 2, 7, 14)"));
    // 100 - 20 = 80,00 from two transfers stand under Beta, and Alfa has no line of its own. The
    // count is of payments, so the total reads 87,00 from 3.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 3),
              (QStringList{QStringLiteral("Beta|80,00|2"), QStringLiteral("Gamma|7,00|1"), QStringLiteral("87,00|3")}));
}

// The car-wash counters of a report just made are asked of the reader, which
// answers through the settings and the counter rows; a report printed later
// is not. Readings of one moment are averaged; one reading grows by 0.
TEST_F(RapD5SourceTest, CarWashCountersAreAskedForAReportJustMade)
{
    uklad("[[22000\n[[22\n{2215}|{2220}\n]]22\n]]22000\n", "F 2215\nF 2220\nB 22000\nB 22\n");
    // Program 1 has two readings at 20:00, averaged to 132, so it grew by 132 - 100 = 32. Program
    // 2 has a single reading and shows 0. The reading of program 3 stands on DataOd and brings no
    // line.
    exec(QStringLiteral(
        "insert into myjniacount (odczytid, programid, dataodczytu, licznik) values "
        "  (1, 1, '2026-01-01 08:00', 100), (2, 1, '2026-01-01 20:00', 130), (3, 1, '2026-01-01 20:00', 134), "
        "  (4, 2, '2026-01-01 09:00', 40), (5, 3, '2026-01-01 06:00', 10)"));
    const QString sekcja = QStringLiteral("LicznikiMyjnia");
    ustawienia->WriteBool(sekcja, QStringLiteral("MyjniaON"), true);
    // The name of counter 1 prints in capitals. Counter 2 is given none and prints as "PROGRAM 2".
    ustawienia->WriteString(sekcja, QStringLiteral("Licznik1"), QStringLiteral("Mycie"));
    const QDateTime dataDo(QDate(2026, 1, 2), QTime(6, 0));
    // The reader: seen a request, it stores its counters on the third wait.
    int odpowiedz = 3;
    // Runs in place of real waiting, whenever the printout sleeps on this clock. It answers only
    // if the request flag is set, so a reader that was never asked stores nothing. odpowiedz is
    // captured by reference and changes from round to round; 0 matches no wait.
    zegar.onSleep = [&](int n) {
        if (n == odpowiedz && ustawienia->ReadBool(sekcja, QStringLiteral("Odczytaj"), false)) {
            exec(QStringLiteral("insert into myjniacount (odczytid, programid, dataodczytu, licznik) values "
                                "(6, 1, '2026-01-02 06:00', 150)"));
            ustawienia->WriteBool(sekcja, QStringLiteral("Odczytano"), true);
        }
    };
    struct Case { int sekundy; bool czyta; int odpowiedz; int czekania; const char *program1; bool komunikat; };
    // The clock stands 31 s after the report's end, then 29 s after it, then 29 s before it. The
    // first is too late for a question, the others are near enough on either side. In the last
    // round nobody answers, and the printout gives up after 15 waits, warns and uses the old
    // readings. With the new reading of 150 the growth is 150 - 100 = 50.
    const Case cases[] = {
        {31, false, 3, 0, "MYCIE|32", false},
        {29, true, 3, 3, "MYCIE|50", false},
        {-29, true, 0, 15, "MYCIE|32", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sekundy);
        // Takes back what the reader stored in the round before; with reading 6 still there the
        // next round would print 50 without having asked.
        exec(QStringLiteral("delete from myjniacount where odczytid = 6"));
        ustawienia->WriteBool(sekcja, QStringLiteral("Odczytaj"), false);
        ustawienia->WriteBool(sekcja, QStringLiteral("Odczytano"), false);
        odpowiedz = c.odpowiedz;
        zegar.setNow(dataDo.addSecs(c.sekundy));
        // The clock counts its sleeps over the whole test, so the round's own waits are the
        // difference.
        const int przed = zegar.sleeps();
        ScriptedPrompt prompt;
        const QStringList l = drukuj(dailyreport::WydrukD5Stan);
        EXPECT_EQ(l.mid(0, 2), (QStringList{QString::fromLatin1(c.program1), QStringLiteral("PROGRAM 2|0")}));
        EXPECT_EQ(zegar.sleeps() - przed, c.czekania);
        // The request names the moment wanted, the end of the report. That date is how a question
        // asked is told from none.
        EXPECT_EQ(ustawienia->ReadDateTime(sekcja, QStringLiteral("DataOdczytu"), {}) == dataDo, c.czyta);
        EXPECT_EQ(prompt.texts, c.komunikat ? QStringList{QString::fromUtf8("Nie można odczytać liczników myjni!")} : QStringList());
        if (c.komunikat) {
            // Read with true as the default, so a flag that is merely missing would fail: giving
            // up has to switch the request off.
            EXPECT_FALSE(ustawienia->ReadBool(sekcja, QStringLiteral("Odczytaj"), true));
        }
        // An old date, so that the next round cannot mistake this round's request for its own.
        ustawienia->WriteDateTime(sekcja, QStringLiteral("DataOdczytu"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    }
}

// The customers' fuel prints only where the station keeps it.
TEST_F(RapD5SourceTest, CustomersFuelFollowsTheSetting)
{
    // A and B frame the block, so the first printout shows that it goes without leaving an empty
    // line.
    uklad("A\n[[23000\n[[23\n{2310}|{2320}|{2330}\n]]23\n]]23000\nB\n", "F 2310\nF 2320\nF 2330\nB 23000\nB 23\n");
    // Beta has the lower id, so the order Alfa, Beta below must come from the names. The stocks
    // are in whole litres here, and 100.5 prints as 100,50.
    exec(QStringLiteral("insert into kontrahent (id, nazwa) values (1, 'Beta'), (2, 'Alfa'); "
                        "insert into stanpalkontrahd5 (naglid, kontrahentid, poztowid, stan) values (1, 1, 10, 100.5), "
                        "(1, 2, 20, 7), (1, 2, 10, 3)"));
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    ustawienia->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("MagazynPaliwaKontrahenta"), true);
    // Sorted by customer and within a customer by fuel, though PB95 was inserted before ON for
    // Alfa.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 5),
              (QStringList{QStringLiteral("A"), QStringLiteral("Alfa|ON|3,00"), QStringLiteral("Alfa|PB95|7,00"),
                           QStringLiteral("Beta|ON|100,50"), QStringLiteral("B")}));
}

// Every count stands by its own sum and every currency block compares with
// its own total, whatever the order of the fields in the layout.
TEST_F(RapD5SourceTest, SumsDoNotDependOnTheOrderOfTheFields)
{
    // Uses the sales of the section tests, to which till documents are added: receipts of 100,00
    // and 50,00 and payments of 5,00 and 20,00, the latter being 5 EUR at a rate of 4.
    exec(QString::fromUtf8(kSprzedaz));
    exec(QStringLiteral(
        "insert into waluta (walutaid, nazwa, skrot, aktywny) values (1, 'Euro', 'EUR', 1); "
        "insert into nagldokkasa (id, nrdok, typdok, data) values (1, 'KP 1', 9, '2026-01-01 10:00'), "
        "  (2, 'KW 1', 8, '2026-01-01 11:00'); "
        "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values (1, 1, 'a', 10000), (2, 1, 'b', 5000), (3, 2, 'c', 500), "
        "  (4, 2, 'd', 2000); "
        "insert into walutarozch (walutarozchid, walutaid, kurs, ilosc, dokid, typdokid, data, pozdokid) values "
        "  (1, 1, 4, 5, 2, 59, '2026-01-01 11:00', 4)"));
    // One token list serves both layouts, as only the order of the fields differs. The currency
    // block 50 needs its inner block 28, even though nothing is printed in it.
    const char *tok = "F 2520\nF 2525\nF 2625\nF 2630\nF 2535\nF 2540\nF 2545\nF 2550\nF 2537\nF 2596\nF 53\nF 2720\nF 2721\nB 50\nB 28\n";
    const char *pola = "{2520}|{2525}|{2625}|{2630}|{2535}|{2540}|{2545}|{2550}|{2537}|{2596}\n";
    const char *walutyKW = "[[50\n{53}|{2720}|{2721}\n[[28\n]]28\n]]50\n";
    uklad((std::string(pola) + walutyKW).c_str(), tok);
    // The documents' 769,00 are 48,00 + 750,00 + 5,50 less the differences of the two corrections,
    // 30,00 and 4,50. The 62,50 not paid in cash are 5,50 + 18,00 + 30,00 + 9,00, four items.
    const QStringList po = drukuj(dailyreport::WydrukD5Stan).mid(0, 3);
    // Overwrites the first layout, and the currency block now runs before any of the sums has been
    // printed.
    uklad((std::string(walutyKW) + pola).c_str(), tok);
    const QStringList przed = drukuj(dailyreport::WydrukD5Stan).mid(0, 3);
    // Sales: receipts 68,00 less the return 12,00 plus the documents 769,00;
    // non-cash: the invoice by transfer, the delivery note's two lines, a card.
    EXPECT_EQ(po, (QStringList{QStringLiteral("150,00|2|25,00|2|825,00|10|62,50|4|9,00|0,00"),
                               QStringLiteral("PLN|5,00|5,00"), QStringLiteral("EUR|5,00|20,00")}));
    // The same three lines, with the sums last. A block that relied on a total left behind by an
    // earlier field would differ here.
    EXPECT_EQ(przed, (QStringList{po[1], po[2], po[0]}));
}

// A list's field outside its block ends the printout with the engine's
// error, and the next printout runs as usual.
TEST_F(RapD5SourceTest, ListFieldOutsideItsBlockEndsThePrintout)
{
    uklad("{2571}\n", "F 2571\n");
    // The parameters are filled in by hand because drukuj expects success.
    dailyreport::TParamWydrukuD5 p;
    p.ReportId = 1;
    p.Sesja = db();
    p.Ustawienia = ustawienia.get();
    QString file;
    EXPECT_NE(TemplatePrinter()->PrintToFile(dailyreport::WydrukD5Stan, &p, file, QStringLiteral("brak")), 0);
    // Field 2571 belongs to the list of block 25, and outside the block that list has not been
    // opened.
    EXPECT_TRUE(TemplatePrinter()->LastError().contains(QStringLiteral("nie jest otwarta")))
        << TemplatePrinter()->LastError().toStdString();
    uklad("[[25\n{2571}\n]]25\n{165}|{8000}|{9999}|x\n", "F 2571\nF 165\nF 8000\nF 9999\nB 25\n");
    // The same field inside its block is fine, and with no transfers the block vanishes. Declared
    // numbers without a value print empty, hence three bars and the x. It also shows that the
    // failed run left nothing open.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 1), QStringList{QStringLiteral("|||x")});
}

} // namespace vask::test

namespace vask::test {

// The window's text of a summary names its first and last daily report.
TEST_F(RapD5SourceTest, SummaryTextNamesItsFirstAndLastReport)
{
    // Report 1 from the fixture covers readings 1 to 2 and R2 covers 2 to 3, so the summary over
    // readings 1 to 3 starts with R1 and ends with R2.
    exec(QStringLiteral("insert into naglodczyty (id, data) values (3, '2026-01-03 06:00'); "
                        "insert into naglrapd5 (id, dataod, datado, nagodczytyodid, nagodczytydoid, typrap, numer) values "
                        "  (2, '2026-01-02 06:00', '2026-01-03 06:00', 2, 3, 1, 'R2'), "
                        "  (3, '2026-01-01 06:00', '2026-01-03 06:00', 1, 3, 2, 'Z1')"));
    EXPECT_EQ(dailyreport::NumeryRaportowZbiorczego(db(), 3), std::make_pair(QStringLiteral("R1"), QStringLiteral("R2")));
    // Report 2 is a daily one and has no range, which is told by a pair of empty numbers.
    EXPECT_EQ(dailyreport::NumeryRaportowZbiorczego(db(), 2), std::make_pair(QString(), QString()));
    // Here no numbers are passed in; the function has to find them for kind 2 itself.
    const auto t = dailyreport::TekstWydrukuD5(db(), 3, 2);
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(t->contains(QStringLiteral("OdR1 01.01.2026 06:00 DoR2 03.01.2026 06:00"))) << t->toStdString();
}

// Vignettes: their lines with no VAT, their payments by form, the card and
// transfer lists and the currencies against the vignettes' total; card
// payments entered by hand apart from the others.
TEST_F(RapD5SourceTest, VignettesAndCardsEnteredByHand)
{
    uklad("[[21000\n[[21\n{2115}|{2120}|{2130}|{2135}|{2140}\n]]21\n{2160}|{2170}|{2175}|{2180}|{2190}\n]]21000\n"
          "{2400}|{2401}|{2410}|{2411}|{2420}|{2430}|{2440}|{2450}\n[[52\nK {2455}|{2453}|{2454}\n]]52\n"
          "[[53\nP {2445}|{2443}|{2444}\n]]53\n[[54\nW {57}|{2760}|{2761}\n]]54\n"
          "[[3005\n{2595}|{2596}|{2597}\n]]3005\nE\n",
          "F 2115\nF 2120\nF 2130\nF 2135\nF 2140\nF 2160\nF 2170\nF 2175\nF 2180\nF 2190\nF 2400\nF 2401\nF 2410\n"
          "F 2411\nF 2420\nF 2430\nF 2440\nF 2450\nF 2455\nF 2453\nF 2454\nF 2445\nF 2443\nF 2444\nF 57\nF 2760\n"
          "F 2761\nF 2595\nF 2596\nF 2597\nB 21000\nB 21\nB 52\nB 53\nB 54\nB 3005\n");
    // The vignettes come to 3 * 40,00 = 120,00, and 70,00 + 40,00 were paid, so the discount is
    // 10,00. W 1 is paid by transfer and W 2 by card, with the terminal row 82 giving the
    // operator. F 9 is an ordinary sale, paid with the form that the setting below names as
    // entered by hand.
    exec(QStringLiteral(
        "insert into formplat (id, nazwa, typ) values (1, 'Gotówka', 1), (2, 'Przelew', 2), (4, 'Karta', 4), (5, 'RĘCZNA', 4); "
        "insert into waluta (walutaid, nazwa, skrot, aktywny) values (1, 'Euro', 'EUR', 1); "
        "insert into nagldokrozch (id, typdok, nrdok, nrtransakcji, data, kontrahnazwa, nip) values "
        "  (40, 38, 'W 1', 81, '2026-01-01 10:00', 'Alfa', '1'), (41, 38, 'W 2', 82, '2026-01-01 11:00', null, null), "
        "  (42, 1, 'F 9', 83, '2026-01-01 12:00', null, null); "
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc, cenajednprzedrabatem, kwota, vatwartproc) values "
        "  (1, 40, 10, 'Winieta 10 dni', 2, 4000, 7000, 0), (2, 41, 10, 'Winieta 10 dni', 1, 4000, 4000, 0), "
        "  (3, 42, 10, 'ON', 100, 600, 600, 2300); "
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (1, 40, 18, 2, 70, 14), "
        "  (2, 41, 18, 4, 40, 0), (3, 42, 18, 5, 6, 0); "
        "insert into cardtrans (cardtransid, nrtransakcji, operator) values (1, 82, 'eCard'); "
        "insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, typdokid, dokid) values "
        "  (1, '2026-01-01 11:00', 1, 4, 5, 18, 41)"));
    // Written in small letters while the form is stored in capitals: the match must not depend on
    // the case.
    ustawienia->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("KartaKredytowaRecznie"), QStringLiteral("ręczna"));
    // The 5 EUR at a rate of 4 are 20,00 of the vignettes' 110,00, so the zloty line shows 90,00.
    // In the last block the 6,00 all count as entered by hand, leaving 0,00 for the others; the
    // 40,00 paid by card for a vignette are not in it.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 9),
              (QStringList{QStringLiteral("Winieta 10 dni|3,00|120,00|10,00|110,00"), QStringLiteral("3,00|120,00|10,00|110,00|"),
                           QStringLiteral("110,00|2|110,00|2|0,00|0,00|70,00|40,00"), QStringLiteral("K eCard|40,00|1"),
                           QStringLiteral("P Alfa|70,00|1"), QStringLiteral("W PLN|90,00|90,00"), QStringLiteral("W EUR|5,00|20,00"),
                           QStringLiteral("6,00|6,00|0,00"), QStringLiteral("E")}));
    ustawienia->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("KartaKredytowaRecznie"), QString());
    // With no form named, block 3005 is left out and the closing E moves up into its place.
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).value(7), QStringLiteral("E"));
}

} // namespace vask::test

namespace vask::test {

// The three layouts over one small station's day, as the golden files show
// them (today's date in the header made a placeholder).
TEST_F(RapD5SourceTest, LayoutsPrintAsTheGoldenFilesShow)
{
    // The station's name, address and city come from the program-wide settings, not from those
    // passed as a parameter, so they are set up separately here. TearDown takes them away.
    auto stacja = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(stacja->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    stacja->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Vask"));
    stacja->WriteString(QStringLiteral("Ajent"), QStringLiteral("Adres"), QStringLiteral("ul. Długa 1, 30-001 Kraków"));
    stacja->WriteString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QStringLiteral("123-456-78-90"));
    stacja->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
    SetGlobalRegAccess(std::move(stacja));
    exec(QString::fromUtf8(kSprzedaz));
    // Adds till documents, a closing and a euro stock to the sales, so that the cash parts of the
    // layouts have something to show. The 200,00 of the second receipt line are the 50 EUR at a
    // rate of 4.
    exec(QStringLiteral(
        "update naglrapd5 set gotowkapoprz = 25000, wplatautargunar = 120000 where id = 1; "
        "insert into waluta (walutaid, nazwa, skrot, aktywny) values (1, 'Euro', 'EUR', 1); "
        "insert into kasa (id, nazwa) values (1, 'Kasa 1'); "
        "insert into kasad5 (id, naglid, kasaid, kwota) values (101, 1, 1, 1310); "
        "insert into pozd5wal (pozd5walid, nagld5id, walutaid, konilosc, konkurs, kasaid) values (1, 1, 1, 50, 4, 1); "
        "insert into nagldokkasa (id, nrdok, typdok, data, kasaid, standok, rodzajtransakcji) values "
        "  (1, 'KP 1', 9, '2026-01-01 10:00', 1, 0, null), (2, 'KW 1', 8, '2026-01-01 11:00', 1, 0, null), "
        "  (3, 'KW 2', 8, '2026-01-01 18:00', 1, 8, null), (4, 'KP 2', 9, '2026-01-01 12:00', 1, 0, 'Z'); "
        "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values (1, 1, 'Wpłata', 80000), (2, 1, 'Euro', 20000), "
        "  (3, 2, 'Zakup', 5000), (4, 3, 'Wpłata do banku', 30000), (5, 4, 'Karta', 4000); "
        "insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, typdokid, dokid, pozdokid, kasaid) values "
        "  (1, '2026-01-01 10:00', 1, 4, 50, 59, 1, 2, 1)"));
    for (const quint16 id : {dailyreport::WydrukD5, dailyreport::WydrukD5Tymczasowy, dailyreport::WydrukD5Stan}) {
        SCOPED_TRACE(id);
        dailyreport::TParamWydrukuD5 p;
        p.ReportId = 1;
        p.Sesja = db();
        p.Ustawienia = ustawienia.get();
        p.Zegar = &zegar;
        QString plik;
        // The output is compared whole, so there is no point in going on without it.
        ASSERT_EQ(TemplatePrinter()->PrintToFile(id, &p, plik, QStringLiteral("brak")), 0);
        QFile wydruk(plik);
        ASSERT_TRUE(wydruk.open(QIODevice::ReadOnly));
        // The header prints the day of the real calendar and not that of zegar, so the date is
        // replaced before comparing. Line ends become plain line feeds, as the golden files are
        // kept that way.
        const QString tekst = decodeCodePage(wydruk.readAll(), CodePage::Windows1250).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                                                  QStringLiteral("DD.MM.RRRR"));
        // VASK_D5_GOLDEN has to be a string literal set by the build, as it is joined to the file
        // name at compile time. The id gives each layout its own file.
        const QString sciezka = QStringLiteral(VASK_D5_GOLDEN "/d5_%1.txt").arg(id);
        QFile f(sciezka);
        // With the variable set, the golden files are written from the present output and nothing
        // is compared, so such a run passes whatever the layouts print. The changed files have to
        // be read through before they are kept.
        if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sciezka.toStdString();
            f.write(tekst.toUtf8());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
        // Unlike the line tests this compares the blanks as well, so a column moved by one place
        // shows up here.
        EXPECT_EQ(tekst.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << sciezka.toStdString();
    }
}

} // namespace vask::test
