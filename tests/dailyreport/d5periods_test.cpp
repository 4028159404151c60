#include "support/testdatabase.h"

#include <gtest/gtest.h>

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

// A report generated and not approved yet carries nothing into the next one.
TEST_F(D5PeriodsTest, UnapprovedReportIsNobodysPrevious)
{
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    exec(QStringLiteral("update naglrapd5 set stan = 2, gotowkapoprz = 777 where id = 1"));
    ASSERT_EQ(rows("select created5.createrapd5(2, 3, 1, 'R2', 0, 0, 1)"), "2");
    EXPECT_EQ(rows("select gotowkapoprz from naglrapd5 where id = 2"), "0");
    EXPECT_EQ(rows("select zapasewidpocz from pozpald5 where naglid = 2"), "99500.0000");
}

} // namespace vask::test
