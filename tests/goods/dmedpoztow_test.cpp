// The goods card's queries: rate list, barcodes, stock, current price and
// the one-column update.

#include "goods/card/dmedpoztow.h"

#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Three goods of different kinds, with prices stored in hundredths (450 is 4.50) and differing
// decimal counts, so each query has a distinct answer per item.
class DmEdPozTowTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow, cenasprzedazy, decnum) values "
                            "(1, 1, 'Kawa', 2, 450, 0), (2, 1, 'ON', 1, 600, 3), (3, 1, 'Gazeta', 4, 500, 1)"));
    }
};

} // namespace

TEST_F(DmEdPozTowTest, RateListOrderAndDescriptions)
{
    // The table is emptied first so that the list consists of the rows below alone.
    exec(QStringLiteral("delete from vat"));
    exec(QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (1, 1, 2300, 1), (2, 1, 800, 2), "
                        "(3, 1, 0, 64), (4, 1, 500, 8), (5, 1, 0, 16), (6, 1, 0, 32), (7, 1, 0, 128), (8, 1, 0, 256), "
                        "(9, 0, 700, 4)"));
    QStringList opisy;
    for (const TVatPozycja &v : TdmEdPozTow(db()).quVAT())
        opisy << v.Opis;
    // Rates are stored in hundredths of a percent, so 2300 reads "23,00%". The inactive row with
    // 700 is left out. Id 4 (5%) comes ahead of id 3 (0%), so the list does not follow the ids.
    EXPECT_EQ(opisy.join(QLatin1Char('|')).toStdString(),
              "A - 23,00%|B - 8,00%|D - 5,00%|E -  ZW|EE - 0,00%|F - 0,00%|G - 0,00%|NP - 0,00%");
}

TEST_F(DmEdPozTowTest, StockPriceDecimalsAndName)
{
    TdmEdPozTow dm(db());
    EXPECT_FALSE(dm.CzyNaMag(1));
    EXPECT_EQ(dm.GetCenaSprzedazy(1), Currency::fromDecimalString(QStringLiteral("4.5")).value());
    // The oldest batch is not the lowest numbered one: the item's own price.
    exec(QStringLiteral("insert into pozmag (id, poztowid, ilosc, datapowstania, cenasprzedazy) values "
                        "(20, 1, 5, '2024-02-01', 470), (21, 1, 5, '2024-01-01', 480), (22, 1, 0, '2023-01-01', 100), "
                        "(23, 3, 2, '2024-01-01', 520), (24, 3, 2, '2024-03-01', 530)"));
    EXPECT_TRUE(dm.CzyNaMag(1));
    EXPECT_EQ(dm.GetCenaSprzedazy(1), Currency::fromDecimalString(QStringLiteral("4.5")).value());
    // Item 3's oldest batch, 23, is also its lowest numbered, so the batch price 520 wins over the
    // item's own 500.
    EXPECT_EQ(dm.GetCenaSprzedazy(3), Currency::fromDecimalString(QStringLiteral("5.2")).value());
    EXPECT_EQ(dm.GetCenaSprzedazy(99), Currency());
    // The stock is the sum over the batches: 5 + 5 + 0 = 10.
    EXPECT_EQ(dm.GetAktStan(1), Currency::fromInt(10));
    // The stored 3 comes back as 2, while the 1 of item 3 is returned unchanged. An unknown item
    // gives 0.
    EXPECT_EQ(dm.GetDecNum(2), 2);
    EXPECT_EQ(dm.GetDecNum(3), 1);
    EXPECT_EQ(dm.GetDecNum(99), 0);
    EXPECT_EQ(dm.GetNazwaTowaru(2), QStringLiteral("ON"));
    EXPECT_EQ(dm.GetNazwaTowaru(99), QString());

    // The third row has the same record id but another table id, so it must not appear among the
    // goods' codes. The other two come back sorted by code, not in the order inserted.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc) values "
                        "(0, 2, 1, '222', 6), (0, 2, 1, '111', 1), (0, 1, 1, '000', 1)"));
    const auto kody = dm.quKodKresk(1);
    ASSERT_EQ(kody.size(), 2);
    EXPECT_EQ(kody[0].KodKresk, QStringLiteral("111"));
    EXPECT_EQ(kody[1].Ilosc, 6);
}

TEST_F(DmEdPozTowTest, OneColumnFromTheFixedListOnly)
{
    TdmEdPozTow dm(db());
    EXPECT_TRUE(dm.ZmienWPozTow(1, QStringLiteral("CenaSprzedazy"), 999));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "999");
    // The amount is written in the column's own units: 1234 is stored as 1234 and not multiplied
    // by 100.
    EXPECT_TRUE(dm.ZmienWPozTow(1, QStringLiteral("CenaSprzedazy"), Currency::fromInt(1234)));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "1234");
    // No row has this id, so nothing is updated and the call returns false.
    EXPECT_FALSE(dm.ZmienWPozTow(99, QStringLiteral("CenaSprzedazy"), 1));
    // No other column, and no text is spliced in.
    EXPECT_FALSE(dm.ZmienWPozTow(1, QStringLiteral("Nazwa"), QStringLiteral("x")));
    EXPECT_FALSE(dm.ZmienWPozTow(1, QStringLiteral("aktywny = 0, cenasprzedazy"), 5));
    // Reading the row back shows that the refused calls changed nothing and the last accepted
    // price is still there.
    EXPECT_EQ(rows("select nazwa, aktywny, cenasprzedazy from poztow where id = 1"), "Kawa 1 1234");

    // The declared length of a text column is found whatever the case of the names; an unknown
    // column gives 0.
    EXPECT_EQ(dm.GetDataLength(QStringLiteral("POZTOW"), QStringLiteral("NAZWASKR")), 60);
    EXPECT_EQ(dm.GetDataLength(QStringLiteral("poztow"), QStringLiteral("sww")), 15);
    EXPECT_EQ(dm.GetDataLength(QStringLiteral("poztow"), QStringLiteral("nie_ma")), 0);
}
