// The stock movement report: the purchase cost history of a receipt line
// followed through its corrections, the seven kinds of rows, the CSV file and
// the preview.

#include "reports/stock/rapruchmag.h"
#include "reports/stock/ui/fruchmag.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "print/report/reportui.h"
#include "support/manualclock.h"

#include "core/util/codepages.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "print/report/vxlreport.h"
#include "sales/reportvariables.h"
#include "support/testdatabase.h"

#include <QDateEdit>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDir>
#include <QPushButton>
#include <QTimeEdit>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// The string has no zone, so the result is a local time, as the program's own period bounds and
// the driver's timestamps are; a text that does not parse gives an invalid QDateTime rather than
// an error.
QDateTime rmChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// Coffee received on 1 March (10 at 5.00), corrected on the 5th to 6.00 a
// unit and on the 10th to 8 units at 7.00; sold on the 7th (2), by a till
// receipt on the 8th from two batches (one of a transfer MM+ at 4.00),
// returned on the 9th and corrected on an invoice on the 11th (1 each); a
// purchase-price correction of diesel sold on the 6th.
class RapRuchMagTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // An ASSERT that fails in the base SetUp only returns from that function, so the check
        // below is needed to keep the inserts from running against a database that was not set up.
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral(
            "insert into kontrahent (id, externalcode1, externalcode2, nip) values (7, 'K7', 'DOST7', '111'),"
            " (8, 'KL8', 'X8', '999');"
            "insert into poztow (id, aktywny, nazwa, typpoztow) values (10, 1, 'Kawa', 2), (11, 1, 'Olej napędowy', 1);"
            "insert into nagldokprzych (id, typdok, typtransakcji, nrdok, data, kontrahid, odbiorcadok) values"
            " (1, 5, 'D', 'PZ/1', '2024-03-01 08:00', 7, 'FA/77'), (2, 19, 'IP', 'MM+/1', '2024-03-02 08:00', null, null);"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, iloscpoksprz, zakupnetto, cenajed) values"
            " (1, 1, 10, 10, 10, 8, 56, 700), (2, 2, 10, 5, 5, 5, 20, 400);"
            "insert into pozmag (id, poztowid, pozdokprzychid) values (1, 10, 1), (2, 10, 2);"
            "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data, nrdokzak) values"
            " (1, 1, 'PZK/1', '2024-03-05 09:00', 'KOR/1'), (2, 1, 'PZK/2', '2024-03-10 09:00', 'KOR/2'),"
            " (3, null, 'PZK/3', '2024-03-06 09:00', null);"
            "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, poztowid, iloscprzedk, cenazakupu, zakupnetto) values"
            " (1, 1, 1, 10, 10, 5, 50), (2, 2, 1, 10, 10, 6, 60);"
            "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, nrtransakcji, kontrahid, nip, numerrej,"
            " dotyczytypdok, standokumentu) values"
            " (20, 1, 'FV/1', '2024-03-07 10:00', '2024-03-07 10:00', 100, 8, '222', 'WA123', 0, 0),"
            " (21, 17, 'ZW/1', '2024-03-12 10:00', '2024-03-09 10:00', 556, null, null, null, 0, 0),"
            " (22, 10, 'FK/1', '2024-03-11 10:00', '2024-03-11 10:00', 557, 8, '222', null, 0, 2048),"
            " (23, 10, 'FK/2', '2024-03-11 11:00', '2024-03-11 11:00', 558, 8, '222', null, 0, 0);"
            "insert into poztrsprz (id, numer, typdok, data, poztowid) values"
            " (1, 100, 1, '2024-03-07 10:00', 10), (2, 555, 12, '2024-03-08 10:00', 10),"
            " (3, 556, 31, '2024-03-08 12:00', 10), (4, 557, 10, '2024-03-11 10:00', 10),"
            " (5, 601, 99, '2024-03-04 10:00', 11), (6, 558, 10, '2024-03-11 11:00', 10);"
            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values"
            " (1, 1, 1, 2), (2, 2, 1, 1), (3, 2, 2, 1), (4, 3, 1, 1), (5, 4, 1, 1), (6, 6, 1, 1);"
            // Receipt 555's line also lies on a later document line: its first one counts, once.
            "insert into nagltr (nagltrid, nip) values (900, '333'), (901, '444');"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, nagltrid) values"
            " (1, 20, 1, 10, 'Kawa', null), (2, null, 2, 10, 'Kawa', 900), (3, null, 5, 11, 'ON', null),"
            " (4, null, 2, 10, 'Kawa', 901);"
            "insert into kwskor (id, poztrsprzid, nagldokprzychkorid, cenazaknettoprzed, cenazaknettopo, wartzakkor, ilosc)"
            " values (1, 5, 3, 4.00, 3.90, -5.00, 5000);"));
    }

    // The CSV file's lines, each split at ";".
    QList<QStringList> csv(const QDateTime &od = rmChwila("2024-03-01T00:00:00"),
                           const QDateTime &do_ = rmChwila("2024-03-31T23:59:59"))
    {
        // ExportReportCSV takes the end of the period first and then the start, the reverse of
        // this helper's own parameters. With the two swapped the report does not ask for a file
        // name, and the check of the proposed name fails.
        TRapRuchMag rap(db());
        const QString plik = katalog.filePath(QStringLiteral("RapRuchMag.csv"));
        QString proponowana;
        rap.ExportReportCSV(do_, od, [&](const QString &nazwa) {
            proponowana = nazwa;
            return plik;
        });
        // The callback fills this in only if the report asks where to save, so the check covers
        // both that the question was put and the name offered with it.
        EXPECT_EQ(proponowana.toStdString(), "RapRuchMag.csv");
        QFile f(plik);
        QList<QStringList> linie;
        if (!f.open(QIODevice::ReadOnly))
            return linie;
        // The file is in Windows-1250 and has to be decoded from bytes for Polish letters to
        // compare equal. The last line also ends with CRLF, which leaves an empty piece after the
        // split; SkipEmptyParts drops it so that it does not count as a row.
        const QByteArray bajty = f.readAll();
        EXPECT_TRUE(bajty.endsWith("\r\n"));
        for (const QString &l : decodeCodePage(bajty, CodePage::Windows1250).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            linie << l.split(QLatin1Char(';'));
        return linie;
    }

    // A new fixture is built for each test, so this folder starts empty and goes away with the
    // test. The tests that expect no file at all in it depend on that.
    QTemporaryDir katalog;
};

TEST_F(RapRuchMagTest, CostHistoryFollowsTheCorrections)
{
    // The cases sit on both sides of the two corrections and exactly on them: a correction counts
    // from its own moment on, so 5 March 09:00 already costs 6. A day before the delivery costs 0,
    // not the first known price.
    const struct
    {
        const char *dzien;
        const char *koszt;
    } przypadki[] = {{"2024-03-01T08:00:00", "5.0000"}, {"2024-03-04T23:00:00", "5.0000"},
                     {"2024-03-05T09:00:00", "6.0000"}, {"2024-03-09T00:00:00", "6.0000"},
                     {"2024-03-10T09:00:00", "7.0000"}, {"2024-02-01T00:00:00", "0.0000"}};
    for (const auto &p : przypadki) {
        // Rounding to four decimals on the server gives the text a fixed form, so that 5 arrives
        // as "5.0000" and can be compared as a string.
        db::SqlQuery q(db(), QStringLiteral("select round(vask_koszt_pz(1, :d), 4) as k"));
        q.bind(QStringLiteral(":d"), rmChwila(p.dzien));
        q.run();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.currency(QStringLiteral("k")).toDecimalString(), p.koszt) << p.dzien;
    }
}

TEST_F(RapRuchMagTest, CsvLinesOfEveryKind)
{
    // The default period takes in the whole of March, and with it the complete data of the
    // fixture.
    const QList<QStringList> l = csv();
    QStringList tekst;
    for (const QStringList &w : l) {
        // Fields with no value still keep their separators. The ZWPAR and FK rows, which name no
        // batch, end in ";;" and still split into ten fields.
        EXPECT_EQ(w.size(), 10) << w.join(QLatin1Char(';')).toStdString();
        tekst << w.join(QLatin1Char(';'));
    }
    // The rows run by date. PZK/1 shows the difference in cost, 6 - 5 = 1 on 10 units; PZK/2 shows
    // -2 units and 8 * 7 - 10 * 6 = -4, so its value is not quantity times price. The KWS quantity
    // 5000 is in hundredths, hence 50, and 50 * (3.90 - 4.00) = -5. The return ZW/1 stands at its
    // sale date, the 9th, not its document date, the 12th. FK/1, with standokumentu 2048, is
    // listed; FK/2, with 0, is not.
    const QStringList oczekiwane = {
        "PZ PZ/1;2024-03-01 08:00:00;DOST7;111;Kawa;10,0000;5,0000;50,0000;PZPZ/1;01.03.2024",
        "PZK PZK/1;2024-03-05 09:00:00;DOST7;111;Kawa;10,0000;1,0000;10,0000;PZPZ/1;01.03.2024",
        "KKOREKTA KWS PZK/3;2024-03-06 09:00:00;;;ON;50,0000;-0,1000;-5,0000;PZKPZK/3;06.03.2024",
        "FV FV/1;2024-03-07 10:00:00;KL8;222;Kawa;2,0000;6,0000;12,0000;PZPZ/1;01.03.2024",
        "PARAGON 555;2024-03-08 10:00:00;PARAGON;333;Kawa;1,0000;6,0000;6,0000;PZPZ/1;01.03.2024",
        "PARAGON 555;2024-03-08 10:00:00;PARAGON;333;Kawa;1,0000;4,0000;4,0000;**MM+/1;02.03.2024",
        "ZWPAR ZW/1;2024-03-09 10:00:00;PARAGON;;Kawa;-1,0000;6,0000;-6,0000;;",
        "PZK PZK/2;2024-03-10 09:00:00;DOST7;111;Kawa;-2,0000;1,0000;-4,0000;PZPZ/1;01.03.2024",
        "FK FK/1;2024-03-11 10:00:00;KL8;222;Kawa;-1,0000;7,0000;-7,0000;;",
    };
    // The rows are compared as one text, so a failure prints the whole listing and shows a missing
    // or moved row at once.
    EXPECT_EQ(tekst.join(QLatin1Char('\n')).toStdString(), oczekiwane.join(QLatin1Char('\n')).toStdString());
}

// Batches never corrected are valued without the history function: the
// report's cost must still be the history's, for a fuel (per litre), a line
// priced only by its unit price and a sale before the delivery (0).
TEST_F(RapRuchMagTest, UncorrectedBatchesCostAsTheirHistory)
{
    exec(QStringLiteral(
        "insert into poztow (id, aktywny, nazwa, typpoztow) values (12, 1, 'Benzyna', 1);"
        "insert into nagldokprzych (id, typdok, typtransakcji, nrdok, data) values (3, 5, 'D', 'PZ/3', '2024-03-20 08:00');"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, iloscpoksprz, zakupnetto, cenajed) values"
        " (3, 1, 12, 1000, 1000, 1000, 50, 0), (4, 1, 10, 4, 4, 0, 0, 250), (5, 3, 10, 5, 5, 5, 15, 300);"
        "insert into pozmag (id, poztowid, pozdokprzychid) values (3, 12, 3), (4, 10, 4), (5, 10, 5);"
        "insert into poztrsprz (id, numer, typdok, data, poztowid) values"
        " (20, 700, 12, '2024-03-15 10:00', 12), (21, 701, 12, '2024-03-15 10:00', 10), (22, 702, 12, '2024-03-15 10:00', 10);"
        "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (20, 20, 3, 200), (21, 21, 4, 1), (22, 22, 5, 1);"
        "insert into pozdokrozch (id, poztransakcid, poztowid, poztownazwa, nagltrid) values"
        " (20, 20, 12, 'Benzyna', 900), (21, 21, 10, 'Kawa', 900), (22, 22, 10, 'Kawa', 900);"));
    // Receipt 700 sells 200 hundredths of a litre, so 2 at 5 gives the value 10. The other two
    // sell one piece each and show the same figure as cost and as value, 0 for the batch that had
    // not yet arrived.
    const struct
    {
        const char *paragon;
        int linia;
        const char *koszt;
        const char *wartosc;
    } przypadki[] = {{"PARAGON 700", 3, "5,0000", "10,0000"},
                     {"PARAGON 701", 4, "2,5000", "2,5000"},
                     {"PARAGON 702", 5, "0,0000", "0,0000"}};
    const QList<QStringList> l = csv();
    for (const auto &p : przypadki) {
        // The expected cost is checked twice, once against the history function and once against
        // the report, so the test tells which of the two has moved when they part.
        db::SqlQuery q(db(), QStringLiteral("select round(vask_koszt_pz(:l, timestamp '2024-03-15 10:00'), 4) as k"));
        q.bind(QStringLiteral(":l"), p.linia);
        q.run();
        ASSERT_TRUE(q.next());
        // The database value prints with a decimal point and the CSV with a comma, so one of them
        // has to be converted before both can be held against the same expected text.
        const QString historia = q.currency(QStringLiteral("k")).toDecimalString().replace(QLatin1Char('.'), QLatin1Char(','));
        EXPECT_EQ(historia.toStdString(), p.koszt) << p.paragon;
        // Counting the matches catches both a receipt left out, for which the checks inside the
        // loop would not run at all, and one listed twice.
        int znalezione = 0;
        for (const QStringList &w : l)
            if (w.value(0) == QLatin1String(p.paragon)) {
                ++znalezione;
                EXPECT_EQ(w.value(6).toStdString(), p.koszt) << p.paragon;
                EXPECT_EQ(w.value(7).toStdString(), p.wartosc) << p.paragon;
            }
        EXPECT_EQ(znalezione, 1) << p.paragon;
    }
}

// A corrected batch sold at any moment costs what its history gives for
// that moment: before the delivery 0, at the delivery and at each
// correction the new cost, between them the last one; two corrections at
// one moment: the later one.
TEST_F(RapRuchMagTest, CorrectedBatchesCostAsTheirHistoryAtEveryMoment)
{
    exec(QStringLiteral(
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, iloscpoksprz, zakupnetto, cenajed) values"
        " (6, 1, 10, 10, 10, 10, 90, 900);"
        "insert into pozmag (id, poztowid, pozdokprzychid) values (6, 10, 6);"
        "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data, nrdokzak) values"
        " (4, 1, 'PZK/4', '2024-03-12 09:00', null), (5, 1, 'PZK/5', '2024-03-12 09:00', null);"
        "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, poztowid, iloscprzedk, cenazakupu, zakupnetto) values"
        " (10, 4, 6, 10, 10, 3, 30), (11, 5, 6, 10, 10, 6, 60);"));
    // Each change of cost is tried one second before and at its exact moment, which shows whether
    // the report's comparison of dates takes in the boundary as the history does.
    const struct
    {
        int partia;
        const char *chwila;
        const char *koszt;
    } przypadki[] = {{1, "2024-03-01 07:59:59", "0,0000"}, {1, "2024-03-01 08:00:00", "5,0000"},
                     {1, "2024-03-05 08:59:59", "5,0000"}, {1, "2024-03-05 09:00:00", "6,0000"},
                     {1, "2024-03-10 08:59:59", "6,0000"}, {1, "2024-03-10 09:00:00", "7,0000"},
                     {1, "2024-03-30 00:00:00", "7,0000"}, {6, "2024-03-02 00:00:00", "3,0000"},
                     {6, "2024-03-12 08:59:59", "3,0000"}, {6, "2024-03-12 09:00:00", "9,0000"},
                     {6, "2024-03-13 00:00:00", "9,0000"}};
    // The receipts are numbered 801 to 811 in the order of the cases. The loop further down counts
    // from 800 again to find them, so both loops must walk the same list in the same order.
    int numer = 800;
    for (const auto &p : przypadki) {
        ++numer;
        // One number serves as the receipt number and as the id in all three tables, which keeps
        // the rows of a case tied together and clear of the fixture's ids. Without a pozdokrozch
        // line a sale would carry no product name or buyer's data.
        exec(QStringLiteral("insert into poztrsprz (id, numer, typdok, data, poztowid) values (%1, %1, 12, '%2', 10);"
                            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (%1, %1, %3, 1);"
                            "insert into pozdokrozch (id, poztransakcid, poztowid, poztownazwa, nagltrid) values"
                            " (%1, %1, 10, 'Kawa', 900);")
                 .arg(numer)
                 .arg(QLatin1String(p.chwila))
                 .arg(p.partia));
    }
    const QList<QStringList> l = csv(rmChwila("2024-02-01T00:00:00"), rmChwila("2024-03-31T23:59:59"));
    numer = 800;
    for (const auto &p : przypadki) {
        const QString paragon = QStringLiteral("PARAGON %1").arg(++numer);
        SCOPED_TRACE(paragon.toStdString() + " " + p.chwila);
        // The moment is bound as text, so the cast is what gives the function a timestamp
        // argument.
        db::SqlQuery q(db(), QStringLiteral("select round(vask_koszt_pz(:l, cast(:d as timestamp)), 4) as k"));
        q.bind(QStringLiteral(":l"), p.partia).bind(QStringLiteral(":d"), QString::fromLatin1(p.chwila));
        q.run();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.currency(QStringLiteral("k")).toDecimalString().replace(QLatin1Char('.'), QLatin1Char(',')).toStdString(),
                  p.koszt);
        int znalezione = 0;
        for (const QStringList &w : l)
            if (w.value(0) == paragon) {
                ++znalezione;
                EXPECT_EQ(w.value(6).toStdString(), p.koszt);
                // Every sale here is of one unit, so the value column must equal the cost column
                // and a single expected text serves both.
                EXPECT_EQ(w.value(7).toStdString(), p.koszt);
            }
        EXPECT_EQ(znalezione, 1);
    }
}

// Rows alike in date, document and kind (a receipt's lines, stored in any
// order) come in the order of their lines, however the server sorts.
TEST_F(RapRuchMagTest, LinesOfOneDocumentKeepTheirOrder)
{
    exec(QStringLiteral(
        "insert into nagldokprzych (id, typdok, typtransakcji, nrdok, data, kontrahid) values"
        " (4, 5, 'D', 'PZ/4', '2024-03-20 08:00', 7);"
        "insert into poztow (id, aktywny, nazwa, typpoztow) select 100 + i, 1, 'Towar ' || (100 + i), 2"
        " from generate_series(40, 1, -1) i;"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, iloscpoksprz, zakupnetto, cenajed)"
        " select 100 + i, 4, 100 + (i * 7) % 40 + 1, 1, 1, 1, 1, 100 from generate_series(40, 1, -1) i;"));
    QStringList towary, oczekiwane;
    for (const QStringList &w : csv())
        if (w.value(0) == QLatin1String("PZ PZ/4"))
            towary << w.value(4);
    // The expected names come from the same formula walked with i rising, that is in the order of
    // the line ids 101 to 140.
    for (int i = 1; i <= 40; ++i)
        oczekiwane << QStringLiteral("Towar %1").arg(100 + (i * 7) % 40 + 1);
    EXPECT_EQ(towary.join(QLatin1Char(',')).toStdString(), oczekiwane.join(QLatin1Char(',')).toStdString());
}

TEST_F(RapRuchMagTest, ReversedPeriodOrCancelledSaveWritesNothing)
{
    TRapRuchMag rap(db());
    int pytania = 0;
    // The end is passed first, so this call has the period ending on 1 March and starting on the
    // 31st. The report must give up before it asks for a file.
    rap.ExportReportCSV(rmChwila("2024-03-01T00:00:00"), rmChwila("2024-03-31T00:00:00"), [&](const QString &) {
        ++pytania;
        return katalog.filePath(QStringLiteral("x.csv"));
    });
    EXPECT_EQ(pytania, 0);
    // Here the period is in order, so the question is put once. The empty name stands for a
    // cancelled dialog and must leave the folder without a file.
    rap.ExportReportCSV(rmChwila("2024-03-31T00:00:00"), rmChwila("2024-03-01T00:00:00"), [&](const QString &) {
        ++pytania;
        return QString();
    });
    EXPECT_EQ(pytania, 1);
    EXPECT_TRUE(QDir(katalog.path()).entryList(QDir::Files).isEmpty());
    int pokazane = 0;
    // The hook takes the place of the preview window and only counts; a reversed period must not
    // reach it.
    rap.podglad = [&](TVxlReport &) { return ++pokazane > 0; };
    rap.PrintReport(rmChwila("2024-03-01T00:00:00"), rmChwila("2024-03-31T00:00:00"), nullptr);
    EXPECT_EQ(pokazane, 0);
}

TEST_F(RapRuchMagTest, PreviewGroupsByDocumentWithTotals)
{
    TRapRuchMag rap(db());
    TVxlReport raport;
    // The first flag selects the layout for the screen and paper; the CSV test further down passes
    // true. As in the export, the end of the period comes before its start.
    ASSERT_TRUE(rap.Przygotuj(raport, rmChwila("2024-03-31T23:59:59"), rmChwila("2024-03-01T00:00:00"), false, nullptr));
    const QString plik = katalog.filePath(QStringLiteral("rm.pdf"));
    ASSERT_TRUE(raport.ExportToPDF(plik)) << raport.LastError().toStdString();
    const QStringList t = raport.PrepareReport().texts();
    sales::ZwolnijZmienneRaportu(raport);
    // With VASK_SHOTS set to a folder, the PDF is kept there for looking at. QFile::copy does not
    // replace a file that exists, so an older copy has to be removed first.
    if (qEnvironmentVariableIsSet("VASK_SHOTS"))
        QFile::copy(plik, qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/raprruchmag.pdf"));
    // The list is searched for whole texts, not for parts of them, so blanks matter. The KWS
    // heading ends in a run of spaces because that document has neither a partner code nor a tax
    // number. Headings write the date as 2024.03.01, batches as 02.03.2024.
    for (const char *s : {"RAPORT RUCHÓW MAGAZYNOWYCH", "w okresie: 01.03.2024 00:00:00   -   31.03.2024 23:59:59",
                          "PZ PZ/1 z dnia 2024.03.01 08:00:00   DOST7   111", "** MM+/1 z dnia 02.03.2024",
                          "KOREKTA KWS do PZK PZK/3 z dnia 2024.03.06 09:00:00      ", "Strona 1 z 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join(QLatin1Char('\n')).toStdString();
    // Nine rows make eight documents, since the two lines of receipt 555 share one group; their
    // total is 6 + 4 = 10.
    EXPECT_EQ(t.count(QStringLiteral("Razem  ")), 8) << "one a document";
    EXPECT_TRUE(t.contains(QStringLiteral("10,0000"))) << "the two till lines' total";
}

TEST_F(RapRuchMagTest, LongPeriodRunsOnToTheNextPageWithItsCaptions)
{
    exec(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc)"
                        " select 100 + g, 2, 2, 1 from generate_series(1, 40) g"));
    TRapRuchMag rap(db());
    TVxlReport raport;
    ASSERT_TRUE(rap.Przygotuj(raport, rmChwila("2024-03-31T23:59:59"), rmChwila("2024-03-01T00:00:00"), false, nullptr));
    const report::PreparedReport r = raport.PrepareReport();
    sales::ZwolnijZmienneRaportu(raport);
    // This has to be an ASSERT: the second page is indexed right after it, and with a single page
    // that would read past the end.
    ASSERT_EQ(r.pages.size(), 2);
    QStringList drugaStrona;
    for (const report::PreparedItem &i : r.pages[1].items)
        drugaStrona << i.text;
    EXPECT_TRUE(r.texts().contains(QStringLiteral("Strona 1 z 2")));
    EXPECT_TRUE(drugaStrona.contains(QStringLiteral("Strona 2 z 2")));
    EXPECT_TRUE(drugaStrona.contains(QStringLiteral("Nazwa towaru"))) << "the captions again where the data goes on";
    EXPECT_FALSE(drugaStrona.filter(QStringLiteral("Raport sporządził:")).isEmpty()) << "the summary after the last row";
}

// A statement on the connection between the stream's making and its walk
// costs no row: the walk and the CSV have the whole period. One run during
// a walk, while the next batch is on its way, raises rather than passing
// for the end of the period.
TEST_F(RapRuchMagTest, StatementsBeforeTheWalkCostNoRowAndOnesDuringItRaise)
{
    // These names are the parameters of the report's own statement, bound here by hand because
    // this stream is opened without the report object around it.
    const QVariantMap okres{{QStringLiteral(":beginDate"), rmChwila("2024-03-01T00:00:00")},
                            {QStringLiteral(":endDate"), rmChwila("2024-03-31T23:59:59")}};
    const auto wtracenie = [this] { exec(QStringLiteral("select 1")); };
    // The pass without the extra statement is the control: both passes must give the same nine
    // rows, so a lost row can be laid to the statement alone.
    for (const bool wtracone : {false, true}) {
        SCOPED_TRACE(wtracone ? "inne zapytanie przed odczytem" : "nic pomiędzy");
        int wiersze = 0;
        {
            // The inner block destroys this stream before the report below opens its own on the
            // same connection.
            TStrumienRaportu strumien(db(), TRapRuchMag::oqRuchMag(), okres);
            if (wtracone)
                wtracenie();
            for (bool jest = strumien.first(); jest; jest = strumien.next())
                ++wiersze;
        }
        EXPECT_EQ(wiersze, 9);

        // As the program writes the CSV: the layout, its functions and the stream set by the report.
        TRapRuchMag rap(db());
        TVxlReport raport;
        ASSERT_TRUE(rap.Przygotuj(raport, rmChwila("2024-03-31T23:59:59"), rmChwila("2024-03-01T00:00:00"), true, nullptr));
        // The report has been prepared, and with it the stream, but nothing has been read yet.
        // This is the gap in which another statement must do no harm.
        if (wtracone)
            wtracenie();
        const QString plik = katalog.filePath(QStringLiteral("x.csv"));
        EXPECT_TRUE(raport.ExportToCSV(plik)) << raport.LastError().toStdString();
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().count("\r\n"), 9);
        f.close();
        // The next pass writes to the same name; without this a failed export could be hidden by
        // the file of the pass before.
        QFile::remove(plik);
    }

    // More rows than a batch, a statement after the first.
    int wiersze = 0;
    bool blad = false;
    // The statement is run once, at the first of 12000 rows. A stream that took the loss of its
    // next batch for the end of the data would leave the loop quietly with too few rows, which a
    // report could not tell from a short period; the exception is what makes the difference
    // visible.
    try {
        TStrumienRaportu strumien(db(), QStringLiteral("select i from generate_series(1, 12000) i"), {});
        for (bool jest = strumien.first(); jest; jest = strumien.next())
            if (++wiersze == 1)
                wtracenie();
    } catch (const db::DbException &) {
        blad = true;
    }
    EXPECT_TRUE(blad);
    EXPECT_LT(wiersze, 12000);
    // The exception has destroyed the stream by now, and it must not leave a transaction open on
    // the connection that the rest of the program shares.
    EXPECT_FALSE(db::inTransaction(db()));
}

// Every value the engine reads from the stream's text is the value it reads
// from what the driver gives for the same column: integers, numerics (exact,
// a NaN as text, more decimals rounded), texts, timestamps (the skipped
// hour, fractions, infinity, with a zone, sent as text), other types, nulls;
// one Value filled in turn, as a column's from row to row.
TEST_F(RapRuchMagTest, ValuesReadFromTextAreTheDriversValues)
{
    const char *const wyrazenia[] = {
        "7",
        "(-5)::smallint",
        "922337203685477::bigint",
        "(-3)::bigint",
        "12.3456::numeric",
        "(-0.5)::numeric",
        "'NaN'::numeric",
        "1.23456789::numeric",
        "(-2.00005)::numeric",
        "12345678901234.5678::numeric",
        "123456789012345678::numeric",
        "0.000::numeric",
        "'zażółć gęślą'::text",
        "''::text",
        "'ab'::char(4)",
        "'x;y'::varchar",
        "timestamp '2024-03-31 02:30:00'",
        "timestamp '2024-03-01 08:00:00.25'",
        "timestamp 'infinity'",
        "timestamptz '2024-06-01 12:00:00+00'",
        "true",
        "date '2024-02-29'",
        "1.5::float8",
        "null::numeric",
        "null::text",
        "null::integer",
        "null::timestamp",
    };
    // One Value is reused through both parts of the test, so anything left over from a previous
    // reading, such as a number before a null, shows up as a difference.
    report::Value tekstem;
    // Only the member that belongs to the kind is compared. Numbers are compared by their raw
    // value, so a difference that printing would round away still counts.
    const auto porownaj = [&tekstem](const report::Value &sterownik) {
        EXPECT_EQ(tekstem.kind, sterownik.kind);
        if (sterownik.kind == report::Value::Number) {
            EXPECT_EQ(tekstem.number.raw(), sterownik.number.raw());
        }
        if (sterownik.kind == report::Value::Text) {
            EXPECT_EQ(tekstem.text, sterownik.text);
        }
        // Two QDateTime values are equal when they mean the same moment, even with different time
        // specs, and printing would then differ. The spec and the text with milliseconds are
        // therefore compared as well.
        if (sterownik.kind == report::Value::DateTime) {
            EXPECT_EQ(tekstem.dateTime, sterownik.dateTime);
            EXPECT_EQ(tekstem.dateTime.isValid(), sterownik.dateTime.isValid());
            EXPECT_EQ(tekstem.dateTime.timeSpec(), sterownik.dateTime.timeSpec());
            EXPECT_EQ(tekstem.dateTime.toString(Qt::ISODateWithMs), sterownik.dateTime.toString(Qt::ISODateWithMs));
        }
    };
    for (const char *w : wyrazenia) {
        SCOPED_TRACE(w);
        const QString sql = QStringLiteral("select %1 as v").arg(QString::fromUtf8(w));
        // The driver's query has run and been fetched before the stream is opened, so that no
        // other statement falls into the stream's walk.
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql) && q.next()) << q.lastError().text().toStdString();
        const int typ = q.record().field(0).metaType().id();
        // These are the driver's types that count as numbers. The stream has to reach the same
        // verdict from its own column information, because the verdict decides how a text is read.
        const bool liczba = typ == QMetaType::Int || typ == QMetaType::LongLong || typ == QMetaType::Double;
        TStrumienRaportu strumien(db(), sql, {});
        ASSERT_TRUE(strumien.first());
        EXPECT_EQ(strumien.isNumeric(0), liczba);
        // Each value is read with the column's own verdict and then once more as not numeric, so
        // that digits are also tried as a plain value. For columns that are not numbers the two
        // readings are the same.
        for (const bool numeric : {liczba, false}) {
            strumien.readValue(0, tekstem, numeric);
            porownaj(report::Value::fromVariant(q.value(0), numeric));
        }
        EXPECT_FALSE(strumien.next());
    }

    // Timestamps sent as text, met again in a walk, and more of one length
    // than the stream keeps (every minute of two days about the clock change).
    const QString sql = QStringLiteral("select t::text as d, t from (values (1, timestamp '2024-03-31 02:30:00'),"
                                       " (2, '2024-03-01 08:00:00.123456'), (3, null), (4, '2024-03-31 02:30:00'),"
                                       " (5, '-infinity'), (6, '2024-03-01 08:00:00.123456')"
                                       " union all select 7, generate_series(timestamp '2024-03-30 00:00',"
                                       " '2024-03-31 23:59', interval '1 minute')) v(n, t) order by n, t");
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(sql));
    TStrumienRaportu strumien(db(), sql, {}, {QStringLiteral("D")});
    int wiersze = 0;
    // The loop stops when either side runs out, so the count after it is what shows a walk that
    // ended early.
    for (bool jest = strumien.first(); jest && q.next(); jest = strumien.next(), ++wiersze) {
        SCOPED_TRACE(wiersze);
        strumien.readValue(0, tekstem, false);
        porownaj(report::Value::fromVariant(q.value(1)));
    }
    // Six listed rows and one for each minute of two days: 6 + 2880 = 2886.
    EXPECT_EQ(wiersze, 6 + 2 * 24 * 60);
}

// A timestamp the statement sends as text reads as the driver reads the
// timestamp itself: whole seconds, a fraction, a null, "infinity", a date
// in the spring-forward hour.
TEST_F(RapRuchMagTest, TimestampsSentAsTextReadAsTheDriverReadsThem)
{
    const char *const chwile[] = {"2024-03-01 08:00:00", "2024-12-31 23:59:59", "2024-03-01 08:00:00.25",
                                  "2024-03-01 08:00:00.123456", "2024-03-31 02:30:00", "1995-01-01 00:00:00",
                                  "infinity", "-infinity", nullptr};
    for (const char *c : chwile) {
        SCOPED_TRACE(c ? c : "null");
        // A null pointer becomes an empty QVariant, which is bound as a null. The single entry :c
        // serves both places where the statement uses it.
        const QVariantMap wartosc{{QStringLiteral(":c"), c ? QVariant(QString::fromLatin1(c)) : QVariant()}};
        const QString sql = QStringLiteral("select 7 as n, cast(:c as timestamp)::text as d, cast(:c as timestamp) as t");
        // The last argument names the columns to be turned back into timestamps. It says "D" while
        // the server returns "d", so the match must not depend on case.
        TStrumienRaportu strumien(db(), sql, wartosc, {QStringLiteral("D")});
        ASSERT_TRUE(strumien.first());
        const QVariant tekstem = strumien.value(1), sterownik = strumien.value(2);
        // Comparing the type as well as the value shows that the text was really converted; a
        // string that merely looks like the date would pass toDateTime() but fail here, and so
        // would a null of another type.
        EXPECT_EQ(tekstem.metaType(), sterownik.metaType());
        EXPECT_EQ(tekstem.isNull(), sterownik.isNull());
        EXPECT_EQ(tekstem.toDateTime(), sterownik.toDateTime());
        EXPECT_EQ(tekstem.toDateTime().isValid(), sterownik.toDateTime().isValid());
        EXPECT_EQ(tekstem.toDateTime().timeSpec(), sterownik.toDateTime().timeSpec());
        EXPECT_EQ(strumien.value(0), QVariant(7)) << "other columns as the driver gives them";
        EXPECT_FALSE(strumien.next());
    }

    // Texts met again, in turn with others and a null, in two columns of a walk.
    TStrumienRaportu strumien(db(),
                              QStringLiteral("select t::text as d, (t + interval '1 day')::text as e, t from (values (1,"
                                             " timestamp '2024-03-01 08:00:00'), (2, '2024-03-02 09:00:00'), (3, null),"
                                             " (4, '2024-03-01 08:00:00'), (5, '2024-03-02 09:00:00')) v(n, t) order by n"),
                              {}, {QStringLiteral("D"), QStringLiteral("E")});
    int wiersze = 0;
    for (bool jest = strumien.first(); jest; jest = strumien.next(), ++wiersze) {
        SCOPED_TRACE(wiersze);
        const QDateTime t = strumien.value(2).toDateTime();
        EXPECT_EQ(strumien.value(0).toDateTime(), t);
        // For the null row t is invalid and e must be null too; two invalid QDateTime values
        // compare equal, so the empty one on the right fits.
        EXPECT_EQ(strumien.value(1).toDateTime(), t.isValid() ? t.addDays(1) : QDateTime());
        EXPECT_EQ(strumien.value(0).isNull(), !t.isValid());
    }
    EXPECT_EQ(wiersze, 5);
}

// Stock levels over the same movements, with tea received at no cost (all
// four values 0: not listed).
class RapStanyObrotyMagTest : public RapRuchMagTest
{
protected:
    void SetUp() override
    {
        // The derived fixture adds its tea to the same receipt PZ/1, so the base data must be in
        // place first, and a failure there stops this part as well.
        RapRuchMagTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, typpoztow) values (12, 1, 'Herbata', 'H1', 2);"
                            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, iloscpoksprz,"
                            " zakupnetto, cenajed) values (3, 1, 12, 5, 5, 5, 0, 0);"));
    }

    QStringList linie(const char *od, const char *do_)
    {
        // As in csv(), the end of the period goes first. The old file is removed before the export
        // because one test calls this several times, and a file of an earlier case must not be
        // read as the result of this one.
        TRapStanyObrotyMag rap(db());
        const QString plik = katalog.filePath(QStringLiteral("so.csv"));
        QFile::remove(plik);
        rap.ExportReportCSV(rmChwila(do_), rmChwila(od), [&](const QString &nazwa) {
            EXPECT_EQ(nazwa.toStdString(), "RapStanyObrotyMag.csv");
            return plik;
        });
        QFile f(plik);
        // An export that wrote nothing gives an empty list here, and the caller's check of the
        // number of lines reports it.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(RapStanyObrotyMagTest, OpeningReceiptsIssuesAndClosing)
{
    // The columns are quantity and value of the opening, the receipts, the issues and the closing,
    // and closing = opening + receipts - issues. Coffee in the first case: 10 at 5 plus 10 from
    // PZK/1 gives 60, PZK/2 takes 2 units and 4, and the issues are 12 + 6 + 4 - 6 - 7 = 9, so 60
    // - 4 - 9 = 47. In the second case PZK/1 falls exactly at the start and moves from the opening
    // to the receipts: 10 - 4 = 6.
    const struct
    {
        const char *nazwa;
        const char *migawka;    // a snapshot of 9 units of coffee, or none
        const char *od, *do_;
        const char *kawa;
        // The default covers a period that holds the correction of 6 March 09:00: issues of -5
        // leave a closing value of 0 - (-5) = 5. The third case starts at 10:00, after the
        // correction, so it names its own line with the 5 already in the opening.
        const char *olej = "Olej napędowy () ;0,00;0,0000;0,00;0,0000;0,00;-5,0000;0,00;5,0000";
    } przypadki[] = {
        {"no snapshot: movements from 1995", nullptr, "2024-03-06T00:00:00", "2024-03-31T23:59:59",
         "Kawa () ;10,00;60,0000;-2,00;-4,0000;2,00;9,0000;6,00;47,0000"},
        {"a movement at the start counts in the period only", nullptr, "2024-03-05T09:00:00", "2024-03-31T23:59:59",
         "Kawa () ;10,00;50,0000;-2,00;6,0000;2,00;9,0000;6,00;47,0000"},
        {"the snapshot at the start", "2024-03-06 00:00", "2024-03-06T10:00:00", "2024-03-31T23:59:59",
         "Kawa () ;9,00;54,0000;-2,00;-4,0000;2,00;9,0000;5,00;41,0000",
         "Olej napędowy () ;0,00;5,0000;0,00;0,0000;0,00;0,0000;0,00;5,0000"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A snapshot left from one case would change the opening of the next, so both tables are
        // emptied before each.
        exec(QStringLiteral("delete from stany; delete from nagstanmag;"));
        // The snapshot gives quantities only; the report values them at the cost of that moment, 9
        // * 6 = 54. Its 9 units replace the 10 that the movements alone would give, and movements
        // between the snapshot at midnight and the start at 10:00 are added to the opening, which
        // is how the diesel correction gets there.
        if (p.migawka)
            exec(QStringLiteral("insert into nagstanmag (id, data) values (1, '%1');"
                                "insert into stany (stanyid, naglid, data, poztowid, pozdokprzychid, ilosc)"
                                " values (1, 1, '%1', 10, 1, 9);")
                     .arg(QString::fromLatin1(p.migawka)));
        const QStringList l = linie(p.od, p.do_);
        // Two lines are coffee and diesel. The tea, with no value in any column, must not make a
        // third.
        ASSERT_EQ(l.size(), 2) << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(l[0].toStdString(), p.kawa);
        EXPECT_EQ(l[1].toStdString(), p.olej) << "the price correction of diesel sold lowers its issues";
    }
}

TEST_F(RapStanyObrotyMagTest, PreviewSumsTheValues)
{
    TRapStanyObrotyMag rap(db());
    TVxlReport raport;
    ASSERT_TRUE(rap.Przygotuj(raport, rmChwila("2024-03-31T23:59:59"), rmChwila("2024-03-06T00:00:00"), false, nullptr));
    const QString plik = katalog.filePath(QStringLiteral("so.pdf"));
    ASSERT_TRUE(raport.ExportToPDF(plik)) << raport.LastError().toStdString();
    const QStringList t = raport.PrepareReport().texts();
    sales::ZwolnijZmienneRaportu(raport);
    if (qEnvironmentVariableIsSet("VASK_SHOTS"))
        QFile::copy(plik, qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/rapstanyobrotymag.pdf"));
    // "52,0000" is the closing total: 47 for coffee and 5 for diesel.
    for (const char *s : {"STANY I OBROTY MAGAZYNOWE TOWARÓW", "RAZEM WARTOŚĆ", "Stan początkowy", "Stan końcowy",
                          "52,0000", "Strona 1 z 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join(QLatin1Char('\n')).toStdString();
    // The report writes a product as its name, its index in brackets and a blank. The search is
    // for a whole text, so the blank at the end is needed; without it this check would pass even
    // with tea listed.
    EXPECT_FALSE(t.contains(QStringLiteral("Herbata (H1) ")));
}

// The save dialog answered by a script: the file, or cancelled.
class ZapisCsvRuchMag : public report::ReportUi
{
public:
    QString saveFileName(const QString &caption, const QString &, const QString &, const QString &folder,
                         const QString &proposedName) override
    {
        // The caption, folder and proposed name are joined into one string, so a test can check
        // the whole question at once; an empty folder shows as two bars side by side.
        pytania << caption + QLatin1Char('|') + folder + QLatin1Char('|') + proposedName;
        return odpowiedz;
    }
    void preview(const report::PreparedReport &) override { ++podglady; }
    bool print(const report::PreparedReport &, bool) override { return false; }
    void information(const QString &, const QString &) override {}

    // Empty until a test sets it, and an empty answer means the dialog was cancelled.
    QString odpowiedz;
    QStringList pytania;
    int podglady = 0;
};

TEST_F(RapRuchMagTest, DialogAsksForTheFileInTheStoredFolder)
{
    // The folder is stored under the path and names given here, which must be the ones the dialog
    // reads; otherwise the question recorded below would show another folder.
    TRegAccess globalne(std::make_shared<FixedSession>(db()));
    globalne.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    globalne.WriteString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), katalog.path());
    ZapisCsvRuchMag ui;
    // The interface is shared by the whole program, so the previous one is kept to be put back at
    // the end: the scripted one lives only as long as this test.
    report::ReportUi *poprzedni = report::setReportUi(&ui);
    test::ManualClock zegar(rmChwila("2024-03-09T12:00:00"));
    // The clock alone sets the period first offered: from midnight on the first day of its month
    // to its present moment.
    TfRuchMag f(db(), &globalne, zegar);
    EXPECT_EQ(f.DataOd(), rmChwila("2024-03-01T00:00:00"));
    EXPECT_EQ(f.DataDo(), rmChwila("2024-03-09T12:00:00"));

    // No answer has been set yet, so this first call is the cancelled one. The question must be
    // put, with the stored folder, and no file may appear.
    f.DoCSV();
    ASSERT_EQ(ui.pytania.size(), 1);
    EXPECT_EQ(ui.pytania[0].toStdString(), ("Zapisz do...|" + katalog.path() + "|RapRuchMag.csv").toStdString());
    EXPECT_TRUE(QDir(katalog.path()).entryList(QDir::Files).isEmpty()) << "cancelled: nothing written";

    ui.odpowiedz = katalog.filePath(QStringLiteral("ruch.csv"));
    f.DoCSV();
    QFile plik(ui.odpowiedz);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    // The period ends on the 9th at 12:00. The return of 10:00 that day is the seventh row, and
    // PZK/2 of the 10th and FK/1 of the 11th are left out.
    EXPECT_EQ(plik.readAll().count("\r\n"), 7) << "the rows up to the 9th noon";
    // The button must be enabled once the export is over, so that another can be started.
    EXPECT_TRUE(f.btnCSV()->isEnabled());

    f.Wyswietl();
    EXPECT_EQ(ui.podglady, 1);
    if (qEnvironmentVariableIsSet("VASK_SHOTS")) {
        f.show();
        f.grab().save(qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/fruchmag.png"));
    }
    // The local object is about to go out of scope, and the shared pointer must not be left on it.
    report::setReportUi(poprzedni);
}

TEST_F(RapStanyObrotyMagTest, ItsDialogWritesItsOwnFile)
{
    ZapisCsvRuchMag ui;
    ui.odpowiedz = katalog.filePath(QStringLiteral("stany.csv"));
    report::ReportUi *poprzedni = report::setReportUi(&ui);
    test::ManualClock zegar(rmChwila("2024-03-31T12:00:00"));
    // No settings are given here, so no folder is known and the question carries an empty one.
    TfRapStanyObrotyMag f(db(), nullptr, zegar);
    EXPECT_EQ(f.windowTitle().toStdString(), "Raport stanów i obrotów magazynowych");
    f.DoCSV();
    ASSERT_EQ(ui.pytania.size(), 1);
    EXPECT_EQ(ui.pytania[0].toStdString(), "Zapisz do...||RapStanyObrotyMag.csv");
    QFile plik(ui.odpowiedz);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    // The period takes in the receipt of 1 March, so the opening is 0 and everything is a
    // movement: receipts of 10 - 2 = 8 units worth 50 + 10 - 4 = 56, issues of 2 worth 9, and 56 -
    // 9 = 47 left at the close.
    EXPECT_TRUE(plik.readAll().startsWith("Kawa () ;0,00;0,0000;8,00;56,0000;2,00;9,0000;6,00;47,0000\r\n"));
    if (qEnvironmentVariableIsSet("VASK_SHOTS")) {
        f.show();
        f.grab().save(qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/frapstanyobrotymag.png"));
    }
    report::setReportUi(poprzedni);
}

} // namespace
