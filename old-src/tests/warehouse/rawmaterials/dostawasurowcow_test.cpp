// What the raw-material delivery window reads: the raw materials offered
// under each filter, a raw material's units and data; and the line editor's
// arithmetic and refusals.

#include "warehouse/rawmaterials/dostawasurowcow.h"

#include "dostsurfixture.h"

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// PoZmianie recomputes one other field from the one just typed. A typed quantity or price gives
// the value: 2.5 * 0.3333 = 0.83325, kept at 4 decimals as 0.8333, so a tie goes up. A typed value
// gives the price: 10 / 3 = 3.3333. With quantity 0 there is nothing to divide by, so the price
// stays at 1, and a change of unit touches nothing.
TEST(PoZmianieTest, TheFieldTypedDecidesWhatIsRecomputed)
{
    const struct
    {
        const char *opis;
        TPolePozSur pole;
        TWartosciPozSur przed, po;
    } przypadki[] = {
        {"quantity", TPolePozSur::Ilosc, {Cs("3"), Cs("12.5"), Cs("1")}, {Cs("3"), Cs("12.5"), Cs("37.5")}},
        {"price", TPolePozSur::Cena, {Cs("2.5"), Cs("0.3333"), Cs("1")}, {Cs("2.5"), Cs("0.3333"), Cs("0.8333")}},
        {"value", TPolePozSur::Wartosc, {Cs("3"), Cs("1"), Cs("10")}, {Cs("3"), Cs("3.3333"), Cs("10")}},
        {"value at no quantity", TPolePozSur::Wartosc, {Cs("0"), Cs("1"), Cs("10")}, {Cs("0"), Cs("1"), Cs("10")}},
        {"unit", TPolePozSur::Jednostka, {Cs("3"), Cs("1"), Cs("10")}, {Cs("3"), Cs("1"), Cs("10")}},
    };
    for (const auto &p : przypadki) {
        // All three fields are compared in every row, so a recomputation that also disturbed the
        // typed field would show.
        const TWartosciPozSur w = PoZmianie(p.przed, p.pole);
        EXPECT_EQ(w.Ilosc, p.po.Ilosc) << p.opis;
        EXPECT_EQ(w.Cena, p.po.Cena) << p.opis;
        EXPECT_EQ(w.Wartosc, p.po.Wartosc) << p.opis;
    }
}

// Several fields can be wrong at once and only the first refusal is reported. The first row has
// every field at zero and no unit, yet only the quantity is named. In the third row 0.0001 *
// 0.0001 is 0 at 4 decimals, so a non-zero quantity and price can still come with a zero value.
// The last row passes with -1: zero is refused, a negative quantity is not, and an empty text
// means accepted.
TEST(SprawdzPozSurTest, RefusesInTheOrderOfTheFields)
{
    const struct
    {
        TWartosciPozSur w;
        qint32 jmz;
        const char *tekst;
        TPolePozSur pole;
    } przypadki[] = {
        {{Cs("0"), Cs("0"), Cs("0")}, 0, "Ilość nie może być równa 0 !", TPolePozSur::Ilosc},
        {{Cs("1"), Cs("0"), Cs("1")}, 2, "Cena jednostkowa nie może być równa 0 !", TPolePozSur::Cena},
        {{Cs("0.0001"), Cs("0.0001"), Cs("0")}, 2, "Wartość netto nie może być równa 0 !", TPolePozSur::Wartosc},
        {{Cs("1"), Cs("1"), Cs("1")}, 0, "Jednostka miary zakupu musi być podana !", TPolePozSur::Jednostka},
        {{Cs("-1"), Cs("1"), Cs("-1")}, 2, "", TPolePozSur::Ilosc},
    };
    for (const auto &p : przypadki) {
        // Preset to the first field, which is also what the accepted row expects to find
        // afterwards.
        TPolePozSur pole = TPolePozSur::Ilosc;
        EXPECT_EQ(SprawdzPozSur(p.w, p.jmz, &pole), QString::fromUtf8(p.tekst)) << p.tekst;
        EXPECT_EQ(pole, p.pole) << p.tekst;
    }
}

class ListaSurowcowTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts below would run on a half-prepared database.
        if (HasFatalFailure())
            return;
        vask::test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("Drożdże"), .IndTow = QStringLiteral("SUR-03"),
                                    .TypPozTow = 64, .DzialId = 4});
        // Inactive, and first by name if it were offered, so a lost activity condition would show
        // in every unfiltered list.
        vask::test::addGoods(db(), {.ID = 13, .Aktywny = false, .Nazwa = QStringLiteral("Anyż"), .TypPozTow = 64});
        // Of another goods type but linked to supplier 5 below, so the supplier filter alone must
        // not let it in.
        vask::test::addGoods(db(), {.ID = 14, .Nazwa = QStringLiteral("Bułka"), .TypPozTow = 2});
        exec(QStringLiteral("insert into pt2dostawcy (id, poztowid, kontrahid) values (1, 12, 5), (2, 14, 5), (3, 11, 6)"));
    }
    std::string nazwy(const TFiltrSurowcow &f)
    {
        // Joins the names in the order returned, so each expectation checks the sorting as well as
        // the content.
        QStringList n;
        for (const TSurowiec &s : ListaSurowcow(db(), f))
            n << s.Nazwa;
        return n.join(QLatin1Char(',')).toStdString();
    }
};

TEST_F(ListaSurowcowTest, OffersActiveRawMaterialsUnderEachFilter)
{
    EXPECT_EQ(nazwy({}), "Cukier,Drożdże,Mąka");
    // Sorting 1 follows the goods index, SUR-01 to SUR-03, instead of the name.
    EXPECT_EQ(nazwy({.Sortowanie = 1}), "Mąka,Cukier,Drożdże");
    EXPECT_EQ(nazwy({.KontrahentID = 5}), "Drożdże");
    EXPECT_EQ(nazwy({.KontrahentID = 7}), "");
    EXPECT_EQ(nazwy({.DzialID = 4}), "Drożdże");
    EXPECT_EQ(nazwy({.Szukaj = QStringLiteral("c")}), "Cukier");
    // The text is matched against the index here, and as with "c" above its case does not matter.
    EXPECT_EQ(nazwy({.Sortowanie = 1, .Szukaj = QStringLiteral("sur-0")}), "Mąka,Cukier,Drożdże");
    // A quote is a character to look for, not a part of the statement.
    EXPECT_EQ(nazwy({.Szukaj = QStringLiteral("'")}), "");
}

TEST_F(ListaSurowcowTest, UnitsOfTheSaleUnitAreTheActiveOnesAndItself)
{
    QStringList j;
    // The pallet also converts to unit 1 but is inactive, so it is left out. The kilogram has no
    // conversion row of its own and still comes back, with factor 1.
    for (const TJednostkaZakupu &u : JednostkiZakupu(db(), 1))
        j << QStringLiteral("%1 %2 %3").arg(u.ID).arg(u.NazwaSkr).arg(u.Wsp);
    EXPECT_EQ(j.join(QStringLiteral(", ")), QStringLiteral("1 kg 1, 2 wor 10"));
}

TEST_F(ListaSurowcowTest, RawMaterialDataCarriesItsUnitsAndRate)
{
    // The rate is stored in hundredths of a percent: 500 is read back as 5.
    vask::test::addVatRate(db(), {.ID = 2, .Wartosc = 500, .Symbol = 2});
    exec(QStringLiteral("update poztow set vatid = 2 where id = 10"));
    const TDaneSurowca d = DaneSurowca(db(), 10);
    EXPECT_EQ(d.PozTowID, 10);
    EXPECT_EQ(d.Nazwa, QStringLiteral("Mąka"));
    EXPECT_EQ(d.JednZakupuID, 2);
    EXPECT_EQ(d.JednSprzedID, 1);
    EXPECT_EQ(d.VATID, 2);
    EXPECT_EQ(d.VATSymbol, 2);
    EXPECT_EQ(d.VATProcent, Cs("5"));
    // An unknown key gives a record with PozTowID 0, which is how a caller can tell that nothing
    // was found.
    EXPECT_EQ(DaneSurowca(db(), 99).PozTowID, 0);
    EXPECT_EQ(NaglowekDostawcy(db(), 5), QStringLiteral("Młyn Zbożowy\n99-300 Kutno Polna 3   1234563218"));
}

} // namespace
} // namespace vask::warehouse::test
