/*
 * Checks which promotion the calculator picks for one position, and when it picks none. Tests in
 * this file insert promotion rows through the shared fixture and then ask for item 10 at a chosen
 * date and time; the helper builds a fresh calculator on each call, so rows added between two
 * calls are seen by the second. The last tests leave the search aside and check the contractor
 * flag, a setting and the log.
 */
#include "promofixture.h"

#include "discounts/calculators/dmrabatpromocje.h"

#include <gtest/gtest.h>

namespace vask::discounts::test {
namespace {

class RabatPromocjeTest : public PromoTest
{
protected:
    // "wartosc proc" of the promotion found for item 10 at 'when'.
    std::string find(const QDateTime &when, const char *ilosc = "1", qint32 rabatId = 0)
    {
        // A single position at price 6.00 is the basis on which percent and amount promotions are
        // compared.
        TMemPozycje p;
        position(p, "6", ilosc);
        p.Open();
        TdmRabatPromocje promo(db());
        promo.SetPozycje(&p);
        promo.SetRabatId(rabatId);
        Currency w;
        bool proc = false;
        promo.GetRabatPromo4PozTow(when, 10, C(ilosc), w, proc);
        // The unit is part of the compared text, so 5 % and 5 zl can't pass for each other.
        return (w.toDecimalString(2) + (proc ? QStringLiteral(" %") : QStringLiteral(" zl"))).toStdString();
    }
    static QDateTime at(int day, int h, int mi) { return QDateTime(QDate(2024, 3, day), QTime(h, mi)); }
};

TEST_F(RabatPromocjeTest, HoursDaysPeriodAndQuantityBoundThePromotion)
{
    // The stored 500 means 5.00 %. The hours and the other limits come from the fixture's
    // defaults; only days, quantity and end date are set here.
    promo(2, 10, 500, 1, {{QStringLiteral("dni"), 31}, {QStringLiteral("rabatod"), 10},
                          {QStringLiteral("datado"), QStringLiteral("'2024-03-20 23:59'")}});
    struct Case
    {
        const char *name;
        QDateTime when;
        const char *ilosc;
        std::string expected;
    };
    // Both ends of the hours count: 8:00 and 16:00 match, 7:59 and 16:01 don't. The day value 31
    // admits Friday the 8th but neither day of the weekend.
    const Case cases[] = {
        {"inside", at(5, 12, 0), "10", "5.00 %"},
        {"the last minute", at(5, 16, 0), "10", "5.00 %"},
        {"the first minute", at(5, 8, 0), "10", "5.00 %"},
        {"one minute after", at(5, 16, 1), "10", "0.00 %"},
        {"before opening", at(5, 7, 59), "10", "0.00 %"},
        {"a Friday", at(8, 12, 0), "10", "5.00 %"},
        {"a Saturday", at(9, 12, 0), "10", "0.00 %"},
        {"a Sunday", at(10, 12, 0), "10", "0.00 %"},
        {"just below RabatOd", at(5, 12, 0), "9.99", "0.00 %"},
        {"after the period", at(21, 12, 0), "10", "0.00 %"},
        {"the period's last day", at(20, 15, 0), "10", "5.00 %"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(find(c.when, c.ilosc), c.expected) << c.name;
}

TEST_F(RabatPromocjeTest, EqualHoursMeanTheWholeDay)
{
    // Both hours are midnight. Read as a plain range they would match a single minute, yet 23:30
    // and 3:00 both have to get the discount.
    promo(2, 10, 300, 1, {{QStringLiteral("godzod"), QStringLiteral("'1899-12-30 00:00'")},
                          {QStringLiteral("godzdo"), QStringLiteral("'1899-12-30 00:00'")}});
    EXPECT_EQ(find(at(5, 23, 30)), "3.00 %");
    EXPECT_EQ(find(at(5, 3, 0)), "3.00 %");
}

TEST_F(RabatPromocjeTest, TheLargerDiscountOnThePositionsPriceWinsAndATieKeepsTheEarlierRow)
{
    promo(2, 10, 500, 1); // 5 %: 5.70
    promo(2, 10, 40, 0);  // 0.40 a unit: 5.60
    EXPECT_EQ(find(at(5, 12, 0)), "0.40 zl");
    // On 6.00, 10 % is also 0.60. The amount row was inserted first, so the tie leaves it in place
    // and the result stays in zl.
    promo(2, 10, 60, 0);  // 0.60 the same as 10 % below
    promo(2, 10, 1000, 1);
    EXPECT_EQ(find(at(5, 12, 0)), "0.60 zl");
}

TEST_F(RabatPromocjeTest, AnItemPromotionHidesALargerGroupPromotion)
{
    promo(3, 7, 2000, 1);
    EXPECT_EQ(find(at(5, 12, 0)), "20.00 %");
    // The item row wins with 1 % over the group's 20 %, so size is compared only within one level.
    promo(2, 10, 100, 1);
    EXPECT_EQ(find(at(5, 12, 0)), "1.00 %");
    // Another kind of rule of the same item is no promotion.
    rule(1, 1, 2, 10, {{QStringLiteral("rabatprocentowy"), 1}, {QStringLiteral("rabatwartosc"), 5000}});
    EXPECT_EQ(find(at(5, 12, 0)), "1.00 %");
}

TEST_F(RabatPromocjeTest, APromotionWithOptionsAppliesOnlyWhenNamedByRabatId)
{
    promo(2, 10, 700, 1, {{QStringLiteral("id"), 41}, {QStringLiteral("opcje"), 1}});
    promo(2, 10, 200, 1, {{QStringLiteral("id"), 42}});
    EXPECT_EQ(find(at(5, 12, 0)), "2.00 %");
    EXPECT_EQ(find(at(5, 12, 0), "1", 41), "7.00 %");
    // Named, only that one can match.
    EXPECT_EQ(find(at(5, 12, 0), "1", 42), "2.00 %");
    // An unknown id finds nothing; it doesn't fall back to row 42, which applies without a name.
    EXPECT_EQ(find(at(5, 12, 0), "1", 99), "0.00 %");
}

TEST_F(RabatPromocjeTest, OnlyBit16384ExcludesAContractor)
{
    // The extra bit 2 shows that the flag is tested by mask and not by equality.
    contractor(1, 50, {.Opcje = 16384 | 2});
    contractor(2, 50, {.Opcje = 8192});
    contractor(3, 50);
    TdmRabatPromocje promo(db());
    EXPECT_TRUE(promo.NiePodlegaPromocjom(1));
    EXPECT_FALSE(promo.NiePodlegaPromocjom(2));
    EXPECT_FALSE(promo.NiePodlegaPromocjom(3));
    // No contractor 4 was inserted, and a missing row counts as not excluded.
    EXPECT_FALSE(promo.NiePodlegaPromocjom(4));
}

TEST_F(RabatPromocjeTest, TheSettingIsTakenAtCreation)
{
    reg->WriteBool(QStringLiteral("Rabaty"), QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu"), true);
    // The reset has to come after the write and before the calculator is created, because the
    // value is taken at creation.
    TDiscountParameters::Reset();
    TdmRabatPromocje promo(db());
    EXPECT_TRUE(promo.PromocjeTylkoDlaKontrahentowBezRabatu());
}

TEST_F(RabatPromocjeTest, TheDetailedLogNamesTheLookUps)
{
    promo(2, 10, 500, 1);
    // The switches must be on before the search runs; its result is of no interest here.
    SetDiscountLogSwitches(true, true);
    find(at(5, 12, 0));
    const QString all = log.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("dmRabatPromocje.UstawRabat: Data -> 2024-03-05 12:00 , PozTowID -> 10")));
    EXPECT_TRUE(all.contains(QStringLiteral("dmRabatPromocje.GetRabatPromo4PozTow: Data -> 2024-03-05 12:00 , PozTowID -> 10")));
    EXPECT_TRUE(all.contains(QStringLiteral("dmRabatPromocje.UstawPozTow")));
}

} // namespace
} // namespace vask::discounts::test
