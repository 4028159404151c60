/*
 * Checks the fixed and the turnover-based discount of a contractor for one item, from the choice
 * of the rule to the final value and its percent flag. The fixture supplies the contractor, the
 * items and a fixed clock; helpers insert rules, an invoice that opens the turnover window, later
 * sales and unpaid debts. A variable part needs the rule, the invoice and the sales together, so
 * leaving one out is itself a test case. Rule values are stored in hundredths and document amounts
 * in grosze, while results are compared in whole units.
 */
#include "discountfixture.h"

#include "discounts/calculators/dmrabatstzm.h"

#include <gtest/gtest.h>

#include <vector>

namespace vask::discounts::test {
namespace {

// Contractor 1 of customer group 50, item 10 of goods group 7 (an article),
// "today" 2024-03-05.
class RabatStZmTest : public DiscountTest
{
protected:
    // The base set-up runs first, since the rows below need its database.
    void SetUp() override
    {
        DiscountTest::SetUp();
        contractor(1, 50);
        item(10, 2, 7);
        item(11, 2, 7);
        exec(QStringLiteral("insert into formplat (id, nazwa, typ) values (1, 'gotówka', 1), (2, 'przelew', 2)"));
    }

    struct Result
    {
        Currency value;
        int proc;
    };
    // A new calculator is created for each question, so changes made to the tables between two
    // calls count at once.
    Result ask(int kontrah = 1, int pozTow = 10, int procIn = 7)
    {
        TdmRabatStZm calc(db());
        calc.SetClock(&clock);
        // Neither 99 nor 7 is a result expected from a rule, so a value or flag the calculator
        // left alone shows up in the comparison.
        Result r{C("99"), procIn};
        calc.GetRabat4KontrahPozTow(kontrah, pozTow, r.value, r.proc);
        return r;
    }

    // The numbered invoice with the item that starts the turnover window.
    void invoice(const char *nrDok = "'FV/1/2024'", int stan = 0)
    {
        // The date lies before that of the sales, which are dated 2024-02-10. The amount is
        // 10,000.00, so counting the invoice itself as turnover would push the stepped results far
        // off.
        insert(QStringLiteral("nagldokrozch"),
               {{QStringLiteral("id"), 500}, {QStringLiteral("typdok"), 1}, {QStringLiteral("dotyczytypdok"), 3},
                {QStringLiteral("nrdok"), QString::fromLatin1(nrDok)}, {QStringLiteral("standokumentu"), stan},
                {QStringLiteral("kontrahid"), 1}, {QStringLiteral("data"), QStringLiteral("'2024-02-01 10:00'")}});
        insert(QStringLiteral("pozdokrozch"), {{QStringLiteral("id"), 500}, {QStringLiteral("nagldokrozchid"), 500},
                                               {QStringLiteral("poztowid"), 10}, {QStringLiteral("ilosc"), 1},
                                               {QStringLiteral("kwota"), 1000000}});
    }
    // A sale after the invoice worth 'kwota' grosze of item 'pozTow'.
    void sale(int id, qint64 kwota, const char *typTransakcji = "'G'", int pozTow = 10)
    {
        // The quantity is the same 3 on each sale whatever its amount, which keeps sums by
        // quantity apart from sums by value.
        insert(QStringLiteral("nagldokrozch"),
               {{QStringLiteral("id"), id}, {QStringLiteral("typdok"), 2}, {QStringLiteral("kontrahid"), 1},
                {QStringLiteral("typtransakcji"), QString::fromLatin1(typTransakcji)},
                {QStringLiteral("data"), QStringLiteral("'2024-02-10 10:00'")}});
        insert(QStringLiteral("pozdokrozch"), {{QStringLiteral("id"), id}, {QStringLiteral("nagldokrozchid"), id},
                                               {QStringLiteral("poztowid"), pozTow}, {QStringLiteral("ilosc"), 3},
                                               {QStringLiteral("kwota"), kwota}});
    }
    // An unpaid invoice of the contractor with the rest to pay in grosze and
    // payment rows of the given payment forms and terms, dated 2024-02-01.
    void unpaid(int id, qint64 reszta, std::vector<std::pair<int, int>> payments, int stan = 0)
    {
        insert(QStringLiteral("nagldokrozch"),
               {{QStringLiteral("id"), id}, {QStringLiteral("typdok"), 1}, {QStringLiteral("kontrahid"), 1},
                {QStringLiteral("resztadozaplaty"), reszta}, {QStringLiteral("standokumentu"), stan},
                {QStringLiteral("data"), QStringLiteral("'2024-02-01 10:00'")}});
        // Each payment row repeats the whole rest to pay, so adding up rows instead of documents
        // would double the debt of an invoice with two terms. The due date is the document's date
        // plus the term: 7 days give 2024-02-08, 40 days give 2024-03-12.
        for (const auto &[forma, termin] : payments)
            insert(QStringLiteral("fpldok"), {{QStringLiteral("dokid"), id}, {QStringLiteral("tabledok"), 18},
                                              {QStringLiteral("formaplid"), forma}, {QStringLiteral("terminpl"), termin},
                                              {QStringLiteral("kwota"), reszta}});
    }
    // The value is in hundredths: 900 reads back as 9, and 125 as 1.25.
    QVariantMap fixed(int wartosc, int procentowy = 1)
    {
        return {{QStringLiteral("rabatstalyon"), 1}, {QStringLiteral("rabatprocentowy"), procentowy},
                {QStringLiteral("rabatwartosc"), wartosc}, {QStringLiteral("rabatzmiennyon"), 0}};
    }
    // A variable part of 'krok' hundredths per step of 50.00 above 100.00.
    QVariantMap variable(int krok, int max = 100000, int stalyOn = 0, int stala = 0, int sumowac = 0)
    {
        // By default the maximum is 1000.00, too high to matter, and the fixed part is off, so a
        // test sees the bare steps unless it asks for more.
        return {{QStringLiteral("rabatstalyon"), stalyOn}, {QStringLiteral("rabatprocentowy"), 1},
                {QStringLiteral("rabatwartosc"), stala}, {QStringLiteral("sumowacrabaty"), sumowac},
                {QStringLiteral("rabatzmiennyon"), 1}, {QStringLiteral("rabatzmiennyprocentowy"), 1},
                {QStringLiteral("rabatzmiennywartosc"), krok}, {QStringLiteral("rabatwartoscmax"), max},
                {QStringLiteral("obrotyiloscon"), 0}, {QStringLiteral("obrotystart"), 100},
                {QStringLiteral("obrotydelta"), 50}};
    }
};

TEST_F(RabatStZmTest, TheContractorsOwnRulesComeBeforeHisGroupsAndTheItemBeforeItsGroup)
{
    EXPECT_EQ(ask().value, Currency());
    EXPECT_EQ(ask().proc, 1); // no rule: (0, percent)

    // The rules go in from the weakest to the strongest and none is removed. Each question
    // therefore shows that the newest rule overtakes all those before it, even where its value is
    // smaller.
    rule(50, 101, 2, 10, fixed(900));   // customer group, item
    EXPECT_EQ(ask().value, C("9"));
    rule(1, 1, 102, 2, fixed(100));     // own goods kind
    EXPECT_EQ(ask().value, C("1"));
    rule(1, 1, 3, 7, fixed(200));       // own goods group
    EXPECT_EQ(ask().value, C("2"));
    rule(1, 1, 2, 10, fixed(300, 0));   // own item, an amount
    EXPECT_EQ(ask().value, C("3"));
    EXPECT_EQ(ask().proc, 0);
    // Another contractor of the same customer group gets the group's rule.
    contractor(2, 50);
    // Contractor 2 has no rules of his own, so the group's 9 is still there for him, unaffected by
    // the rules of contractor 1.
    EXPECT_EQ(ask(2).value, C("9"));
    // A contractor's rule of another station scope comes after the local one.
    rule(1, 1, 2, 11, [&] { auto m = fixed(500); m[QStringLiteral("stacjatyp")] = 3; return m; }());
    // Inserted second and smaller, yet it wins, so neither row order nor size decides between the
    // two.
    rule(1, 1, 2, 11, [&] { auto m = fixed(400); m[QStringLiteral("stacjatyp")] = 1; return m; }());
    EXPECT_EQ(ask(1, 11).value, C("4"));
}

TEST_F(RabatStZmTest, FixedVariableAndSummedPartsCombineByTheRule)
{
    // With a turnover of 10001 grosze the sales are 0.01 above the start of 100.00, which is one
    // started step; the variable part then equals its stored step, 1.50 for 150.
    struct Case
    {
        const char *name;
        QVariantMap rule;
        qint64 turnover; // grosze after the invoice; 0: no sales
        const char *value;
        int proc;
    } cases[] = {
        {"fixed 500 percent", fixed(500), 0, "5", 1},
        {"fixed amount", fixed(125, 0), 0, "1.25", 0},
        {"not summed, variable 0 keeps the fixed part with the variable flag",
         [&] { auto m = variable(100, 100000, 1, 300); m[QStringLiteral("rabatzmiennyprocentowy")] = 0; return m; }(), 0,
         "3", 0},
        {"not summed, variable above 0 replaces the fixed part", variable(150, 100000, 1, 300), 10001, "1.5", 1},
        {"summed 2.00 + 1.50", variable(150, 100000, 1, 200, 1), 10001, "3.5", 1},
        {"neither part on keeps the caller's flag",
         [&] { auto m = fixed(500); m[QStringLiteral("rabatstalyon")] = 0; return m; }(), 0, "0", 7},
    };
    int id = 1000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The invoice has the fixed id 500, so the tables must be emptied before it is inserted
        // again for the next case.
        exec(QStringLiteral("delete from rabaty; delete from nagldokrozch; delete from pozdokrozch"));
        rule(1, 1, 2, 10, c.rule);
        invoice();
        if (c.turnover)
            sale(++id, c.turnover);
        // The caller's flag is 7 by default, which is what the last case expects back.
        const Result r = ask();
        EXPECT_EQ(r.value, C(c.value)) << r.value.toDecimalString().toStdString();
        EXPECT_EQ(r.proc, c.proc);
    }
}

TEST_F(RabatStZmTest, TurnoverStepsCountStartedStepsAboveTheStartUpToTheCap)
{
    // The part above the start is divided by the step and rounded up: 15001 grosze are 50.01
    // above, so two steps of 1.00. 30000 are 200.00 above, four steps, cut from 4.00 to 2.50.
    struct Case
    {
        qint64 turnover;
        int max;
        const char *value;
    } cases[] = {
        {10000, 100000, "0"},  // = ObrotyStart
        {10001, 100000, "1"},  // + 0.01
        {15000, 100000, "1"},  // + ObrotyDelta
        {15001, 100000, "2"},  // + ObrotyDelta + 0.01
        {30000, 250, "2.5"},   // 4 steps capped at 2.50
        {15001, 0, "0"},       // a stored maximum of 0 keeps V at 0
    };
    invoice();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.turnover);
        // Document 500 stays, since without that invoice each case would give 0.
        exec(QStringLiteral("delete from rabaty; delete from nagldokrozch where id <> 500; delete from pozdokrozch where id <> 500"));
        rule(1, 1, 2, 10, variable(100, c.max));
        sale(2000, c.turnover);
        EXPECT_EQ(ask().value, C(c.value)) << ask().value.toDecimalString().toStdString();
    }
}

TEST_F(RabatStZmTest, TurnoverCountsCorrectionsNegativeAndOnlyTheRulesGoods)
{
    invoice();
    rule(1, 1, 3, 7, variable(100));              // goods group 7: items 10 and 11
    // Turnover by value adds up to 200.00 - 50.00 + 10.00 = 160.00; the two sales of 999.00 would
    // change the result at once if they were counted.
    sale(2001, 20000);                            // +200.00 of item 10
    sale(2002, 5000, "'GK'");                     // -50.00
    sale(2003, 1000, "'G'", 11);                  // +10.00 of item 11, same group
    item(12, 2, 8);
    sale(2004, 99900, "'G'", 12);                 // another group: not counted
    sale(2005, 99900, "'Z'");                     // another kind of transaction
    // 160.00 - 100.00 = 60.00 above the start: two started steps of 50.
    EXPECT_EQ(ask().value, C("2"));

    // Counted in quantity: 3 + 3 - 3 = 3, below the start.
    exec(QStringLiteral("update rabaty set obrotyiloscon = 1, obrotystart = 2, obrotydelta = 1"));
    // By quantity the turnover is 3, which is 1 above the start of 2 and makes exactly one step of
    // 1, worth 1.00.
    EXPECT_EQ(ask().value, C("1"));
}

TEST_F(RabatStZmTest, NoNumberedInvoiceWithTheItemMeansNoVariablePart)
{
    rule(1, 1, 2, 10, variable(100));
    // 300.00 is 200.00 above the start, so four steps are waiting. The three zeros that follow
    // come from the invoice alone, and the closing 4 proves it.
    sale(2001, 30000);
    EXPECT_EQ(ask().value, Currency()); // no invoice at all
    invoice("''");
    EXPECT_EQ(ask().value, Currency()); // an invoice without a number
    exec(QStringLiteral("update nagldokrozch set nrdok = 'FV/1', standokumentu = 4 where id = 500"));
    EXPECT_EQ(ask().value, Currency()); // bit 4 set
    exec(QStringLiteral("update nagldokrozch set standokumentu = 0 where id = 500"));
    EXPECT_EQ(ask().value, C("4"));
}

TEST_F(RabatStZmTest, ADeltaOfZeroGivesNoDiscountAndALogLine)
{
    invoice();
    // The fixed part of 3.00 is on as well, so the 0 below shows that a step of zero cancels the
    // whole result and not only the variable part.
    auto r = variable(100, 100000, 1, 300);
    r[QStringLiteral("obrotydelta")] = 0;
    rule(1, 1, 2, 10, r);
    sale(2001, 30000);
    // The flag goes in as 0 so that the 1 coming back must have been set by the calculator.
    const Result res = ask(1, 10, 0);
    EXPECT_EQ(res.value, Currency());
    EXPECT_EQ(res.proc, 1);
    // Stops the test here if nothing was logged, because last() on an empty list is not allowed.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("dmRabatStZm.GetRabat4KontrahPozTow: "))) << log.last().toStdString();
}

TEST_F(RabatStZmTest, OverdueDebtAboveTheLimitStopsThatPart)
{
    // The limit has a fraction on purpose: a debt of 100.01 is below 100.70 but above its whole
    // part 100, and it already stops the discount.
    exec(QStringLiteral("update kontrahent set maxlimit4rabatstalyon = 1, maxlimit4rabatstaly = 100.70 where id = 1"));
    rule(1, 1, 2, 10, fixed(500));
    struct Case
    {
        qint64 reszta;
        std::vector<std::pair<int, int>> payments;
        int stan;
        const char *value;
    } cases[] = {
        {10001, {{2, 7}}, 0, "0"},   // 100.01 over the limit's whole part 100
        {10000, {{2, 7}}, 0, "5"},   // exactly 100
        {50000, {{1, 7}}, 0, "5"},   // cash is not a deferred payment
        {50000, {{2, 40}}, 0, "5"},  // not due yet (2024-03-12)
        {50000, {{2, 7}}, 1, "5"},   // bit 1 of the document's state
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reszta);
        // The rule stays for all cases; only the documents and their payments are replaced.
        exec(QStringLiteral("delete from nagldokrozch; delete from fpldok"));
        unpaid(700, c.reszta, c.payments, c.stan);
        EXPECT_EQ(ask().value, C(c.value));
    }
    // The variable part has a switch and a limit of its own.
    exec(QStringLiteral("delete from nagldokrozch; delete from fpldok; delete from rabaty"));
    // The switch of the fixed part goes off here, so the debt can only touch the variable part.
    exec(QStringLiteral("update kontrahent set maxlimit4rabatstalyon = 0, maxlimit4rabatzmiennyon = 1, maxlimit4rabatzmienny = 10 where id = 1"));
    invoice();
    sale(2001, 30000);
    rule(1, 1, 2, 10, variable(100, 100000, 1, 300));
    unpaid(700, 1001, {{2, 7}});
    // Debt of 10.01 exceeds the limit of 10 and drops the variable part. The four steps would have
    // given 4, and with them gone the fixed 3 applies.
    EXPECT_EQ(ask().value, C("3"));
}

TEST_F(RabatStZmTest, AnInvoiceWithTwoDuePaymentRowsCountsOnce)
{
    // Both terms are overdue and both rows carry 60.00. Counted once, the debt is 60.00 + 15.00 =
    // 75.00; counted per row it would be 135.00.
    unpaid(700, 6000, {{2, 7}, {2, 14}});
    unpaid(701, 1500, {{2, 0}});
    TdmRabatStZm calc(db());
    calc.SetClock(&clock);
    EXPECT_EQ(calc.GetZaleglosciKontrahenta(1), C("75"));

    exec(QStringLiteral("update kontrahent set maxlimit4rabatstalyon = 1, maxlimit4rabatstaly = 100 where id = 1"));
    rule(1, 1, 2, 10, fixed(500));
    // The same rule seen through the discount: 75.00 stays under the limit of 100, while 135.00
    // would have stopped the fixed part.
    EXPECT_EQ(ask().value, C("5"));
}

} // namespace
} // namespace vask::discounts::test
