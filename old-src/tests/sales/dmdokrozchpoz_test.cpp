// The engine's positions (price of stock split by batch price, given price,
// fuellings, product sets), its VAT rules and stock checks, the discounts,
// the totals, and the loyalty settings.

#include "sales/dmdokrozch.h"

#include "core/profiles/secretcipher.h"
#include "db/sql/roundtrips.h"
#include "enginefixture.h"
#include "sales/wendrakloyalty.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

// Each position reads ID:goods quantity @ price, so "2:10 3.00 @ 5.00" is position 2 with goods
// 10. Other fields do not appear, and a test that cares for them checks them separately.
std::string pozycje(const TdmDokRozch &d)
{
    std::string out;
    for (const TPozSprz &p : d.vtPozSprz()) {
        if (!out.empty())
            out += " | ";
        out += QStringLiteral("%1:%2 %3 @ %4").arg(p.ID).arg(p.PozTowID).arg(p.Ilosc.toDecimalString(2),
                                                                           p.Cena.toDecimalString(2)).toStdString();
    }
    return out;
}

// The refusal of 'call': its code and message; "none" when it passes.
std::string odmowa(const std::function<void()> &call)
{
    // Only EDokRozch counts as a refusal. Another exception passes through and fails the test, so
    // a database error is not mistaken for an expected answer.
    try {
        call();
    } catch (const EDokRozch &e) {
        return std::to_string(e.Code()) + " " + e.message().toStdString();
    }
    return "none";
}

// Gives the goods their stock batches and one fuelling on top of the engine test's data. The
// prices and quantities expected below all follow from these rows.
class PozycjeTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        // Coffee: current batch 100 (3 at 5.00), an older batch 101 (4 at 6.00).
        partia(100, 10, "3", 500, "2026-01-10");
        // Prices are in hundredths, so 600 is 6.00. With batch 100 this makes 7 of coffee in
        // stock, the limit several tests lean on.
        partia(101, 10, "4", 600, "2026-01-01");
        // The current batch is the one named here and not the oldest: 100 is dated later than 101
        // and still goes first. Goods 15 gets no such link, which the round trip test relies on.
        exec(QStringLiteral("update poztow set pozmagid = 100 where id = 10"));
        partia(102, 13, "10", 500, "2026-01-01");
        partia(103, 14, "10", 100, "2026-01-01");
        partia(104, 15, "10", 300, "2026-01-01");
        partia(105, 11, "10000", 600, "2026-01-01"); // 100 litres
        exec(QStringLiteral("insert into zbiornik (id, magazynid, poztowid) values (1, 1, 11)"));
        // Fuel is stored in hundredths of a litre, so this fuelling is 45.67 litres at 5.89.
        exec(QStringLiteral("insert into tankowania (id, paliwoid, ilosc, cenajedn, nrdystr, wazid, zbiornikid) "
                            "values (70, 11, 4567, 589, 2, 3, 1)"));
    }
};

} // namespace

TEST_F(PozycjeTest, ThePriceOfStockSplitsTheQuantityByBatchPrice)
{
    auto d = nowyDokument(1);
    // The current batch covers it: one position at its price.
    EXPECT_EQ(d->DodajPozSprz(10, 0, 1, C("2")), 1);
    // The position lives in memory and takes nothing off the stock, so the next call still finds
    // the current batch with its full 3.
    EXPECT_EQ(pozycje(*d), "1:10 2.00 @ 5.00");
    // It does not: the current batch's price first, then the older batches.
    EXPECT_EQ(d->DodajPozSprz(10, 0, 1, C("5"), QStringLiteral("590"), QStringLiteral("H1"), 1, 8), 3);
    // The 5 asked for become 3 at 5.00, the whole current batch, and 2 at 6.00 from the older one.
    // The result of the call is the ID of the last position added.
    EXPECT_EQ(pozycje(*d), "1:10 2.00 @ 5.00 | 2:10 3.00 @ 5.00 | 3:10 2.00 @ 6.00");
    // The third position is checked because it comes from the split: the arguments of the call
    // must reach each part, not just the first.
    const TPozSprz &p = d->vtPozSprz()[2];
    EXPECT_EQ(p.CenaBezRabatu, C("6.00"));
    EXPECT_EQ(p.VATWartProc, C("23"));
    EXPECT_EQ(p.VATSymbol, 1);
    EXPECT_EQ(p.PKWiU, QStringLiteral("10.83"));
    EXPECT_EQ(p.EAN, QStringLiteral("590"));
    EXPECT_EQ(p.HalaNr, QStringLiteral("H1"));
    EXPECT_EQ(p.UzytkownikID, 8);
    EXPECT_EQ(p.TypPozTow, 2);

    // More than the stock: refused before any position is added.
    EXPECT_EQ(odmowa([&] { d->DodajPozSprz(10, 0, 1, C("8")); }),
              "2 Stan magazynu dla Kawa \r\njest zbyt niski aby zdjąć z niego wskazaną ilość!");
    EXPECT_EQ(d->vtPozSprz().size(), 3);

    // Services at their own price without stock; IDs go on across Nowy.
    d->Nowy();
    // A service is not looked up in a warehouse, so the unknown number 99 is accepted.
    EXPECT_EQ(d->DodajPozSprz(12, 0, 99, C("2")), 4);
    EXPECT_EQ(pozycje(*d), "4:12 2.00 @ 20.00");
    // A meter-shift document takes the catalogue price for the whole quantity.
    d->SetTypDok(7);
    // 50 is far above the 7 in stock, so this kind of document is not held to the stock either.
    d->DodajPozSprz(10, 0, 1, C("50"));
    EXPECT_EQ(d->vtPozSprz().last().Cena, C("9.99"));
}

TEST_F(PozycjeTest, BadQuantitiesGoodsAndWarehousesAreRefused)
{
    // One document serves all the cases, so a refusal that left a position behind would show in
    // its own case and in those after it.
    auto d = nowyDokument(1);
    // The digit in front of each text is the error's code: 3 for a quantity, 6 for an unknown ID
    // or fuelling, 2 for too little stock, and 0 for a position that is not found.
    const struct
    {
        const char *name;
        std::function<void()> call;
        const char *expected;
    } cases[] = {
        {"quantity 0", [&] { d->DodajPozSprz(10, 0, 1, C("0")); },
         "3 Ilość dla danej pozycji jest nieprawidłowa!"},
        {"negative quantity at a price", [&] { d->DodajPozSprz(10, 0, 1, C("-1"), C("5")); },
         "3 Ilość dla danej pozycji jest nieprawidłowa!"},
        {"unknown goods", [&] { d->DodajPozSprz(7, 0, 1, C("1")); }, "6 Podany PozTowID=7 jest nieprawidlowy"},
        {"unknown goods at a price", [&] { d->DodajPozSprz(7, 0, 1, C("1"), C("5")); },
         "6 Podany PozTowID=7 jest nieprawidlowy"},
        {"unknown warehouse", [&] { d->DodajPozSprz(10, 0, 9, C("1")); },
         "6 Podany MagazynID=9 nie został odnaleziony!"},
        {"unknown warehouse at a price", [&] { d->DodajPozSprz(10, 0, 9, C("1"), C("5")); },
         "6 Podany MagazynID=9 nie został odnaleziony!"},
        {"short at a price", [&] { d->DodajPozSprz(10, 0, 1, C("7.5"), C("5")); },
         "2 Stan magazynu dla Kawa \r\njest zbyt niski aby zdjąć z niego wskazaną ilość!"},
        {"short fuel", [&] { d->DodajPozSprz(11, 0, 1, C("100.01")); },
         "2 Stan magazynu dla ON \r\njest zbyt niski aby zdjąć z niego wskazaną ilość!"},
        {"unknown fuelling", [&] { d->DodajTankowanie(71, Currency()); }, "6 Tankowanie o ID 71 nie istnieje"},
        {"fuelling above the stock", [&] { d->DodajTankowanie(70, C("100.5")); },
         "2 Stan magazynu dla ON \r\njest zbyt niski aby zdjąć z niego wskazaną ilość!"},
        {"no such position", [&] { d->GetPozTrSprzID4Poz(5); },
         "0 GetPozTrSprzID4Poz:Nie odnaleziono wskazanej pozycji!"},
        {"no such fuelling position", [&] { d->GetPozTrSprzID4TankID(70); },
         "0 GetPozTrSprzID4TankID:Nie odnaleziono wskazanej pozycji!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(odmowa(c.call), c.expected);
        EXPECT_TRUE(d->vtPozSprz().isEmpty());
    }
    // Exactly the stock is fine, at a price too.
    EXPECT_EQ(odmowa([&] { d->DodajPozSprz(10, 0, 1, C("7"), C("5")); }), "none");
    // The 7 of coffee needs both batches, and 100 litres is exactly the 10000 stored for the fuel.
    EXPECT_EQ(odmowa([&] { d->DodajPozSprz(11, 0, 1, C("100")); }), "none");
}

TEST_F(PozycjeTest, AFuellingBecomesAFuelPosition)
{
    auto d = nowyDokument(3);
    // A zero quantity means the fuelling's own, 45.67 litres. A quantity given by the caller
    // replaces it, as the 10 further down does.
    const qint32 id = d->DodajTankowanie(70, Currency(), 1, 8);
    ASSERT_EQ(d->vtPozSprz().size(), 1);
    const TPozSprz &p = d->vtPozSprz()[0];
    EXPECT_EQ(p.ID, id);
    EXPECT_EQ(p.PozTowID, 11);
    EXPECT_EQ(p.AwardPrizeProductGlobalId, 11);
    EXPECT_EQ(p.MagazynID, 1);
    EXPECT_EQ(p.Ilosc, C("45.67"));
    EXPECT_EQ(p.Cena, C("5.89"));
    EXPECT_EQ(p.EAN, QStringLiteral("111"));
    EXPECT_EQ(p.TankID, 70);
    EXPECT_EQ(p.NrDystr, 2);
    EXPECT_EQ(p.NrWaz, 3);
    EXPECT_EQ(p.Premiowany, 1);
    // The answer is the place in the list counted from 0, not the position's ID, which starts at
    // 1.
    EXPECT_EQ(d->GetPozTrSprzID4TankID(70), 0);
    d->DodajTankowanie(70, C("10"));
    EXPECT_EQ(d->vtPozSprz()[1].Ilosc, C("10.00"));
}

TEST_F(PozycjeTest, GoodsNotSubjectToVatOnlyOnDebitNotesUnlessCarWash)
{
    // Goods 13 is not subject to VAT, 10 and 12 are taxed, and 14 is accepted on both kinds of
    // document. Kind 18 takes goods 13 like the debit note, kind 38, and the car wash setting
    // lifts the rule in both directions.
    const struct
    {
        int typDok;
        int tow;
        bool myjnia;
        const char *expected;
    } cases[] = {
        {1, 13, false, "6 Dokument nie będący notą obciążeniową nie może zawierać \r\ntowaru nie podlegającego VAT."},
        {3, 13, false, "6 Dokument nie będący notą obciążeniową nie może zawierać \r\ntowaru nie podlegającego VAT."},
        {38, 13, false, "none"},
        {18, 13, false, "none"},
        {1, 14, false, "none"},
        {38, 10, false, "6 Dokument noty obciążeniowej może zawierać tylko towary nie podlegające VAT"},
        {38, 14, false, "none"},
        {38, 12, false, "6 Dokument noty obciążeniowej może zawierać tylko towary nie podlegające VAT"},
        {1, 13, true, "none"},
        {38, 10, true, "none"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.typDok << " goods " << c.tow << " car wash " << c.myjnia);
        // Without the reset a car wash value read for one row could still hold for the next.
        ResetDokRozchPrzelaczniki();
        reg->WriteBool(QStringLiteral("Myjnia"), QStringLiteral("Myjnia"), c.myjnia);
        auto d = nowyDokument(c.typDok);
        EXPECT_EQ(odmowa([&] { d->DodajPozSprz(c.tow, 0, 1, C("1"), C("2.50")); }), c.expected);
        EXPECT_EQ(d->vtPozSprz().size(), std::string(c.expected) == "none" ? 1 : 0);
        // The same rule holds at the price of stock.
        EXPECT_EQ(odmowa([&] { d->DodajPozSprz(c.tow, 0, 1, C("1")); }), c.expected);
    }
}

TEST_F(PozycjeTest, AProductSetAddsItsComponents)
{
    addGoods(db(), {.ID = 500, .Nazwa = "Zestaw", .VATID = 21, .TypPozTow = 16});
    // The first component takes the price of stock. The second has its price forced, so 15.00
    // replaces the service's own 20.00. The third, fuel, yields no position.
    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene) values "
                        "(1, 500, 10, 2, 0, '0'), (2, 500, 12, 1, 15, '1'), (3, 500, 11, 5, 0, '0')"));
    exec(QStringLiteral("update poztow set kodkresk = '777' where id = 12"));
    auto d = nowyDokument(1);
    // The set's quantity does not multiply the components.
    const qint32 last = d->DodajPozSprz(500, 9, 1, C("3"), QString(), QString(), 0, 0, Currency(), 0, 500);
    EXPECT_EQ(pozycje(*d), "1:10 2.00 @ 5.00 | 2:12 1.00 @ 15.00");
    EXPECT_EQ(last, 2);
    // The call passes no bar code, so the component brings its own from the goods row.
    EXPECT_EQ(d->vtPozSprz()[1].EAN, QStringLiteral("777"));
    EXPECT_EQ(d->vtPozSprz()[1].KompletID, 500);
    EXPECT_EQ(d->vtPozSprz()[1].AwardPrizeProductGlobalId, 0);
    // A component short of stock stops the set after what it added.
    exec(QStringLiteral("update defpoztow set ilosc = 20 where id = 1"));
    EXPECT_EQ(odmowa([&] { d->DodajPozSprz(500, 0, 1, C("1")); }).substr(0, 1), "2");
    EXPECT_EQ(d->vtPozSprz().size(), 2);
}

TEST_F(PozycjeTest, DiscountsStartFromThePriceBeforeDiscount)
{
    auto d = nowyDokument(1);
    const qint32 a = d->DodajPozSprz(10, 0, 1, C("1"), C("9.99"));
    const qint32 b = d->DodajPozSprz(10, 0, 1, C("1"), C("9.99"));
    const qint32 c = d->DodajPozSprz(15, 0, 1, C("1"), C("3.00"));
    d->DodajRabat4Poz(a, true, C("5"));
    // 5 % off 9.99 is 9.4905, rounded to 9.49.
    EXPECT_EQ(d->vtPozSprz()[0].Cena, C("9.49"));
    EXPECT_EQ(d->vtPozSprz()[0].RabatProc, 1);
    d->DodajRabat4Poz(a, false, C("12.00"));
    // An amount above the price is recorded as the discount but leaves the price as it was: 9.49
    // here, and 9.99 for position b, which had no discount before.
    EXPECT_EQ(d->vtPozSprz()[0].Cena, C("9.49"));
    EXPECT_EQ(d->vtPozSprz()[0].RabatWar, C("12.00"));
    EXPECT_EQ(d->vtPozSprz()[0].RabatProc, 0);
    d->DodajRabat4Poz(b, false, C("12.00"));
    EXPECT_EQ(d->vtPozSprz()[1].Cena, C("9.99"));
    d->DodajRabat4Poz(b, false, C("0.50"));
    EXPECT_EQ(d->vtPozSprz()[1].Cena, C("9.49"));

    // The refusal of an unknown position must change nothing, so the whole list is compared before
    // and after.
    const std::string przed = pozycje(*d);
    d->UstawBiezacaPozycje(0);
    EXPECT_EQ(odmowa([&] { d->DodajRabat4Poz(99, true, C("5")); }),
              "6 DodajRabat4Poz: Nie odnaleziono wskazanej pozycji!");
    EXPECT_EQ(pozycje(*d), przed);
    d->DodajRabat4PozTow(10, true, C("10"), false);
    // 10 % is taken off 9.99 and gives 8.99; taken off the 9.49 already discounted it would be
    // 8.54. Both coffee positions change, and the current position moves from 0 to the last one
    // changed.
    EXPECT_EQ(pozycje(*d), "1:10 1.00 @ 8.99 | 2:10 1.00 @ 8.99 | 3:15 1.00 @ 3.00");
    EXPECT_EQ(d->BiezacaPozycja(), 1);
    d->DodajRabat4Poz(c, true, C("100"), true);
    // A 100 % discount does not bring the price to zero here: position c keeps 3.00, and the
    // current position stays where it was.
    EXPECT_EQ(d->vtPozSprz()[2].Cena, C("3.00"));
    EXPECT_EQ(d->BiezacaPozycja(), 1);
}

TEST_F(PozycjeTest, TheCustomersDiscountTermsByKindGroupAndGoods)
{
    // The terms are hundredths of a percent: 300 takes 3 % off fuel, 6.00 to 5.82, and 500 takes 5
    // % off services, 20.00 to 19.00. The article term of 700 has no effect while rabatma is 18.
    exec(QStringLiteral("update kontrahent set rabatma = 18, rabatpaliwotyp = 1, rabatpaliwowartosc = 300, "
                        "rabatuslugatyp = 1, rabatuslugawartosc = 500, rabatartykultyp = 1, rabatartykulwartosc = 700 "
                        "where id = 6"));
    auto d = nowyDokument(1);
    d->DodajPozSprz(11, 0, 1, C("10"), C("6.00"));
    d->DodajPozSprz(12, 0, 1, C("1"), C("20.00"));
    d->DodajPozSprz(10, 0, 1, C("1"), C("10.00"));
    d->DodajPozSprz(15, 0, 1, C("1"), C("3.00"));
    // The customer is set after the positions, so his terms must reach what is already on the
    // document.
    d->UstawKontrah(6, true);
    EXPECT_EQ(pozycje(*d), "1:11 10.00 @ 5.82 | 2:12 1.00 @ 19.00 | 3:10 1.00 @ 10.00 | 4:15 1.00 @ 3.00");

    // Group 7 (coffee) 10 %, then coffee itself 0.50 off: the goods item wins.
    exec(QStringLiteral("insert into rabaty (id, kontrahid, poztowid, rabatprocentowy, rabatwartosc, typ) values "
                        "(1, 6, 7, 1, 1000, 3), (2, 6, 10, 0, 50, 2), (3, 6, 8, 0, 50, 3), (4, 5, 15, 1, 5000, 2)"));
    // A percentage of 1000 is 10 %, an amount of 50 is 0.50. Coffee would be 9.00 by its group and
    // is 9.50 by its own item. Goods 15 gets 0.50 from group 8, and the 50 % of customer 5 must
    // not touch it.
    d->DodajRabaty4Kontrah(6);
    EXPECT_EQ(pozycje(*d), "1:11 10.00 @ 5.82 | 2:12 1.00 @ 19.00 | 3:10 1.00 @ 9.50 | 4:15 1.00 @ 2.50");
    // Articles take the article term when the customer has it.
    exec(QStringLiteral("update kontrahent set rabatma = 8 where id = 6"));
    exec(QStringLiteral("delete from rabaty"));
    d->DodajRabaty4Kontrah(6);
    // With rabatma at 8 the 7 % for articles applies: 10.00 to 9.30 and 3.00 to 2.79. Fuel and
    // service keep the prices from the earlier calls.
    EXPECT_EQ(pozycje(*d), "1:11 10.00 @ 5.82 | 2:12 1.00 @ 19.00 | 3:10 1.00 @ 9.30 | 4:15 1.00 @ 2.79");
}

// Each addition reads the goods row with its VAT rate, the warehouse, the
// stock and the current batch in one statement, and the batch prices in a
// second one only when the current batch does not cover the quantity; a
// fuelling reads the fuelling first. The statements are prepared once per
// engine.
TEST_F(PozycjeTest, AddingAPositionTakesAtMostTwoRoundTrips)
{
    auto d = nowyDokument(1);
    db::RoundTripCounter rt(db());
    // A counter that is not active would make the figures below meaningless, so the test stops
    // here.
    ASSERT_TRUE(rt.isActive());
    // The order matters, because the first pass is compared as one list: the split adds two
    // positions and the refused case none, which makes eight.
    const struct
    {
        const char *name;
        std::function<void()> call;
        int roundTrips;
    } cases[] = {
        {"the current batch covers it", [&] { d->DodajPozSprz(10, 0, 1, C("1")); }, 1},
        {"split by batch price", [&] { d->DodajPozSprz(10, 0, 1, C("4")); }, 2},
        {"one batch, not the current one", [&] { d->DodajPozSprz(15, 0, 1, C("2")); }, 2},
        {"fuel", [&] { d->DodajPozSprz(11, 0, 1, C("20")); }, 1},
        {"a service", [&] { d->DodajPozSprz(12, 0, 1, C("1")); }, 1},
        {"at a given price", [&] { d->DodajPozSprz(15, 0, 1, C("1"), C("2.50")); }, 1},
        {"a fuelling", [&] { d->DodajTankowanie(70, C("10")); }, 2},
        {"refused: short of stock", [&] { EXPECT_NE(odmowa([&] { d->DodajPozSprz(10, 0, 1, C("50")); }), "none"); }, 1},
    };
    // The first document prepares the engine's statements; the second counts.
    for (const auto &c : cases)
        c.call();
    EXPECT_EQ(pozycje(*d), "1:10 1.00 @ 5.00 | 2:10 3.00 @ 5.00 | 3:10 1.00 @ 6.00 | 4:15 2.00 @ 3.00 | "
                           "5:11 20.00 @ 6.00 | 6:12 1.00 @ 20.00 | 7:15 1.00 @ 2.50 | 8:11 10.00 @ 5.89");
    // Nowy empties the document but keeps the engine, and with it the statements prepared in the
    // first pass.
    d->Nowy();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rt.reset();
        c.call();
        // Equality and not a limit: a change that saves a round trip also fails here and asks for
        // the new figure.
        EXPECT_EQ(rt.roundTrips(), c.roundTrips);
    }

    // A document of twenty lines with its customer, his discount terms and
    // the payment: the lines at most two each, the rest under ten.
    rt.reset();
    d->Nowy();
    d->UstawKontrah(6, true);
    for (int i = 0; i < 20; ++i)
        d->DodajPozSprz(i % 2 ? 15 : 12, 0, 1, C("0.1"));
    d->DodajFormaPl(1, 0, C("10"));
    EXPECT_LE(rt.roundTrips(), 2 * 20 + 10);
}

TEST_F(PozycjeTest, TheGrossOfThePositionsInMemory)
{
    auto d = nowyDokument(1);
    // A document without positions totals zero and does not raise an error.
    EXPECT_EQ(d->RazemWartosc(), Currency());
    d->DodajPozSprz(12, 0, 1, C("1"), C("61.50"));
    d->DodajPozSprz(12, 0, 1, C("1"), C("61.51"));
    d->DodajPozSprz(15, 0, 1, C("1"), C("10.80"));
    EXPECT_EQ(d->RazemWartosc(), C("133.81"));
    // Each position's value is rounded before it is summed: 2 x 0.335 each.
    d->Nowy();
    d->DodajPozSprz(12, 0, 1, C("0.5"), C("0.67"));
    d->DodajPozSprz(12, 0, 1, C("0.5"), C("0.67"));
    // 0.5 x 0.67 is 0.335, rounded to 0.34, and two of them make 0.68. Rounding only the sum would
    // give 0.67.
    EXPECT_EQ(d->RazemWartosc(), C("0.68"));
}

TEST_F(PozycjeTest, AStoredDocumentIsTotalledIntoItsHeader)
{
    auto d = nowyDokument(1);
    // The inner handler checks the text and throws the exception on, so that EXPECT_THROW still
    // sees it and also fails when nothing is thrown.
    EXPECT_THROW(
        {
            try {
                TdmDokRozch pusty(db(), srodowisko());
                pusty.Otworz(-1);
                pusty.PodliczDokument();
            } catch (const std::runtime_error &e) {
                EXPECT_STREQ(e.what(), "Brak danych dla podliczenia dokumentu.");
                throw;
            }
        },
        std::runtime_error);

    // The totals start as 1, so the assertion below cannot pass on values that were already there.
    addSalesHeader(db(), {.ID = 80, .TypDok = 1, .Data = DT("2026-02-01"), .UzytkownikId = 1, .RazemWartosc = 1,
                          .RazemVAT = 1, .RazemRabat = 1});
    addSalesPosition(db(), {.ID = 1, .NaglDokRozchID = 80, .PozTowID = 10, .Ilosc = C("1"), .VatWartProc = 2300,
                            .CenaJed = 6150, .Lp = 1, .Kwota = 6150});
    addSalesPosition(db(), {.ID = 2, .NaglDokRozchID = 80, .PozTowID = 10, .Ilosc = C("1"), .VatWartProc = 2300,
                            .CenaJed = 6151, .Lp = 2, .Kwota = 6151});
    addSalesPosition(db(), {.ID = 3, .NaglDokRozchID = 80, .PozTowID = 15, .Ilosc = C("1"), .VatWartProc = 800,
                            .CenaJed = 1080, .Lp = 3, .Kwota = 1080});
    // 45.67 litres at 5.80 is 264.89 after rounding. The price before the discount was 6.00, so
    // the discount is 0.20 x 45.67 = 9.13, the only one in the document.
    addSalesPosition(db(), {.ID = 4, .NaglDokRozchID = 80, .PozTowID = 11, .Ilosc = C("4567"), .VatWartProc = 2300,
                            .CenaJed = 580, .Lp = 4, .Kwota = 26489, .CenaJednPrzedRabatem = 600});
    d->Otworz(80);
    d->PodliczDokument();
    // Gross is 6150 + 6151 + 1080 + 26489 = 39870. VAT is contained in it: 23/123 of 38790 is
    // 7253, 8/108 of 1080 is 80, together 7333.
    EXPECT_EQ(rows("select razemwartosc, razemvat, razemrabat from nagldokrozch where id = 80"), "39870 7333 913");
    // The header held in memory must carry the new totals as well as the stored row.
    EXPECT_EQ(d->Naglowek().integer(QStringLiteral("razemvat")), 7333);

    // More rates than a stored document holds: refused by name, header as it was.
    exec(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztowid, lp, ilosc, vatwartproc, cenajed, "
                        "cenajednprzedrabatem, kwota) select 10 + g, 80, 10, 10 + g, 1, 100 * g, 100, 100, 100 "
                        "from generate_series(1, 6) g"));
    // Opened again so the engine sees the added rows. Their six rates, 1 to 6 %, join 23 and 8 %,
    // one more than the seven allowed.
    d->Otworz(80);
    try {
        d->PodliczDokument();
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Dokument zawiera 8 stawek VAT, a podliczyć można najwyżej 7.");
    }
    EXPECT_EQ(rows("select razemwartosc, razemvat, razemrabat from nagldokrozch where id = 80"), "39870 7333 913");
}

TEST_F(PozycjeTest, LoyaltyDefaultsAreWrittenOnceAndTheApiKeyKeptEnciphered)
{
    // A null pointer is accepted and does nothing.
    UstawDomyslneWendrakLoyalty(nullptr);
    UstawDomyslneWendrakLoyalty(reg.get());
    const QString s = QStringLiteral("WendrakLoyalty");
    EXPECT_TRUE(reg->ValueExists(s, QStringLiteral("On")));
    // The default passed here is true, so false can only come from the stored value.
    EXPECT_FALSE(reg->ReadBool(s, QStringLiteral("On"), true));
    EXPECT_TRUE(reg->ValueExists(s, QStringLiteral("ApiURL")));
    EXPECT_EQ(WendrakLoyaltyApiKey(*reg), QString());

    reg->WriteBool(s, QStringLiteral("On"), true);
    reg->WriteString(s, QStringLiteral("URL"), QStringLiteral("https://lojalnosc.example"));
    // A key put there in clear is enciphered by the next start.
    reg->WriteString(s, QStringLiteral("ApiKey"), QStringLiteral("tajny-klucz-123"));
    // This second call must leave On and URL as the user set them; the key is the one value it
    // rewrites.
    UstawDomyslneWendrakLoyalty(reg.get());
    EXPECT_TRUE(reg->ReadBool(s, QStringLiteral("On"), false));
    EXPECT_EQ(reg->ReadString(s, QStringLiteral("URL"), QString()), QStringLiteral("https://lojalnosc.example"));
    const QString zapisany = reg->ReadString(s, QStringLiteral("ApiKey"), QString());
    EXPECT_TRUE(looksEnciphered(zapisany));
    EXPECT_FALSE(zapisany.contains(QStringLiteral("tajny")));
    EXPECT_EQ(WendrakLoyaltyApiKey(*reg), QStringLiteral("tajny-klucz-123"));
    // Storing through this function replaces the earlier key, and the reading function gives back
    // the clear text.
    EXPECT_TRUE(ZapiszWendrakLoyaltyApiKey(*reg, QStringLiteral("nowy")));
    EXPECT_EQ(WendrakLoyaltyApiKey(*reg), QStringLiteral("nowy"));
}
