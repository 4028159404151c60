/*
 * Tests the run that discount calculators share: restoring prices, walking the positions, and the
 * transaction and error handling around both. FrameCalc supplies just the step for a reached
 * position, so a changed price comes from the walk and not from a discount rule. A test fills an
 * in-memory TMemPozycje or, through receipt(), the SPRZ_POZYCJE table, hands the positions over
 * with SetPozycje and then calls ObliczRabat or a lower-level method. Table results are mostly
 * read back with SQL, in-memory ones through the cursor, which has to be moved back with First
 * after a run.
 */
#include "discountfixture.h"

#include "db/sql/transaction.h"
#include "discounts/calculators/dmrabatabstract.h"
#include "discounts/pozycje.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace vask::discounts::test {
namespace {

// A calculator of the frame alone: each position it reaches gets the price
// the test's step writes.
class FrameCalc : public TdmRabatAbstract
{
public:
    using TdmRabatAbstract::TdmRabatAbstract;
    QString Name() const override { return QStringLiteral("dmFrame"); }
    // The lambda looks up step and Pozycje() when it is called, so a test may replace step after
    // construction and before the run.
    void ObliczRabat() override { ObliczFrame([this] { step(*Pozycje()); }); }
    void GetRabat4KontrahPozTow(qint32, qint32, Currency &, int &) override {}
    void GetRabat4PozTow(qint32, Currency &, int &) override {}
    // Starts from CenaBezRabatu and not from the old Cena, so a repeated run does not add up: 6.00
    // gives 5.00 each time.
    static void minusOne(TPozycje &p)
    {
        p.Edit();
        p.SetCurrency(QStringLiteral("Cena"), p.AsCurrency(QStringLiteral("CenaBezRabatu")) - C("1"));
        p.Post();
    }
    std::function<void(TPozycje &)> step = minusOne;
};

class RabatAbstractTest : public DiscountTest
{
protected:
    void SetUp() override
    {
        DiscountTest::SetUp();
        item(10);
        item(11);
        // Items 12 and 13 differ in the last argument alone: 192 makes a top-up item, 128 does
        // not.
        item(12, 2, 7, 192);
        item(13, 2, 7, 128);
    }
    // A receipt of terminal 1 in SPRZ_POZYCJE: three positions at 6.00.
    void receipt()
    {
        // The rows belong to station 1 and receipt 5, the pair with which the tests build
        // TSprzPozycje. All three prices start equal, so a later difference comes from the run or
        // from the test's own update.
        for (int id : {101, 102, 103})
            insert(QStringLiteral("sprz_pozycje"),
                   {{QStringLiteral("id"), id}, {QStringLiteral("stationid"), 1}, {QStringLiteral("paragid"), 5},
                    {QStringLiteral("poztowid"), 10}, {QStringLiteral("typpoztow"), 2}, {QStringLiteral("ilosc"), 1},
                    {QStringLiteral("cena"), 6}, {QStringLiteral("cenabezrabatu"), 6}, {QStringLiteral("cenakartoteka"), 6},
                    {QStringLiteral("rabattyp"), 0}, {QStringLiteral("rabatwartosc"), 0}});
    }
    static void position(TMemPozycje &p, int id, int pozTow, const char *price, QVariantMap more = {})
    {
        more[QStringLiteral("ID")] = id;
        more[QStringLiteral("PozTowID")] = pozTow;
        // Inserting the value already in the map, or else the default, lets a caller override this
        // field. ID, PozTowID, Ilosc and CenaKartoteka are overwritten whatever the caller passes.
        more.insert(QStringLiteral("TypPozTow"), more.value(QStringLiteral("TypPozTow"), 2));
        more[QStringLiteral("Ilosc")] = QVariant::fromValue(C("1"));
        more[QStringLiteral("CenaKartoteka")] = QVariant::fromValue(C(price));
        more.insert(QStringLiteral("CenaBezRabatu"), more.value(QStringLiteral("CenaBezRabatu"), QVariant::fromValue(C(price))));
        more.insert(QStringLiteral("Cena"), more.value(QStringLiteral("Cena"), QVariant::fromValue(C(price))));
        more.insert(QStringLiteral("RabatTyp"), more.value(QStringLiteral("RabatTyp"), 0));
        more.insert(QStringLiteral("RabatWartosc"), more.value(QStringLiteral("RabatWartosc"), QVariant::fromValue(Currency())));
        p.AppendPosition(more);
    }
};

TEST_F(RabatAbstractTest, InMemoryPositionsLeaveTheSessionsTransactionAlone)
{
    TMemPozycje p;
    position(p, 1, 10, "6");
    FrameCalc calc(db());
    calc.SetPozycje(&p);
    // Starts as true so that the check below also fails if the step is never reached.
    bool inside = true;
    calc.step = [&](TPozycje &) { inside = db::inTransaction(db()); };
    calc.ObliczRabat();
    EXPECT_FALSE(inside);
    EXPECT_FALSE(db::inTransaction(db()));

    QSqlDatabase d = db();
    ASSERT_TRUE(d.transaction());
    // An uncommitted change acts as a marker. Had the run committed the caller's transaction, the
    // rollback could not bring back "towar 10".
    exec(QStringLiteral("update poztow set nazwa = 'zmiana' where id = 10"));
    calc.ObliczRabat();
    EXPECT_TRUE(db::inTransaction(db()));
    ASSERT_TRUE(d.rollback());
    EXPECT_EQ(rows("select nazwa from poztow where id = 10"), "towar 10");
}

TEST_F(RabatAbstractTest, OverSprzPozycjeTheRunCommitsOnlyATransactionItStarted)
{
    receipt();
    {
        TSprzPozycje p(db(), 1, 5);
        FrameCalc calc(db());
        calc.SetPozycje(&p);
        bool inside = false;
        calc.step = [&](TPozycje &pos) {
            inside = db::inTransaction(db());
            FrameCalc::minusOne(pos);
        };
        calc.ObliczRabat();
        EXPECT_TRUE(inside);
        // BylaTransakcja tells whether a transaction was already open when the run began; here it
        // was not, so the run opens and commits its own.
        EXPECT_FALSE(calc.BylaTransakcja);
        EXPECT_FALSE(db::inTransaction(db()));
        EXPECT_EQ(rows("select id, cena from sprz_pozycje order by id"), "101 5.0000 | 102 5.0000 | 103 5.0000");
    }
    {
        QSqlDatabase d = db();
        ASSERT_TRUE(d.transaction());
        // The new catalogue price is itself uncommitted. The run restores 8.00 from it and the
        // step makes 7.00; the rollback then returns 5.00, the price committed by the first block,
        // which proves that the second run left the commit to its caller.
        exec(QStringLiteral("update sprz_pozycje set cenakartoteka = 8"));
        TSprzPozycje p(db(), 1, 5);
        FrameCalc calc(db());
        calc.SetPozycje(&p);
        calc.ObliczRabat();
        EXPECT_TRUE(calc.BylaTransakcja);
        EXPECT_TRUE(db::inTransaction(db()));
        EXPECT_EQ(rows("select cena from sprz_pozycje where id = 101"), "7.0000");
        ASSERT_TRUE(d.rollback());
        EXPECT_EQ(rows("select cena from sprz_pozycje where id = 101"), "5.0000");
    }
}

TEST_F(RabatAbstractTest, RestorePricesKeepsOrClearsManualDiscounts)
{
    TMemPozycje p;
    const QVariantMap manual = {{QStringLiteral("RabatReczny"), 1}, {QStringLiteral("RabatTyp"), 1},
                                {QStringLiteral("RabatWartosc"), QVariant::fromValue(C("5"))},
                                {QStringLiteral("Cena"), QVariant::fromValue(C("1"))}};
    position(p, 1, 10, "6", manual);
    QVariantMap amount = manual;
    amount[QStringLiteral("RabatTyp")] = 0;
    amount[QStringLiteral("RabatWartosc")] = QVariant::fromValue(C("0.333"));
    position(p, 2, 10, "6", amount);
    position(p, 3, 10, "6",
             {{QStringLiteral("CenaBezRabatu"), QVariant::fromValue(C("9"))}, {QStringLiteral("RabatTyp"), 1},
              {QStringLiteral("RabatWartosc"), QVariant::fromValue(C("3"))}, {QStringLiteral("CenaBazowa"), QVariant::fromValue(C("4"))},
              {QStringLiteral("CenaDystr"), QVariant::fromValue(C("7"))}});
    FrameCalc calc(db());
    calc.SetPozycje(&p);

    // With true, a manual discount is applied afresh to the catalogue price and the stored Cena of
    // 1.00 is ignored: 5 % of 6.00 gives 5.70, an amount of 0.333 gives 5.667. The third position
    // has no manual mark, so its discount is dropped, CenaBezRabatu goes from 9 back to 6 and
    // CenaBazowa is cleared, while CenaDystr stays.
    calc.RestorePrices(true);
    p.First();
    EXPECT_EQ(p.AsCurrency(QStringLiteral("Cena")), C("5.70"));
    EXPECT_EQ(p.AsInteger(QStringLiteral("RabatTyp")), 1);
    p.Next();
    EXPECT_EQ(p.AsCurrency(QStringLiteral("Cena")), C("5.667")); // an amount is not rounded
    p.Next();
    EXPECT_EQ(p.AsCurrency(QStringLiteral("CenaBezRabatu")), C("6"));
    EXPECT_EQ(p.AsCurrency(QStringLiteral("Cena")), C("6"));
    EXPECT_EQ(p.AsCurrency(QStringLiteral("CenaBazowa")), Currency());
    EXPECT_EQ(p.AsCurrency(QStringLiteral("CenaDystr")), C("7"));

    // With false the manual marks are cleared too, so the three positions end alike at the
    // catalogue price.
    calc.RestorePrices(false);
    for (p.First(); !p.Eof(); p.Next()) {
        SCOPED_TRACE(p.AsInteger(QStringLiteral("ID")));
        EXPECT_EQ(p.AsCurrency(QStringLiteral("Cena")), C("6"));
        EXPECT_EQ(p.AsInteger(QStringLiteral("RabatTyp")), 0);
        EXPECT_EQ(p.AsCurrency(QStringLiteral("RabatWartosc")), Currency());
        EXPECT_EQ(p.AsInteger(QStringLiteral("RabatReczny")), 0);
    }
}

TEST_F(RabatAbstractTest, ARowThatCannotBeSavedKeepsItsValuesAndTheRestorationGoesOn)
{
    TMemPozycje p;
    position(p, 1, 10, "6", {{QStringLiteral("Cena"), QVariant::fromValue(C("2"))}});
    // Cena is 2.00 against a catalogue price of 6.00, so a 2.00 after the restoration shows that
    // the refused save was undone. The browse state shows that the row was not left in edit, and
    // no exception reaches the caller.
    p.FailSavesWith(QStringLiteral("odmowa"));
    FrameCalc calc(db());
    calc.SetPozycje(&p);
    calc.RestorePrices(false);
    p.First();
    EXPECT_EQ(p.AsCurrency(QStringLiteral("Cena")), C("2"));
    EXPECT_EQ(p.DataState(), db::TDumpDataSet::dsBrowse);
}

TEST_F(RabatAbstractTest, TheWalkSkipsSetsManualDiscountsAndTopUpItems)
{
    EXPECT_TRUE(FrameCalc(db()).CzyDoladowanie(12));  // Opcje 192
    EXPECT_FALSE(FrameCalc(db()).CzyDoladowanie(13)); // Opcje 128
    EXPECT_FALSE(FrameCalc(db()).CzyDoladowanie(99));

    TMemPozycje p;
    position(p, 1, 10, "6");
    // Type 16 marks a set. Of the five positions, the first and the fourth reach the step and drop
    // to 5.00; the set, the top-up item and the manual discount keep the restored 6.00.
    position(p, 2, 10, "6", {{QStringLiteral("TypPozTow"), 16}});
    position(p, 3, 12, "6");
    position(p, 4, 13, "6");
    position(p, 5, 11, "6", {{QStringLiteral("RabatReczny"), 1}});
    FrameCalc calc(db());
    calc.SetPozycje(&p);
    calc.ObliczRabat();
    QStringList prices;
    for (p.First(); !p.Eof(); p.Next())
        prices << p.AsCurrency(QStringLiteral("Cena")).toDecimalString(2);
    EXPECT_EQ(prices.join(' '), QStringLiteral("5.00 6.00 6.00 5.00 6.00"));
}

TEST_F(RabatAbstractTest, AnErrorEndsTheRunLeavesTheRestRestoredAndIsLogged)
{
    receipt();
    // A price of 1.00 that no result may contain: 103 ends at 6.00 although the walk stopped at
    // 102, so all rows are restored before the first step. The work done up to the error is
    // committed, not rolled back.
    exec(QStringLiteral("update sprz_pozycje set cena = 1"));
    TSprzPozycje p(db(), 1, 5);
    FrameCalc calc(db());
    calc.SetPozycje(&p);
    calc.step = [](TPozycje &pos) {
        if (pos.AsInteger(QStringLiteral("ID")) == 102)
            throw std::runtime_error("błąd pozycji");
        FrameCalc::minusOne(pos);
    };
    calc.ObliczRabat();
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(rows("select id, cena from sprz_pozycje order by id"), "101 5.0000 | 102 6.0000 | 103 6.0000");
    EXPECT_TRUE(log.contains(QStringLiteral("błąd pozycji"))) << log.join('\n').toStdString();
}

TEST_F(RabatAbstractTest, ACursorOfPositionsThatShrankEndsOnTheLastRecord)
{
    receipt();
    TSprzPozycje p(db(), 1, 5);
    p.Open();
    FrameCalc calc(db());
    calc.SetPozycje(&p);
    // Record numbers count from zero, so 2 is the last of three.
    p.SetRecNo(2);
    int pos = 0, count = 0;
    calc.SavePositionSaleList(pos, count);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(p.ControlsDisabled());
    // The saved position 2 no longer exists once one row is left. RestorePositionSaleList reads
    // the rows again, moves to the last one and enables the controls that SavePositionSaleList
    // disabled, so the two calls belong together.
    exec(QStringLiteral("delete from sprz_pozycje where id in (101, 102)"));
    calc.RestorePositionSaleList(pos, count);
    EXPECT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.RecNo(), 0);
    EXPECT_EQ(p.AsInteger(QStringLiteral("id")), 103);
    EXPECT_FALSE(p.ControlsDisabled());

    // Unchanged, the cursor comes back where it was.
    p.SetRecNo(0);
    calc.SavePositionSaleList(pos, count);
    calc.RestorePositionSaleList(pos, count);
    EXPECT_EQ(p.RecNo(), 0);
}

TEST_F(RabatAbstractTest, TheContractorsKindSetsTheFleetCardFlags)
{
    contractor(1, 0, {.TypKontrah = 8});
    contractor(2, 0, {.TypKontrah = 16});
    contractor(3, 0, {.TypKontrah = 1});
    FrameCalc calc(db());
    // Contractor 1 comes twice, and the unknown 9 follows it directly, to show that each
    // SetKontrahID computes both flags anew and leaves none over from the contractor before.
    struct Case { int id; bool uta; bool dkv; } cases[] = {{1, true, false}, {2, false, true}, {3, false, false}, {1, true, false}, {9, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        calc.SetKontrahID(c.id);
        EXPECT_EQ(calc.KontrahID(), c.id);
        EXPECT_EQ(calc.KontrahentUTA, c.uta);
        EXPECT_EQ(calc.KontrahentDKV, c.dkv);
    }
    calc.AddBarCodes({QStringLiteral("590"), QStringLiteral("591")});
    // A second call replaces the list instead of extending it.
    calc.AddBarCodes({QStringLiteral("592")});
    EXPECT_EQ(calc.BarCodes, QStringList{QStringLiteral("592")});
}

TEST_F(RabatAbstractTest, FieldsAreFoundWithoutRegardToCase)
{
    TMemPozycje p;
    position(p, 1, 10, "6.5");
    EXPECT_EQ(p.AsCurrency(QStringLiteral("cenakartoteka")), C("6.5"));
    EXPECT_EQ(p.AsCurrency(QStringLiteral("CENAKARTOTEKA")), C("6.5"));
    EXPECT_TRUE(p.Locate(1));
    EXPECT_FALSE(p.Locate(2));
    // In-memory positions belong to no database session, which fits the first test, where a run
    // over them opens no transaction.
    EXPECT_FALSE(p.Session().has_value());
    EXPECT_THROW(p.SetValue(QStringLiteral("Cena"), 1), std::runtime_error); // not in edit
    EXPECT_THROW(p.Value(QStringLiteral("Brak")), std::runtime_error);
}

} // namespace
} // namespace vask::discounts::test
