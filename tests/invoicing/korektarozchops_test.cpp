/*
 * Runs two TdmKorektaRozch operations on the station test database: NadajKSEFUUID, which adds a
 * ksefnagldokrozch row for some document states, and CzySaPlatnosci, which looks for a document's
 * payments.
 */
#include "invoicing/dmkorektarozch.h"

#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

class KorektaRozchOpsTest : public test::StationDatabaseTest
{
};

TEST_F(KorektaRozchOpsTest, IssuerUuidOnlyForStatesTheHubHandles)
{
    exec(QStringLiteral("insert into nagldokrozch (id, typdok, ksef) values (1, 10, 6), (2, 10, 1), (3, 10, 0)"));
    TdmKorektaRozch::NadajKSEFUUID(db(), 1, 6);
    TdmKorektaRozch::NadajKSEFUUID(db(), 3, 0);
    // States 6 and 0 must add nothing; checking before the third call keeps its row from hiding a
    // wrong one.
    EXPECT_EQ(rows("select count(*) from ksefnagldokrozch"), "0");
    TdmKorektaRozch::NadajKSEFUUID(db(), 2, 1);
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
