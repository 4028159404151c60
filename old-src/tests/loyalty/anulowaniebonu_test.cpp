/*
 * Tests the cash desk payout document (KW) that cancels a loyalty voucher. SetUp stores voucher 31
 * with the fixture's status, and anuluj() runs the real issue with a test window that fills in the
 * customer. Each test then compares the voucher's status, and where it matters the cash documents
 * and prompts.
 */
#include "cash/ckpkwfixture.h"
#include "loyalty/ui/anulowaniebonu.h"

namespace vask::loyalty {
namespace {

// The voucher's KW goes through the cash desk's own save: filled for the
// user, cancelling the voucher in its transaction and refusing a used one.
class AnulowanieBonuTest : public cash::test::KPKWKontekstTest
{
protected:
    void SetUp() override
    {
        KPKWKontekstTest::SetUp();
        if (HasFatalFailure())
            return;
        // Uses the member status, so a derived fixture has to set it before calling this SetUp.
        test::addVoucher(db(), {.BONYID = 31, .NUMER = 7, .KWOTA = Currency::fromInt(50), .STATUS = status,
                                .DATAWYDANIA = clock.now(), .DATAWAZNYDO = clock.now()});
    }
    qint32 anuluj()
    {
        auto o = std::make_unique<cash::test::OknoTestowe>();
        // Only borrowed: the window is moved into the call below, which owns it from then on.
        oknoKW = o.get();
        // Stands in for the user: notes the prepared positions as "name amount", adds the
        // customer's name and confirms with true.
        oknoKW->wypelnij = [this](cash::TcKPKW &, cash::TeKPKW &d) {
            for (cash::TePozKPKW *p : d.Pozycje())
                pozycje << QStringLiteral("%1 %2").arg(p->Rec->Nazwa).arg(p->Rec->Kwota);
            d.Rec->KontrahNazwa = QStringLiteral("Jan Kowalski");
            return true;
        };
        return WystawKWAnulowaniaBonu(srodowisko(), std::move(o), 31, QStringLiteral("Anulowanie bonu nr 7"),
                                      Currency::fromInt(50), 0);
    }
    qint32 status = 1;
    cash::test::OknoTestowe *oknoKW = nullptr;
    QStringList pozycje;
};

TEST_F(AnulowanieBonuTest, KwCancelsTheVoucher)
{
    EXPECT_GT(anuluj(), 0);
    // Amounts are in hundredths, so 50 is seen as 5000.
    EXPECT_EQ(pozycje, QStringList{QStringLiteral("Anulowanie bonu nr 7 5000")});
    EXPECT_EQ(rows("select n.typdok, n.kwotarazem, p.nazwa from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id"),
              "8 5000 Anulowanie bonu nr 7");
    EXPECT_EQ(rows("select status from vxlbony"), "-1");
}

TEST_F(AnulowanieBonuTest, KwWithoutItsRightWritesNothing)
{
    // This entry takes the right away; the call then returns 0 instead of a document id.
    uzytkownik.Uprawnienia[29] = 0x1;
    EXPECT_EQ(anuluj(), 0);
    EXPECT_TRUE(prompty.zadano(QStringLiteral("Nie masz uprawnień do wykonania tej operacji")));
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    EXPECT_EQ(rows("select status from vxlbony"), "1");
}

class UzytyBonTest : public AnulowanieBonuTest
{
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which writes the voucher with this value.
        status = 2;
        AnulowanieBonuTest::SetUp();
    }
};

TEST_F(UzytyBonTest, UsedMeanwhileIsNotCancelled)
{
    anuluj();
    EXPECT_TRUE(prompty.zadano(QStringLiteral("Uwaga bon nie może być anuloway, ponieważ został użyty !")));
    EXPECT_EQ(rows("select status from vxlbony"), "2");
}

} // namespace
} // namespace vask::loyalty
