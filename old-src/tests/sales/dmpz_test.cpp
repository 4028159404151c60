#include "sales/dmpz.h"

#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::sales {
namespace {

TEST(PZDataVat, TheDerivedColumnsOfARateRow)
{
    TStawkaVATPZ r;
    r.VATProcent = 23;
    r.NettoPrzed = C("100");
    r.VATPrzed = C("23");
    r.NettoPo = C("80");
    r.VATPo = C("18.4");
    r.BruttoPrzedSprz = C("123");
    r.BruttoKorSprz = C("-12.3");
    ObliczPolaStawkiVAT(r);
    EXPECT_EQ(r.BruttoPrzed, C("123"));
    EXPECT_EQ(r.BruttoPo, C("98.4"));
    EXPECT_EQ(r.BruttoKor, C("-24.6"));
    EXPECT_EQ(r.NettoKor, C("-20"));
    EXPECT_EQ(r.VATKor, C("-4.6"));
    EXPECT_EQ(r.VATPrzedSprz, C("23"));
    EXPECT_EQ(r.NettoPrzedSprz, C("100"));
    EXPECT_EQ(r.VATKorSprz, C("-2.3"));
    EXPECT_EQ(r.NettoKorSprz, C("-10"));
    EXPECT_EQ(r.BruttoPoSprz, C("110.7"));
    EXPECT_EQ(r.VATPoSprz, C("20.7"));
    EXPECT_EQ(r.NettoPoSprz, C("90"));

    TStawkaVATPZ zero;
    zero.BruttoPrzedSprz = C("50");
    TdmPZData dm;
    dm.vt1 = {zero};
    dm.ObliczPola();
    EXPECT_EQ(dm.vt1[0].VATPrzedSprz, Currency());
    EXPECT_EQ(dm.vt1[0].NettoPrzedSprz, C("50"));
}

class PZDataTest : public test::StationDatabaseTest
{
};

TEST_F(PZDataTest, TheQueriesRunAndTakeTheFirstCorrectionsPrice)
{
    test::addContractor(db(), {.ID = 5, .Nazwa = "Dostawca"});
    test::addGoods(db(), {.ID = 1, .Nazwa = "Olej", .TypPozTow = 0});
    test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .TypPozTow = 1});
    exec(QStringLiteral(
        "insert into miary (id, nazwaskr) values (1, 'SZT');"
        "insert into nagldokprzych (id, typdok, nrdok, kontrahid, datawystdokzak, terminpl) values"
        " (1, 5, 'PZ/1', 5, '2024-03-01', 14);"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, cenajed, zakupnetto, vatprocent,"
        " vatsymbol, cenasprzed, jedsprzid) values"
        " (1, 1, 1, 1, 10, 10, 1000, 100, 2300, 1, 1500, 1), (2, 1, 2, 2, 100000, 100000, 450, 4500, 2300, 1, 600, 1);"
        "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data) values (7, 1, 'K/1', '2024-03-02'), (8, 1, 'K/2', '2024-03-03');"
        "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, poztowid, iloscprzedk, iloscpok, cenazakupu, zakupnetto)"
        " values (1, 7, 1, 1, 10, 8, 9.5, 95), (2, 8, 1, 1, 8, 6, 9, 54)"));
    TdmPZData dm(db());
    for (const QString &name : TdmPZData::Zapytania()) {
        SCOPED_TRACE(name.toStdString());
        const qint32 id = name.contains(QLatin1String("Kor")) ? 8 : 1;
        EXPECT_NO_THROW(dm.Otworz(name, id));
    }
    auto nagl = dm.Otworz(QStringLiteral("squNaglPZ"), 1);
    ASSERT_TRUE(nagl->next());
    EXPECT_EQ(nagl->text(QStringLiteral("typtransakcji")), QStringLiteral("D"));
    EXPECT_EQ(nagl->dateTime(QStringLiteral("dataplatnosci")).date(), QDate(2024, 3, 15));
    auto poz = dm.Otworz(QStringLiteral("squPozPZ"), 1);
    ASSERT_TRUE(poz->next());
    EXPECT_EQ(poz->currency(QStringLiteral("cenazak")), C("9.5"));
    EXPECT_EQ(poz->currency(QStringLiteral("zakupnetto")), C("95"));
    ASSERT_TRUE(poz->next());
    EXPECT_EQ(poz->currency(QStringLiteral("ilosczak")), C("1000"));
    auto vat = dm.Otworz(QStringLiteral("squStawkiVAT"), 1);
    ASSERT_TRUE(vat->next());
    EXPECT_EQ(vat->currency(QStringLiteral("wartnettozak")), C("4595"));
    EXPECT_EQ(vat->currency(QStringLiteral("wartbruttosprz")), C("6150")); // 10 x 15.00 + 1000 l x 6.00
    auto prev = dm.Otworz(QStringLiteral("squPrevNrDokKor"), 8);
    ASSERT_TRUE(prev->next());
    EXPECT_EQ(prev->text(0), QStringLiteral("K/1"));
    EXPECT_FALSE(prev->next());
    auto przed = dm.Otworz(QStringLiteral("squiloscPrzedKor"), 8);
    ASSERT_TRUE(przed->next());
    EXPECT_EQ(przed->currency(1), C("2"));
    EXPECT_THROW(dm.Otworz(QStringLiteral("nieznane"), 1), std::invalid_argument);
}

} // namespace
} // namespace vask::sales
