/*
 * Checks the number validator with right and wrong check digits, both wrong lengths, a letter and
 * a space.
 */
#include "fuel/nrzamsap.h"

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

TEST(CzyPoprawnyNrZamSAPTest, TheCheckDigit)
{
    // Doubling the 1st, 3rd, 5th, 7th and 9th digits, with 10, 14 and 18 counted digit by digit,
    // gives 43; 7 brings it to 50.
    EXPECT_TRUE(CzyPoprawnyNrZamSAP(QStringLiteral("12345678907")));
    EXPECT_FALSE(CzyPoprawnyNrZamSAP(QStringLiteral("12345678901")));
    // A sum ending in 0 gives check digit 0.
    EXPECT_TRUE(CzyPoprawnyNrZamSAP(QStringLiteral("00000000000")));
    // Twice 5 is "10", which counts 1 + 0.
    EXPECT_TRUE(CzyPoprawnyNrZamSAP(QStringLiteral("50000000009")));
    EXPECT_FALSE(CzyPoprawnyNrZamSAP(QStringLiteral("50000000000")));
    EXPECT_FALSE(CzyPoprawnyNrZamSAP(QStringLiteral("1234567890")));
    EXPECT_FALSE(CzyPoprawnyNrZamSAP(QStringLiteral("123456789070")));
    EXPECT_FALSE(CzyPoprawnyNrZamSAP(QStringLiteral("1234567890A")));
    EXPECT_FALSE(CzyPoprawnyNrZamSAP(QStringLiteral("1234 678907")));
}

} // namespace
} // namespace vask::purchases
