/*
 * Checks the rules behind one order line: the quantity proposed from past sales, the days a
 * quantity lasts, the permitted delivery date and the sales counted in a period. The first two
 * tests call plain functions on fixed values. The last one stores sales in the test database and
 * sums them for several periods.
 */
#include "purchases/orders/pozycjazamowienia.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

// The proposal is sales divided by the period, times the days of cover: 7 / 14 * 3 = 1.5. A period
// of 0 gives 0 instead of a division by zero.
TEST(PozycjaZamowienia, TheProposalLastsTheSalesForTheDaysOfCover)
{
    struct Case
    {
        const char *sprzedaz;
        int okres;
        const char *dni;
        const char *ilosc;
    } cases[] = {
        {"60", 30, "10", "20"}, {"60", 30, "0", "0"}, {"0", 30, "10", "0"}, {"7", 14, "3", "1.5"}, {"60", 0, "10", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProponowanaIlosc(C(c.sprzedaz), c.okres, C(c.dni)), C(c.ilosc)) << c.sprzedaz << "/" << c.okres;
    // Typing 20 of 60 a month gives 10 days; no sales: 0 days.
    EXPECT_EQ(DniZapasu(C("20"), C("60"), 30), C("10"));
    // Without sales there is no daily rate to divide by, so the answer is 0 days.
    EXPECT_EQ(DniZapasu(C("20"), C("0"), 30), C("0"));
    EXPECT_EQ(DniZapasu(C("0"), C("60"), 30), C("0"));
}

TEST(PozycjaZamowienia, ADeliveryDateIsAtLeastTwoDaysAheadAndNeverOnAWeekend)
{
    const QDate wtorek(2024, 3, 5);
    struct Case
    {
        QDate wybrana;
        QDate zapisana;
    } cases[] = {
        {wtorek, QDate(2024, 3, 7)},             // too early: today + 2
        {QDate(2024, 3, 8), QDate(2024, 3, 8)},  // a Friday stays
        {QDate(2024, 3, 9), QDate(2024, 3, 11)}, // Saturday -> Monday
        {QDate(2024, 3, 10), QDate(2024, 3, 11)}, // Sunday -> Monday
    };
    // 5 March 2024 is a Tuesday, so today plus two is a Thursday and needs no move.
    EXPECT_EQ(NajwczesniejszaDostawa(wtorek), QDate(2024, 3, 7));
    for (const Case &c : cases)
        EXPECT_EQ(DataDostawy(c.wybrana, wtorek), c.zapisana) << c.wybrana.toString(Qt::ISODate).toStdString();
    // Today + 2 falling on a Saturday (Thursday's) moves on as well.
    EXPECT_EQ(DataDostawy(QDate(2024, 3, 7), QDate(2024, 3, 7)), QDate(2024, 3, 11));
}

// Adds nothing to its base and only gives the database test a suite name of its own.
class SprzedazOkresuTest : public test::StationDatabaseTest
{
};

// Sales of goods 1: 40 nine days ago, 20 today, 100 forty days ago; goods 2's
// 5 do not count.
TEST_F(SprzedazOkresuTest, OnlyTheGoodsSalesWithinThePeriodCount)
{
    const QDate dzis(2024, 3, 5);
    const struct
    {
        qint32 id, tow;
        int dniTemu;
        const char *ilosc;
    } linie[] = {{1, 1, 9, "40"}, {2, 1, 0, "20"}, {3, 1, 40, "100"}, {4, 2, 1, "5"}};
    for (const auto &l : linie) {
        test::addTransactionLine(db(), {.ID = l.id, .PozTowID = l.tow, .Data = QDateTime(dzis.addDays(-l.dniTemu), QTime(12, 0))});
        test::addSalesPosition(db(), {.ID = l.id, .PozTransakcID = l.id, .PozTowID = l.tow, .Ilosc = C(l.ilosc)});
    }
    // 40 + 20 = 60. Widening the period to 60 days brings in the 100, and narrowing it to 5 leaves
    // only today's 20, so a sale made today counts.
    EXPECT_EQ(SprzedazOkresu(db(), 1, 30, dzis), C("60"));
    EXPECT_EQ(SprzedazOkresu(db(), 1, 60, dzis), C("160"));
    EXPECT_EQ(SprzedazOkresu(db(), 1, 5, dzis), C("20"));
    // Goods with no sales give 0, not an error or an empty value.
    EXPECT_EQ(SprzedazOkresu(db(), 3, 30, dzis), C("0"));
}

} // namespace
} // namespace vask::purchases
