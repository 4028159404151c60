// The monthly D1 report: the month resolved to its period between daily
// reports, the movement queries of its data module, and template 79 against
// golden files and as a PDF.

#include "reports/d1/dmd1.h"
#include "reports/stock/d1.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// The texts carry no offset, so they are read as local time.
QDateTime d1Chwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// A value without its trailing zeros: "5", "0.005", "-200".
QString d1Liczba(Currency c)
{
    QString t = c.toDecimalString();
    // Digits go only while a point is left: "5.00" shrinks to "5." and then to "5", where the loop
    // stops, so the zeros of "-200" survive.
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t;
}

// Daily reports across the month boundaries of 2024: 99 ends 29 February
// 06:00, 100 ends 1 March 00:00 (in both months' windows), 101 mid-March,
// 102 ends 1 April 00:00, 103 in April; a summary report (kind 2) in May;
// 200 ends 1 January 2025 00:00 and 201 the next day. Each opens with the
// readings the one before closed with, except 99 and 200.
class D1Test : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The reading numbers link one report to the next: a report follows the one whose
        // odczytyDo equals its odczytyOd. Type 1 is a daily report, type 2 a summary.
        struct Raport
        {
            qint32 id;
            const char *od, *do_;
            qint32 odczytyOd, odczytyDo;
            qint16 typ;
        };
        // The end times decide the month, and several lie exactly on a boundary to test both sides
        // of it. Report 200 opens with 50, which no other report closes with, so it has no
        // predecessor although earlier reports exist.
        for (const Raport &r : {Raport{99, "2024-02-01T06:00:00", "2024-02-29T06:00:00", 0, 1, 1},
                                Raport{100, "2024-02-29T06:00:00", "2024-03-01T00:00:00", 1, 2, 1},
                                Raport{101, "2024-03-01T00:00:00", "2024-03-15T06:00:00", 2, 3, 1},
                                Raport{102, "2024-03-15T06:00:00", "2024-04-01T00:00:00", 3, 4, 1},
                                Raport{103, "2024-04-01T00:00:00", "2024-04-10T06:00:00", 4, 5, 1},
                                Raport{104, "2024-05-01T00:00:00", "2024-05-31T06:00:00", 5, 6, 2},
                                Raport{200, "2024-12-31T06:00:00", "2025-01-01T00:00:00", 50, 51, 1},
                                Raport{201, "2025-01-01T00:00:00", "2025-01-02T06:00:00", 51, 52, 1}})
            test::addD5Header(db(), {.ID = r.id, .Numer = QString::number(r.id), .DataOd = d1Chwila(r.od),
                                     .DataDo = d1Chwila(r.do_), .NagOdczytyOdID = r.odczytyOd,
                                     .NagOdczytyDoID = r.odczytyDo, .TypRap = r.typ});
    }
};

// A result of 0 means a period was found, and the remaining fields then hold it; 1 means the month
// has no daily report, and the null dates and zero numbers are not compared.
struct OkresCase
{
    const char *nazwa;
    int miesiac, rok, wynik;
    const char *od, *do_;
    qint32 odID, doID;
};

TEST_F(D1Test, ResolveMonthPeriodTakesTheReportsAroundTheMonth)
{
    // A month takes the daily reports that end from its first midnight up to and including the
    // next month's. For March these are 100, 101 and 102. Report 100 opened with reading 1, the
    // closing one of 99, so the period starts at the end of 99 and runs to the end of 102.
    const OkresCase cases[] = {
        // The first report (100) opened with what 99 closed with: from 99's end.
        {"march", 3, 2024, 0, "2024-02-29T06:00:00", "2024-04-01T00:00:00", 99, 102},
        // 102 ends at 00:00 on 1 April: the last of March and the first of April.
        {"april", 4, 2024, 0, "2024-03-15T06:00:00", "2024-04-10T06:00:00", 101, 103},
        // 99 has no predecessor: from its own end, with its snapshot.
        {"february", 2, 2024, 0, "2024-02-29T06:00:00", "2024-03-01T00:00:00", 99, 100},
        // December's window reaches 1 January 00:00.
        {"december", 12, 2024, 0, "2025-01-01T00:00:00", "2025-01-01T00:00:00", 200, 200},
        {"summary report only", 5, 2024, 1, nullptr, nullptr, 0, 0},
        {"no report", 6, 2024, 1, nullptr, nullptr, 0, 0},
    };
    TdmD1 dm(db());
    for (const OkresCase &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Filled with values no case expects, so a failed search that still wrote the opening
        // report's number would be caught by the -1.
        TOkresD1 okres{d1Chwila("2000-01-01T00:00:00"), {}, -1, -1};
        ASSERT_EQ(dm.ResolveMonthPeriod(c.miesiac, c.rok, okres), c.wynik);
        // The queries must be closed again whether or not a period was found.
        EXPECT_FALSE(dm.squOd.Active() || dm.squDo.Active() || dm.squGetD5.Active());
        if (c.wynik != 0) {
            EXPECT_EQ(okres.OdD5ID, -1) << "nothing set";
            continue;
        }
        EXPECT_EQ(okres.DataOd, d1Chwila(c.od));
        EXPECT_EQ(okres.DataDo, d1Chwila(c.do_));
        EXPECT_EQ(okres.OdD5ID, c.odID);
        EXPECT_EQ(okres.DoD5ID, c.doID);
    }
}

// March 2024 (29 February 06:00 to 1 April 00:00, snapshots of reports 99
// and 102): diesel (10) and petrol (11) with movements, LPG (12) without;
// coffee (20) in group 1, bars (21) in group 2, tissues (22) without a group;
// group 3 without goods.
class D1DaneTest : public D1Test
{
protected:
    // The reports of the base fixture have to exist first: the snapshots below refer to 99, 100
    // and 102 by number.
    void SetUp() override
    {
        D1Test::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values "
                            "(1, 1, 'Napoje', 0, '01'), (2, 1, 'Słodycze', 0, '02'), (3, 1, 'Prasa', 0, '03')"));
        // Type 1 marks fuel and type 2 other goods; the fuel queries and the group queries divide
        // the goods by it.
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy ON"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Benzyna Pb95"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("Autogaz LPG"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 20, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2, .GrupaId = 1});
        test::addGoods(db(), {.ID = 21, .Nazwa = QStringLiteral("Baton"), .TypPozTow = 2, .GrupaId = 2});
        test::addGoods(db(), {.ID = 22, .Nazwa = QStringLiteral("Chusteczki"), .TypPozTow = 2});
        // Receipts, corrections and sales hold fuel in hundredths of a litre, so 500000 is 5000 l,
        // while the snapshots hold whole litres. Receipt and sale prices are in grosze: 649 is
        // 6.49. Snapshot 3 belongs to report 100, inside the period but at neither end, and its
        // 99999 would stand out if a query picked snapshots by date alone.
        exec(QStringLiteral(
            // Snapshots, as stored.
            "insert into nagstanmag (id, data, typrap, rapid) values (1, '2024-02-29 06:00', 1, 99),"
            " (2, '2024-04-01 00:00', 1, 102), (3, '2024-03-01 00:00', 1, 100);"
            "insert into stany (stanyid, naglid, poztowid, ilosc, brutto) values"
            " (1, 1, 10, 10000, 60000.00), (2, 1, 20, 10, 100.00), (3, 1, 22, 4, 20.00),"
            " (4, 2, 10, 8000, 50000.00), (5, 2, 11, 500, 3200.00), (6, 2, 20, 8, 80.00), (7, 2, 22, 2, 10.00),"
            " (8, 3, 10, 99999, 1.00);"
            // Receipts: two of diesel on 5 March at one price for one recipient,
            // petrol, coffee and tissues on 20 March, diesel in April; a
            // stocktaking surplus of bars and diesel.
            "insert into nagldokprzych (id, data, odbiorcadok, typtransakcji) values"
            " (1, '2024-03-05 10:00', 'Stacja 0123', 'D'), (2, '2024-03-05 14:00', 'Stacja 0123', 'D'),"
            " (3, '2024-03-20 08:00', 'Stacja 0123', 'C'), (4, '2024-04-02 08:00', 'Stacja 0123', 'D'),"
            " (5, '2024-03-10 09:00', '', 'MP');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz, cenasprzed) values"
            " (1, 1, 10, 500000, 649), (2, 2, 10, 100000, 649), (3, 3, 11, 200000, 699), (4, 3, 20, 10, 1000),"
            " (5, 3, 22, 6, 500), (6, 4, 10, 300000, 659), (7, 5, 21, 5, 300), (8, 5, 10, 5000, 649);"
            // A correction of receipt 1 by 200 l on 6 March.
            "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, data) values (1, 1, '2024-03-06 09:00');"
            "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, pozdokrozchid, poztowid) values (1, 1, 1, 900, 10);"
            "insert into pozdokrozch (id, poztowid, ilosc) values (900, 10, 20000);"
            // Markdowns on 14 March: coffee by a grosz on half a piece, petrol
            // by a grosz on half a litre (0.005 each).
            "insert into naglprzec (id, data) values (1, '2024-03-14 12:00'), (2, '2024-04-05 12:00');"
            "insert into pozprzec (id, naglid, poztowid, cenaold, cenanew, ilosc) values"
            " (1, 1, 20, 101, 102, 0.5), (2, 1, 11, 101, 102, 50), (3, 1, 22, 500, 450, 2), (4, 2, 20, 100, 200, 1)"));
        // Sales on 10 March: 1000 l of diesel (6.99 before a discount to 6.49),
        // three coffees, a packet of tissues; 20 l of diesel sold on 11 March
        // and returned; stocktaking shortages of diesel and bars.
        sprzedaz(1, 1, 10, "2024-03-10T10:00:00", "G", 100000, 649, 699);
        sprzedaz(2, 2, 20, "2024-03-10T10:05:00", "G", 3, 1000, 1200);
        sprzedaz(3, 3, 22, "2024-03-10T10:06:00", "G", 1, 500, 500);
        // Number 555 is what the return document below refers to, together with the moment of this
        // sale; the 20 l then cancel out.
        sprzedaz(4, 555, 10, "2024-03-11T11:00:00", "G", 2000, 649, 649);
        sprzedaz(5, 6, 10, "2024-03-13T07:00:00", "MN", 1000, 649, 649);
        sprzedaz(6, 7, 21, "2024-03-13T07:05:00", "IW", 2, 300, 300);
        // One second after the period ends, so its 700 l must not appear in any result.
        sprzedaz(7, 8, 10, "2024-04-01T00:00:01", "G", 70000, 649, 649);
        test::addSalesHeader(db(), {.ID = 50, .TypDok = 17, .Data = d1Chwila("2024-03-12T08:00:00"),
                                    .DataSprzedazy = d1Chwila("2024-03-11T11:00:00"), .NrTransakcji = 555});
        test::addSalesPosition(db(), {.ID = 501, .NaglDokRozchID = 50, .PozTowID = 10, .Ilosc = Currency::fromInt(2000),
                                      .CenaJed = 649});
        // Invoice corrections on 12 March: diesel to 900 l with the state bit
        // 2048, and by 50 l without it.
        test::addSalesHeader(db(), {.ID = 60, .TypDok = 10, .Data = d1Chwila("2024-03-12T09:00:00"),
                                    .DotyczyTypDok = 0, .StanDokumentu = 2048, .TypTransakcji = QStringLiteral("FK")});
        // DodID 1001 is the issue position of sale 1. The quantity is the state after the
        // correction, not the difference: 900 l against 1000 l takes off 100 l.
        test::addSalesPosition(db(), {.ID = 601, .NaglDokRozchID = 60, .PozTowID = 10,
                                      .Ilosc = Currency::fromInt(90000), .CenaJed = 649, .DodID = 1001,
                                      .CenaJednPrzedRabatem = 699});
        test::addSalesHeader(db(), {.ID = 61, .TypDok = 10, .Data = d1Chwila("2024-03-12T10:00:00"),
                                    .DotyczyTypDok = 0, .StanDokumentu = 0, .TypTransakcji = QStringLiteral("FK")});
        // Takes 50 l off the same position, from 1000 l to 950 l. Without the state bit it counts
        // in the fuel values but not in the litres, which is how the two kinds of query are told
        // apart.
        test::addSalesPosition(db(), {.ID = 611, .NaglDokRozchID = 61, .PozTowID = 10,
                                      .Ilosc = Currency::fromInt(95000), .CenaJed = 649, .DodID = 1001,
                                      .CenaJednPrzedRabatem = 699});
    }

    // A transaction line and its issue position (ID 1000 + line).
    void sprzedaz(qint32 id, qint32 numer, qint32 towar, const char *data, const char *typ, qint64 ilosc, qint32 cena,
                  qint32 przedRabatem)
    {
        test::addTransactionLine(db(), {.ID = id, .Numer = numer, .PozTowID = towar, .Data = d1Chwila(data),
                                        .Ilosc = Currency::fromInt(ilosc), .CenaJedn = cena,
                                        .TypTransakcji = QString::fromLatin1(typ)});
        test::addSalesPosition(db(), {.ID = 1000 + id, .PozTransakcID = id, .PozTowID = towar,
                                      .Ilosc = Currency::fromInt(ilosc), .CenaJed = cena,
                                      .CenaJednPrzedRabatem = przedRabatem});
    }
};

TEST_F(D1DaneTest, MovementQueriesSumTheMonthsRows)
{
    TdmD1 dm(db());
    // The pointers lead into dm, which therefore has to outlive the table. Rows are compared as
    // "key value value", joined with semicolons, so the order of the rows is tested along with the
    // sums.
    struct Case
    {
        TZapytanieRaportu *q;
        const char *klucz;
        std::vector<const char *> kolumny;
        const char *wynik;
    };
    // Diesel delivered: 5000 + 1000 - 200 = 5800 l, and at 6.49 that is 37642. Diesel sold: 1000 l
    // less the correction of 100 l gives 900 l, yet its value loses both corrections: 6490 - 649 -
    // 324.50 = 5516.50. At 6.99, before the discount, it is 6990 - 699 - 349.50 = 5941.50.
    // Stocktaking: 50 l over and 10 l short leave 40 l, or 259.60; for bars, 5 - 2 = 3 pieces at
    // 3.00 make 9.
    const Case cases[] = {
        // Litres: the snapshots as stored; deliveries less the correction;
        // sales with the return and only the correction of state 2048; the
        // shortage against the surplus.
        {&dm.squBeginPal, "poztowid", {"ilosc"}, "10 10000"},
        {&dm.squEndPal, "poztowid", {"ilosc"}, "10 8000; 11 500"},
        {&dm.squDostPalZb, "poztowid", {"ilosc"}, "10 5800; 11 2000"},
        {&dm.squRozchPalZb, "poztowid", {"ilosc"}, "10 900"},
        {&dm.squInwentPalZb, "poztowid", {"ilosc"}, "10 40"},
        // Groups by name, tissues under 0 in every one.
        {&dm.squBegin, "grupaid", {"wartbrutto"}, "0 20; 1 100"},
        {&dm.squEnd, "grupaid", {"wartbrutto"}, "0 10; 1 80"},
        {&dm.squDostZb, "grupaid", {"wartbrutto"}, "0 30; 1 100"},
        {&dm.squRozchZb, "grupaid", {"wartbrutto", "bezrabatu"}, "0 5 5; 1 30 36"},
        {&dm.squInwentZb, "grupaid", {"wartbrutto", "bezrabatu"}, "2 9 9"},
        // Unrounded: half a grosz on coffee stays.
        {&dm.squPrzeceny, "grupaid", {"wartbrutto"}, "0 -1; 1 0.005"},
        // Fuel values: corrections with and without the state bit.
        {&dm.squBeginWPal, "ptid", {"wartbrutto"}, "10 60000"},
        {&dm.squEndWPal, "ptid", {"wartbrutto"}, "11 3200; 10 50000"},
        {&dm.squDostWPalZb, "ptid", {"wartbrutto"}, "11 13980; 10 37642"},
        {&dm.squRozchWPalZb, "ptid", {"wartbrutto", "bezrabatu"}, "10 5516.5 5941.5"},
        {&dm.squInwentWPalZb, "ptid", {"wartbrutto", "bezrabatu"}, "10 259.6 259.6"},
        // Rounded per term: the half grosz on petrol is gone.
        {&dm.squPrzecenyWPal, "ptid", {"wartbrutto"}, "11 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.q->Nazwa().toStdString());
        c.q->SetParam(QStringLiteral("pDataOd"), d1Chwila("2024-02-29T06:00:00"));
        c.q->SetParam(QStringLiteral("pDataDo"), d1Chwila("2024-04-01T00:00:00"));
        // The closing stock belongs to the report that ends the period, 102, and the opening stock
        // to the one it starts from, 99. The choice hangs on the query's name, so a renamed
        // closing query would silently be asked for 99.
        c.q->SetParam(QStringLiteral("pID"), c.q->Nazwa().startsWith(QLatin1String("squEnd")) ? 102 : 99);
        c.q->Open();
        QStringList out;
        for (; !c.q->Eof(); c.q->Next()) {
            QStringList w{QString::number(c.q->Integer(QString::fromLatin1(c.klucz)))};
            // Trailing zeros are dropped, so the expected text doesn't depend on the scale a query
            // returns.
            for (const char *k : c.kolumny)
                w << d1Liczba(c.q->Kwota(QString::fromLatin1(k)));
            out << w.join(QLatin1Char(' '));
        }
        c.q->Close();
        EXPECT_EQ(out.join(QStringLiteral("; ")).toStdString(), c.wynik);
    }
}

TEST_F(D1DaneTest, GoodsWithoutAGroupAreNamedBezNazwy)
{
    TdmD1 dm(db());
    for (TZapytanieRaportu *q : {&dm.squBegin, &dm.squDostZb, &dm.squPrzeceny}) {
        SCOPED_TRACE(q->Nazwa().toStdString());
        q->SetParam(QStringLiteral("pDataOd"), d1Chwila("2024-02-29T06:00:00"));
        q->SetParam(QStringLiteral("pDataDo"), d1Chwila("2024-04-01T00:00:00"));
        q->SetParam(QStringLiteral("pID"), 99);
        q->Open();
        // The row must be found before its name is read: a miss leaves the cursor on another row,
        // and the name below would be that row's.
        ASSERT_TRUE(q->Locate(QStringLiteral("grupaid"), 0));
        EXPECT_EQ(q->Tekst(QStringLiteral("nazwa")).toStdString(), "BEZ NAZWY");
    }
    // Asked apart from the others because the sales query calls its name column nazwagrupy.
    dm.squRozchZb.SetParam(QStringLiteral("pDataOd"), d1Chwila("2024-02-29T06:00:00"));
    dm.squRozchZb.SetParam(QStringLiteral("pDataDo"), d1Chwila("2024-04-01T00:00:00"));
    dm.squRozchZb.Open();
    ASSERT_TRUE(dm.squRozchZb.Locate(QStringLiteral("grupaid"), 0));
    EXPECT_EQ(dm.squRozchZb.Tekst(QStringLiteral("nazwagrupy")).toStdString(), "BEZ NAZWY");
}

// The two receipts of 5 March share the day, recipient and price, so 5000 l and 1000 l make one
// line of 6000. The correction is dated 6 March and stays a line of its own with a negative
// quantity. The stocktaking surplus and the April receipt must not appear.
TEST_F(D1DaneTest, DeliveriesOfADayAtOnePriceMakeOneLine)
{
    TdmD1 dm(db());
    TZapytanieRaportu &q = dm.squDostPal;
    q.SetParam(QStringLiteral("pDataOd"), d1Chwila("2024-02-29T06:00:00"));
    q.SetParam(QStringLiteral("pDataDo"), d1Chwila("2024-04-01T00:00:00"));
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next())
        out << QStringList{q.Tekst(QStringLiteral("poztownazwa")), q.Tekst(QStringLiteral("day")),
                           q.Tekst(QStringLiteral("inne")), d1Liczba(q.Kwota(QStringLiteral("cenabrutto"))),
                           d1Liczba(q.Kwota(QStringLiteral("ilosc")))}
                   .join(QLatin1Char('|'));
    EXPECT_EQ(out.join(QLatin1Char('\n')).toStdString(),
              "Benzyna Pb95|20|Stacja 0123|6.99|2000\n"
              "Olej napędowy ON|05|Stacja 0123|6.49|6000\n"
              "Olej napędowy ON|06|Stacja 0123|6.49|-200");
}

TEST_F(D1DaneTest, LocateMissLeavesTheCursorWhereItWas)
{
    TdmD1 dm(db());
    TZapytanieRaportu &q = dm.squGrupa;
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("id"), 2));
    // No group has the number 77. The cursor has to stay on group 2, which the name read next
    // shows.
    EXPECT_FALSE(q.Locate(QStringLiteral("id"), 77));
    EXPECT_EQ(q.Tekst(QStringLiteral("nazwa")), QStringLiteral("Słodycze"));
    // Even an empty value counts as a change: rows fetched with the old parameters must not be
    // read on.
    q.SetParam(QStringLiteral("pDataOd"), QDateTime());
    EXPECT_FALSE(q.Active()) << "a parameter closes the query";
}

// Template 79 filled for a month into a file.
class D1WydrukTest : public D1DaneTest
{
protected:
    // The print manager comes first, because the template is added to the factory taken after it.
    // D1Env is global and is filled last with this fixture's database, texts and clock.
    void SetUp() override
    {
        D1DaneTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        DodajWzorzecD1(*TemplateFactory());
        D1Env().db = db();
        D1Env().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                        [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        // Reads the member at the time of the call, so a test may still change rodzaj after SetUp
        // and before it prints.
        D1Env().rodzajStacji = [this] { return rodzaj; };
    }
    // The environment goes first: it holds a pointer to zegar and a lambda over this object, and
    // neither may outlive the test. The database of the base class is given up last.
    void TearDown() override
    {
        D1Env() = {};
        DonePrintManager();
        D1DaneTest::TearDown();
    }

    // Keeps the path in plik as well as returning the text, so that the PDF test can go on with
    // the same file. Month and year are part of the name, which keeps the outputs of two months
    // apart.
    QString wydruk(quint16 miesiac, quint16 rok)
    {
        TParamD1 p{miesiac, rok};
        plik = katalog.filePath(QStringLiteral("d1_%1_%2.PRT").arg(miesiac).arg(rok));
        return test::WypelnijRaport(kD1, &p, plik);
    }

    // Finds the first line with the given beginning and narrows its blanks, so a total can be
    // compared without its column padding. When there is none, the empty result fails the
    // comparison.
    static QString linia(const QString &t, const QString &poczatek)
    {
        for (const QString &l : t.split(QLatin1Char('\n')))
            if (l.startsWith(poczatek))
                return l.simplified();
        return {};
    }

    QTemporaryDir katalog;
    QString plik;
    // Kind 2 makes the template print block 666; the December test sets 0 to see it left out.
    quint8 rodzaj = 2;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(D1WydrukTest, MarchAgainstTheGoldenFile)
{
    const QString t = wydruk(3, 2024);
    test::PorownajZWzorcem(t, "d1_marzec");
    // The running total after the section holds every delivery.
    EXPECT_EQ(linia(t, QStringLiteral("Razem dostawy")).toStdString(), "Razem dostawy [l]: 7 800,00");
    // LPG has nothing and is passed over in both balances.
    EXPECT_FALSE(t.contains(QStringLiteral("Autogaz"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Stacja rozlicza"))) << "block 666 at a station of kind 2";
}

// The fuels come by name, petrol before diesel. The first running total is therefore 2000 l and
// the second 2000 + 5800 = 7800 l; a total printed before its own fuel was added would lag one
// step behind.
TEST_F(D1WydrukTest, RunningTotalAfterAFuelHoldsThatFuelsDeliveries)
{
    const QString t = wydruk(3, 2024);
    QStringList narastajaco;
    for (const QString &l : t.split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("narastająco")))
            narastajaco << l.simplified();
    EXPECT_EQ(narastajaco.join(QLatin1Char('|')).toStdString(),
              "Dostawy narastająco [l]: 2 000,00|Dostawy narastająco [l]: 7 800,00");
}

// December does have a daily report, 200, so the month is printed. But its period starts and ends
// with that same report, which leaves no movements and only zero lines.
TEST_F(D1WydrukTest, MonthWithoutDataPrintsZeroLinesWithoutNames)
{
    rodzaj = 0;
    const QString t = wydruk(12, 2024);
    test::PorownajZWzorcem(t, "d1_grudzien");
    EXPECT_FALSE(t.contains(QStringLiteral("Stacja rozlicza"))) << "block 666 left out at kind 0";
    EXPECT_FALSE(t.contains(QStringLiteral("Olej"))) << "the zero line names no fuel";
}

// Calls the printer directly, because here the code itself matters: 1, the same value
// ResolveMonthPeriod gives for June. Either no file or an empty one will do, but no half-printed
// report.
TEST_F(D1WydrukTest, MonthWithoutADailyReportPrintsNothing)
{
    TParamD1 p{6, 2024};
    plik = katalog.filePath(QStringLiteral("d1_brak.PRT"));
    EXPECT_EQ(TemplatePrinter()->PrintToFile(kD1, &p, plik, QString()), 1);
    QFile f(plik);
    EXPECT_TRUE(!f.exists() || f.size() == 0);
}

TEST_F(D1WydrukTest, AsPdfEveryColumnWhole)
{
    // Called for the file it leaves in plik; the text itself is already compared in the March
    // test.
    wydruk(3, 2024);
    const QString pdf = katalog.filePath(QStringLiteral("d1.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/79_d1.pdf"));
    const QString t = test::TekstPdf(pdf);
    // The column headings are checked as one string, so a heading cut off at the page edge or
    // pushed to another line would break it. The two dates are the ends of the period of reports
    // 99 and 102.
    for (const char *s : {"Stan pocz. Dostawy Sprzedaż Rabaty Inw./przes. Przeceny Stan końc.",
                          "Stacja Pod Lipą", "Sporządził: Anna Żak", "29.02.2024 06:00", "01.04.2024 00:00"})
        EXPECT_TRUE(t.simplified().contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

} // namespace
