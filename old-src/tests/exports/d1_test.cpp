// The D1 file of March 2025 from hand-made daily reports, deliveries,
// snapshots and markdowns; its name, header and sections; "." under a
// Polish locale; a month without reports; the faults that leave no file.

#include "exports/sap/exd1.h"

#include "core/util/codepages.h"
#include "sapfixture.h"
#include "support/builders.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::exports::sap;

namespace {

// The literals carry no zone, so they are read as local time, on both the stored and the expected
// side.
QDateTime exChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// The lines of a file that must end each with CR LF.
QStringList czytajD1(const QString &sciezka, bool &crlf)
{
    QFile f(sciezka);
    crlf = false;
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    // The ending is tested on the whole file because the loop can't see it: a last line "abc"
    // followed by CR alone would pass there. An empty file answers false here.
    crlf = b.endsWith("\r\n");
    QStringList out;
    // Splitting at LF leaves an empty piece behind the last line, which is skipped. A blank line
    // written as CR LF arrives as a lone CR and stays in the list as an empty string.
    for (const QByteArray &l : b.split('\n')) {
        if (l.isEmpty())
            continue;
        crlf = crlf && l.endsWith('\r');
        // Only the CR of the line end is cut off, and the bytes are read as Windows-1250, so a
        // file in another encoding shows up as wrong Polish letters in the comparison.
        out << decodeCodePage(l.endsWith('\r') ? l.chopped(1) : l, CodePage::Windows1250);
    }
    return out;
}

// Reports ending at 06:00: 28 February, 1 March, 31 March; diesel delivered
// twice on 5 March at one price to one recipient; coffee in group "Napoje";
// tissues without a group with only a markdown.
class D1PlikTest : public test::SapStacjaTest
{
protected:
    void SetUp() override
    {
        SapStacjaTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts below would run on a station that was not set up.
        if (HasFatalFailure())
            return;
        ustaw(QStringLiteral("NrStacji"), QStringLiteral("123"));
        // The readings form a chain: the closing reading of one report is the opening one of the
        // next. Report 2 begins in February but ends on 1 March.
        const struct
        {
            qint32 id;
            const char *od, *do_;
            qint32 odczytyOd, odczytyDo;
        } raporty[] = {{1, "2025-02-27T06:00:00", "2025-02-28T06:00:00", 0, 1},
                       {2, "2025-02-28T06:00:00", "2025-03-01T06:00:00", 1, 2},
                       {3, "2025-03-01T06:00:00", "2025-03-31T06:00:00", 2, 3}};
        for (const auto &r : raporty)
            test::addD5Header(db(), {.ID = r.id, .Numer = QString::number(r.id), .DataOd = exChwila(r.od),
                                     .DataDo = exChwila(r.do_), .NagOdczytyOdID = r.odczytyOd,
                                     .NagOdczytyDoID = r.odczytyDo, .TypRap = 1});
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values (1, 1, 'Napoje', 0, 'N01')"));
        // The semicolon in the name is also the file's field separator. The export must put a
        // space in its place, hence the two spaces in the expected "Olej napędowy  ON".
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy; ON"), .KodKresk = QStringLiteral("5901"),
                              .TypPozTow = 1});
        // LPG has no stock, delivery or sale, and the expected file has no line for it.
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Autogaz LPG"), .KodKresk = QStringLiteral("5902"),
                              .TypPozTow = 1});
        test::addGoods(db(), {.ID = 20, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2, .GrupaId = 1});
        test::addGoods(db(), {.ID = 22, .Nazwa = QStringLiteral("Chusteczki"), .TypPozTow = 2});
        // Prices are in hundredths. Delivered fuel is too: 500000 + 100000 gives 6000.000, while
        // coffee counts whole pieces, 10 at 10.00 giving 100.00. The markdown is (4.50 - 5.00) * 2
        // = -1.00. The closing 14000.5 differs on purpose from 10000 + 6000 - 2000 = 14000, so a
        // computed closing stock can't pass for the one in the snapshot.
        exec(QStringLiteral(
            "insert into nagstanmag (id, data, typrap, rapid) values (1, '2025-02-28 06:00', 1, 1), (3, '2025-03-31 06:00', 1, 3);"
            "insert into stany (stanyid, naglid, poztowid, ilosc, brutto) values"
            " (1, 1, 10, 10000, 60000.00), (2, 1, 20, 10, 100.00), (3, 3, 10, 14000.5, 88000.00), (4, 3, 20, 8, 80.00);"
            "insert into nagldokprzych (id, data, odbiorcadok, typtransakcji) values"
            " (1, '2025-03-05 10:00', 'WZ 17/03', 'D'), (2, '2025-03-05 14:00', 'WZ 17/03', 'D'),"
            " (3, '2025-03-20 08:00', 'WZ 40/03', 'D');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz, cenasprzed) values"
            " (1, 1, 10, 500000, 649), (2, 2, 10, 100000, 649), (3, 3, 20, 10, 1000);"
            "insert into naglprzec (id, data) values (1, '2025-03-14 12:00');"
            "insert into pozprzec (id, naglid, poztowid, cenaold, cenanew, ilosc) values (1, 1, 22, 500, 450, 2)"));
        test::addTransactionLine(db(), {.ID = 1, .Numer = 1, .PozTowID = 10, .Data = exChwila("2025-03-10T10:00:00"),
                                        .Ilosc = Currency::fromInt(200000), .CenaJedn = 649, .TypTransakcji = QStringLiteral("G")});
        test::addSalesPosition(db(), {.ID = 1001, .PozTransakcID = 1, .PozTowID = 10, .Ilosc = Currency::fromInt(200000),
                                      .CenaJed = 649});
    }

    QStringList plikiD1() const { return QDir(katalog.path()).entryList({QStringLiteral("*.D1")}, QDir::Files); }

    // The export is passed in so that the caller can look at its dates and FileName after the run.
    // SetData has to come first, as it sets the month to be exported. The check inside is an
    // EXPECT because ASSERT can't be used in a function that returns a value.
    QStringList uruchom(quint16 miesiac, quint16 rok, TExD1 &e)
    {
        e.SetData(miesiac, rok);
        e.RunExport();
        bool crlf = false;
        const QStringList l = czytajD1(e.FileName, crlf);
        EXPECT_TRUE(crlf);
        return l;
    }
};

TEST_F(D1PlikTest, MarchFromTheEndOfFebruarysLastReport)
{
    // A default-made QLocale holds the current default, which is put back straight after the run
    // so that later tests don't inherit the decimal comma.
    const QLocale bylo;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    TExD1 e(env);
    const QStringList l = uruchom(3, 2025, e);
    QLocale::setDefault(bylo);
    // A report belongs to the month in which it ends. March therefore opens at the end of report
    // 1, the last one ending in February, and OdD5ID names that report rather than the first one
    // of March.
    EXPECT_EQ(e.DataOd, exChwila("2025-02-28T06:00:00"));
    EXPECT_EQ(e.DataDo, exChwila("2025-03-31T06:00:00"));
    EXPECT_EQ(e.OdD5ID, 1);
    EXPECT_EQ(e.DoD5ID, 3);
    // The name is month, day, hour and minute of the period's end: 31 March 06:00 gives 03310600.
    EXPECT_EQ(QFileInfo(e.FileName).fileName().toStdString(), "03310600.D1");
    // The two deliveries of 5 March share day, document and price, so they become one line. The
    // tissues, having no group, go to a line with empty number and name.
    EXPECT_EQ(l.join(QLatin1Char('\n')).toStdString(),
              "#D1;0123\n"
              "3;2025\n"
              "#Paliwa\n"
              "5901;5901;Olej napędowy  ON;05;1;WZ 17/03;6.49;6000.000\n"
              "5901;5901;Olej napędowy  ON;6000.000;10000.000;2000.000;0.000;0.000;0.000;0;14000.500\n"
              "#Grupy\n"
              "N01;Napoje;100.00;100.00;0.00;0.00;0.00;0;0;80.00\n"
              ";;0.00;0.00;0.00;0.00;-1.00;0;0;0.00\n"
              "#KONIEC D1");
}

TEST_F(D1PlikTest, MonthWithoutReportsNamedByTheZeroDate)
{
    TExD1 e(env);
    const QStringList l = uruchom(6, 2025, e);
    // With no report there is no end date, and the name falls back to 30 December 00:00. The
    // sections keep their headings but lose their rows, though goods and groups exist, and the
    // header still shows the month asked for.
    EXPECT_EQ(QFileInfo(e.FileName).fileName().toStdString(), "12300000.D1");
    EXPECT_EQ(l.join(QLatin1Char('|')).toStdString(), "#D1;0123|6;2025|#Paliwa|#Grupy|#KONIEC D1");
}

TEST_F(D1PlikTest, SetDataD5TakesTheReportsEnds)
{
    TExD1 e(env);
    // Both arguments are report ids, and the period runs from the end of the first to the end of
    // the second, so report 2 itself lies outside it. Month and Year are filled without a call to
    // SetData.
    e.SetDataD5(2, 3);
    EXPECT_EQ(e.DataOd, exChwila("2025-03-01T06:00:00"));
    EXPECT_EQ(e.DataDo, exChwila("2025-03-31T06:00:00"));
    EXPECT_EQ(e.Month, 3);
    EXPECT_EQ(e.Year, 2025);
}

TEST_F(D1PlikTest, FailuresLeaveNoFile)
{
    // The renamed table must stay the last case: the loop puts back the two settings but not the
    // table, so a case after it would fail for the wrong reason.
    const struct
    {
        const char *nazwa;
        std::function<void()> zepsuj;
    } cases[] = {
        {"blank SAPDir", [this] { ustaw(QStringLiteral("SAPDir"), QStringLiteral(" ")); }},
        {"station number with a separator", [this] { ustaw(QStringLiteral("NrStacji"), QStringLiteral("1/2")); }},
        {"failing query", [this] { exec(QStringLiteral("alter table stany rename to stany_d1")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        c.zepsuj();
        // The constructor and SetData stand outside the EXPECT, so the fault has to surface in
        // RunExport itself.
        TExD1 e(env);
        e.SetData(3, 2025);
        EXPECT_ANY_THROW(e.RunExport());
        EXPECT_TRUE(plikiD1().isEmpty()) << plikiD1().join(',').toStdString();
        ustaw(QStringLiteral("SAPDir"), katalog.path());
        ustaw(QStringLiteral("NrStacji"), QStringLiteral("123"));
    }
}

} // namespace
