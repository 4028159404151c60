/*
 * Tests the calculator that combines a discount card with the contractor's own discount. Settings
 * describe the card and rules in the database describe the contractor; run() puts one position
 * through a new calculator and str() turns the saved prices into a string to compare. KtoryRabat
 * decides how the two discounts meet, while a fixed price, the item's maximum discount and the ban
 * on zero prices act on top of that. Tests over SPRZ_POZYCJE build the calculator themselves,
 * because there the saving in the table, the transaction and the log matter too.
 */
#include "discountfixture.h"

#include "db/sql/transaction.h"
#include "discounts/calculators/dmrabatkartakontrah.h"
#include "discounts/pozycje.h"

#include <gtest/gtest.h>

namespace vask::discounts::test {
namespace {

const QString kKarty = QStringLiteral("Sprzedaz\\LoyalityCardPrefix");

// Contractor 1 (kind 1) and item 10, an article at 6.00; discount cards on
// with the prefix "777".
class RabatKartaKontrahTest : public DiscountTest
{
protected:
    void SetUp() override
    {
        DiscountTest::SetUp();
        contractor(1, 50, {.TypKontrah = 1});
        // Kind 8 is a fleet-card company, which is exempt from the rule that a contractor must be
        // read from a card.
        contractor(8, 0, {.TypKontrah = 8});
        item(10, 2, 7);
        reg->WriteBool(kKarty, QStringLiteral("KartyRabatoweOn"), true);
        reg->WriteString(kKarty, QStringLiteral("LoyalityCardPrefix"), QStringLiteral("777"));
    }
    void card(const char *value, bool proc, int ktory)
    {
        // Stored as text, so a value may have a decimal comma, as "0,2" does in the table of
        // cases.
        reg->WriteString(kKarty, QStringLiteral("ArtykulyRabatWart"), QString::fromLatin1(value));
        reg->WriteBool(kKarty, QStringLiteral("ArtykulyRabatProc"), proc);
        reg->WriteInteger(kKarty, QStringLiteral("KtoryRabat"), ktory);
    }
    void own(int wartosc, int procentowy, int typ = 2)
    {
        // Values are in hundredths: 30 with procentowy 0 is 0.30 off, 500 with 1 is 5 % off.
        rule(1, 1, typ, 10, {{QStringLiteral("rabatstalyon"), 1}, {QStringLiteral("rabatprocentowy"), procentowy},
                             {QStringLiteral("rabatwartosc"), wartosc}});
    }
    struct Pos
    {
        Currency cenaBezRabatu, cena, rabatWartosc;
        qint64 rabatTyp;
    };
    // One position at 'price' computed for contractor 'kontrah' with 'karta'.
    Pos run(const QString &karta = QStringLiteral("7770001"), int kontrah = 1, bool zKarty = true,
            const char *price = "6", std::function<void(TdmRabatKartaKontrah &)> setup = {})
    {
        TMemPozycje p;
        // TankID 0 means that no fuelling stands behind the position, so the price comes from the
        // position itself.
        p.AppendPosition({{QStringLiteral("ID"), 1}, {QStringLiteral("PozTowID"), 10}, {QStringLiteral("TypPozTow"), 2},
                          {QStringLiteral("TankID"), 0}, {QStringLiteral("Ilosc"), QVariant::fromValue(C("1"))},
                          {QStringLiteral("CenaKartoteka"), QVariant::fromValue(C(price))},
                          {QStringLiteral("CenaBezRabatu"), QVariant::fromValue(C(price))},
                          {QStringLiteral("Cena"), QVariant::fromValue(C(price))}, {QStringLiteral("RabatTyp"), 0},
                          {QStringLiteral("RabatWartosc"), QVariant::fromValue(Currency())}});
        TdmRabatKartaKontrah calc(db());
        calc.SetKartaID(karta);
        calc.SetKontrahID(kontrah);
        calc.SetCzyKontrahentaWybranoZKarty(zKarty);
        calc.SetPozycje(&p);
        // Called last before the run, so a test can switch members of this one calculator without
        // touching the settings.
        if (setup)
            setup(calc);
        calc.ObliczRabat();
        p.First();
        // The values are copied out because the positions end with this function.
        return {p.AsCurrency(QStringLiteral("CenaBezRabatu")), p.AsCurrency(QStringLiteral("Cena")),
                p.AsCurrency(QStringLiteral("RabatWartosc")), p.AsInteger(QStringLiteral("RabatTyp"))};
    }
    static std::string str(const Pos &p)
    {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(p.cenaBezRabatu.toDecimalString(2), p.cena.toDecimalString(2), p.rabatWartosc.toDecimalString(2))
            .arg(p.rabatTyp)
            .toStdString();
    }
};

TEST_F(RabatKartaKontrahTest, TheCardAndTheContractorsDiscountCombineByKtoryRabat)
{
    // At 6.00 a discount of 5 % is worth 0.30, which makes the ties. Mode 4 adds two percentages
    // as percentages, 3 % and 2 % giving 5 %, but turns a mixed pair into amounts: 0.30 and 0.30
    // give 0.60, saved as type 0. In mode 3 the card's 3 % is worth 0.18, less than 0.30, hence
    // 5.82.
    struct Case
    {
        const char *name;
        const char *cardValue;
        bool cardProc;
        int ownValue, ownProc, ktory;
        const char *expected; // CenaBezRabatu Cena RabatWartosc RabatTyp
    } cases[] = {
        {"2: 5 % and 0.30 tie, the card wins", "5", true, 30, 0, 2, "6.00 5.70 5.00 1"},
        {"4: 5 % + 0.30 as amounts", "5", true, 30, 0, 4, "6.00 5.40 0.60 0"},
        {"4: 3 % + 2 %", "3", true, 200, 1, 4, "6.00 5.70 5.00 1"},
        {"0: the contractor's", "5", true, 30, 0, 0, "6.00 5.70 0.30 0"},
        {"1: the card's", "0,2", false, 500, 1, 1, "6.00 5.80 0.20 0"},
        {"2: the larger", "3", true, 30, 0, 2, "6.00 5.70 0.30 0"},
        {"3: the smaller", "3", true, 30, 0, 3, "6.00 5.82 3.00 1"},
        {"3: a tie gives the card", "5", true, 30, 0, 3, "6.00 5.70 5.00 1"},
        {"7: the catalogue price", "5", true, 30, 0, 7, "6.00 6.00 0.00 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rule of the previous case has to go, or the contractor would have two discounts for
        // the same item.
        exec(QStringLiteral("delete from rabaty"));
        card(c.cardValue, c.cardProc, c.ktory);
        own(c.ownValue, c.ownProc);
        EXPECT_EQ(str(run()), c.expected);
    }
}

TEST_F(RabatKartaKontrahTest, OneDiscountAloneOrNoneAtAll)
{
    // Mode 0 prefers the contractor's discount, yet the card's is used because the contractor has
    // none.
    card("5", true, 0);
    EXPECT_EQ(str(run()), "6.00 5.70 5.00 1"); // only the card
    EXPECT_EQ(str(run(QStringLiteral("1230001"))), "6.00 6.00 0.00 0"); // no prefix: nothing
    EXPECT_EQ(str(run(QString())), "6.00 6.00 0.00 0");
    // A value stored as a floating setting is read through its decimal text.
    reg->DelValue(kKarty, QStringLiteral("ArtykulyRabatWart"));
    reg->WriteFloat(kKarty, QStringLiteral("ArtykulyRabatWart"), 0.3);
    reg->WriteBool(kKarty, QStringLiteral("ArtykulyRabatProc"), false);
    EXPECT_EQ(str(run()), "6.00 5.70 0.30 0");
    reg->DelValue(kKarty, QStringLiteral("ArtykulyRabatWart"));
    reg->WriteFloat(kKarty, QStringLiteral("ArtykulyRabatWart"), 1234.5);
    // A card number equal to the bare prefix is accepted as well. The price is 2000 so that a
    // discount of 1234.50 leaves something above zero.
    EXPECT_EQ(str(run(QStringLiteral("777"), 1, true, "2000")), "2000.00 765.50 1234.50 0");
    reg->DelValue(kKarty, QStringLiteral("ArtykulyRabatWart"));
    own(10, 0);
    // The card lacks the prefix and its value is deleted, so the contractor's 0.10 is all that
    // remains.
    EXPECT_EQ(str(run(QStringLiteral("1230001"))), "6.00 5.90 0.10 0"); // only the contractor
    // No discount: the price rounded to two decimals, type 0, value 0.
    exec(QStringLiteral("delete from rabaty"));
    EXPECT_EQ(str(run(QStringLiteral("123"), 1, true, "6.005")), "6.01 6.01 0.00 0");
}

TEST_F(RabatKartaKontrahTest, TheMaximumDiscountOfTheItemIsAFloor)
{
    exec(QStringLiteral("update poztow set maxrabatkwota = 0.5 where id = 10"));
    // 10 % of 6.00 is 0.60, more than the 0.50 the item allows, so the price stops at 5.50 and the
    // percentage becomes an amount.
    own(1000, 1);
    const Pos p = run(QString());
    EXPECT_EQ(str(p), "6.00 5.50 0.50 0");
    // str() shows two decimals, so the stored value is compared exactly here.
    EXPECT_EQ(p.rabatWartosc, C("0.5"));
}

TEST_F(RabatKartaKontrahTest, AFixedPriceIsAPriceOrADiscountByCenaBazowaJakoRabat)
{
    rule(1, 1, 1, 10, {{QStringLiteral("rabatprocentowy"), 0}, {QStringLiteral("rabatwartosc"), 525}});
    // Mode 4 would add the card's 5 % to a discount, but the fixed price of 5.25 stands alone: the
    // card takes nothing more off it.
    card("5", true, 4);
    EXPECT_EQ(str(run()), "5.25 5.25 0.00 0");
    // As a discount, the same 5.25 leaves CenaBezRabatu at 6.00 and the difference of 0.75 is
    // saved as an amount. The member affects this calculator alone; the setting below does the
    // same for later ones after the parameters are reset.
    EXPECT_EQ(str(run(QStringLiteral("777"), 1, true, "6", [](TdmRabatKartaKontrah &c) { c.CenaBazowaJakoRabat = true; })),
              "6.00 5.25 0.75 0");
    reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("CenaBazowaJakoRabat"), true);
    TDiscountParameters::Reset();
    EXPECT_EQ(str(run()), "6.00 5.25 0.75 0");
}

TEST_F(RabatKartaKontrahTest, OnlyContractorsReadFromTheirCardGetTheirOwnRulesWhenSoSet)
{
    reg->WriteBool(QStringLiteral("Rabaty"), QStringLiteral("KontrahenciTylkoWybraniZKarty"), true);
    // Mode 0 gives the contractor's 5 % precedence, so 5.82 in a result means that the
    // contractor's rule was not considered and the card's 3 % was left.
    card("3", true, 0);
    own(500, 1);
    rule(8, 1, 2, 10, {{QStringLiteral("rabatstalyon"), 1}, {QStringLiteral("rabatprocentowy"), 1}, {QStringLiteral("rabatwartosc"), 500}});
    EXPECT_EQ(str(run(QStringLiteral("777"), 1, false)), "6.00 5.82 3.00 1"); // typed in by hand: only the card
    EXPECT_EQ(str(run(QStringLiteral("777"), 1, true)), "6.00 5.70 5.00 1");  // read from the card
    EXPECT_EQ(str(run(QStringLiteral("777"), 8, false)), "6.00 5.70 5.00 1"); // a fleet-card company
    // A fixed price of 4.00 would stand out at once, so the unchanged 5.82 shows that the
    // restriction covers prices as well as discounts.
    rule(1, 1, 1, 10, {{QStringLiteral("rabatprocentowy"), 0}, {QStringLiteral("rabatwartosc"), 400}});
    EXPECT_EQ(str(run(QStringLiteral("777"), 1, false)), "6.00 5.82 3.00 1"); // no fixed price either
}

TEST_F(RabatKartaKontrahTest, APriceFallingToZeroKeepsTheRestoredPrice)
{
    // 10000 hundredths are 100 %, which brings the price to exactly zero.
    own(10000, 1);
    QStringList shown;
    // The writer captures a local list by reference, so the old writer has to be put back before
    // the test ends; a later message would otherwise write to a destroyed list.
    auto old = SetDiscountMessageWriter([&](const QString &caption, const QString &text) { shown << caption + '|' + text; });
    EXPECT_EQ(str(run(QString())), "6.00 6.00 0.00 0");
    // Checked between the two runs: the discount is refused in both, but the message appears just
    // when ShowErrorMessage is set.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(str(run(QString(), 1, true, "6", [](TdmRabatKartaKontrah &c) { c.ShowErrorMessage = true; })), "6.00 6.00 0.00 0");
    SetDiscountMessageWriter(old);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Rabaty|Udzielenie rabatu niemożliwe, cena zerowa lub poniżej zera niedopuszczalna !!!")});
}

TEST_F(RabatKartaKontrahTest, FuelPositionsTakeTheFuellingsPrice)
{
    item(20, 1, 9);
    // TankID 77 leads to this row, whose unit price is in hundredths. The 6.59 replaces the
    // position's 6.29 before the discount of 0.10 is taken off, giving 6.49; counted from the
    // catalogue it would be 6.19.
    exec(QStringLiteral("insert into tankowania (id, cenajedn) values (77, 659)"));
    rule(1, 1, 2, 20, {{QStringLiteral("rabatstalyon"), 1}, {QStringLiteral("rabatprocentowy"), 0}, {QStringLiteral("rabatwartosc"), 10}});
    TMemPozycje p;
    p.AppendPosition({{QStringLiteral("ID"), 1}, {QStringLiteral("PozTowID"), 20}, {QStringLiteral("TypPozTow"), 1},
                      {QStringLiteral("TankID"), 77}, {QStringLiteral("CenaKartoteka"), QVariant::fromValue(C("6.29"))},
                      {QStringLiteral("Cena"), QVariant::fromValue(C("6.29"))}});
    TdmRabatKartaKontrah calc(db());
    calc.SetKontrahID(1);
    calc.SetPozycje(&p);
    calc.ObliczRabat();
    p.First();
    EXPECT_EQ(p.AsCurrency(QStringLiteral("CenaBezRabatu")), C("6.59"));
    EXPECT_EQ(p.AsCurrency(QStringLiteral("Cena")), C("6.49"));
}

TEST_F(RabatKartaKontrahTest, ADispenserPriceDeviationOverSprzPozycjeKeepsTheOldPrice)
{
    // 6.59 less 0.20 is 6.39, which becomes both the price and the price before discount, while
    // the old 6.59 goes to cenadystr.
    rule(1, 1, 108, 10, {{QStringLiteral("rabatprocentowy"), 0}, {QStringLiteral("rabatwartosc"), 20}});
    insert(QStringLiteral("sprz_pozycje"),
           {{QStringLiteral("id"), 101}, {QStringLiteral("stationid"), 1}, {QStringLiteral("paragid"), 5},
            {QStringLiteral("poztowid"), 10}, {QStringLiteral("typpoztow"), 2}, {QStringLiteral("tankid"), 0},
            {QStringLiteral("ilosc"), 1}, {QStringLiteral("cena"), 6.59}, {QStringLiteral("cenabezrabatu"), 6.59},
            {QStringLiteral("cenakartoteka"), 6.59}, {QStringLiteral("rabattyp"), 0}, {QStringLiteral("rabatwartosc"), 0}});
    TSprzPozycje p(db(), 1, 5);
    TdmRabatKartaKontrah calc(db());
    calc.SetKontrahID(1);
    calc.SetPozycje(&p);
    calc.ObliczRabat();
    // The table keeps the old dispenser price in whole units.
    EXPECT_EQ(rows("select cenabezrabatu, cena, cenadystr from sprz_pozycje"), "6.3900 6.3900 7");
    // An empty log shows that the rounding of 6.59 to 7 happened without a failed save.
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(RabatKartaKontrahTest, CompareAndAddDiscounts)
{
    TMemPozycje p;
    // DodajRabat gets no price as an argument; it needs the CenaBezRabatu of the current position
    // to turn a percentage into an amount.
    p.AppendPosition({{QStringLiteral("ID"), 1}, {QStringLiteral("CenaBezRabatu"), QVariant::fromValue(C("6"))}});
    TdmRabatKartaKontrah calc(db());
    calc.SetPozycje(&p);
    // The result is negative, zero or positive as the first discount is smaller, equal or larger.
    // The last argument is the price at which a percentage and an amount are made comparable: 5 %
    // of 6.00 equals 0.30, so 0.31 is already larger.
    EXPECT_EQ(calc.PorownajRabaty(C("2"), true, C("3"), true, C("6")), -1);
    EXPECT_EQ(calc.PorownajRabaty(C("0.30"), false, C("5"), true, C("6")), 0);
    EXPECT_EQ(calc.PorownajRabaty(C("0.31"), false, C("5"), true, C("6")), 1);
    EXPECT_EQ(calc.PorownajRabaty(C("5"), true, C("0.31"), false, C("6")), -1);
    Currency a;
    // The sum starts as 0 %, and adding 0.30 turns it into an amount. The 5 % that follows is then
    // worth 0.30 as well, so the total is 0.60 and stays an amount.
    bool pa = true;
    calc.DodajRabat(a, pa, C("0.30"), false);
    EXPECT_EQ(a, C("0.30"));
    EXPECT_FALSE(pa);
    calc.DodajRabat(a, pa, C("5"), true);
    EXPECT_EQ(a, C("0.60"));
    EXPECT_FALSE(pa);
}

TEST_F(RabatKartaKontrahTest, AnErrorMidRunLeavesTheRestRestoredCommitsAndLogs)
{
    own(500, 1);
    for (int id : {101, 102, 103})
        insert(QStringLiteral("sprz_pozycje"),
               {{QStringLiteral("id"), id}, {QStringLiteral("stationid"), 1}, {QStringLiteral("paragid"), 5},
                {QStringLiteral("poztowid"), 10}, {QStringLiteral("typpoztow"), 2}, {QStringLiteral("tankid"), 0},
                {QStringLiteral("ilosc"), 1}, {QStringLiteral("cena"), 1}, {QStringLiteral("cenabezrabatu"), 1},
                {QStringLiteral("cenakartoteka"), 6}, {QStringLiteral("rabattyp"), 0}, {QStringLiteral("rabatwartosc"), 0}});
    // The trigger refuses row 102 only when its discount is not zero. The restoring update writes
    // 0 and passes, so the failure comes exactly when the discount is saved.
    exec(QStringLiteral(
        "create function refuse_102() returns trigger language plpgsql as $$ begin "
        "if new.id = 102 and new.rabatwartosc <> 0 then raise exception 'pozycja 102 zablokowana'; end if; "
        "return new; end $$; "
        "create trigger trig_refuse_102 before update on sprz_pozycje for each row execute function refuse_102()"));
    TSprzPozycje p(db(), 1, 5);
    TdmRabatKartaKontrah calc(db());
    calc.SetKontrahID(1);
    calc.SetPozycje(&p);
    calc.ObliczRabat();
    EXPECT_FALSE(db::inTransaction(db()));
    // 101 keeps its 5.70, 102 falls back to the restored 6.00 and 103 is not reached. PostgreSQL
    // accepts no further work in a transaction with a failed statement unless it goes back to a
    // savepoint, so the committed 101 also shows that the refused save did not take the whole run
    // with it.
    EXPECT_EQ(rows("select id, cena, rabatwartosc from sprz_pozycje order by id"),
              "101 5.7000 5.0000 | 102 6.0000 0.0000 | 103 6.0000 0.0000");
    const QString all = log.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("dmRabatKartaKontrah.SetRabatDlaAktPoz: WYJĄTEK PRZY POST -> "))) << all.toStdString();
    // The failed save is reported by the method that posts the row, and the last entry carries the
    // database's own message, so the cause is not lost on the way up.
    EXPECT_TRUE(log.last().contains(QStringLiteral("pozycja 102 zablokowana"))) << all.toStdString();
}

TEST_F(RabatKartaKontrahTest, DetailedLoggingDumpsEachPosition)
{
    // Has to come before the run, since the entries are written while the positions are computed.
    SetDiscountLogSwitches(true, true);
    own(500, 1);
    run(QString());
    const QString all = log.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("dmRabatKartaKontrah.ObliczRabat"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("dmRabatKartaKontrah.Item[0] -> "))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("dmRabatKartaKontrah.SetRabatDlaAktPoz.BEFORE_POST: "))) << all.toStdString();
    // This entry bears another calculator's name: the contractor's discount is looked up through
    // dmRabatStZm, and its trace lands in the same log.
    EXPECT_TRUE(all.contains(QStringLiteral("dmRabatStZm.GetRabat4KontrahPozTow"))) << all.toStdString();
}

} // namespace
} // namespace vask::discounts::test
