// Product sets: the workstations' working copies, the set price and the
// number of sets the stock allows.

#include "goods/card/sets/komplety.h"

#include "db/sql/dberror.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Set 500 starts with two rows in defpoztow. A workstation's working copy lives in the same table
// under its negated number, so workstation 3 edits the rows with poztowid -3.
class KompletyTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // 500 the set; 1 and 2 articles, 3 a service, 4 a PPN product, 5 fuel.
        addGoods(db(), {.ID = 500, .Nazwa = "Zestaw", .TypPozTow = 16});
        // The builder takes prices in hundredths: 450 comes back as 4.5 in the price test.
        addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .KodKresk = "111", .CenaSprzedazy = 450, .TypPozTow = 2});
        addGoods(db(), {.ID = 2, .Nazwa = "Ciastko", .CenaSprzedazy = 300, .TypPozTow = 2});
        addGoods(db(), {.ID = 3, .Nazwa = "Mycie", .CenaSprzedazy = 2000, .TypPozTow = 8});
        addGoods(db(), {.ID = 4, .Nazwa = "Gazeta", .CenaSprzedazy = 500, .TypPozTow = 4});
        addGoods(db(), {.ID = 5, .Nazwa = "ON", .CenaSprzedazy = 600, .TypPozTow = 1, .DecNum = 3});
        // Row 10 is two of component 1 with no forced price, row 11 three of component 2 forced to
        // 1.99. The centralaid values 7 and 8 show whether a row keeps its origin through copying
        // and committing.
        exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene, centralaid) values "
                            "(10, 500, 1, 2, 0, '0', 7), (11, 500, 2, 3, 1.99, '1', 8)"));
    }

    // Sorting by abs(id) lists a copy, whose ids are negated, in the same order as the set it came
    // from. No rows give an empty string.
    std::string kopia(qint32 poztowid)
    {
        return rows(QStringLiteral("select id, komponentid, ilosc, cenasprz, wymuscene, centralaid from defpoztow "
                                   "where poztowid = %1 order by abs(id)").arg(poztowid).toUtf8().constData());
    }
};

} // namespace

TEST_F(KompletyTest, WorkstationsEditOneSetInCopiesOfTheirOwn)
{
    TdataModuleKomplety ws3(db(), 3), ws4(db(), 4);
    const std::string przed = kopia(500);
    ws3.Edytuj(500);
    ws4.Edytuj(500);
    // Both copies hold the same ids, -10 and -11, so only the poztowid tells them apart.
    EXPECT_EQ(rows("select id, poztowid from defpoztow where poztowid < 0 order by poztowid, id desc"),
              "-10 -4 | -11 -4 | -10 -3 | -11 -3");
    EXPECT_EQ(kopia(-3), "-10 1 2.0000 0.0000 0 7 | -11 2 3.0000 1.9900 1 8");

    // Workstation 3 adds a component and drops one; 4 only looks and gives up.
    const qint32 nowy = ws3.DodajDoKompletu(500, 4, Currency::fromInt(1), Currency(), false);
    // The call names set 500, yet the row goes to the working copy: kopia(500) must still equal
    // przed below.
    EXPECT_GT(nowy, 11);
    // Id -10 exists in both copies, so the delete must be limited to this workstation's rows; the
    // check of kopia(-4) would show a loss.
    ws3.usunZKompletu(-10);
    // Raw units are ten-thousandths: 25000 is the 2.5000 expected after the commit.
    ws3.ZmienWKompletach(-11, Currency::fromInt(5), Currency::fromRaw(25000), true);
    EXPECT_EQ(kopia(500), przed);
    EXPECT_EQ(kopia(-4), "-10 1 2.0000 0.0000 0 7 | -11 2 3.0000 1.9900 1 8");
    ws4.Anuluj();
    EXPECT_EQ(kopia(-4), "");
    EXPECT_EQ(kopia(500), przed);

    ws3.Zatwierdz(500);
    ws3.Anuluj();
    // Row -11 returns as 11 with its new values and its old centralaid, row 10 is gone because its
    // copy was deleted, and the added row has centralaid 0.
    EXPECT_EQ(kopia(500), "11 2 5.0000 2.5000 1 8 | " + std::to_string(nowy) + " 4 1.0000 0.0000 0 0");
    EXPECT_EQ(rows("select count(*) from defpoztow where poztowid < 0"), "0");
}

TEST_F(KompletyTest, AFailedCommitLeavesTheSetAsItWas)
{
    TdataModuleKomplety ws3(db(), 3);
    ws3.Edytuj(500);
    ws3.usunZKompletu(-10);
    // Moving the copy back fails after the set's rows were deleted.
    exec(QStringLiteral("alter table defpoztow add constraint tylko_kopia check (komponentid <> 2 or poztowid < 0) not valid"));
    // NOT VALID spares the rows already stored, so row 11 may stay under 500, but later writes are
    // checked and the move back is refused.
    const std::string przed = kopia(500);
    EXPECT_THROW(ws3.Zatwierdz(500), db::DbException);
    EXPECT_EQ(kopia(500), przed);
    // The copy survives the failure with the earlier deletion of -10 still in it, so the edit is
    // not lost.
    EXPECT_EQ(kopia(-3), "-11 2 3.0000 1.9900 1 8");
}

TEST_F(KompletyTest, ComponentPricesAndTheSetPrice)
{
    // Kawa: the oldest batch is not the lowest numbered one, so its own price.
    addBatch(db(), {.ID = 20, .PozTowId = 1, .Ilosc = C("5"), .DataPowstania = DT("2024-02-01"), .CenaSprzedazy = 470});
    addBatch(db(), {.ID = 21, .PozTowId = 1, .Ilosc = C("5"), .DataPowstania = DT("2024-01-01"), .CenaSprzedazy = 480});
    addBatch(db(), {.ID = 22, .PozTowId = 4, .Ilosc = C("1"), .DataPowstania = DT("2024-01-01"), .CenaSprzedazy = 550});
    // The oldest batch by date is empty and must be passed over; otherwise the price would be 1
    // instead of 5.5.
    addBatch(db(), {.ID = 23, .PozTowId = 4, .Ilosc = C("0"), .DataPowstania = DT("2023-01-01"), .CenaSprzedazy = 100});
    addBatch(db(), {.ID = 24, .PozTowId = 2, .Ilosc = C("9"), .DataPowstania = DT("2023-01-01"), .CenaSprzedazy = 999});
    TdataModuleKomplety ws3(db(), 3);
    ws3.Edytuj(500);
    ws3.DodajDoKompletu(0, 4, Currency::fromInt(2), Currency(), false);
    // A price of 9 without the forced flag has no effect: the row is expected at the service's own
    // 20.
    ws3.DodajDoKompletu(0, 3, Currency::fromInt(1), Currency::fromInt(9), false);
    // The quantity is 1.5, so the row's total is 6 * 1.5 = 9.
    ws3.DodajDoKompletu(0, 5, Currency::fromRaw(15000), Currency(), false);
    ws3.OtworzKomplety(-3);
    const QList<TKomponentKompletu> k = ws3.quKomplety();
    ASSERT_EQ(k.size(), 5);
    struct Want
    {
        const char *cena;
        const char *kartotekowa;
        const char *suma;
        qint32 decNum;
    };
    // The columns are the price used, the card price, the row's total and the decimals. Ciastko
    // totals 1.99 * 3 = 5.97, while its card price still shows the batch's 9.99.
    const Want want[] = {{"4.5", "4.5", "9", 0},       // Kawa: own price
                         {"1.99", "9.99", "5.97", 0},  // Ciastko: forced over its batch
                         {"5.5", "5.5", "11", 0},      // Gazeta: the one batch in stock
                         {"20", "20", "20", 0},        // Mycie: a service's own price
                         {"6", "6", "9", 2}};          // ON: fuel
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(k[i].CenaSprz, Currency::fromDecimalString(QString::fromLatin1(want[i].cena)).value());
        EXPECT_EQ(k[i].CenaKartotekowa, Currency::fromDecimalString(QString::fromLatin1(want[i].kartotekowa)).value());
        EXPECT_EQ(k[i].wSumie, Currency::fromDecimalString(QString::fromLatin1(want[i].suma)).value());
        EXPECT_EQ(k[i].DecNum, want[i].decNum);
    }
    EXPECT_EQ(k[0].KodKresk, QStringLiteral("111"));
    EXPECT_EQ(k[0].CID, 7);
    // The copy adds up to 9 + 5.97 + 11 + 20 + 9 = 54.97, the stored set to 9 + 5.97 = 14.97. A
    // set without rows costs zero.
    EXPECT_EQ(ws3.GetCenaKompletu(-3), Currency::fromDecimalString(QStringLiteral("54.97")).value());
    EXPECT_EQ(ws3.GetCenaKompletu(500), Currency::fromDecimalString(QStringLiteral("14.97")).value());
    EXPECT_EQ(ws3.GetCenaKompletu(999), Currency());

    // Deleting a row reopens the open list.
    ws3.usunZKompletu(k[4].ID);
    EXPECT_TRUE(ws3.KompletyOtwarte());
    EXPECT_EQ(ws3.quKomplety().size(), 4);
}

TEST_F(KompletyTest, SetsInStock)
{
    addGoods(db(), {.ID = 600, .Nazwa = "Usługi", .TypPozTow = 16});
    addGoods(db(), {.ID = 601, .Nazwa = "Bez stanu", .TypPozTow = 16});
    // Set 502 gets component rows but no goods card of its own, so the count has to work from
    // defpoztow alone.
    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc) values "
                        "(30, 600, 3, 1), (31, 601, 1, 1), (32, 601, 3, 1), (33, 502, 1, 2), (34, 502, 4, 3), (35, 502, 3, 1), "
                        "(36, 502, 2, 1)"));
    addBatch(db(), {.ID = 40, .PozTowId = 1, .Ilosc = C("3")});
    addBatch(db(), {.ID = 41, .PozTowId = 1, .Ilosc = C("4")});
    addBatch(db(), {.ID = 42, .PozTowId = 4, .Ilosc = C("10")});
    TdataModuleKomplety ws3(db(), 3);
    // 7 / 2 and 10 / 3; the service and the article without stock rows do not count.
    EXPECT_EQ(ws3.GetStanMag(502), Currency::fromInt(3));
    // A set of services alone has no stock limit, reported as -1 to keep it apart from zero sets.
    EXPECT_EQ(ws3.GetStanMag(600), Currency::fromInt(-1));
    exec(QStringLiteral("delete from pozmag"));
    EXPECT_EQ(ws3.GetStanMag(601), Currency());
    // Component 2 without stock rows was skipped above, but once none of the components has any,
    // the answer is 0 and not -1.
    EXPECT_EQ(ws3.GetStanMag(502), Currency());
}

TEST_F(KompletyTest, EditingAndCancellingAreWholeAlsoInsideACallersTransaction)
{
    TdataModuleKomplety ws3(db(), 3);
    ws3.Edytuj(500);
    // A failing copy leaves the previous copy as it was, not half replaced.
    exec(QStringLiteral("alter table defpoztow add constraint bez_ciastka check (komponentid <> 2 or poztowid >= 0) not valid"));
    // The 9 marks the old copy: a fresh one would read 2 from the set.
    exec(QStringLiteral("update defpoztow set ilosc = 9 where id = -10"));
    EXPECT_THROW(ws3.Edytuj(500), db::DbException);
    EXPECT_EQ(kopia(-3), "-10 1 9.0000 0.0000 0 7 | -11 2 3.0000 1.9900 1 8");
    exec(QStringLiteral("alter table defpoztow drop constraint bez_ciastka"));

    // Inside the caller's transaction the caller's rollback takes it all back.
    exec(QStringLiteral("begin"));
    // Anuluj must not commit by itself here, or the rollback could not bring the rows back.
    ws3.Anuluj();
    EXPECT_EQ(kopia(-3), "");
    exec(QStringLiteral("rollback"));
    EXPECT_EQ(kopia(-3), "-10 1 9.0000 0.0000 0 7 | -11 2 3.0000 1.9900 1 8");
    exec(QStringLiteral("begin"));
    ws3.Edytuj(500);
    exec(QStringLiteral("commit"));
    // The quantity is 2 again, so the copy was replaced by a fresh one inside the caller's
    // transaction.
    EXPECT_EQ(kopia(-3), "-10 1 2.0000 0.0000 0 7 | -11 2 3.0000 1.9900 1 8");
}
