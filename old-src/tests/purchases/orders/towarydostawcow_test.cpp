/*
 * Exercises the supplier goods lists kept by TTowaryDostawcow in the table pt2dostawcy against the
 * station test database. SetUp seeds contractors, goods, three receipts and one list row; the
 * tests then call the class by contractor and goods ID and mostly compare the whole table through
 * lista(). As the list starts with the single row 6 2 X-2, whatever else an expected string holds
 * was written by the calls before it.
 */
#include "purchases/orders/towarydostawcow.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

// Suppliers 5 and 6 (6 of group 2), 7 a customer only; goods 1-3. Supplier 5
// delivered 1 and 2 in January, 3 a year before; goods 2 is on 6's list.
class TowaryDostawcowTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // inserts would go on with no usable database.
        if (HasFatalFailure())
            return;
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia B", .Rodzaj = 1});
        test::addContractor(db(), {.ID = 6, .Nazwa = "Hurtownia A", .Rodzaj = 3, .GK_ID = 2});
        test::addContractor(db(), {.ID = 7, .Nazwa = "Odbiorca", .Rodzaj = 2});
        test::addContractor(db(), {.ID = 8, .Aktywny = false, .Nazwa = "Dawny", .Rodzaj = 1});
        for (qint32 id : {1, 2, 3})
            test::addGoods(db(), {.ID = id, .Nazwa = QStringLiteral("Towar %1").arg(id)});
        // Goods 1 stands on two lines of document 1, so that a repeated receipt must still give
        // one pair. Goods 3 comes on the old kind 5 receipt and on a recent kind 22 one, which
        // must not bring it in by itself.
        exec(QStringLiteral(
            "insert into nagldokprzych (id, typdok, data, kontrahid) values"
            " (1, 5, '2024-01-10', 5), (2, 5, '2023-03-01', 5), (3, 22, '2024-01-12', 5);"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto,"
            " iloscpok, iloscpoksprz, vatprocent) values"
            " (1, 1, 1, 1, 1, 100, 1, 0, 0, 2300), (2, 1, 2, 1, 1, 100, 1, 0, 0, 2300),"
            " (3, 1, 1, 2, 2, 100, 2, 0, 0, 2300), (4, 2, 3, 1, 1, 100, 1, 0, 0, 2300),"
            " (5, 3, 3, 1, 1, 100, 1, 0, 0, 2300);"
            "insert into pt2dostawcy (poztowid, kontrahid, koddost, maxcenazak) values (2, 6, 'X-2', 4.5)"));
    }
    // Ordering by both key columns keeps the text stable between runs. An absent code shows as two
    // spaces in a row, as in "5 1  0.0000".
    std::string lista() { return rows("select kontrahid, poztowid, koddost, maxcenazak from pt2dostawcy order by 1, 2"); }
    // A fixed present: 3 months back reach 2023-12-05 and take in the January receipt, 13 months
    // reach 2023-02-05 and take in that of 2023-03-01 too.
    const QDateTime teraz{QDate(2024, 3, 5), QTime(10, 0)};
};

TEST_F(TowaryDostawcowTest, ReceiptsAssignOnlyGoodsNoSupplierListsWithinTheMonths)
{
    TTowaryDostawcow t(db());
    // Goods 2 is 6's; the receipt of a year ago and the kind-22 one are too
    // old or of another kind.
    EXPECT_EQ(t.PrzypiszZDostaw(5, 3, teraz), 1);
    EXPECT_EQ(lista(), "5 1  0.0000 | 6 2 X-2 4.5000");
    // The result counts new pairs: goods 1 was listed by the first call, so goods 3 alone makes
    // the 1.
    EXPECT_EQ(t.PrzypiszZDostaw(5, 13, teraz), 1);
    EXPECT_EQ(lista(), "5 1  0.0000 | 5 3  0.0000 | 6 2 X-2 4.5000");
}

TEST_F(TowaryDostawcowTest, MonthsMustBeAWholeNumberAboveZero)
{
    struct Case
    {
        const char *tekst;
        // No value stands for text that is refused.
        std::optional<int> miesiecy;
    } cases[] = {{"abc", std::nullopt}, {"0", std::nullopt}, {"-2", std::nullopt}, {"", std::nullopt},
                 {"1.5", std::nullopt}, {" 3 ", 3}, {"12", 12}};
    for (const Case &c : cases)
        EXPECT_EQ(MiesiaceWstecz(QString::fromUtf8(c.tekst)), c.miesiecy) << c.tekst;
    TTowaryDostawcow t(db());
    // Zero months add nothing, although supplier 5 has receipts that a longer span would find.
    EXPECT_EQ(t.PrzypiszZDostaw(5, 0, teraz), 0);
    EXPECT_EQ(lista(), "6 2 X-2 4.5000");
}

TEST_F(TowaryDostawcowTest, AListedPairKeepsItsRowAndEditsAndDeletesTouchOnlyThePair)
{
    TTowaryDostawcow t(db());
    // A pair that is listed already is reported and keeps its code X-2 and price 4.5; the new ones
    // are dropped.
    EXPECT_EQ(t.Dodaj(6, 2, QStringLiteral("NOWY"), C("9")), WynikDodania::JuzNaLiscie);
    EXPECT_EQ(t.Dodaj(6, 0, QStringLiteral("NOWY"), C("9")), WynikDodania::BrakTowaru);
    // The code loses its outer spaces before it is stored.
    EXPECT_EQ(t.Dodaj(5, 2, QStringLiteral("  K-2 "), C("3.25")), WynikDodania::Dodano);
    EXPECT_EQ(t.Dodaj(5, 1, QStringLiteral("K-1"), C("1")), WynikDodania::Dodano);
    EXPECT_EQ(lista(), "5 1 K-1 1.0000 | 5 2 K-2 3.2500 | 6 2 X-2 4.5000");
    // The same trimming applies to an edit: " Z " is stored as Z.
    t.Zmien(5, 2, QStringLiteral(" Z "), C("7"));
    t.Usun(5, 1);
    EXPECT_EQ(lista(), "5 2 Z 7.0000 | 6 2 X-2 4.5000");
    // Clears one supplier's list; the row of supplier 6 must outlive it.
    t.UsunWszystkie(5);
    EXPECT_EQ(lista(), "6 2 X-2 4.5000");
}

TEST_F(TowaryDostawcowTest, SuppliersListedByGroupAndGoodsWithTheirCodes)
{
    TTowaryDostawcow t(db());
    // Joins the IDs in the order delivered, so the order is checked along with the choice.
    auto nazwy = [&](qint32 grupa) {
        std::string s;
        for (const TDostawcaListy &d : t.Dostawcy(grupa))
            s += std::to_string(d.ID) + " ";
        return s;
    };
    // Group 0 means no filter by group. The order is by name, "Hurtownia A" (6) before "Hurtownia
    // B" (5); the customer 7 and the inactive 8 stay out.
    EXPECT_EQ(nazwy(0), "6 5 ");
    EXPECT_EQ(nazwy(2), "6 ");
    const auto p = t.Pozycje(6);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Nazwa, QStringLiteral("Towar 2"));
    EXPECT_EQ(p[0].KodDost, QStringLiteral("X-2"));
    EXPECT_EQ(p[0].MaxCenaZak, C("4.5"));
}

} // namespace
} // namespace vask::purchases
