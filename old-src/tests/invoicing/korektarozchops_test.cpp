/*
 * Runs static operations of TdmKorektaRozch on the station database, seeding rows first and then
 * reading back what was written or found.
 */
#include "invoicing/dmkorektarozch.h"

#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <utility>

namespace vask::invoicing {
namespace {

class KorektaRozchOpsTest : public test::StationDatabaseTest
{
};

TEST_F(KorektaRozchOpsTest, IssuerUuidOnlyForStatesTheHubHandles)
{
    for (const auto &[id, ksef] : {std::pair{1, 6}, std::pair{2, 1}, std::pair{3, 0}})
        vask::test::addSalesHeader(db(), {.ID = id, .TypDok = 10, .KSEF = ksef});
    // States 6 and 0 go first and must leave the table empty, so the row read at the end can only
    // come from document 2.
    TdmKorektaRozch::NadajKSEFUUID(db(), 1, 6);
    TdmKorektaRozch::NadajKSEFUUID(db(), 3, 0);
    EXPECT_EQ(rows("select count(*) from ksefnagldokrozch"), "0");
    TdmKorektaRozch::NadajKSEFUUID(db(), 2, 1);
    // A uuid without braces is 36 characters: 32 hex digits and 4 dashes.
    EXPECT_EQ(rows("select nagldokrozchid, length(issueruuid) from ksefnagldokrozch"), "2 36");
}

TEST_F(KorektaRozchOpsTest, PaymentsOfADocument)
{
    exec(QStringLiteral("insert into platnosci (nagldokrozchid, wartosc) values (5, 100)"));
    EXPECT_TRUE(TdmKorektaRozch::CzySaPlatnosci(db(), 5));
    EXPECT_FALSE(TdmKorektaRozch::CzySaPlatnosci(db(), 6));
}

} // namespace
} // namespace vask::invoicing
