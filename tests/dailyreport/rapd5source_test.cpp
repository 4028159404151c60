/*
 * Prints the D5 daily report from a small station database and compares the resulting text line by
 * line. The fixture fills the database, has one report created and registers the D5 printouts; a
 * test then changes rows, prints through drukuj and looks up lines by their text or by their
 * offset from a known line. The database and the print manager are shared state: rows must be
 * changed before the print that should show them, and the manager must be running for a print to
 * succeed. One test checks the VAT rate text alone, without the fixture.
 */
#include "dailyreport/printouts/rapd5source.h"
#include "core/util/codepages.h"
#include "print/vorbenk.h"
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

// Fixture holding a station with report 1 ready to print. It is built anew for each test, so the
// updates and template files of one test don't reach the next.
class RapD5SourceTest : public StationDatabaseTest
{
protected:
    // Steps build on each other: the station's rows must be in before createrapd5 makes a report
    // from them, and report 1 must exist before a test prints it or updates its rows.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so without this check the
        // code below would go on with no usable database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The template folder is a fresh, empty directory, so the built-in layouts print until a
        // test puts files of its own there.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        dailyreport::RegisterWydrukD5();
        // Volumes and meter states here are hundredths of a litre: licznik 101000 prints as 1
        // 010,00. The litres in tankarch are plain numbers: 9.5 prints as 9,50.
        exec(QString::fromUtf8(kStacja));
        // The tests rely on this 1: drukuj prints ReportId 1, and the updates address naglid 1 and
        // naglrapd5 id 1.
        ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    }

    // Runs even when SetUp failed half way, so DonePrintManager can be called without a manager
    // having been started. The database goes last, in reverse of SetUp.
    void TearDown() override
    {
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The printed lines, each with its runs of blanks made one.
    QStringList drukuj(quint16 id, const QString &pierwszy = {}, const QString &ostatni = {})
    {
        dailyreport::TParamWydrukuD5 p;
        p.ReportId = 1;
        p.FirstReportNumber = pierwszy;
        p.LastReportNumber = ostatni;
        p.Sesja = db();
        QString file;
        // EXPECT and not ASSERT, since ASSERT needs a function returning void. After a failed
        // print the caller still gets a list, holding one empty line if nothing could be read, so
        // tests must check a found index before using it.
        EXPECT_EQ(TemplatePrinter()->PrintToFile(id, &p, file, QStringLiteral("brak")), 0)
            << TemplatePrinter()->LastError().toStdString();
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines;
        // Empty lines are kept by the split, because the tests count line offsets from a title or
        // a tank row.
        for (const QString &l : decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n")))
            lines << l.simplified();
        return lines;
    }

    // Keeps, in printed order, the lines whose first word is one of the starts. The blank after
    // the start makes it a whole word: "ON" takes "ON Z1 1 200" and a bare "ON", but not a longer
    // word beginning with ON.
    static QStringList zaczynajace(const QStringList &lines, const QStringList &starts)
    {
        QStringList out;
        for (const QString &l : lines)
            for (const QString &s : starts)
                if (l.startsWith(s + QLatin1Char(' ')) || l == s)
                    out << l;
        return out;
    }

    // Serves as template folder and as parent of the print output; it is removed with the fixture,
    // after TearDown.
    QTemporaryDir dir;
};

} // namespace

// The fuel's columns stand on its first tank only; every tank shows its own
// name, level and stock.
TEST_F(RapD5SourceTest, TanksOfOneFuelCarryTheFuelsColumnsOnTheFirstTankOnly)
{
    // Gives PB95 an opening stock that differs from ON's 0,00, so that the last column shows whose
    // value is printed: 450000 becomes 4 500,00.
    exec(QStringLiteral("update pozpald5 set zapasewidpocz = 450000 where naglid = 1 and poztowid = 20"));
    const QStringList l = zaczynajace(drukuj(dailyreport::WydrukD5), {QStringLiteral("ON"), QStringLiteral("PB95")});
    // Nozzle and issue rows begin with the fuel's name too; the tank name tells the tank rows
    // apart. The fourth figure of a first row is the fuel's whole stock: 1 000 + 2 000 + 3 000 = 6
    // 000,00 for ON.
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
    // Near each counted row stands one that must stay out. Delivery 2 is dated exactly DataOd,
    // sale 3 one second after DataDo, and delivery 4 and till row 3 have a transaction type the
    // balance doesn't take. Return 2 is dated after the period but its sale date lies within, so
    // its 50,00 counts. The correction has no amount of its own: it points at pozdokrozch 100,
    // whose 10000 gives the 100,00 taken off the delivery.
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
    const qsizetype on = l.indexOf(QStringLiteral("ON Z1 1 200 1 000,00 6 000,00 1 000,00"));
    const qsizetype pb = l.indexOf(QStringLiteral("PB95 Z4 900 500,00 1 200,00 0,00"));
    // indexOf answers -1 for a missing row, and the offsets below would then read the wrong line
    // or run out of the list.
    ASSERT_GT(on, 0) << l.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(pb, 0) << l.join(QLatin1Char('\n')).toStdString();
    // 1000 + (10000 - 100) - (200 - 50 + 300) + (25 - 10) = 10465.
    EXPECT_EQ(l[on + 1], QStringLiteral("9 900,00 450,00 15,00 10 465,00 -4 465,00"));
    // The fuel's other tanks leave the balance line empty.
    EXPECT_EQ(l[on + 2], QStringLiteral("ON Z2 1 300 2 000,00"));
    EXPECT_EQ(l[on + 3], QString());
    // With no documents and an opening stock of 0 the book stock is 0, so all of the measured 1
    // 200,00 is the difference.
    EXPECT_EQ(l[pb + 1], QStringLiteral("0,00 0,00 0,00 0,00 1 200,00"));
}

// Issue sections by kind: each line net of its gross before discount, the
// discount and the VAT within its gross; the section's totals behind its rows.
// A document at DataOd belongs to the report before; an empty section is left
// out whole, title included; a prize issue shows its VAT.
TEST_F(RapD5SourceTest, IssueSectionsPrintTheirLinesAndTotals)
{
    // One document per section, plus number 16 at DataOd, whose 6 000,00 would stand out in the
    // first section's totals if it were counted. Fuel quantities are hundredths (1000 is 10,00)
    // while the goods' quantity is whole units (3 is 3,000).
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
    struct Case { const char *tytul; QStringList wiersze; const char *razem; };
    // First row traced: 10,00 at 6,00 is 60,00 before discount; kwota 5900 is 59,00, so the
    // discount is 1,00. The VAT within it is 59,00 * 23 / 123 = 11,03, which leaves 47,97 net.
    // Goods are printed under their group, "5 Napoje", and without a unit price.
    const Case cases[] = {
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
    const std::string all = l.join(QLatin1Char('\n')).toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tytul);
        const qsizetype i = l.indexOf(QString::fromUtf8(c.tytul));
        ASSERT_GT(i, 0) << all;
        // The rows start four lines below the title. With the four lines of the first section they
        // take i + 4 to i + 7, "Razem:" stands at i + 9 and the totals at i + 10. mid and value
        // bear an index past the end, so a short print fails the comparison instead of crashing.
        EXPECT_EQ(l.mid(i + 4, c.wiersze.size()), c.wiersze) << all;
        EXPECT_EQ(l.value(i + 5 + c.wiersze.size()), QStringLiteral("Razem:")) << all;
        EXPECT_EQ(l.value(i + 6 + c.wiersze.size()), QString::fromUtf8(c.razem)) << all;
    }
    // The station has no rows for these sections, so even their titles must be missing.
    for (const char *pusta : {"Wydania flotowe - towary", "Wydania nagród - towary", "Paliwo dla rybaków"})
        EXPECT_FALSE(l.contains(QString::fromUtf8(pusta))) << pusta;
}

// A station's own files in the template folder replace the built-in ones;
// a number the source does not know prints empty.
TEST_F(RapD5SourceTest, StationsOwnLayoutReplacesTheBuiltInOne)
{
    // The ASSERT leaves only the lambda, not the test. The file is closed when f goes out of
    // scope, so its text is on disk before the print reads it.
    const auto zapisz = [&](const char *name, const QByteArray &text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    zapisz("D5.TOK", "F 15\r\nF 9999\r\nF 110\r\nF 130\r\nB 1\r\n");
    // The part between [[1 and ]]1 is repeated for each tank, which gives five lines from one.
    zapisz("D5ST.IMA", "Moj {15}|{9999}|\r\n[[1\r\n{110}={130}\r\n]]1\r\n");
    // Title first, then three ON and two PB95 tanks. Field 130 belongs to the fuel's columns, so
    // it is empty from the second tank of a fuel on. The literal text around an empty field stays,
    // as in "||" and "ON=".
    EXPECT_EQ(drukuj(dailyreport::WydrukD5Stan).mid(0, 6),
              (QStringList{QStringLiteral("Moj Raport dobowy nr R1||"), QStringLiteral("ON=6 000,00"), QStringLiteral("ON="),
                           QStringLiteral("ON="), QStringLiteral("PB95=1 200,00"), QStringLiteral("PB95=")}));
}

// Currency keeps four decimals, so raw 230000 is 23. A zero rate is a rate and prints "0"; -10000,
// that is -1, gives "ZW".
TEST(VatRateTextTest, WholePercentOrZwForANegativeRate)
{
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
    // The opening state 1 000,00 followed by a closing state starting with 1 0 picks the nozzle
    // rows and drops the tank rows. A meter starting elsewhere would need another filter.
    const QStringList dysze = zaczynajace(l, {QStringLiteral("ON"), QStringLiteral("PB95")}).filter(QStringLiteral(" 1 000,00 1 0"));
    // ON 1/2 traced: 1 020,00 - 1 000,00 - 2,00 pumped back = 18,00. The archive row of PB95 3/1
    // ends exactly at DataDo and counts; that of 3/2 ends at DataOd and doesn't, hence its 0,00.
    EXPECT_EQ(dysze, (QStringList{
        QStringLiteral("ON 1 1 1 000,00 1 010,00 0,00 10,00 9,50"),
        QStringLiteral("ON 1 2 1 000,00 1 020,00 2,00 18,00 18,00"),
        QStringLiteral("ON 2 1 1 000,00 1 030,00 0,00 30,00 30,00"),
        QStringLiteral("PB95 2 2 1 000,00 1 005,00 0,00 5,00 5,00"),
        QStringLiteral("PB95 3 1 1 000,00 1 007,00 0,00 7,00 7,00"),
        QStringLiteral("PB95 3 2 1 000,00 1 009,00 0,00 9,00 0,00"),
    })) << l.join(QLatin1Char('\n')).toStdString();
    // 10 + 18 + 30 = 58,00 and 9,50 + 18 + 30 = 57,50 for ON; PB95 gives 21,00 and 12,00. The
    // station has no issue documents here, so no issue section adds a "Razem:" line.
    EXPECT_EQ(zaczynajace(l, {QStringLiteral("Razem:")}),
              (QStringList{QStringLiteral("Razem: 58,00 57,50"), QStringLiteral("Razem: 21,00 12,00")}));
}

// The title follows the report's kind; a summary's range names its first and
// last report right after "Od" and "Do".
TEST_F(RapD5SourceTest, TitleAndRangeFollowTheReportsKind)
{
    struct Case { int typ; const char *tytul; const char *zakres; };
    // R1 and R7 are passed for every kind, yet only kind 2 may print them in the range. Kind 4
    // stands for one without a title.
    const Case cases[] = {
        {0, "Raport tymczasowy", "Od 01.01.2026 06:00 Do 02.01.2026 06:00"},
        {1, "Raport dobowy nr R1", "Od 01.01.2026 06:00 Do 02.01.2026 06:00"},
        {2, "Raport zbiorczy", "OdR1 01.01.2026 06:00 DoR7 02.01.2026 06:00"},
        {3, "Raport inwentaryzacyjny nr R1", "Od 01.01.2026 06:00 Do 02.01.2026 06:00"},
        {4, "", "Od 01.01.2026 06:00 Do 02.01.2026 06:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        exec(QStringLiteral("update naglrapd5 set typrap = %1 where id = 1").arg(c.typ));
        const QStringList l = drukuj(dailyreport::WydrukD5Stan, QStringLiteral("R1"), QStringLiteral("R7"));
        const qsizetype i = l.indexOf(QString::fromUtf8(c.zakres));
        ASSERT_GT(i, 0) << l.join(QLatin1Char('\n')).toStdString();
        // The title's line is printed even when it is empty, so the line above the range can be
        // compared for every kind.
        EXPECT_EQ(l[i - 1], QString::fromUtf8(c.tytul));
    }
}

} // namespace vask::test

namespace vask::test {

// The report window's text is the print of the report's kind: a temporary
// report prints its own layout, every other kind the daily one.
TEST_F(RapD5SourceTest, WindowTextIsThePrintOfTheReportsKind)
{
    struct Case { int typ; const char *ma; const char *nieMa; };
    const Case cases[] = {
        {0, "Raport nie jest zatwierdzony.", "Zatwierdził:"},
        {1, "Zatwierdził:", "Raport nie jest zatwierdzony."},
        {2, "Zatwierdził:", "Raport nie jest zatwierdzony."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        // The stored kind and the one passed to TekstWydrukuD5 are kept equal.
        exec(QStringLiteral("update naglrapd5 set typrap = %1 where id = 1").arg(c.typ));
        const auto t = dailyreport::TekstWydrukuD5(db(), 1, c.typ);
        ASSERT_TRUE(t.has_value());
        EXPECT_TRUE(t->contains(QString::fromUtf8(c.ma))) << t->toStdString();
        EXPECT_FALSE(t->contains(QString::fromUtf8(c.nieMa)));
        EXPECT_TRUE(t->contains(QStringLiteral("Sprzedaż wg liczników")));
        // Unlike the printed file, whose lines end in \r\n, the window's text must come without
        // carriage returns.
        EXPECT_FALSE(t->contains(QLatin1Char('\r')));
    }
    // Without a print manager there is no text, and the answer is an empty optional. TearDown
    // calls DonePrintManager once more, so a second call must do no harm.
    DonePrintManager();
    EXPECT_FALSE(dailyreport::TekstWydrukuD5(db(), 1, 1).has_value());
}

} // namespace vask::test
