#include "db/sql/sqlquery.h"
#include "db/upgrade/d5package.h"
#include "db/upgrade/upgradestep.h"

#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

namespace {

class D5CodeTest : public StationDatabaseTest
{
protected:
    void script(const char *sql)
    {
        for (const QString &s : SplitSqlScript(QString::fromUtf8(sql)))
            exec(s);
    }
};

// Three reading sets a day apart; two fuels (one without a tank reading in
// the closing sets) and a shop article; cash, sales, receipts, tills,
// currencies and contractors' fuel around the first report's period
// (2026-01-01 06:00 to 2026-01-02 06:00).
const char *const kReportFixture = R"SQL(
insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00'), (3, '2026-01-03 06:00');
insert into poztow (id, nazwa, typpoztow) values (10, 'ON', 1), (11, 'PB95', 1), (20, 'Baton', 2);
insert into odczytyzbiorniki (id, odczytid, poztowid) values (1, 2, 10), (2, 3, 10), (3, 2, 20), (4, 1, 11);
insert into kontrahent (id, magazynpaliwa) values (500, 1), (501, 0);
insert into formplat (id, typ, nazwa) values (1, 1, 'Gotówka'), (2, 2, 'Karta');
insert into kasa (id, nazwa, aktywny) values (1, 'A', 1), (2, 'B', 1), (3, 'C', 0);
-- fuel: received before, sold before, then sold and received within the first period, sold after it
insert into nagldokprzych (id, data, typdok, kontrahid) values (1, '2025-12-30', 5, 0), (2, '2026-01-01 13:00', 5, 500);
insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz) values (1, 1, 10, 100000), (2, 2, 10, 50000);
insert into poztrsprz (id, poztowid, data, ilosc, typdok) values
  (1, 10, '2025-12-31', 20000, 12), (2, 10, '2026-01-01 12:00', 30000, 12), (3, 10, '2026-01-02 07:00', 1000, 12);
-- sales documents paid in cash, by card, and an invoice made from a receipt
insert into nagldokrozch (id, typdok, dotyczytypdok, nrdok, data, kasaid, kontrahid) values
  (100, 1, 0, 'F/1', '2026-01-01 10:00', 1, 0), (101, 1, 0, 'F/2', '2026-01-01 10:30', 1, 0),
  (102, 1, 12, 'F/3', '2026-01-01 11:00', 1, 0), (300, 3, 0, 'WZ/1', '2026-01-01 14:00', 2, 500),
  (301, 3, 0, 'WZ/2', '2026-01-01 14:00', 2, 501);
insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc) values
  (1, 100, 20, 1), (2, 101, 20, 1), (3, 102, 20, 1), (4, 300, 10, 12000), (5, 301, 10, 9000);
insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values
  (1, 100, 18, 1, 12.34, 0), (2, 101, 18, 2, 50, 0), (3, 102, 18, 1, 7, 0);
-- a receipt paid in cash at till 1
insert into nagltr (nagltrid, nrparagonu, kontrahid) values (900, 'P1', 0);
insert into poztrsprz (id, poztowid, data, ilosc, typdok, kasaid, dokwtornyid) values (5, 20, '2026-01-01 15:00', 1, 12, 1, 0);
insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, ilosc) values (6, 5, 900, 20, 1);
insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (4, 900, 104, 1, 2, 0);
-- cash documents at till 1 (amounts in hundredths): a receipt, a payout handed over (bit 8), a plain payout,
-- and in the second period a payout handed over that is also marked with bit 1
insert into nagldokkasa (id, typdok, data, standok, kasaid) values
  (200, 9, '2026-01-01 11:00', 0, 1), (201, 8, '2026-01-01 16:00', 8, 1), (202, 8, '2026-01-01 17:00', 0, 1),
  (203, 8, '2026-01-02 12:00', 9, 1);
insert into pozdokkasa (id, nagldokid, kwota) values (1, 200, 500), (2, 201, 300), (3, 202, 100), (4, 203, 250);
insert into przesmk (id, data, nrdok, kasaidod, kasaiddo, kwota) values
  (1, '2026-01-01 12:00', 'MK/1', 2, 1, 20), (2, '2026-01-02 10:00', 'MK/2', 1, 2, 10);
insert into naglrapkas (naglrapkasid, kasaid, datado, gotowka) values (1, 1, '2026-01-01 08:00', 100);
insert into walutaprzych (walutaprzychid, walutaid, kurs, kasaid, zostalo) values
  (1, 1, 4.5, 1, 10), (2, 1, 4.5, 1, 5), (3, 1, 4.5, 2, 3), (4, 1, 4.6, 1, 0), (5, 2, 4.2, 1, -1);
insert into stanpalkontrah (kontrahentid, poztowid, stan, data) values (500, 10, 1000, '2025-12-31'), (501, 10, 200, '2025-12-31');
)SQL";

} // namespace

TEST_F(D5CodeTest, BitFunctionsOnFourByteOperands)
{
    struct Row
    {
        const char *call;
        const char *expected;
    };
    const Row table[] = {
        {"vxl_bit_and(12, 10)", "8"},
        {"vxl_bit_or(12, 10)", "14"},
        {"vxl_bit_and(0, 4294967295)", "0"},
        {"vxl_bit_or(4294967295, 1)", "4294967295"},
        {"vxl_bit_and(4294967295, 2147483648)", "2147483648"},
        {"vxl_bit_and(standok, 8) from (select 9 as standok) s", "8"},
    };
    for (const Row &r : table) {
        SCOPED_TRACE(r.call);
        EXPECT_EQ(rows(QStringLiteral("select %1").arg(QString::fromUtf8(r.call))), r.expected);
    }
    for (const char *bad : {"vxl_bit_and(-1, 1)", "vxl_bit_or(4294967296, 1)", "vxl_bit_and(1.5, 1)"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(rows(QStringLiteral("select %1").arg(QString::fromUtf8(bad))).rfind("error", 0), 0u);
    }
}

TEST_F(D5CodeTest, GuardedKeyTriggerSkipsKeysAlreadyTaken)
{
    script(R"SQL(
insert into naglrapd5 (id) values (1);
insert into kasad5 (id, naglid, kasaid, kwota) values (40, 1, 1, 0), (7, 1, 1, 0);
insert into kasad5 (id, naglid, kasaid, kwota) values (0, 1, 2, 0);
insert into kasad5 (id, naglid, kasaid, kwota) values (null, 1, 3, 0);
)SQL");
    // The sequence stood at 1; the new keys come above the largest key, and given keys stay.
    EXPECT_EQ(rows("select id, kasaid from kasad5 order by id"), "7 1 | 40 1 | 41 2 | 42 3");
}

TEST_F(D5CodeTest, FirstReportStartsFromAllMovementsAndCarriesNothing)
{
    script(kReportFixture);
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 0, 0)"), "1");
    // No previous report: no cash carried forward, and with nZerujNar 0 no cash handed over either.
    EXPECT_EQ(rows("select numer, typrap, gotowkapoprz, wplatautargunar, nagodczytyodid, nagodczytydoid, utarg, rwrazem "
                   "from naglrapd5"),
              "R1 1 0 0 1 2 0 0");
    // Receipts less sales before the period, in stored hundredths; only fuels with a reading in the closing set.
    EXPECT_EQ(rows("select poztowid, zapasewidpocz, dostawailosc, ilosc from pozpald5 order by poztowid"),
              "10 80000.0000 0.0000 0.0000");
    // Currency stock split by currency, rate and till; nothing for groups at or below zero.
    EXPECT_EQ(rows("select walutaid, konkurs, kasaid, konilosc from pozd5wal order by pozd5walid"),
              "1 4.5000 1 15.0000 | 1 4.5000 2 3.0000");
    // No till cash unless asked for.
    EXPECT_EQ(rows("select count(*) from kasad5"), "0");
    // Contractor 500 keeps fuel at the station: entered 1000 + received 500 - issued 120; 501 only its entry.
    EXPECT_EQ(rows("select kontrahentid, poztowid, stan from stanpalkontrahd5 order by kontrahentid"),
              "500 10 1380.0000 | 501 10 200.0000");
}

TEST_F(D5CodeTest, FirstReportWithResetTakesHandedOverCashOfItsPeriod)
{
    script(kReportFixture);
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 1, 1, 0)"), "1");
    // Only the payout with bit 8 counts, not the plain one.
    EXPECT_EQ(rows("select gotowkapoprz, wplatautargunar from naglrapd5"), "0 300");
    EXPECT_EQ(rows("select poztowid, zapasewidpocz from pozpald5"), "10 80000.0000");
}

TEST_F(D5CodeTest, SecondReportCarriesTheFirstOne)
{
    script(kReportFixture);
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 0, 1)"), "1");
    // The opening stock of a report stands as it was stored, even when it was adjusted.
    exec(QStringLiteral("update pozpald5 set zapasewidpocz = 70000 where naglid = 1"));
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    // Cash of the first period: 100 x (12.34 invoice + 2.00 receipt) + 500 in - 300 - 100 out.
    EXPECT_EQ(rows("select id, gotowkapoprz, wplatautargunar from naglrapd5 order by id"), "1 0 0 | 2 1534 250");
    // The first report's stock plus the first period's receipts (50000) less its sales (30000).
    EXPECT_EQ(rows("select poztowid, zapasewidpocz from pozpald5 where naglid = 2"), "10 90000.0000");
    // Till A: last cash report 100 + 12.34 + 2.00 + 5.00 - 3.00 - 1.00 + 20 transferred in; then the second
    // period only takes the 10 transferred out (the payout marked with bit 1 is left out). Till B had no cash
    // report: 0, then the 10 received. The inactive till gets no row.
    EXPECT_EQ(rows("select naglid, kasaid, kwota from kasad5 order by naglid, kasaid"),
              "1 1 135.34 | 1 2 0.00 | 2 1 125.34 | 2 2 10.00");
    // The contractors' stock of the first report is the base of the second.
    EXPECT_EQ(rows("select kontrahentid, stan from stanpalkontrahd5 where naglid = 2 order by kontrahentid"),
              "500 1380.0000 | 501 200.0000");
}

TEST_F(D5CodeTest, SecondReportAlignedRecountsAllMovements)
{
    script(kReportFixture);
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 0, 0)"), "1");
    exec(QStringLiteral("update pozpald5 set zapasewidpocz = 70000 where naglid = 1"));
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 1, 1, 0)"), "2");
    EXPECT_EQ(rows("select zapasewidpocz from pozpald5 where naglid = 2"), "100000.0000");
    // With the reset the handed-over cash is the second period's alone (the payout marked with bits 8 and 1).
    EXPECT_EQ(rows("select wplatautargunar from naglrapd5 where id = 2"), "250");
}

TEST_F(D5CodeTest, ReportOnAMissingReadingSetFails)
{
    script(kReportFixture);
    EXPECT_EQ(rows("select created5.createrapd5(1, 99, 1, 'R1', 0, 0, 0)").rfind("error", 0), 0u);
}

TEST_F(D5CodeTest, ZapiszStanyWritesOneLinePerHeldLotWithReceipt)
{
    script(R"SQL(
insert into naglrapd5 (id, datado) values (5, '2026-01-02 06:00');
insert into vat (id, wartosc, symbol) values (31, 2300, 1), (32, 0, 64);
insert into miary (id, nazwaskr) values (1, 'l'), (2, 'szt');
insert into miaryzal (id, jedzakid, jedsprzedid, wielkosc) values (1, 3, 2, 10);
insert into poztow (id, nazwa, typpoztow, kodkresk, vatid, jednsprzedid) values
  (10, 'ON', 1, '590001', 31, 1), (20, 'Baton', 2, '590002', 32, 2);
insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 20, 'a'), (2, 2, 20, 'b'), (3, 1, 20, 'c');
insert into pozdokprzych (id, poztowid, cenajed, jedzakupuid, jedsprzid) values (1, 10, 500, 1, 1), (2, 20, 1200, 3, 2);
insert into pozmag (id, poztowid, pozdokprzychid, ilosc, cenasprzedazy, pozmmid, jedsprzedid) values
  (1, 10, 1, 5000, 650, 0, 1),   -- 50 litres of fuel
  (2, 20, 2, 3, 199, 0, 2),      -- 3 bars bought in packs of 10
  (3, 20, 2, 0, 199, 0, 2),      -- empty lot
  (4, 20, 2, 5, 199, 7, 2),      -- lot of a transfer
  (5, 20, 99, 5, 199, 0, 2),     -- lot without a receipt position
  (6, 20, 2, 2, null, null, 2);  -- no price, no transfer mark
)SQL");
    ASSERT_EQ(rows("select zapiszstany(5)").rfind("error", 0), std::string::npos);
    EXPECT_EQ(rows("select id, data, typrap, rapid, filename from nagstanmag"), "1 2026-01-02T06:00:00.000 1 5 stmagx");
    EXPECT_EQ(rows("select naglid, data, ean, ilosc, brutto, netto, zakup, vat, jednmiary, nazwanastacji, pozmagid, "
                   "poztowid, pozdokprzychid, ilosctr from stany order by pozmagid"),
              "1 2026-01-02T06:00:00.000 590001 50.0000 325.00 264.23 250.00 23.00 l ON 1 10 1 0 | "
              "1 2026-01-02T06:00:00.000 590002 3.0000 5.97 5.97 3.60 -1.00 szt Baton 2 20 2 2 | "
              "1 2026-01-02T06:00:00.000 590002 2.0000 0.00 0.00 2.40 -1.00 szt Baton 6 20 2 2");
    EXPECT_EQ(rows("select zapiszstany(77)").rfind("error", 0), 0u);
}

TEST_F(D5CodeTest, ZapiszStanyConvertsThePurchasePriceByTheFirstConversionOfItsUnits)
{
    script(R"SQL(
insert into naglrapd5 (id, datado) values (5, '2026-01-02 06:00');
insert into poztow (id, nazwa, typpoztow) values (20, 'Baton', 2);
insert into miaryzal (id, jedzakid, jedsprzedid, wielkosc) values (4, 3, 2, 5), (1, 3, 2, 10), (2, 5, 2, 0), (3, 2, 3, 7);
insert into pozdokprzych (id, poztowid, cenajed, jedzakupuid, jedsprzid) values
  (1, 20, 1200, 3, 2),     -- two conversions of the pair: the lower key's 10
  (2, 20, 1200, 5, 2),     -- a conversion of 0 divides by 1
  (3, 20, 1200, null, 2),  -- no purchase unit
  (4, 20, 1200, 2, 2);     -- no conversion of the pair (only the reverse one)
insert into pozmag (id, poztowid, pozdokprzychid, ilosc, cenasprzedazy, pozmmid) values
  (14, 20, 4, 1, 100, 0), (11, 20, 1, 3, 100, 0), (13, 20, 3, 1, 100, null), (12, 20, 2, 2, 100, 0);
select setval('seq_stany', 500);
)SQL");
    ASSERT_EQ(rows("select zapiszstany(5)").rfind("error", 0), std::string::npos);
    // The lines take the sequence's next keys in the order of the lots.
    EXPECT_EQ(rows("select stanyid, pozmagid, zakup from stany order by stanyid"),
              "501 11 3.60 | 502 12 24.00 | 503 13 12.00 | 504 14 12.00");
    // A line written without its key still takes one.
    exec(QStringLiteral("insert into stany (stanyid, naglid) values (0, 1), (null, 1)"));
    EXPECT_EQ(rows("select count(*), max(stanyid) from stany"), "6 506");
}

// The snapshot's lines take keys past every key already in the table, however
// those came: by the sequence, copied in above it, at its value, or below it.
TEST_F(D5CodeTest, ZapiszStanyKeysFollowTheHighestKeyOfTheTable)
{
    script(R"SQL(
insert into naglrapd5 (id, datado) values (5, '2026-01-02 06:00');
insert into poztow (id, nazwa, typpoztow) values (20, 'Baton', 2);
insert into pozdokprzych (id, poztowid, cenajed) values (1, 20, 100);
insert into pozmag (id, poztowid, pozdokprzychid, ilosc, cenasprzedazy, pozmmid) values (1, 20, 1, 1, 100, 0), (2, 20, 1, 2, 100, 0);
)SQL");
    struct Przypadek
    {
        const char *opis;
        const char *sekwencja;   // setval's arguments
        const char *klucze;      // keys copied in, SQL values list or empty
        const char *oczekiwane;  // the two lines' keys
    };
    const Przypadek przypadki[] = {
        {"a sequence never used, no lines", "1, false", "", "1 | 2"},
        {"a sequence never used, key 1 copied in", "1, false", "(1)", "2 | 3"},
        {"keys copied in above the sequence", "500, true", "(300), (800), (650)", "801 | 802"},
        {"a key at the sequence's value", "500, true", "(500)", "501 | 502"},
        {"keys below the sequence only", "500, true", "(20), (499)", "501 | 502"},
        {"a key just past the sequence", "500, false", "(500)", "501 | 502"},
    };
    for (const Przypadek &p : przypadki) {
        exec(QStringLiteral("delete from stany; delete from nagstanmag; select setval('seq_stany', %1)")
                 .arg(QLatin1String(p.sekwencja)));
        if (*p.klucze)
            exec(QStringLiteral("insert into stany (stanyid, naglid) values %1")
                     .arg(QString::fromLatin1(p.klucze).replace(QLatin1Char(')'), QStringLiteral(", 0)"))));
        ASSERT_EQ(rows("select zapiszstany(5)").rfind("error", 0), std::string::npos) << p.opis;
        EXPECT_EQ(rows("select s.stanyid from stany s join nagstanmag m on m.id = s.naglid order by s.pozmagid"),
                  p.oczekiwane)
            << p.opis;
    }
}

TEST_F(D5CodeTest, Deld5RemovesOneReportWithItsRowsAndSnapshot)
{
    script(kReportFixture);
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 0, 1)"), "1");
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    script(R"SQL(
insert into pozmag (id, poztowid, pozdokprzychid, ilosc, cenasprzedazy, pozmmid) values (1, 10, 1, 5000, 650, 0);
select zapiszstany(1);
select zapiszstany(2);
insert into pozpald5 (id, naglid) values (0, 2);
)SQL");
    ASSERT_EQ(rows("select deld5(1)").rfind("error", 0), std::string::npos);
    EXPECT_EQ(rows("select id from naglrapd5"), "2");
    const char *const children[] = {
        "select count(*) from pozpald5 where naglid = 1", "select count(*) from pozd5wal where nagld5id = 1",
        "select count(*) from kasad5 where naglid = 1", "select count(*) from stanpalkontrahd5 where naglid = 1",
        "select count(*) from nagstanmag where rapid = 1",
        "select count(*) from stany s where not exists (select 1 from nagstanmag n where n.id = s.naglid)"};
    for (const char *q : children) {
        SCOPED_TRACE(q);
        EXPECT_EQ(rows(q), "0");
    }
    EXPECT_EQ(rows("select count(*) from pozpald5 where naglid = 2"), "2");
    EXPECT_EQ(rows("select count(*) from stany"), "1");
}

TEST_F(D5CodeTest, FuelQuantityScaledOnceInZdejmijPozMag)
{
    script(R"SQL(
insert into pozmag (id, poztowid, ilosc, datapowstania) values
  (1, 10, 2000, '2026-01-01'), (2, 10, 5000, '2026-01-02'), (3, 20, 3, '2026-01-01'), (4, 20, 5, '2026-01-02');
)SQL");
    // 30 litres: the older 20-litre lot is emptied, 10 litres come from the next; links and lots in hundredths.
    EXPECT_EQ(rows("select zdejmijpozmag(7, 10, 1, 30)"), "0");
    EXPECT_EQ(rows("select pozmagid, ilosc from poztrpozmag where poztrid = 7 order by pozmagid"),
              "1 2000.0000 | 2 1000.0000");
    EXPECT_EQ(rows("select id, ilosc from pozmag where poztowid = 10 order by id"), "1 0.0000 | 2 4000.0000");
    // Other goods in their own units; a quantity beyond the stock answers the position.
    EXPECT_EQ(rows("select zdejmijpozmag(8, 20, 2, 10)"), "8");
    EXPECT_EQ(rows("select pozmagid, ilosc from poztrpozmag where poztrid = 8 order by pozmagid"),
              "3 3.0000 | 4 5.0000");
}

TEST_F(D5CodeTest, RozchMagTakesSoldPositionsOffStockOrUndoesAll)
{
    script(R"SQL(
insert into poztow (id, typpoztow) values (10, 1), (20, 2), (30, 8);
insert into pozmag (id, poztowid, ilosc, datapowstania) values (1, 10, 5000, '2026-01-01'), (2, 20, 1, '2026-01-01');
insert into poztrsprz (id, poztowid, data, ilosc) values
  (1, 10, '2026-01-05', 3000), (2, 30, '2026-01-05', 1), (3, 20, '2026-01-06', 1), (4, 20, '2026-01-20', 1);
insert into pozdokrozch (id, poztransakcid) values (1, 1), (2, 2), (3, 3), (4, 4);
)SQL");
    // Before the 10th: 30 litres of fuel and one bar; the service and the later sale stay.
    EXPECT_EQ(rows("select rozchmag('2026-01-10')"), "0");
    EXPECT_EQ(rows("select poztrid, pozmagid, ilosc from poztrpozmag order by poztrid"), "1 1 3000.0000 | 3 2 1.0000");
    EXPECT_EQ(rows("select id, ilosc from pozmag order by id"), "1 2000.0000 | 2 0.0000");
    // The next bar is not in stock: its position is answered and nothing is taken.
    script("insert into poztrsprz (id, poztowid, data, ilosc) values (5, 10, '2026-01-19', 100); "
           "insert into pozdokrozch (id, poztransakcid) values (5, 5);");
    EXPECT_EQ(rows("select rozchmag('2026-02-01')"), "4");
    EXPECT_EQ(rows("select count(*) from poztrpozmag"), "2");
    EXPECT_EQ(rows("select id, ilosc from pozmag order by id"), "1 2000.0000 | 2 0.0000");
}

TEST_F(D5CodeTest, BarOrderNumbersStartAtOneEachDayAndWaitForNoLock)
{
    script("insert into doknrgnr (id, dokbasenr, doktyp, doksubtyp, stan) values (5, 17, 43, 0, 0)");
    // No order of today: the counter starts again.
    EXPECT_EQ(rows("select barzam_insertempty(3, 4)"), "1");
    EXPECT_EQ(rows("select zamid, nrzam, status, kwotazam, stanowiskoid, uzytkownikid, edycjastid from barzam"),
              "1 1 0 0.0000 3 4 0");
    EXPECT_EQ(rows("select generujbarnrzam()"), "2");
    EXPECT_EQ(rows("select dokbasenr from doknrgnr where doktyp = 43"), "2");

    // Another session holds the counter: no number, and no order after the retries.
    QSqlDatabase other = database().openConnection(QStringLiteral("bar_other"));
    ASSERT_TRUE(other.isOpen());
    ASSERT_TRUE(other.transaction());
    SqlQuery lock(other, QStringLiteral("select id from doknrgnr where doktyp = 43 for update"));
    ASSERT_TRUE(lock.exec());
    EXPECT_EQ(rows("select generujbarnrzam()"), "-1");
    EXPECT_EQ(rows("select barzam_insertempty(3, 4)"), "0");
    EXPECT_EQ(rows("select count(*) from barzam"), "1");
    other.rollback();
}

TEST_F(D5CodeTest, BarOrderLinesNumberingAmountAndEditLock)
{
    script(R"SQL(
insert into poztow (id, nazwa, cenasprzedazy, nawage, dokuchni) values
  (1, 'Kawa', 800, 0, 0), (2, 'Zapiekanka', 1250, 0, 1), (3, 'Sałatka', 2000, 1, 0);
insert into barzam (zamid, nrzam) values (0, '1'), (0, '2');
)SQL");
    // Kitchen goods: a line per piece of a whole quantity, one line for a broken one.
    EXPECT_EQ(rows("select barpozzam_insert(1, 2, 0, 0, 2)"), "2");
    EXPECT_EQ(rows("select barpozzam_insert(1, 2, 0, 0, 2.5)"), "3");
    // Other goods join their active line.
    EXPECT_EQ(rows("select barpozzam_insert(1, 1, 0, 0, 1)"), "4");
    EXPECT_EQ(rows("select barpozzam_insert(1, 1, 0, 0, 2)"), "4");
    EXPECT_EQ(rows("select barpozzam_insert(2, 1, 0, 0, 1)"), "5");
    EXPECT_EQ(rows("select barpozzam_insert(1, 99, 0, 0, 1)"), "-1");
    EXPECT_EQ(rows("select id, lp, ilosc, cena, wkuchni, nawage from barpozzam where zamid = 1 order by id"),
              "1 1 1.0000 12.5000 1 0 | 2 2 1.0000 12.5000 1 0 | 3 3 2.5000 12.5000 1 0 | 4 4 3.0000 8.0000 0 0");
    EXPECT_EQ(rows("select kwotazam from barzam where zamid = 1"), "80.2500");
    EXPECT_EQ(rows("select barzam_getstatusdokuchni(1), barzam_getstatusdokuchni(2)"), "1 0");

    // Deleting a line moves up only the later lines of its own order.
    EXPECT_EQ(rows("select barpozzam_deletef(2, 1)"), "1");
    EXPECT_EQ(rows("select id, lp, aktywna from barpozzam order by id"), "1 1 1 | 2 2 0 | 3 2 1 | 4 3 1 | 5 1 1");
    EXPECT_EQ(rows("select kwotazam from barzam where zamid = 1"), "67.7500");
    EXPECT_EQ(rows("select barpozzam_zamien_lp_updown(1, 3, 1), barpozzam_zamien_lp_updown(1, 9, 1)"), "0 -1");
    EXPECT_EQ(rows("select id, lp from barpozzam where aktywna = 1 and zamid = 1 order by id"), "1 3 | 3 2 | 4 1");

    // The edit lock: one workstation at a time; a missing order is an error.
    struct Row
    {
        const char *call;
        const char *result;
        const char *holder;
    };
    const Row lockRows[] = {
        {"barzam_ustawiamedycje(1, 7, 1)", "0", "7"},
        {"barzam_ustawiamedycje(1, 8, 1)", "-1", "7"},
        {"barzam_ustawiamedycje(1, 8, 0)", "0", "7"},
        {"barzam_zamowieniedorach(1, 7, 1)", "0", "7"},
        {"barzam_ustawiamedycje(1, 7, 0)", "0", "0"},
        {"barzam_ustawiamedycje(99, 7, 1)", "-3", "0"},
    };
    for (const Row &r : lockRows) {
        SCOPED_TRACE(r.call);
        EXPECT_EQ(rows(QStringLiteral("select %1").arg(QString::fromUtf8(r.call))), r.result);
        EXPECT_EQ(rows("select edycjastid from barzam where zamid = 1"), r.holder);
    }
    EXPECT_EQ(rows("select status from barzam where zamid = 1"), "1");
    EXPECT_EQ(rows("select barzam_drukujzamowienie(1, 3)"), "1");
    EXPECT_EQ(rows("select uzytkownik, stanowisko, nazwa_aplikacji, kategoria, gdzie, opis from operlog"),
              "BAR 3 BarVaskSprz WYDRUK_ZAMOWIENIA BAR 1");
}

namespace {

// Cash documents of each transaction kind and sales documents of each kind the
// cash rules tell apart, all paid in cash at till 1 within the first report's
// period (2026-01-01 06:00 to 2026-01-02 06:00), and a payout of kind "Z"
// handed over in the second period. Bit 24 (16777216) of a document's state
// marks a delivery note paid in cash.
const char *const kCashRulesFixture = R"SQL(
insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00'), (3, '2026-01-03 06:00');
insert into formplat (id, typ, nazwa) values (1, 1, 'Gotówka');
insert into kasa (id, nazwa, aktywny) values (1, 'A', 1);
insert into naglrapkas (naglrapkasid, kasaid, datado, gotowka) values (1, 1, '2026-01-01 05:00', 0);
insert into nagldokkasa (id, typdok, data, standok, kasaid, rodzajtransakcji) values
  (200, 9, '2026-01-01 10:00', 0, 1, null), (201, 9, '2026-01-01 11:00', 0, 1, 'Z'),
  (202, 8, '2026-01-01 12:00', 8, 1, 'Z'), (203, 8, '2026-01-01 13:00', 8, 1, 'I'),
  (204, 8, '2026-01-02 12:00', 8, 1, 'Z');
insert into pozdokkasa (id, nagldokid, kwota) values (1, 200, 500), (2, 201, 700), (3, 202, 200), (4, 203, 30),
  (5, 204, 50);
insert into nagldokrozch (id, typdok, dotyczytypdok, standokumentu, nrdok, data, kasaid) values
  (100, 3, 0, 16777216, 'WZ/1', '2026-01-01 10:00', 1),  -- delivery note paid in cash
  (101, 3, 0, 0, 'WZ/2', '2026-01-01 10:00', 1),         -- credit delivery note
  (102, 1, 3, 16777216, 'F/1', '2026-01-01 10:00', 1),   -- invoice of a cash delivery note
  (103, 1, 12, 0, 'F/2', '2026-01-01 10:00', 1),         -- invoice of receipts
  (104, 1, 0, 0, 'F/3', '2026-01-01 10:00', 1),          -- plain invoice
  (105, 65, 0, 0, 'F/4', '2026-01-01 10:00', 1);         -- invoice of kind 65
insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc)
  select nagldokrozchid, nagldokrozchid, 20, 1 from (values (100), (101), (102), (103), (104), (105)) v(nagldokrozchid);
insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values
  (1, 100, 18, 1, 10, 0), (2, 101, 18, 1, 20, 0), (3, 102, 18, 1, 40, 0), (4, 103, 18, 1, 80, 0),
  (5, 104, 18, 1, 1, 0), (6, 105, 18, 1, 2, 0);
)SQL";

} // namespace

// Each body of the package counts the cash of the same documents its own way:
// the 4th leaves out cash documents of kind "Z" (a missing kind counts), the 5th
// also counts delivery notes paid in cash instead of the invoices made of them.
TEST_F(D5CodeTest, EachPackageBodyCountsCashByTheRulesOfItsTime)
{
    script(kCashRulesFixture);
    struct Body
    {
        int body;
        const char *carried;   // cash carried into the second report, hundredths
        const char *handedOver; // cash handed over: the first report reset, the second carrying it
        const char *till;      // cash of till 1 at the first report
    };
    const Body bodies[] = {
        // 100 x (40 + 1) + 500 + 700 - 200 - 30; 200 + 30 then + 50; 0 + 73 + 5 + 7 - 2 - 0.30.
        {3, "5070", "230 280", "82.70"},
        // 100 x 41 + 500 - 30; the "Z" payout only where the report is not reset; 73 + 5 - 0.30.
        {4, "4570", "30 80", "77.70"},
        // 100 x (10 + 1 + 2) + 500 - 30; as the 4th; 13 + 5 - 0.30.
        {5, "1770", "30 80", "17.70"},
    };
    for (const Body &b : bodies) {
        SCOPED_TRACE(b.body);
        script("delete from kasad5; delete from pozpald5; delete from pozd5wal; delete from stanpalkontrahd5; "
               "delete from naglrapd5");
        for (const QString &statement : SplitSqlScript(CreateD5PackageScript(b.body)))
            exec(statement);
        const std::string first = rows("select created5.createrapd5(1, 2, 1, 'R1', 1, 1, 1)");
        const std::string second = rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 0)");
        EXPECT_EQ(rows(QStringLiteral("select gotowkapoprz from naglrapd5 where id = %1")
                           .arg(QString::fromStdString(second))),
                  b.carried);
        EXPECT_EQ(rows("select string_agg(wplatautargunar::text, ' ' order by id) from naglrapd5"), b.handedOver);
        EXPECT_EQ(rows(QStringLiteral("select kwota from kasad5 where naglid = %1").arg(QString::fromStdString(first))),
                  b.till);
    }
}

// The six-parameter entry point of the first two bodies: only the second fills
// the fuel held for contractors.
TEST_F(D5CodeTest, OnlyTheSecondBodyOfTheSixParameterEntryFillsContractorsFuel)
{
    script(kReportFixture);
    for (int body : {1, 2}) {
        SCOPED_TRACE(body);
        script("delete from stanpalkontrahd5; delete from pozpald5; delete from pozd5wal; delete from naglrapd5");
        for (const QString &statement : SplitSqlScript(CreateD5PackageScript(body)))
            exec(statement);
        ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 1, 1) > 0"), "true");
        EXPECT_EQ(rows("select count(*) from stanpalkontrahd5"), body == 1 ? "0" : "2");
    }
}
