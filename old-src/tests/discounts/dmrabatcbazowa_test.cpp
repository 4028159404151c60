/*
 * Tests the calculators that weigh a contractor's base price against card, contractor and
 * promotion discounts: the parent, its promotions member and the plus member. Each test writes
 * rules and settings, then parent(), promoCalc() or plus() runs one position through a new
 * calculator and returns the saved fields as one string. Rules and settings stay in place between
 * the runs of a test, so later expectations build on earlier lines. The same rules are often given
 * to two or three calculators to pin down where their results differ.
 */
#include "promofixture.h"

#include "discounts/calculators/dmrabatcbazowa.h"
#include "discounts/calculators/rabatfactory.h"

#include <gtest/gtest.h>

namespace vask::discounts::test {
namespace {

const QString kKartySekcja = QStringLiteral("Sprzedaz\\LoyalityCardPrefix");

// Contractor 1 and item 10 at 6.00 on Tuesday 2024-03-05 12:00; discount
// cards on with the prefix "777".
class RabatCBazowaTest : public PromoTest
{
protected:
    void SetUp() override
    {
        PromoTest::SetUp();
        contractor(1, 50, {.TypKontrah = 1});
        // Opcje 16384 is what excludes contractor 2 from promotions; otherwise it is set up like
        // contractor 1.
        contractor(2, 50, {.TypKontrah = 1, .Opcje = 16384});
        reg->WriteBool(kKartySekcja, QStringLiteral("KartyRabatoweOn"), true);
        reg->WriteString(kKartySekcja, QStringLiteral("LoyalityCardPrefix"), QStringLiteral("777"));
    }
    void card(const char *value, bool proc)
    {
        reg->WriteString(kKartySekcja, QStringLiteral("ArtykulyRabatWart"), QString::fromLatin1(value));
        reg->WriteBool(kKartySekcja, QStringLiteral("ArtykulyRabatProc"), proc);
    }
    // The contractor's discount of item 10 (hundredths).
    void own(int kontrah, int wartosc, int procentowy)
    {
        // The flag decides how wartosc is read: 50 with 0 is 0.50 off, 500 with 1 is 5 % off.
        rule(kontrah, 1, 2, 10, {{QStringLiteral("rabatstalyon"), 1}, {QStringLiteral("rabatprocentowy"), procentowy},
                                 {QStringLiteral("rabatwartosc"), wartosc}});
    }
    void basePrice(int kontrah, int grosze)
    {
        // Rule type 1 carries the price itself: 580 means that the item costs 5.80.
        rule(kontrah, 1, 1, 10, {{QStringLiteral("rabatprocentowy"), 0}, {QStringLiteral("rabatwartosc"), grosze}});
    }
    void deviation(int kontrah, int grosze)
    {
        // Rule type 108 carries a reduction of the dispenser price: 10 turns 6.00 into 5.90.
        rule(kontrah, 1, 108, 10, {{QStringLiteral("rabatprocentowy"), 0}, {QStringLiteral("rabatwartosc"), grosze}});
    }
    // "CenaBezRabatu Cena RabatWartosc RabatTyp CenaDystr" after a run.
    template <class Calc>
    std::string run(int kontrah = 1, const std::function<void(Calc &)> &setup = {}, const char *cenaBezRabatu = "6")
    {
        TMemPozycje p;
        position(p, "6");
        p.Open();
        p.Edit();
        // CenaKartoteka stays at 6.00 while the other two prices take the caller's value, which
        // makes it visible whether a calculator starts from the catalogue or from the caller's
        // price.
        p.SetCurrency(QStringLiteral("CenaBezRabatu"), C(cenaBezRabatu));
        p.SetCurrency(QStringLiteral("Cena"), C(cenaBezRabatu));
        p.Post();
        p.Close();
        Calc calc(db());
        calc.SetClock(&clock);
        calc.SetKartaID(QStringLiteral("7770001"));
        calc.SetKontrahID(kontrah);
        calc.SetCzyKontrahentaWybranoZKarty(true);
        calc.SetPozycje(&p);
        // Runs after the common setters and before the calculation, so a test can add to or
        // override what was set above.
        if (setup)
            setup(calc);
        calc.ObliczRabat();
        p.First();
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(p.AsCurrency(QStringLiteral("CenaBezRabatu")).toDecimalString(2), p.AsCurrency(QStringLiteral("Cena")).toDecimalString(2),
                 p.AsCurrency(QStringLiteral("RabatWartosc")).toDecimalString(2))
            .arg(p.AsInteger(QStringLiteral("RabatTyp")))
            .arg(p.AsCurrency(QStringLiteral("CenaDystr")).toDecimalString(2))
            .toStdString();
    }
    std::string parent(int kontrah = 1) { return run<TdmRabatKartaKontrahCBazowa>(kontrah); }
    std::string promoCalc(int kontrah = 1, const std::function<void(TdmRabatKartaKontrahCBazowaPromo &)> &setup = {})
    {
        return run<TdmRabatKartaKontrahCBazowaPromo>(kontrah, setup);
    }
    std::string plus(int kontrah = 1, const char *cena = "6") { return run<TdmRabatCBazowaPlus>(kontrah, {}, cena); }
};

TEST_F(RabatCBazowaTest, PromotionsMemberTakesTheLowestPriceWithinTheItemsFloor)
{
    promo(2, 10, 1000, 1); // 10 %: 5.40
    own(1, 50, 0);         // 0.50: 5.50
    EXPECT_EQ(promoCalc(), "6.00 5.40 10.00 1 0.00");
    // The promotion would take off 0.60, but the item allows 0.40, so the price stops at 5.60 and
    // the discount is saved as an amount of type 0 instead of 10 %. A maximum of 0 further down
    // means no limit.
    exec(QStringLiteral("update poztow set maxrabatkwota = 0.40 where id = 10"));
    EXPECT_EQ(promoCalc(), "6.00 5.60 0.40 0 0.00");
    // The contractor's own discount beats a smaller promotion.
    exec(QStringLiteral("update poztow set maxrabatkwota = 0 where id = 10"));
    exec(QStringLiteral("update rabaty set rabatwartosc = 500 where kontrahtyp = 0"));
    EXPECT_EQ(promoCalc(), "6.00 5.50 0.50 0 0.00");
}

TEST_F(RabatCBazowaTest, PromotionsOnlyForContractorsWithoutDiscountDropThePromotion)
{
    promo(2, 10, 2000, 1); // 20 %: 4.80
    basePrice(1, 580);
    EXPECT_EQ(promoCalc(), "6.00 4.80 20.00 1 0.00");
    reg->WriteBool(QStringLiteral("Rabaty"), QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu"), true);
    // The first run worked with the old setting, so the parameters are reset before the next one.
    // Without the promotion the base price of 5.80 remains, as a plain price with no discount.
    TDiscountParameters::Reset();
    EXPECT_EQ(promoCalc(), "5.80 5.80 0.00 1 0.00");
    EXPECT_EQ(plus(), "5.80 5.80 0.00 1 0.00");
}

TEST_F(RabatCBazowaTest, ThePromotionNamedByRabatIdWinsOverALargerContractorDiscount)
{
    promo(2, 10, 200, 1, {{QStringLiteral("id"), 41}, {QStringLiteral("opcje"), 1}});
    own(1, 1000, 1);
    EXPECT_EQ(promoCalc(), "6.00 5.40 10.00 1 0.00");
    // The named promotion gives 2 %, 5.88, and is taken although the contractor's 10 % would give
    // 5.40.
    EXPECT_EQ(promoCalc(1, [](TdmRabatKartaKontrahCBazowaPromo &c) { c.SetRabatId(41); }), "6.00 5.88 2.00 1 0.00");
    // A promotion not valid now leaves the ordinary choice.
    exec(QStringLiteral("update rabaty set dni = 0 where id = 41"));
    EXPECT_EQ(promoCalc(1, [](TdmRabatKartaKontrahCBazowaPromo &c) { c.SetRabatId(41); }), "6.00 5.40 10.00 1 0.00");
}

TEST_F(RabatCBazowaTest, ParentMemberComparesBasePriceCardAndContractor)
{
    basePrice(1, 580);
    card("5", true); // 5.70
    EXPECT_EQ(parent(), "6.00 5.70 5.00 1 0.00");
    // A winning base price replaces CenaBezRabatu as well and leaves no discount, whereas a
    // winning discount is counted from 6.00.
    card("1", true); // 5.94: the base price wins
    EXPECT_EQ(parent(), "5.80 5.80 0.00 1 0.00");
    own(1, 30, 0); // 5.70 below the base price
    EXPECT_EQ(parent(), "6.00 5.70 0.30 0 0.00");
}

TEST_F(RabatCBazowaTest, ADeviationPriceIsAPlainPriceThatKeepsTheDispenserPrice)
{
    // The price before the deviation, 6.00, is kept in CenaDystr.
    deviation(1, 10); // 5.90
    EXPECT_EQ(parent(), "5.90 5.90 0.00 1 6.00");
    EXPECT_EQ(promoCalc(), "5.90 5.90 0.00 1 6.00");
}

TEST_F(RabatCBazowaTest, APositionWithoutRulesEndsDifferentlyInParentAndPromotionsMember)
{
    // Without rules the parent still saves type 1 and the dispenser price; the promotions member
    // saves type 0 and no dispenser price.
    EXPECT_EQ(parent(), "6.00 6.00 0.00 1 6.00");
    EXPECT_EQ(promoCalc(), "6.00 6.00 0.00 0 0.00");
}

TEST_F(RabatCBazowaTest, PlusMemberWritesTheBestDiscountOnTheLowerOfBaseAndDeviationPrice)
{
    basePrice(1, 580);
    deviation(1, 10); // 5.90
    own(1, 500, 1);   // 5 %: 5.80 - 0.30 = 5.50 compared, 5.80 - 0.29 written
    EXPECT_EQ(plus(), "5.80 5.51 5.00 1 6.00");
    // The deviation below the base price becomes the new price.
    exec(QStringLiteral("update rabaty set rabatwartosc = 40 where typ = 108"));
    // 6.00 less 0.40 is 5.60, now below the base price of 5.80; 5 % of it is 0.28, hence 5.32.
    EXPECT_EQ(plus(), "5.60 5.32 5.00 1 6.00");
}

TEST_F(RabatCBazowaTest, PlusMemberStartsFromTheCallersPricesAndKeepsTheFloor)
{
    EXPECT_EQ(plus(1, "5.50"), "5.50 5.50 0.00 1 0.00");
    promo(2, 10, 1000, 1);
    EXPECT_EQ(plus(1, "5.50"), "5.50 4.95 10.00 1 0.00");
    exec(QStringLiteral("update poztow set maxrabatkwota = 0.20 where id = 10"));
    // The floor is measured from the caller's 5.50 and not from the catalogue's 6.00: 5.50 less
    // 0.20 is 5.30.
    EXPECT_EQ(plus(1, "5.50"), "5.50 5.30 0.20 0 0.00");
}

TEST_F(RabatCBazowaTest, AContractorExcludedFromPromotionsGetsNone)
{
    promo(2, 10, 1000, 1);
    EXPECT_EQ(promoCalc(2), "6.00 6.00 0.00 0 0.00");
    EXPECT_EQ(plus(2), "6.00 6.00 0.00 1 0.00");
    // The same promotion still works for contractor 1, so the results above come from the
    // exclusion and not from an invalid promotion.
    EXPECT_EQ(promoCalc(1), "6.00 5.40 10.00 1 0.00");
}

TEST_F(RabatCBazowaTest, NoPriceOfZeroOrLessIsSaved)
{
    // The result would be -1.00, so the restored price stays. The parent ends with type 0 here,
    // unlike in the test without rules, where it saves type 1.
    own(1, 700, 0); // 7.00 off a 6.00 price
    EXPECT_EQ(parent(), "6.00 6.00 0.00 0 0.00");
    EXPECT_EQ(promoCalc(), "6.00 6.00 0.00 0 0.00");
    EXPECT_EQ(plus(), "6.00 6.00 0.00 1 0.00");
}

TEST_F(RabatCBazowaTest, TheFactoryMakesTheBasePriceFamily)
{
    EXPECT_NE(dynamic_cast<TdmRabatKartaKontrahCBazowaPromo *>(
                  CreateRabatCalculator(RabatCalculatorKind::KartaKontrahCBazowaPromo, db()).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TdmRabatCBazowaPlus *>(CreateRabatCalculator(RabatCalculatorKind::CBazowaPlus, db()).get()), nullptr);
    reg->WriteString(QStringLiteral("Rabaty"), QStringLiteral("RabatyTyp"), QStringLiteral("kambro"));
    TDiscountParameters::Reset();
    const QSqlDatabase session = db();
    // The factory call without a kind chooses by the RabatyTyp setting, so the parameters are
    // reset and read again before it.
    TDiscountParameters::ReadVariables(&session);
    const auto calc = CreateRabatCalculator(db());
    EXPECT_EQ(calc->Name(), QStringLiteral("dmRabatKartaKontrahCBazowaPromo"));
}

} // namespace
} // namespace vask::discounts::test
