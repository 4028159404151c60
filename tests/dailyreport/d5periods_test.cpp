#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QList>

#include <tuple>

namespace vask::test {

namespace {

// Three reports' readings a day apart; at the first report's closing reading
// (2026-01-02 06:00) exactly: a cash receipt of 5.00 at till 1 and a sale of
// 5 litres of fuel 10.
const char *const kGranica = R"SQL(
insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00'), (3, '2026-01-03 06:00'),
  (4, '2026-01-04 06:00');
insert into poztow (id, nazwa, typpoztow) values (10, 'ON', 1);
insert into odczytyzbiorniki (id, odczytid, poztowid) values (1, 2, 10), (2, 3, 10), (3, 4, 10);
insert into kasa (id, nazwa, aktywny) values (1, 'A', 1);
insert into naglrapkas (naglrapkasid, kasaid, datado, gotowka) values (1, 1, '2026-01-01 05:00', 100);
insert into nagldokprzych (id, data, typdok, kontrahid) values (1, '2025-12-30', 5, 0);
insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz) values (1, 1, 10, 100000);
insert into poztrsprz (id, poztowid, data, ilosc, typdok) values (1, 10, '2026-01-02 06:00', 500, 12);
insert into nagldokkasa (id, typdok, data, standok, kasaid) values (1, 9, '2026-01-02 06:00', 0, 1);
insert into pozdokkasa (id, nagldokid, kwota) values (1, 1, 500);
)SQL";

class D5PeriodsTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (!HasFatalFailure())
            exec(QString::fromUtf8(kGranica));
    }
};

} // namespace

// A document at a reading's time belongs to the report that ends there and to
// no other: the cash carried, each till's cash and the fuel stock chain take
// it once, and the chained stock agrees with one rebuilt from the history.
TEST_F(D5PeriodsTest, DocumentAtTheClosingReadingCountsInThatReportOnly)
{
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    ASSERT_EQ(rows("select created5.createrapd5(3, 4, 1, 'R3', 0, 0, 1)"), "3");
    EXPECT_EQ(rows("select id, gotowkapoprz from naglrapd5 order by id"), "1 0 | 2 500 | 3 500");
    EXPECT_EQ(rows("select naglid, kwota from kasad5 order by naglid"), "1 105.00 | 2 105.00 | 3 105.00");
    EXPECT_EQ(rows("select naglid, zapasewidpocz from pozpald5 order by naglid"),
              "1 100000.0000 | 2 99500.0000 | 3 99500.0000");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2b', 1, 0, 0)"), "4");
    EXPECT_EQ(rows("select zapasewidpocz from pozpald5 where naglid = 4"), "99500.0000");
}

// Each fuel of the closing reading's tanks starts from the previous report's
// stock plus the previous period's receipts less its sales of that fuel
// (after its start, up to and including its end), as the fuel movement reads
// it on its own; a fuel new in the tanks starts from its movement alone, the
// stock rebuilt from the history reads all of it, and no other good counts.
TEST_F(D5PeriodsTest, FuelsChainFromThePreviousReportEachOnItsOwn)
{
    exec(QStringLiteral(
        "insert into poztow (id, nazwa, typpoztow) values (11, 'PB95', 1), (12, 'LPG', 1), (13, 'Olej', 2);"
        "insert into odczytyzbiorniki (id, odczytid, poztowid) values (11, 2, 11), (12, 3, 11), (13, 3, 12), (14, 3, 13),"
        " (15, 3, 11);"
        "insert into nagldokprzych (id, data, typdok, kontrahid) values (11, '2026-01-01 06:00', 5, 0),"
        " (12, '2026-01-01 18:00', 5, 0), (13, '2026-01-02 06:00', 5, 0), (14, '2026-01-02 07:00', 5, 0);"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz) values (11, 11, 11, 7000), (12, 12, 11, 3000),"
        " (13, 13, 12, 4000), (14, 14, 12, 900), (15, 12, 13, 100);"
        "insert into poztrsprz (id, poztowid, data, ilosc, typdok) values (11, 11, '2026-01-01 06:00', 11, 12),"
        " (12, 11, '2026-01-01 06:00:01', 200, 12), (13, 11, '2026-01-02 05:00', -30, 31), (14, 12, '2026-01-01 12:00', 40, 12),"
        " (15, 12, '2026-01-02 06:00:01', 50, 12), (16, 13, '2026-01-01 12:00', 60, 12), (17, 10, '2026-01-01 12:00', 70, 12)"));
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2b', 1, 0, 1)"), "3");
    // Fuel 10: 100000, then - 70 - 500 at the reading; fuel 11: 7000 - 11 up to the start, then + 3000 - 200 + 30;
    // fuel 12: + 4000 - 40 in the period.
    EXPECT_EQ(rows("select poztowid, zapasewidpocz from pozpald5 where naglid = 1 order by id"), "10 100000.0000 | 11 6989.0000");
    EXPECT_EQ(rows("select poztowid, zapasewidpocz from pozpald5 where naglid = 2 order by id"),
              "10 99430.0000 | 11 9819.0000 | 12 3960.0000");
    EXPECT_EQ(rows("select poztowid, zapasewidpocz from pozpald5 where naglid = 3 order by id"),
              "10 99430.0000 | 11 9819.0000 | 12 3960.0000")
        << "the stock rebuilt from the history";
    EXPECT_EQ(rows("select count(*) from pozpald5 z join naglrapd5 r on r.id = 1 "
                   "where z.naglid = 2 and z.zapasewidpocz <> coalesce((select p.zapasewidpocz from pozpald5 p "
                   "where p.naglid = 1 and p.poztowid = z.poztowid), 0) "
                   "+ created5.ruchpaliwa(z.poztowid, r.dataod, r.datado)"),
              "0")
        << "each fuel as its movement reads it";
}

// A report generated and not approved yet carries nothing into the next one.
TEST_F(D5PeriodsTest, UnapprovedReportIsNobodysPrevious)
{
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    exec(QStringLiteral("update naglrapd5 set stan = 2, gotowkapoprz = 777 where id = 1"));
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    EXPECT_EQ(rows("select gotowkapoprz from naglrapd5 where id = 2"), "0");
    EXPECT_EQ(rows("select zapasewidpocz from pozpald5 where naglid = 2"), "99500.0000");
}

// A till's turnover of receipts: a transaction's cash payments count for each
// till that has a line of it in the period, its card payments and its lines
// outside the period for none; the report's till cash takes the same.
TEST_F(D5PeriodsTest, ReceiptsCashCountsForEveryTillOfTheTransaction)
{
    exec(QStringLiteral(
        "insert into kasa (id, nazwa, aktywny) values (2, 'B', 1), (3, 'C', 1);"
        "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Karta', 2);"
        "insert into nagltr (nagltrid, nrparagonu, data) values (70, 'P70', '2026-01-02 12:00'), (71, 'P71', '2026-01-03 06:00'),"
        " (72, 'P72', '2026-01-02 06:00');"
        "insert into poztrsprz (id, poztowid, data, ilosc, typdok, kasaid) values (70, 10, '2026-01-02 12:00', 100, 12, 1),"
        " (71, 10, '2026-01-02 12:01', 100, 12, 2), (72, 10, '2026-01-02 12:02', 100, 12, 1),"
        " (73, 10, '2026-01-03 06:00', 100, 31, 3), (74, 10, '2026-01-02 06:00', 100, 12, 3);"
        "insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, kwota) values (70, 70, 70, 10, 1), (71, 71, 70, 10, 1),"
        " (72, 72, 70, 10, 1), (73, 73, 71, 10, 1), (74, 74, 72, 10, 1);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (70, 70, 104, 901, 30, 0),"
        " (71, 70, 104, 902, 20, 0), (72, 71, 104, 901, 7, 0), (73, 72, 104, 901, 9, 0), (74, 70, 104, 901, 4, 1)"));
    EXPECT_EQ(rows("select created5.obrotkasy(k, '2026-01-02 06:00', '2026-01-03 06:00') from generate_series(1, 3) k"),
              "30.0000 | 30.0000 | 7.0000")
        << "the receipt of 06:00 belongs to the report before";
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    EXPECT_EQ(rows("select k.kasaid, k.kwota - p.kwota from kasad5 k join kasad5 p on p.kasaid = k.kasaid and p.naglid = 1 "
                   "where k.naglid = 2 order by k.kasaid"),
              "1 30.00 | 2 30.00 | 3 7.00");
}

// The report before is the lowest approved one of the kind closing at the
// given reading set; a set that is no whole number, or none, has none.
TEST_F(D5PeriodsTest, PreviousReportIsTheLowestApprovedClosingAtTheSet)
{
    exec(QStringLiteral("insert into naglrapd5 (id, nagodczytyodid, nagodczytydoid, typrap, stan) values "
                        "(7, 1, 2, 2, 0), (8, 1, 2, 1, 2), (9, 1, 2, 1, 16), (10, 2, 3, 1, 0)"));
    const QList<std::pair<const char *, const char *>> przypadki = {
        {"2", "7"}, {"2.0", "7"}, {"2, 1", "9"}, {"2, 2", "7"}, {"2, 3", "null"}, {"3", "10"},
        {"2.5", "null"}, {"2.9", "null"}, {"null", "null"}, {"4", "null"}, {"5000000000", "null"}, {"-2", "null"},
    };
    for (const auto &[argumenty, oczekiwany] : przypadki)
        EXPECT_EQ(rows(QStringLiteral("select created5.poprzedni(%1)").arg(QLatin1String(argumenty))), oczekiwany)
            << argumenty;
}

// A till's turnover but for its receipts, read for all tills at once, is
// each till's as read on its own: the cash payments of its numbered sales
// documents that count (a kind 17 by its sales date), its cash documents in
// and out (a card one or one of state bit 1 not), the transfers into it
// less those out of it; after the period's start, up to and including its
// end. The report's till cash takes the same.
TEST_F(D5PeriodsTest, TillsTurnoverReadForAllTillsAsForEachOnItsOwn)
{
    exec(QStringLiteral(
        "insert into kasa (id, nazwa, aktywny) values (2, 'B', 1), (3, 'C', 1);"
        "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Karta', 2);"
        "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kasaid, standokumentu, dotyczytypdok) values"
        " (20, 1, 'F20', '2026-01-02 10:00', null, 1, 0, 0), (21, 17, 'P21', '2026-01-01 10:00', '2026-01-02 11:00', 2, 0, 0),"
        " (22, 17, 'P22', '2026-01-02 10:00', '2026-01-01 11:00', 2, 0, 0), (23, 1, '', '2026-01-02 10:00', null, 1, 0, 0),"
        " (24, 3, 'W24', '2026-01-02 10:00', null, 3, 0, 0), (25, 3, 'W25', '2026-01-02 10:00', null, 3, 16777216, 0),"
        " (26, 1, 'F26', '2026-01-02 06:00', null, 1, 0, 0), (27, 1, 'F27', '2026-01-03 06:00', null, 3, 0, 0);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (200, 20, 18, 901, 12, 0),"
        " (201, 20, 18, 902, 40, 0), (202, 20, 18, 901, 30, 7), (203, 21, 18, 901, 8, 0), (204, 22, 18, 901, 100, 0),"
        " (205, 23, 18, 901, 50, 0), (206, 24, 18, 901, 60, 0), (207, 25, 18, 901, 5, null), (208, 26, 18, 901, 70, 0),"
        " (209, 27, 18, 901, 2, 0);"
        "insert into nagldokkasa (id, typdok, data, standok, kasaid, rodzajtransakcji) values"
        " (30, 9, '2026-01-02 12:00', 0, 2, null), (31, 8, '2026-01-02 12:00', 0, 3, '1'), (32, 9, '2026-01-02 12:00', 0, 1, 'Z'),"
        " (33, 9, '2026-01-02 12:00', 1, 1, null);"
        "insert into pozdokkasa (id, nagldokid, kwota) values (30, 30, 250), (31, 31, 150), (32, 32, 999), (33, 33, 777);"
        "insert into przesmk (id, data, nrdok, kasaidod, kasaiddo, kwota) values (40, '2026-01-02 13:00', 'M1', 1, 2, 4),"
        " (41, '2026-01-02 14:00', 'M2', 3, 3, 9), (42, '2026-01-03 07:00', 'M3', 1, 3, 50)"));
    // Till 1: 12 - 4; till 2: 8 + 2.50 + 4; till 3: 5 + 2 - 1.50 + 9 - 9.
    EXPECT_EQ(rows("select k, round(created5.obrotkasybezparagonow(k, '2026-01-02 06:00', '2026-01-03 06:00'), 2) "
                   "from generate_series(1, 3) k"),
              "1 8.00 | 2 14.50 | 3 5.50")
        << "each till on its own";
    EXPECT_EQ(rows("select o.kasaid, round(o.kwota, 2) from created5.obrotkasbezparagonow('2026-01-02 06:00', "
                   "'2026-01-03 06:00') o order by o.kasaid"),
              "1 8.00 | 2 14.50 | 3 5.50");
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    EXPECT_EQ(rows("select k.kasaid, k.kwota - p.kwota from kasad5 k join kasad5 p on p.kasaid = k.kasaid and p.naglid = 1 "
                   "where k.naglid = 2 order by k.kasaid"),
              "1 8.00 | 2 14.50 | 3 5.50");
}

// The receipts' cash of a report's period, as carried into the next report
// and as each till's cash: a payment counts in the cash carried once for each
// distinct line it pays (lines alike but for their key are one, a line of
// another number or till another), only with a term of 0 and a numbered
// receipt; in a till's cash once for each till with a line of its
// transaction, also with no term or number. The same receipts in two
// periods, so that the report reading both (the carried cash of one, the
// tills' of the other) keeps them apart.
TEST_F(D5PeriodsTest, ReceiptsCashOfThePeriodCarriedAndPerTill)
{
    exec(QStringLiteral("insert into kasa (id, nazwa, aktywny) values (2, 'B', 1);"
                        "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Karta', 2)"));
    struct Paragon
    {
        const char *opis;
        const char *numer;   // nrparagonu
        QList<std::tuple<int, int, int, int>> linie;   // numer, till, kind, dokwtornyid
        QList<std::tuple<int, int, const char *>> platnosci;   // form, amount, term (SQL)
    };
    const QList<Paragon> paragony = {
        {"two lines alike: once", "PA", {{5, 1, 12, 0}, {5, 1, 12, 0}}, {{901, 10, "0"}}},
        {"two numbers: twice carried", "PB", {{1, 1, 12, 0}, {2, 1, 12, 0}}, {{901, 7, "0"}}},
        {"no number: till only", "", {{1, 2, 12, 0}}, {{901, 3, "0"}}},
        {"no term: till only", "PD", {{1, 2, 12, 0}}, {{901, 20, "null"}}},
        {"card: none", "PE", {{1, 1, 12, 0}}, {{902, 50, "0"}}},
        {"two payments alike: once carried", "PF", {{1, 1, 12, 0}}, {{901, 4, "0"}, {901, 4, "0"}}},
        {"a return of another document", "PG", {{1, 2, 31, 5}}, {{901, 6, "0"}}},
        {"lines at two tills: twice", "PI", {{1, 1, 12, 0}, {1, 2, 12, 0}}, {{901, 11, "0"}}},
    };
    int klucz = 100;
    for (const QString &dzien : {QStringLiteral("2026-01-01"), QStringLiteral("2026-01-02")}) {
        for (const Paragon &p : paragony) {
            const int tr = ++klucz;
            const QString chwila = dzien + QStringLiteral(" 12:00");
            exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, data) values (%1, '%2', '%3')")
                     .arg(tr).arg(QLatin1String(p.numer), chwila));
            for (const auto &[numer, kasa, typ, wtorny] : p.linie) {
                const int l = ++klucz;
                exec(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, ilosc, typdok, kasaid, dokwtornyid) "
                                    "values (%1, %2, 10, '%3', 100, %4, %5, %6);"
                                    "insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, kwota) values (%1, %1, %7, 10, 1)")
                         .arg(l).arg(numer).arg(chwila).arg(typ).arg(kasa).arg(wtorny).arg(tr));
            }
            for (const auto &[forma, kwota, termin] : p.platnosci)
                exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (%1, %2, 104, %3, %4, %5)")
                         .arg(++klucz).arg(tr).arg(forma).arg(kwota).arg(QLatin1String(termin)));
        }
    }
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    ASSERT_EQ(rows("select created5.createrapd5(3, 4, 1, 'R3', 0, 0, 1)"), "3");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2b', 0, 0, 0)"), "4");
    // Carried: 100 x (10 + 2 x 7 + 4 + 6 + 2 x 11), and the cash receipt of 5.00 of the first period.
    EXPECT_EQ(rows("select id, gotowkapoprz from naglrapd5 order by id"), "1 0 | 2 6100 | 3 11700 | 4 6100");
    EXPECT_EQ(rows("select round(created5.gotowkaokresu(dataod, datado)) from naglrapd5 where id in (1, 2) order by id"),
              "6100 | 5600")
        << "the cash of a period counted on its own";
    // Till 1: 10 + 7 + 2 x 4 + 11; till 2: 3 + 20 + 6 + 11.
    EXPECT_EQ(rows("select k.kasaid, k.kwota - p.kwota from kasad5 k join kasad5 p on p.kasaid = k.kasaid and p.naglid = 2 "
                   "where k.naglid = 3 order by k.kasaid"),
              "1 0.00 | 2 0.00");
    EXPECT_EQ(rows("select k.kasaid, k.kwota - p.kwota from kasad5 k join kasad5 p on p.kasaid = k.kasaid and p.naglid = 1 "
                   "where k.naglid = 2 order by k.kasaid"),
              "1 36.00 | 2 40.00");
    EXPECT_EQ(rows("select o.kasaid, o.kwota from created5.obrotkasyparagony('2026-01-02 06:00', '2026-01-03 06:00') o "
                   "order by o.kasaid"),
              "1 36.0000 | 2 40.0000")
        << "the tills' receipts of a period counted on their own";
    EXPECT_EQ(rows("select count(*) from kasad5 where naglid = 4"), "0");
}

// The receipts of two periods read in one pass count each receipt exactly as
// the period's cash and the tills' turnover count it on their own: each case
// alone on its own day (both periods that day), then all of them with
// periods that overlap. Lines alike are alike in number, kind, return,
// moment, till and user.
TEST_F(D5PeriodsTest, ReceiptsOfTwoPeriodsCountAsThePeriodAndTillReads)
{
    exec(QStringLiteral("insert into kasa (id, nazwa, aktywny) values (2, 'B', 1);"
                        "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Karta', 2), (903, 'Bon', 1), "
                        "(904, 'Inna', null)"));
    struct Linia
    {
        int numer, kasa, typ, wtorny;
        const char *uzytkownik;   // SQL
        int minuta;
    };
    struct Paragon
    {
        const char *opis;
        QList<Linia> linie;
        QList<std::tuple<int, int, const char *, const char *>> platnosci;   // form, amount, VAT (SQL), term (SQL)
        bool dwaRazy = false;   // the first line linked to the transaction twice
    };
    const QList<Paragon> paragony = {
        {"three lines alike", {{5, 1, 12, 0, "7", 0}, {5, 1, 12, 0, "7", 0}, {5, 1, 12, 0, "7", 0}}, {{901, 10, "1", "0"}}},
        {"alike but for the user", {{5, 1, 12, 0, "7", 0}, {5, 1, 12, 0, "8", 0}}, {{901, 10, "1", "0"}}},
        {"alike but one user unknown", {{5, 1, 12, 0, "null", 0}, {5, 1, 12, 0, "7", 0}}, {{901, 10, "1", "0"}}},
        {"both users unknown", {{5, 1, 12, 0, "null", 0}, {5, 1, 12, 0, "null", 0}}, {{901, 10, "1", "0"}}},
        {"alike but for the return", {{5, 1, 31, 0, "7", 0}, {5, 1, 31, 4, "7", 0}}, {{901, 10, "1", "0"}}},
        {"alike but for the kind", {{5, 1, 12, 0, "7", 0}, {5, 1, 31, 0, "7", 0}}, {{901, 10, "1", "0"}}},
        {"alike but a minute apart", {{5, 1, 12, 0, "7", 0}, {5, 1, 12, 0, "7", 1}}, {{901, 10, "1", "0"}}},
        {"number unknown twice", {{-1, 1, 12, 0, "7", 0}, {-1, 1, 12, 0, "7", 0}}, {{901, 10, "1", "0"}}},
        {"lines and payments alike", {{5, 1, 12, 0, "7", 0}, {5, 1, 12, 0, "7", 0}}, {{901, 4, "1", "0"}, {901, 4, "1", "0"}}},
        {"payments but for the VAT", {{5, 1, 12, 0, "7", 0}}, {{901, 4, "1", "0"}, {901, 4, "2", "0"}}},
        {"payments, VAT unknown", {{5, 1, 12, 0, "7", 0}}, {{901, 4, "null", "0"}, {901, 4, "null", "0"}}},
        {"payments in two cash forms", {{5, 1, 12, 0, "7", 0}}, {{901, 4, "1", "0"}, {903, 4, "1", "0"}}},
        {"payments on no term alike", {{5, 1, 12, 0, "7", 0}}, {{901, 4, "1", "null"}, {901, 4, "1", "null"}}},
        {"a card beside cash", {{5, 1, 12, 0, "7", 0}}, {{902, 50, "1", "0"}, {901, 3, "1", "0"}}},
        {"a form of no kind beside cash", {{5, 1, 12, 0, "7", 0}}, {{904, 50, "1", "0"}, {901, 3, "1", "0"}}},
        {"a form not on the list beside cash", {{5, 1, 12, 0, "7", 0}}, {{999, 50, "1", "0"}, {901, 3, "1", "0"}}},
        {"two tills, two lines at one", {{1, 1, 12, 0, "7", 0}, {2, 2, 12, 0, "7", 0}, {3, 1, 12, 0, "7", 0}}, {{901, 11, "1", "0"}}},
        {"a line linked twice", {{5, 2, 12, 0, "7", 0}}, {{901, 6, "1", "0"}}, true},
    };
    int klucz = 1000;
    QDate dzien(2026, 2, 1);
    auto wstaw = [&](const Paragon &p, const QDate &d) {
        const int tr = ++klucz;
        const QString chwila = d.toString(Qt::ISODate) + QStringLiteral(" 12:00");
        exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, data) values (%1, 'P%1', '%2')").arg(tr).arg(chwila));
        bool pierwsza = true;
        for (const Linia &l : p.linie) {
            const int id = ++klucz;
            exec(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, ilosc, typdok, kasaid, dokwtornyid, uzytkownikid) "
                                "values (%1, %2, 10, timestamp '%3' + interval '%4 minute', 100, %5, %6, %7, %8)")
                     .arg(id)
                     .arg(l.numer < 0 ? QStringLiteral("null") : QString::number(l.numer))
                     .arg(chwila)
                     .arg(l.minuta)
                     .arg(l.typ)
                     .arg(l.kasa)
                     .arg(l.wtorny)
                     .arg(QLatin1String(l.uzytkownik)));
            const int ile = pierwsza && p.dwaRazy ? 2 : 1;
            for (int i = 0; i < ile; ++i)
                exec(QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, kwota) values (%1, %2, %3, 10, 1)")
                         .arg(++klucz)
                         .arg(id)
                         .arg(tr));
            pierwsza = false;
        }
        for (const auto &[forma, kwota, vat, termin] : p.platnosci)
            exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) "
                                "values (%1, %2, 104, %3, %4, %5, %6)")
                     .arg(++klucz)
                     .arg(tr)
                     .arg(forma)
                     .arg(kwota)
                     .arg(QLatin1String(vat), QLatin1String(termin)));
    };
    // The pass's numbers beside the period's and the tills' own reads.
    const QString porownaj = QStringLiteral(
        "select coalesce((select round(o.kwota, 2) from created5.paragonyokresow(%1, %2, %3, %4) o where o.okres = 0), 0) "
        "= round(created5.gotowkaokresu(%1, %2), 2) "
        "and not exists (select o.kasaid, round(o.kwota, 2) from created5.paragonyokresow(%1, %2, %3, %4) o "
        "where o.okres = 1 and o.kasaid is not null "
        "except select o.kasaid, round(o.kwota, 2) from created5.obrotkasyparagony(%3, %4) o) "
        "and not exists (select o.kasaid, round(o.kwota, 2) from created5.obrotkasyparagony(%3, %4) o "
        "except select o.kasaid, round(o.kwota, 2) from created5.paragonyokresow(%1, %2, %3, %4) o "
        "where o.okres = 1 and o.kasaid is not null) "
        "and (select count(*) from created5.paragonyokresow(%1, %2, %3, %4) o where o.okres = 0) <= 1");
    for (const Paragon &p : paragony) {
        dzien = dzien.addDays(1);
        wstaw(p, dzien);
        const QString od = QStringLiteral("timestamp '%1 06:00'").arg(dzien.toString(Qt::ISODate));
        const QString doKonca = QStringLiteral("timestamp '%1 06:00'").arg(dzien.addDays(1).toString(Qt::ISODate));
        EXPECT_EQ(rows(porownaj.arg(od, doKonca, od, doKonca)), "true") << p.opis;
        EXPECT_EQ(rows(QStringLiteral("select created5.gotowkaokresu(%1, %2) + coalesce((select sum(o.kwota) "
                                      "from created5.obrotkasyparagony(%1, %2) o), 0) > 0")
                           .arg(od, doKonca)),
                  "true")
            << p.opis << ": the case counts";
    }
    // Periods that overlap, one that reads nothing, and a day of all cases.
    const QDate wszystkie(2026, 3, 1);
    for (const Paragon &p : paragony)
        wstaw(p, wszystkie);
    const QList<std::tuple<const char *, const char *, const char *, const char *>> okresy = {
        {"'2026-02-01'", "'2026-02-09 12:00'", "'2026-02-05'", "'2026-02-20'"},
        {"'2026-02-05'", "'2026-02-20'", "'2026-02-01'", "'2026-02-09 12:00'"},
        {"'2026-02-01'", "'2026-03-05'", "'2026-02-01'", "'2026-03-05'"},
        {"null", "null", "'2026-02-28'", "'2026-03-02'"},
        {"'2026-02-28'", "'2026-03-02'", "null", "null"},
    };
    for (const auto &[pa, pb, a, b] : okresy) {
        const auto t = [](const char *c) { return QStringLiteral("%1::timestamp").arg(QLatin1String(c)); };
        EXPECT_EQ(rows(porownaj.arg(t(pa), t(pb), t(a), t(b))), "true") << pa << " " << pb << " " << a << " " << b;
    }
}

// A till's turnover of the period but for its receipts, read for all tills at
// once: cash payments of numbered documents (a kind-17 document by its sale
// date; none made from receipts, on a term or by card), cash receipts less
// payouts (none cancelled or handed over), transfers to the till less those
// from it.
TEST_F(D5PeriodsTest, TillTurnoverBesideReceipts)
{
    exec(QStringLiteral(
        "insert into kasa (id, nazwa, aktywny) values (2, 'B', 1);"
        "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Karta', 2);"
        "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kasaid, dotyczytypdok) values"
        " (201, 1, 'F1', '2026-01-02 12:00', null, 1, 0), (202, 1, null, '2026-01-02 12:00', null, 1, 0),"
        " (203, 1, 'F3', '2026-01-02 12:00', null, 1, 12), (204, 17, 'Z4', '2026-01-01 12:00', '2026-01-02 12:00', 2, 0),"
        " (205, 1, 'F5', '2026-01-02 12:00', null, 2, 0), (206, 1, 'F6', '2026-01-03 06:01', null, 1, 0);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (201, 201, 18, 901, 100, 0),"
        " (202, 202, 18, 901, 50, 0), (203, 203, 18, 901, 30, 0), (204, 204, 18, 901, 40, 0), (205, 205, 18, 901, 25, 14),"
        " (206, 205, 18, 902, 60, 0), (207, 206, 18, 901, 80, 0);"
        "insert into nagldokkasa (id, typdok, data, standok, kasaid, rodzajtransakcji) values"
        " (201, 9, '2026-01-02 12:00', 0, 1, null), (202, 8, '2026-01-02 12:00', 0, 2, null),"
        " (203, 9, '2026-01-02 12:00', 1, 1, null), (204, 9, '2026-01-02 12:00', 0, 2, 'Z');"
        "insert into pozdokkasa (id, nagldokid, kwota) values (201, 201, 1000), (202, 202, 500), (203, 203, 900),"
        " (204, 204, 800);"
        "insert into przesmk (id, data, nrdok, kasaidod, kasaiddo, kwota) values (201, '2026-01-02 12:00', 'M1', 1, 2, 7.50),"
        " (202, '2026-01-02 12:00', 'M2', 2, 2, 3.00)"));
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    // Till 1: 100 + 10.00 - 7.50; till 2: 40 - 5.00 + 7.50.
    EXPECT_EQ(rows("select k.kasaid, k.kwota - p.kwota from kasad5 k join kasad5 p on p.kasaid = k.kasaid and p.naglid = 1 "
                   "where k.naglid = 2 order by k.kasaid"),
              "1 102.50 | 2 42.50");
    EXPECT_EQ(rows("select round(created5.obrotkasybezparagonow(k, '2026-01-02 06:00', '2026-01-03 06:00'), 2) "
                   "from generate_series(1, 2) k"),
              "102.50 | 42.50")
        << "one till's turnover counted on its own";
}

} // namespace vask::test
