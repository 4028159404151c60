/*
 * Exercises DodajPozElektr, which turns one line of an electronic delivery document into a
 * position of a receipt. The helper dodaj() passes the line's data with the fixture's open
 * delivery; the tests then read the position's record, or the refusal left in odmowa. Figures
 * missing from the data are filled from the goods item and its last receipt, which is what most
 * cases compare.
 */
#include "purchases/receipts/pozycjaelektr.h"

#include "receiptsfixture.h"
#include "support/builders.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

// Goods 1 bought in cartons of 12 (VAT 21, 23 %, sells at 4.50, fixed
// price), never received; goods 2 inactive.
class PozycjaElektrTest : public ReceiptsDatabaseTest
{
protected:
    void SetUp() override
    {
        ReceiptsDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addVatRate(db(), {.ID = 21, .Wartosc = 2300, .Symbol = 1});
        // Link 9 says that one purchase unit 2 holds 12 sale units 1; goods 1 points to it, and
        // the quantities and prices below rest on this 12.
        exec(QStringLiteral("insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values (9, 2, 1, 'karton', 12)"));
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Woda", .CenaSprzedazy = 450, .JednZakupuID = 2, .JednSprzedID = 1,
                                    .RelJedZJedSpID = 9, .VATID = 21, .Opcje = 1024});
        vask::test::addGoods(db(), {.ID = 2, .Aktywny = false, .VATID = 21});
        // The delivery is built on the pool of the base fixture and must be initialised as new
        // before positions are added.
        dostawa.reset(new sales::TeDostawa(*pool));
        dostawa->InitNew();
    }
    void TearDown() override
    {
        // Has to go before the base TearDown, which takes away the pool it was built on.
        dostawa.reset();
        ReceiptsDatabaseTest::TearDown();
    }
    // The receiving object is new for each call, at station kind 2 and delivery kind 0, while
    // positions gather in the one delivery. A false result means that nothing was added; odmowa
    // may then hold the reason.
    bool dodaj(const TDaneElektr &d, bool kodWymagany = false)
    {
        TPrzyjecieDostawy p(*pool, db(), 2, 0);
        return DodajPozElektr(p, *dostawa, d, kodWymagany, AktualnaCena, true, odmowa);
    }

    OldObjectPtr<sales::TeDostawa> dostawa;
    QString odmowa;
};

TEST_F(PozycjaElektrTest, TheFilesFiguresReplaceTheProposedOnesAndTheQuantityFollowsTheGoodsDecimals)
{
    // Traced: 2.6 cartons round to 3, which make 3 x 12 = 36 pieces; 24.005 rounds up to 24.01,
    // kept as 2401 hundredths. The net is 3 x 24.01 = 72.03, so it is taken from the rounded
    // price; 3 x 24.005 would give 72.02.
    ASSERT_TRUE(dodaj({.PozTowID = 1, .EAN = QStringLiteral("5901234123457"), .IloscSZT = vask::test::C("2.6"),
                       .CenaZakN = vask::test::C("24.005"), .CenaSprzB = vask::test::C("3.2")}));
    ASSERT_EQ(dostawa->Pozycje().size(), 1u);
    // The list hands out a base pointer, and the fields Przecena, StalaCena and DataWaznosci are
    // read from the concrete type.
    const auto *p = dynamic_cast<TePozDostawyPZ *>(dostawa->Pozycje().front());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Rec->Ilosc, vask::test::C("3"));
    EXPECT_EQ(p->Rec->IloscSprz, vask::test::C("36"));
    EXPECT_EQ(p->Rec->CenaJed, vask::test::C("2401"));
    EXPECT_EQ(p->Rec->CenaSprzed, 320);
    EXPECT_EQ(p->Rec->ZakupNetto, vask::test::C("72.03"));
    EXPECT_EQ(p->Rec->VatProcent, 2300);
    EXPECT_EQ(p->Rec->JedZakupuID, 2);
    EXPECT_EQ(p->Rec->JedSprzID, 1);
    EXPECT_TRUE(p->Przecena);
    EXPECT_TRUE(p->StalaCena);
    EXPECT_FALSE(p->DataWaznosci.isValid());
}

TEST_F(PozycjaElektrTest, WithoutFiguresTheLastPurchaseAndTheProposedPriceAndAlwaysANewPosition)
{
    // Same goods and same barcode twice must not be merged. A missing quantity and one of -1 both
    // become 1.
    ASSERT_TRUE(dodaj({.PozTowID = 1, .EAN = QStringLiteral("590")}));
    ASSERT_TRUE(dodaj({.PozTowID = 1, .EAN = QStringLiteral("590"), .IloscSZT = vask::test::C("-1")}));
    ASSERT_EQ(dostawa->Pozycje().size(), 2u);
    for (const auto *p : dostawa->Pozycje()) {
        EXPECT_EQ(p->Rec->Ilosc, vask::test::C("1"));
        EXPECT_EQ(p->Rec->CenaJed, Currency());   // never received
        EXPECT_EQ(p->Rec->CenaSprzed, 450);       // the goods' price in mode 2
    }
}

TEST_F(PozycjaElektrTest, ALastReceiptInSingleUnitsIsPricedPerCartonOfTheGoodsUnitLink)
{
    // Last received as 12 single pieces at 2.00 net each (JSJZ 1).
    exec(QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, data) values (10, 5, 'PZ/10', '2024-03-01');"
                        "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto, "
                        "vatprocent) values (10, 10, 1, 12, 12, 200, 24, 2300)"));
    // The batch ties the receipt line to the goods; its link and date make that line the last
    // receipt.
    vask::test::addBatch(db(), {.ID = 10, .PozTowId = 1, .PozDokPrzychId = 10,
                                .DataPowstania = QDateTime(QDate(2024, 3, 1), QTime(8, 0)), .CenaSprzedazy = 300});
    ASSERT_TRUE(dodaj({.PozTowID = 1, .EAN = QStringLiteral("590")}));
    // 2.00 a piece times the 12 pieces of a carton gives 24.00, kept as 2400 hundredths. Taking
    // the last price unchanged would put the price of a piece on a carton.
    EXPECT_EQ(dostawa->Pozycje().front()->Rec->CenaJed, vask::test::C("2400"));
    EXPECT_EQ(dostawa->Pozycje().front()->Rec->ZakupNetto, vask::test::C("24"));
}

TEST_F(PozycjaElektrTest, ARefusedGoodsItemOrAMissingRequiredBarcodeAddsNothing)
{
    EXPECT_FALSE(dodaj({.PozTowID = 2, .EAN = QStringLiteral("590")}));
    EXPECT_EQ(odmowa, QStringLiteral("Wybrany artykuł jest nieaktywny (został usunięty)!"));
    // A missing required barcode is refused without a text, and the message of the refusal before
    // it is cleared.
    EXPECT_FALSE(dodaj({.PozTowID = 1}, true));
    EXPECT_TRUE(odmowa.isEmpty());
    EXPECT_TRUE(dostawa->Pozycje().empty());
    // The same data pass once the barcode is not required, so the barcode was the sole obstacle.
    EXPECT_TRUE(dodaj({.PozTowID = 1}, false));
}

} // namespace
} // namespace vask::purchases
