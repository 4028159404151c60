// Remote dispenser orders in the settings tree.

#include "devices/forecourt/dmdisporder.h"
#include "forecourtfixture.h"

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

class DmDispOrderTest : public test::ForecourtTest
{
protected:
    void TearDown() override
    {
        // Drops the instance behind GetDmDispOrder while the fixture still stands, so the next
        // test does not inherit it.
        FreeDmDispOrder();
        ForecourtTest::TearDown();
    }
};

TEST_F(DmDispOrderTest, OrdersLiveOnlyForServedDispensers)
{
    TdmDispOrder *o = GetDmDispOrder();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(TdmDispOrder::ValueName(12), QStringLiteral("ZadanieDystrNR_12"));
    EXPECT_TRUE(o->ClearKeys()); // nothing to delete
    // rdosNone is also the answer for a dispenser that is not served, so it takes
    // DispIsInRemoteOrderServ to tell the two cases apart. SetOrder refuses until the dispenser is
    // marked as served.
    EXPECT_EQ(o->CheckOrder(12), rdosNone);
    EXPECT_FALSE(o->SetOrder(12, rdosUnblok));
    EXPECT_FALSE(o->DispIsInRemoteOrderServ(12));

    EXPECT_TRUE(o->SetDispInRemoteServ(12, true));
    EXPECT_TRUE(o->DispIsInRemoteOrderServ(12));
    EXPECT_EQ(o->CheckOrder(12), rdosNone);
    EXPECT_TRUE(o->SetOrder(12, rdosUnblok));
    // Another accessor over the same tree sees the order service's request.
    auto reg = CreateUserRegAccess(QStringLiteral("ZadaniaZDystryb"));
    // rdosUnblok is stored as the integer 3. The default of -1 would show that the value is
    // missing.
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("ZadaniaDystryb"), QStringLiteral("ZadanieDystrNR_12"), -1), 3);
    EXPECT_TRUE(o->AcceptOrder(12, true));
    EXPECT_EQ(o->CheckOrder(12), rdosOrderAccepted);
    // A later answer replaces the earlier one: accepted first, then rejected, reads as rejected.
    EXPECT_TRUE(o->AcceptOrder(12, false));
    EXPECT_EQ(o->CheckOrder(12), rdosOrderRejected);
    EXPECT_FALSE(o->DispIsInRemoteOrderServ(1));

    EXPECT_TRUE(o->SetDispInRemoteServ(12, false));
    EXPECT_FALSE(o->DispIsInRemoteOrderServ(12));
    EXPECT_FALSE(o->SetOrder(12, rdosInfoAutoUnblok));

    o->SetDispInRemoteServ(3, true);
    o->SetDispInRemoteServ(4, true);
    // Clearing removes the whole key, so the marks of dispensers 3 and 4 go together. Calling it
    // with no key present succeeded above.
    EXPECT_TRUE(o->ClearKeys());
    EXPECT_FALSE(o->DispIsInRemoteOrderServ(3));
    EXPECT_FALSE(reg->KeyExists(QStringLiteral("ZadaniaDystryb")));
}

TEST_F(DmDispOrderTest, TileTextsHaveTheirDefaults)
{
    const TRemoteDispOrderTexts t = RemoteDispOrderTexts();
    EXPECT_EQ(t.textInfo_ZadanieOdblokowania, QStringLiteral("Żądanie\nodblok."));
    EXPECT_EQ(t.testInfo_Akceptacja, QStringLiteral("OK"));
    EXPECT_EQ(t.testInfo_InfoDystrybOdblokowany, QStringLiteral("UWAGA\nZapłata\nw kasie."));
    EXPECT_EQ(t.testInfo_BRAKAkceptacji, QStringLiteral("Żądanie\nodrzucone \n!!!"));
}

} // namespace
} // namespace vask::forecourt
