/*
 * Checks the delivery document in memory: how a discount is spread, how sale prices follow it, how
 * positions are numbered and how VAT and ordered quantities are worked out. The fixture attaches a
 * database manager to the database and builds on it the pool from which deliveries, positions and
 * goods are created. Tests make a delivery with nowa(), fill it through poz() and read the results
 * from the Rec of the returned positions. Values are in whole currency units, while unit and sale
 * prices count hundredths.
 */
#include "sales/edostawa.h"

#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::sales {
namespace {

class EDostawaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the steps below
        // need this check before they use the database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        test::addGoods(db(), {.ID = 1, .Nazwa = "Olej", .JednSprzedID = 1, .TypPozTow = 0, .IloscZamowiona = C("5")});
        test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .JednSprzedID = 1, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Woda", .JednSprzedID = 1, .RelJedZJedSpID = 9, .TypPozTow = 0});
        // One unit 2 holds 12 of unit 1. Goods 3 name this relation by its ID 9; goods 1 reach it
        // through the pair of units.
        exec(QStringLiteral("insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values "
                            "(9, 2, 1, 'karton', 12)"));
    }
    void TearDown() override { manager.Done(); }

    OldObjectPtr<TeDostawa> nowa()
    {
        OldObjectPtr<TeDostawa> d(new TeDostawa(*pool));
        d->InitNew();
        return d;
    }
    // Adds a position and returns the raw pointer, which the tests go on using after the delivery
    // has it; nothing here deletes it. The default tryb 2 leaves the sale price alone under a
    // discount. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    TePozDostawy *poz(TeDostawa &d, qint32 towId, const char *ilosc, const char *cenaJed, const char *netto,
                      qint32 cenaSprzed = 0, qint16 typ = 0, qint32 tryb = 2)
    {
        auto *p = new TePozDostawy(*pool);
        p->InitNew();
        p->Rec->PozTowID = towId;
        p->Rec->Ilosc = C(ilosc);
        p->Rec->IloscSprz = C(ilosc);
        p->Rec->CenaJed = C(cenaJed);
        p->Rec->ZakupNetto = C(netto);
        p->Rec->CenaSprzed = cenaSprzed;
        p->Rec->VatProcent = 2300;
        p->TypPozTow = typ;
        p->TrybCenySprzedazy = tryb;
        EXPECT_TRUE(d.DodajPoz(p));
        return p;
    }

    // Must stay declared before pool, which holds its address: members are destroyed in reverse
    // order.
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
};

TEST_F(EDostawaTest, APercentDiscountLowersValueAndUnitPrice)
{
    auto d = nowa();
    TePozDostawy *p = poz(*d, 1, "1", "12346", "123.4567");
    // 123.4567 less 10 % is 111.11103, kept to four decimals as 111.1110.
    d->RozlozRabat(true, C("10"));
    EXPECT_EQ(p->Rec->ZakupNetto, C("111.111"));
    EXPECT_EQ(p->Rec->CenaJed, C("11111"));
}

TEST_F(EDostawaTest, AnAmountIsSpreadByTheValuesAndNotAtAllOverPositionsWorthNothing)
{
    auto d = nowa();
    TePozDostawy *a = poz(*d, 1, "3", "1000", "30");
    TePozDostawy *b = poz(*d, 1, "7", "1000", "70");
    // The values 30 and 70 take 3 and 7 of the 10. The unit price follows the new value: 27 for 3
    // units is 9.00, or 900.
    d->RozlozRabat(false, C("10"));
    EXPECT_EQ(a->Rec->ZakupNetto, C("27"));
    EXPECT_EQ(b->Rec->ZakupNetto, C("63"));
    EXPECT_EQ(a->Rec->CenaJed, C("900"));
    EXPECT_EQ(d->SumaWartosci(), C("90"));

    auto zero = nowa();
    TePozDostawy *z = poz(*zero, 1, "2", "0", "0");
    // The values sum to 0, so there is nothing to share the 10 by and the position stays at 0.
    zero->RozlozRabat(false, C("10"));
    EXPECT_EQ(z->Rec->ZakupNetto, Currency());
    EXPECT_TRUE(zero->JestPozycjaZerowa());
    EXPECT_FALSE(d->JestPozycjaZerowa());
}

TEST_F(EDostawaTest, TheSalePriceFollowsTheChosenMode)
{
    struct Case
    {
        const char *name;
        qint32 tryb;
        const char *rabat;
        qint32 cenaSprzed; // after
        const char *cenaJed;
    };
    // 10 units at 10.00 net, selling at 15.00 gross, margin 25 %, VAT 23 %.
    const Case cases[] = {
        {"mode 0 keeps the markup", 0, "10", 1350, "900"},
        {"mode 1 lays the margin on the gross purchase price", 1, "10", 1384, "900"},
        {"other modes keep the sale price", 2, "10", 1500, "900"},
        {"down to 0, mode 0 keeps the sale price", 0, "100", 1500, "0"},
        {"down to 0, mode 1 gives 0", 1, "100", 0, "0"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto d = nowa();
        TePozDostawy *p = poz(*d, 1, "10", "1000", "100", 1500, 0, k.tryb);
        p->Marza = C("0.25");
        // The unit price falls to 900. Mode 0: 1500 * 900 / 1000 = 1350. Mode 1: 9.00 net is 11.07
        // gross, and 11.07 * 1.25 = 13.8375, so 1384.
        d->RozlozRabat(true, C(k.rabat));
        EXPECT_EQ(p->Rec->CenaSprzed, k.cenaSprzed);
        EXPECT_EQ(p->Rec->CenaJed, C(k.cenaJed));
    }
}

TEST_F(EDostawaTest, AFuelPositionsPriceGivesItsNewValueBack)
{
    auto d = nowa();
    // 1000.00 l for 4500.00: 450 hundredths a litre.
    TePozDostawy *p = poz(*d, 2, "100000", "450", "4500", 0, 1);
    // 4500 - 450 = 4050 for 1000 litres is 4.05 a litre.
    d->RozlozRabat(false, C("450"));
    EXPECT_EQ(p->Rec->ZakupNetto, C("4050"));
    EXPECT_EQ(p->Rec->CenaJed, C("405"));
}

TEST_F(EDostawaTest, NewPositionsAreNumberedInTheOrderOfAddingAfterTheSavedOnes)
{
    auto d = nowa();
    std::vector<TePozDostawy *> added;
    // The goods IDs run down from 5 to 1, so numbering by goods instead of by adding would come
    // out reversed.
    for (int i = 0; i < 5; ++i)
        added.push_back(poz(*d, 5 - i, "1", "100", "1"));
    d->NumerujPozycje();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(added[size_t(i)]->Rec->Lp, i + 1);

    ASSERT_EQ(d->Insert(), db::DBStatus::Ok) << d->LastError().toStdString();
    OldObjectPtr<TeDostawa> again(new TeDostawa(*pool));
    again->InitID(d->ID);
    ASSERT_EQ(again->Pozycje().size(), 5u);
    for (TePozDostawy *p : again->Pozycje())
        EXPECT_EQ(p->Rec->NaglDokPrzychID, d->ID);
    TePozDostawy *nowy = poz(*again, 9, "1", "100", "1");
    again->NumerujPozycje();
    // The saved position with the highest ID takes number 1, and the unsaved one follows the five
    // saved ones.
    const auto order = again->Pozycje(TeDostawa::PoIDMalejaco);
    EXPECT_GT(order[0]->ID, order[1]->ID);
    EXPECT_EQ(order[0]->Rec->Lp, 1);
    EXPECT_EQ(nowy->Rec->Lp, 6);
    const auto byItem = again->Pozycje(TeDostawa::PoPozTowID);
    EXPECT_EQ(byItem.front()->Rec->PozTowID, 1);
    EXPECT_EQ(byItem.back()->Rec->PozTowID, 9);
}

TEST_F(EDostawaTest, TheVatSumTakesEachPositionsValueAtItsRate)
{
    auto d = nowa();
    poz(*d, 1, "3", "333", "9.99");          // 999 hundredths, VAT 229.77 -> 230
    // Type 1 makes the quantity count hundredths: 1000 * 450 / 100 = 4500.
    poz(*d, 2, "1000", "450", "45", 0, 1);    // fuel: 10.00 l x 4.50 = 4500, VAT 1035
    EXPECT_EQ(d->SumaVAT(), 230 + 1035);
}

TEST_F(EDostawaTest, TheQuantityOnOrderIsConvertedAndNeverGoesBelowZero)
{
    OldObjectPtr<TePozTow> t(new TePozTow(*pool));
    t->InitID(1);
    // SetUp left 5 on order; 5 - 8 would be -3 and is held at 0.
    t->DodajIloscZamowiona(1, C("-8"));
    EXPECT_EQ(t->Rec->IloscZamowiona, Currency());
    t->DodajIloscZamowiona(2, C("2.5")); // cartons of 12
    EXPECT_EQ(t->Rec->IloscZamowiona, C("30"));
    t->DodajIloscZamowiona(7, C("2")); // no relation: taken as it is
    EXPECT_EQ(t->Rec->IloscZamowiona, C("32"));
    EXPECT_EQ(t->PrzelicznikJednZakupu(), 1);

    OldObjectPtr<TePozTow> woda(new TePozTow(*pool));
    woda->InitID(3);
    EXPECT_EQ(woda->PrzelicznikJednZakupu(), 12);
}

} // namespace
} // namespace vask::sales
