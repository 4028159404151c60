/*
 * Checks that the amount-in-words function, once registered for layouts, takes the amount as a
 * Currency or as decimal text.
 */
#include "sales/salesreportfunctions.h"

#include "core/util/currency.h"
#include "print/report/reportvalue.h"

#include <gtest/gtest.h>

using namespace vask;

TEST(SalesReportFunctions, AmountInWordsIsOfferedToLayoutsForCurrencyAndText)
{
    sales::RegisterSalesReportFunctions();
    const report::ReportFunction words = report::findReportFunction(QStringLiteral("kwotaslownievariant"));
    ASSERT_TRUE(words);
    const auto amount = Currency::fromDecimalString(QStringLiteral("123.45"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(words({QVariant::fromValue(*amount), QStringLiteral("PLN")}).toString(),
              QStringLiteral("sto dwadzieścia trzy zł czterdzieści pięć gr"));
    // Zero złoty is written out, not left off.
    EXPECT_EQ(words({QStringLiteral("0.11"), QStringLiteral("PLN")}).toString(),
              QStringLiteral("zero zł jedenaście gr"));
    // Registration outlasts the test, so the name is given an empty function at the end.
    report::registerReportFunction(QStringLiteral("KwotaSlownieVariant"), {});
}
