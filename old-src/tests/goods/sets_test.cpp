// The set page's working copy and price, the recipe of a composite item and
// the recipe printout, over a small goods file.

#include "goods/card/sets/edpozkomp.h"
#include "goods/card/sets/kompletkarty.h"
#include "goods/card/sets/receptura.h"
#include "goods/card/sets/towarzlozonykarty.h"
#include "goods/card/sets/towzlozony.h"
#include "support/testvalues.h"

#include "core/util/codepages.h"
#include "db/sql/transaction.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;
using vask::test::C;

namespace {

// Seeds one small goods file that the set, recipe and printout tests share, and offers helpers
// that turn stored or listed rows into a single string. Comparing whole strings also catches a row
// too many or a wrong order, which separate field checks would miss.
class SetsTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // 500 a set of articles and a service, 600 a set of services only;
        // 700 a composite item of raw materials 71, 72 and 75 (never bought),
        // with a disposable (73) and a returnable packaging (74) among its rows.
        exec(QStringLiteral(
            "insert into vat (id, aktywna, wartosc, symbol, kod) values (501, 1, 2300, 1, 'A');"
            "insert into miary (id, aktywny, nazwa, nazwaskr) values (501, 1, 'SZTUKA', 'szt')"));
        // Prices are in hundredths. Typ 16 is a set, 128 a composite item, 64 a raw material and 8
        // a service. Kubek has typ 2 like an ordinary article; only its option 2048 makes it a
        // disposable.
        const struct
        {
            qint32 id;
            const char *nazwa;
            qint16 typ;
            qint32 cena, opcje;
        } towary[] = {{500, "Zestaw", 16, 0, 0}, {1, "Kawa", 2, 450, 0}, {2, "Ciastko", 2, 300, 0},
                      {3, "Mycie", 8, 2000, 0}, {4, "Gazeta", 4, 500, 0}, {600, "Pakiet myjni", 16, 0, 0},
                      {700, "Kanapka", 128, 1230, 0}, {71, "Mąka pszenna typ 650 do wypieku chleba", 64, 0, 0},
                      {72, "Cukier", 64, 0, 0}, {73, "Kubek", 2, 10, 2048}, {74, "Butelka", 32, 50, 0},
                      {75, "Drożdże", 64, 0, 0}};
        for (const auto &t : towary)
            addGoods(db(), {.ID = t.id, .Nazwa = QString::fromUtf8(t.nazwa), .CenaSprzedazy = t.cena, .JednSprzedID = 501,
                            .VATID = 501, .TypPozTow = t.typ, .Opcje = t.opcje});
        // The row ids are fixed so that the tests can tell an updated row from one deleted and
        // inserted again. Only row 11 forces its price: Ciastko counts at 1.99 in the set, not at
        // its own 3.00. The other set rows hold 0 and take the item's price.
        exec(QStringLiteral(
            "insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene) values "
            "(10, 500, 1, 2, 0, '0'), (11, 500, 2, 3, 1.99, '1'), (12, 500, 3, 1, 0, '0'), "
            "(13, 600, 3, 2, 0, '0'), "
            "(20, 700, 71, 0.25, 0, null), (21, 700, 72, 0.1, 0, null), (22, 700, 73, 1, 0, null), "
            "(23, 700, 74, 1, 0, null), (24, 700, 75, 0.01, 0, null)"));
    }

    // Builds the record a goods card would pass in, read from the database at the time of the
    // call. A missing item only marks the test as failed, since a fatal assertion cannot be used
    // in a function that returns a value.
    db::TRecPozTow item(qint32 id)
    {
        db::TRecPozTow r;
        db::SqlQuery q(db(), QStringLiteral("select typpoztow, nazwa, cenasprzedazy, vatid, jednsprzedid from poztow "
                                            "where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        EXPECT_TRUE(q.exec() && q.next());
        r.ID = id;
        r.TypPozTow = qint16(q.integer(0));
        r.Nazwa = q.text(1);
        r.CenaSprzedazy = qint32(q.integer(2));
        r.VATID = qint32(q.integer(3));
        r.JednSprzedID = qint32(q.integer(4));
        return r;
    }

    // Reads the stored rows, not the page's list, as "id component quantity" joined with " | ". A
    // call inside an open transaction on the same database also sees its uncommitted changes.
    std::string recipe(qint32 id = 700)
    {
        return rows(QStringLiteral("select id, komponentid, ilosc from defpoztow where poztowid = %1 order by id")
                        .arg(id)
                        .toUtf8()
                        .constData());
    }

    // Finds a row by component, so that the tests do not depend on where edits leave it in the
    // list. A missing component marks the test as failed and yields row 0.
    static int rowOf(const TKompletKarty &page, qint32 komponentId)
    {
        for (int i = 0; i < page.Lista().size(); ++i)
            if (page.Lista()[i].KomponentID == komponentId)
                return i;
        ADD_FAILURE() << "no component " << komponentId;
        return 0;
    }

    // The in-memory counterpart of recipe(): row id, raw material id, name and quantity. A row id
    // of 0 marks a row that is not stored yet.
    static std::string shown(const QList<TSurowiecReceptury> &list)
    {
        std::string out;
        for (const TSurowiecReceptury &r : list)
            out += (out.empty() ? "" : " | ") + std::to_string(r.ID) + " " + std::to_string(r.SurID) + " "
                   + r.SurNazwa.toStdString() + " " + r.Ilosc.toDecimalString().toStdString();
        return out;
    }
};

} // namespace

// ---- the recipe list

TEST_F(SetsTest, RecipeListLeavesPackagingOutAndCutsNamesTo30)
{
    TTowZlozony t(db());
    t.DB2vtZlozony(700);
    // Rows 22 and 23, the packaging, are missing here. The cut counts characters, not bytes: "Mąka
    // pszenna typ 650 do wypiek" is 30 characters long although "ą" takes two bytes in UTF-8.
    EXPECT_EQ(shown(t.Widoczne()), "20 71 Mąka pszenna typ 650 do wypiek 0.2500 | 21 72 Cukier 0.1000 | "
                                   "24 75 Drożdże 0.0100");
    // Loading replaces the earlier list, so an item without a recipe leaves nothing behind from
    // 700.
    t.DB2vtZlozony(999);
    EXPECT_TRUE(t.Wszystkie().isEmpty());
}

TEST_F(SetsTest, AReAddedRawMaterialReplacesItsQuantity)
{
    TTowZlozony t(db());
    t.DB2vtZlozony(700);
    t.AddSurowiec(72, QStringLiteral("Cukier"), C("0.3"));
    t.AddSurowiec(75, QStringLiteral("Drożdże"), C("0.02"));
    t.AddSurowiec(73, QStringLiteral("Kubek"), C("2")); // a new row: packaging rows are not in the list
    // The second call finds the new row and sets 3; the quantities are not added up to 5.
    t.AddSurowiec(73, QStringLiteral("Kubek"), C("3"));
    EXPECT_EQ(shown(t.Widoczne()), "20 71 Mąka pszenna typ 650 do wypiek 0.2500 | 21 72 Cukier 0.3000 | "
                                   "24 75 Drożdże 0.0200 | 0 73 Kubek 3.0000");

    // Deleted, then added again: the stored row comes back with the quantity.
    t.Usun(0);
    EXPECT_EQ(t.Widoczne().size(), 3);
    t.AddSurowiec(71, QStringLiteral("Mąka"), C("0.5"));
    // Row 20 returns to its old place under its old id and keeps the name read from the database,
    // not the "Mąka" passed in.
    EXPECT_EQ(shown(t.Widoczne()), "20 71 Mąka pszenna typ 650 do wypiek 0.5000 | 21 72 Cukier 0.3000 | "
                                   "24 75 Drożdże 0.0200 | 0 73 Kubek 3.0000");
    t.vtZlozony2DB(700);
    // Stored row 22 keeps its quantity 1, because packaging is not part of the list and the store
    // leaves it alone. The Kubek added by hand becomes a second row with a generated id, which is
    // why the expected id is read back.
    EXPECT_EQ(recipe(), "20 71 0.5000 | 21 72 0.3000 | 22 73 1.0000 | 23 74 1.0000 | 24 75 0.0200 | " +
                            rows("select max(id) from defpoztow") + " 73 3.0000");
}

TEST_F(SetsTest, RecipeStoreDeletesUpdatesAndInserts)
{
    TTowZlozony t(db());
    t.DB2vtZlozony(700);
    // Positions count the visible rows only: 0 is Mąka, 1 is Cukier, 2 is Drożdże. They shift
    // after each removal, so the order of the steps below matters.
    t.Usun(2);                                  // 75 stored: hidden, deleted on store
    t.ZmienIlosc(0, C("0.75"));                 // 71
    t.AddSurowiec(75, QStringLiteral("Drożdże"), C("0.03")); // taken back
    t.Usun(1);                                  // 72
    t.AddSurowiec(72, QStringLiteral("Cukier"), C("0.2"));
    t.Usun(1);                                  // 72 again
    // Adding a component that is already listed overrides the 0.75 set above.
    t.AddSurowiec(71, QStringLiteral("Mąka"), C("0.8"));
    // A new row removed before storing never reaches the database.
    t.AddSurowiec(4, QStringLiteral("Gazeta"), C("1"));
    // Cukier is hidden, so the visible rows are Mąka, Drożdże and the new Gazeta, which makes
    // position 2 the new row.
    t.Usun(2);
    // The full list still holds the hidden Cukier, since the store needs it to delete row 21. The
    // Gazeta row had no stored counterpart and is gone altogether.
    EXPECT_EQ(t.Wszystkie().size(), 3);
    EXPECT_EQ(t.Widoczne().size(), 2);

    t.vtZlozony2DB(700);
    EXPECT_EQ(recipe(), "20 71 0.8000 | 22 73 1.0000 | 23 74 1.0000 | 24 75 0.0300");
    EXPECT_EQ(shown(t.Widoczne()), "20 71 Mąka pszenna typ 650 do wypiek 0.8000 | 24 75 Drożdże 0.0300");
    // Stored again: nothing changes.
    t.vtZlozony2DB(700);
    EXPECT_EQ(recipe(), "20 71 0.8000 | 22 73 1.0000 | 23 74 1.0000 | 24 75 0.0300");

    // A stored row whose raw material changed meanwhile is not overwritten.
    exec(QStringLiteral("update defpoztow set komponentid = 72 where id = 20"));
    // The list still takes row 20 for Mąka while the database now has Cukier there. The update
    // must match on the component as well as on the id, so the 9 is not written and 0.8 stays.
    t.ZmienIlosc(0, C("9"));
    t.vtZlozony2DB(700);
    EXPECT_EQ(rows("select komponentid, ilosc from defpoztow where id = 20"), "72 0.8000");
}

TEST_F(SetsTest, ACancelledCardKeepsTheStoredRecipe)
{
    const std::string before = recipe();
    TTowarZlozonyKarty page(db());
    page.Pokaz(item(700), false);
    ASSERT_TRUE(page.Aktywna());
    page.Usun(0);
    // After Mąka is removed, position 0 is Cukier.
    page.Zmien(0, C("5"));
    page.Dodaj(4, QStringLiteral("Gazeta"), C("1"));
    // Shown again while open: the edits stay.
    page.Pokaz(item(700), false);
    EXPECT_EQ(page.Lista().size(), 3);
    // Ending the page drops the working list without writing anything.
    page.Zakoncz();
    EXPECT_EQ(recipe(), before);
    EXPECT_TRUE(page.Lista().isEmpty());

    // Saved instead, inside the caller's transaction that then rolls back.
    page.Pokaz(item(700), false);
    page.Usun(0);
    {
        // There is no commit, so the end of the block rolls back. This works only as long as
        // Zapisz leaves committing to its caller.
        db::Transaction t(db());
        page.Zapisz(db(), 700);
        EXPECT_EQ(recipe(), "21 72 0.1000 | 22 73 1.0000 | 23 74 1.0000 | 24 75 0.0100");
    }
    EXPECT_EQ(recipe(), before);

    // Another kind has no recipe page and stores nothing.
    TTowarZlozonyKarty other(db());
    // 500 is a set, not a composite item, so the page stays inactive and the Dodaj and Zapisz
    // calls below have no effect.
    other.Pokaz(item(500), false);
    EXPECT_FALSE(other.Aktywna());
    other.Dodaj(71, QStringLiteral("Mąka"), C("1"));
    other.Zapisz(db(), 500);
    EXPECT_EQ(recipe(500), "10 1 2.0000 | 11 2 3.0000 | 12 3 1.0000");
}

// ---- the component dialog

TEST_F(SetsTest, ComponentDialogRefusesAPriceOrQuantityOfZeroOrLess)
{
    // The price is checked before the quantity: with both at 0 only the price is flagged. The last
    // row shows that the smallest positive amounts pass and that nothing is rounded to hundredths
    // first.
    const struct
    {
        const char *cena;
        const char *ilosc;
        bool ok;
        bool tlo;   // the price's background turns red
        bool ilosc_bledna;
    } rowsOf[] = {
        {"2.50", "1", true, false, false},   {"0", "1", false, true, false},    {"-0.01", "2", false, true, false},
        {"0.01", "0", false, false, true},   {"3", "-1", false, false, true},   {"0", "0", false, true, false},
        {"0.0001", "0.001", true, false, false},
    };
    for (const auto &r : rowsOf) {
        SCOPED_TRACE(std::string(r.cena) + " x " + r.ilosc);
        TEdPozKompLogic d;
        d.UstawWartosci(1, QStringLiteral("Kawa"), C(r.cena), C("10"), C(r.ilosc), true, 0);
        // The red price follows the value as soon as it is set, so it is checked before
        // confirming. The red background is checked after a refusal.
        EXPECT_EQ(d.CenaCzerwona(), C(r.cena) <= Currency());
        EXPECT_EQ(d.Zatwierdz(), r.ok);
        EXPECT_EQ(d.TloCenyCzerwone(), r.tlo);
        EXPECT_EQ(d.IloscBledna(), r.ilosc_bledna);
        if (r.tlo) {
            // Entering a new price takes the red background away without confirming again.
            d.UstawCene(C("1"));
            EXPECT_FALSE(d.TloCenyCzerwone());
        }
    }
}

TEST_F(SetsTest, ComponentDialogTotalsStepsAndTheForceFlag)
{
    qint32 asked = 0;
    // The dialog asks this callback for the component's regular price; the id is noted to show
    // which item was asked for.
    TEdPozKompLogic d([&](qint32 id) {
        asked = id;
        return C("4.5");
    });
    d.UstawWartosci(1, QStringLiteral("Kawa"), C("1.2345"), C("10"), C("3"), true, 0);
    // 3 x 1.2345 = 3.7035. The set's total adds the 10 that the other components cost, giving
    // 13.7035.
    EXPECT_EQ(d.CenaWSumie(), C("3.7035"));
    EXPECT_EQ(d.CenaKompletu(), C("13.7035"));
    // The unit price as a whole number of ten-thousandths: 1.2345 becomes 12345.
    EXPECT_EQ(d.GetCenaJednostkowa(), 12345);
    // A step is 0.01 and keeps the digits beyond it: 1.2345 becomes 1.2445, not 1.24 or 1.25.
    d.Gora();
    EXPECT_EQ(d.CenaJednostkowa(), C("1.2445"));
    d.UstawCene(C("0.02"));
    d.Dol();
    EXPECT_EQ(d.CenaJednostkowa(), C("0.01"));
    // Another step down would reach 0, a price that Zatwierdz refuses, so the value stops at 0.01.
    d.Dol();
    EXPECT_EQ(d.CenaJednostkowa(), C("0.01"));
    // Dropping the force flag fetches the regular price for item 1 and locks the price field.
    d.UstawWymusCene(false);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(d.CenaWlaczona());
    EXPECT_EQ(d.CenaJednostkowa(), C("4.5"));
    EXPECT_FALSE(d.GetWymusCene());
    d.UstawWymusCene(true);
    EXPECT_TRUE(d.CenaWlaczona());
    // Forcing again unlocks the field but keeps 4.5; the earlier 0.01 does not come back.
    EXPECT_EQ(d.CenaJednostkowa(), C("4.5"));
}

// ---- the set page

TEST_F(SetsTest, SetPageEditsTheWorkstationsCopyAndLeavesTheSetAlone)
{
    // Item -3 is the negated workstation number 3 that is given to the page below. The batches
    // supply the stock figures and repeat the items' own prices, so they do not alter the total.
    exec(QStringLiteral("insert into pozmag (id, poztowid, ilosc, datapowstania, cenasprzedazy) values "
                        "(40, 1, 7, '2024-01-01', 450), (41, 2, 10, '2024-01-01', 300);"
                        "insert into poztow (id, aktywny, nazwa, typpoztow, cenasprzedazy) values (-3, 1, 'kopia', 16, 0)"));
    // Taken before any edit and compared again before saving, to show that the edits touch only
    // the copy.
    const std::string set = rows("select id, komponentid, ilosc, cenasprz, wymuscene from defpoztow where poztowid = 500 "
                                 "order by id");
    TKompletKarty page(db(), 3);
    page.Pokaz(item(500), false);
    ASSERT_TRUE(page.AkcjeWlaczone());
    ASSERT_EQ(page.Lista().size(), 3);
    // 2 x 4.50 + 3 x 1.99 (forced) + 1 x 20.00 (a service's own price)
    EXPECT_EQ(page.Suma(), C("34.97"));
    // 7 / 2 and 10 / 3
    EXPECT_EQ(page.Stan(), C("3"));
    EXPECT_TRUE(page.StanWlaczony());

    // A new component starts from its own price (500 becomes 5.00), a quantity of 1 and a forced
    // price. The total without it is simply the present total.
    const TDaneSkladnika nowy = page.DaneNowego(4, QStringLiteral("Gazeta"));
    EXPECT_EQ(nowy.CenaJednostkowa, C("5"));
    EXPECT_EQ(nowy.CenaKompletuBezTegoProduktu, C("34.97"));
    EXPECT_EQ(nowy.Ilosc, C("1"));
    EXPECT_TRUE(nowy.WymusCene);
    page.Dodaj(4, C("2"), C("5.125"), true);
    // 2 x 5.125 = 10.25 on top of 34.97.
    EXPECT_EQ(page.Suma(), C("45.22"));
    // Showing the page again while it is open must not copy the set afresh: the fourth row and the
    // total stay.
    page.Pokaz(item(500), false);
    EXPECT_EQ(page.Lista().size(), 4);
    EXPECT_EQ(page.Suma(), C("45.22"));
    const TDaneSkladnika wiersz = page.DaneWiersza(rowOf(page, 2));
    EXPECT_EQ(wiersz.PozTowID, 2);
    // The row's own share is taken out: 45.22 - 3 x 1.99 = 39.25.
    EXPECT_EQ(wiersz.CenaKompletuBezTegoProduktu, C("39.25"));
    EXPECT_TRUE(wiersz.WymusCene);
    page.Zmien(rowOf(page, 2), C("1"), C("2"), true);
    page.Usun(rowOf(page, 3));
    // 39.25 + 1 x 2.00 for the changed Ciastko, less 20.00 for the removed Mycie.
    EXPECT_EQ(page.Suma(), C("21.25"));
    // The item row kept under the workstation's number follows the total.
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = -3"), "2125");
    EXPECT_EQ(rows("select id, komponentid, ilosc, cenasprz, wymuscene from defpoztow where poztowid = 500 order by id"),
              set);

    // The record is read with the stored price 0; the page puts its total into it, 21.25 as 2125.
    db::TRecPozTow rec = item(500);
    page.UzupelnijRekord(rec);
    EXPECT_EQ(rec.CenaSprzedazy, 2125);
    {
        db::Transaction t(db());
        page.Zapisz(db(), 500);
        ASSERT_TRUE(t.commit());
    }
    page.Zakoncz();
    // Ordered by component and without ids, since the saved rows come from the copy. The unforced
    // Kawa keeps price 0, and 5.125 is stored with its third decimal.
    EXPECT_EQ(rows("select komponentid, ilosc, cenasprz, wymuscene from defpoztow where poztowid = 500 order by komponentid"),
              "1 2.0000 0.0000 0 | 2 1.0000 2.0000 1 | 4 2.0000 5.1250 1");
    // Ending the page clears the working rows, which are kept under negative item numbers.
    EXPECT_EQ(rows("select count(*) from defpoztow where poztowid < 0"), "0");
}

TEST_F(SetsTest, AComponentWithoutForcedPriceFollowsTheOldestBatchInStock)
{
    exec(QStringLiteral("insert into pozmag (id, poztowid, ilosc, datapowstania, cenasprzedazy) values "
                        "(40, 1, 5, '2024-01-01', 460), (41, 1, 5, '2024-02-01', 480)"));
    TKompletKarty page(db(), 3);
    page.Pokaz(item(500), false);
    // Both batches are in stock and the older one counts: 4.60, not the newer 4.80 or the item's
    // own 4.50.
    EXPECT_EQ(page.Lista().at(rowOf(page, 1)).CenaSprz, C("4.6"));
    exec(QStringLiteral("update pozmag set ilosc = 0 where id = 40"));
    // Without the force flag the 9.99 passed in is ignored. The price is looked up again, and with
    // batch 40 now empty the next one gives 4.80.
    page.Zmien(rowOf(page, 1), C("2"), C("9.99"), false);
    EXPECT_EQ(page.Lista().at(rowOf(page, 1)).CenaSprz, C("4.8"));
    // 2 x 4.80 + 3 x 1.99 + 1 x 20.00 = 9.60 + 5.97 + 20.00.
    EXPECT_EQ(page.Suma(), C("35.57"));
    page.Zakoncz();
}

TEST_F(SetsTest, ASetSavedInACallersTransactionThatFailsKeepsItsRows)
{
    const std::string set = recipe(500);
    TKompletKarty page(db(), 3);
    page.Pokaz(item(500), false);
    page.Usun(rowOf(page, 1));
    {
        db::Transaction t(db());
        page.Zapisz(db(), 500);
        // Within the transaction the set has already lost Kawa; the rollback at the end of the
        // block must bring it back.
        EXPECT_EQ(recipe(500), "11 2 3.0000 | 12 3 1.0000");
    }
    page.Zakoncz();
    EXPECT_EQ(recipe(500), set);
    // The failed save does not keep the page from clearing its working copy when it ends.
    EXPECT_EQ(rows("select count(*) from defpoztow where poztowid < 0"), "0");
}

TEST_F(SetsTest, SetPriceTimes100RoundsATieToEven)
{
    // 12.345 x 100 = 1234.5 lies halfway and goes to the even 1234, while 1235.5 goes up to 1236.
    // A ten-thousandth more or less than 12.345 decides the direction by itself: 1234.51 gives
    // 1235 and 1234.49 gives 1234.
    const struct
    {
        const char *cena;
        qint32 wynik;
    } rowsOf[] = {{"12.345", 1234}, {"12.355", 1236}, {"12.3451", 1235}, {"12.3449", 1234}, {"0.005", 0},
                  {"0.015", 2},      {"7", 700}};
    for (const auto &r : rowsOf) {
        SCOPED_TRACE(r.cena);
        // The set's own row is removed first, so the total is just the price under test.
        exec(QStringLiteral("delete from defpoztow where poztowid = 600"));
        TKompletKarty page(db(), 4);
        page.Pokaz(item(600), false);
        page.Dodaj(4, C("1"), C(r.cena), true);
        EXPECT_EQ(page.CenaSprzedazy(), r.wynik);
        db::TRecPozTow rec = item(600);
        page.UzupelnijRekord(rec);
        EXPECT_EQ(rec.CenaSprzedazy, r.wynik);
        page.Zakoncz();
    }
}

TEST_F(SetsTest, ASetOfServicesShowsStock0Disabled)
{
    TKompletKarty page(db(), 3);
    page.Pokaz(item(600), true);
    // Services have no stock, so there is nothing to work out a number of sets from: 0 is shown
    // and the field is disabled.
    EXPECT_EQ(page.Stan(), Currency());
    EXPECT_FALSE(page.StanWlaczony());
    EXPECT_FALSE(page.AkcjeWlaczone());
    // 2 x 20.00, the service's own price, as its row is not forced.
    EXPECT_EQ(page.Suma(), C("40"));
    page.Zakoncz();

    // Another kind: no copy, nothing written.
    TKompletKarty other(db(), 3);
    other.Pokaz(item(700), false);
    EXPECT_FALSE(other.Aktywna());
    db::TRecPozTow rec = item(700);
    other.UzupelnijRekord(rec);
    // For an item that is not a set the record passes through unchanged; its price is not replaced
    // by an empty total.
    EXPECT_EQ(rec.CenaSprzedazy, 1230);
    other.Zapisz(db(), 700);
    EXPECT_EQ(rows("select count(*) from defpoztow where poztowid < 0"), "0");
    EXPECT_EQ(recipe(), "20 71 0.2500 | 21 72 0.1000 | 22 73 1.0000 | 23 74 1.0000 | 24 75 0.0100");
}

// ---- the recipe printout

namespace {

// Adds a temporary folder that serves as both template and output folder. A test can put its own
// template files there, and nothing remains after it.
class RecipePrintTest : public SetsTest
{
protected:
    void SetUp() override
    {
        SetsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        RegisterWydrukReceptury();
    }

    // Prints to a file and returns the text decoded from Windows-1250. The old file is removed
    // first, so a print that writes nothing gives an empty string and not the text of the previous
    // call.
    QString print(qint32 id, int *result = nullptr)
    {
        TParametryReceptury p{db(), item(id)};
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        QFile::remove(file);
        const int r = printer.PrintToFile(WydrukReceptury, &p, file, QString());
        if (result)
            *result = r;
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }

    // Writes in the same code page that print() decodes, replacing a file of that name.
    void writeFile(const QString &name, const QString &text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeCodePage(text, CodePage::Windows1250));
    }

    QTemporaryDir dir;
    // Declared before the printer, which holds its address: members are destroyed in reverse
    // order, so the factory outlives the printer.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
};

} // namespace

TEST_F(RecipePrintTest, RawMaterialsNeverBoughtPrint0AndNoMargin)
{
    ASSERT_TRUE(IsPrintTempRegistered(WydrukReceptury));
    int result = -1;
    const QString text = print(700, &result);
    EXPECT_EQ(result, 0);
    // The built-in template: the item, its unit, the rows, 0 values and "---".
    EXPECT_TRUE(text.contains(QStringLiteral("Towar: Kanapka"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Jednostka sprzedaży: szt"))) << text.toStdString();
    // The printout shows the full name, beyond the 30 characters the recipe list keeps.
    EXPECT_TRUE(text.contains(QStringLiteral("  1 Mąka pszenna typ 650 do wypieku"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0,2500"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Kubek"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Marża:"))) << text.toStdString();
    // The raw materials cost 0, so a margin on cost cannot be worked out and dashes stand in its
    // place.
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("---"))) << text.toStdString();
    // 12.30 gross at 23 %: 10.00 net.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Cena sprzedaży netto: +10,00")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("razem: +0,00")))) << text.toStdString();
}

TEST_F(RecipePrintTest, FieldsByNumberWithRunningTotalAndMargin)
{
    // The template folder's own files win over the built-in ones.
    writeFile(QStringLiteral("receptura.tok"), QStringLiteral("F 2\r\nF 10\r\nF 110\r\nF 120\r\nF 130\r\nF 140\r\nF 240\r\n"
                                                              "F 250\r\nF 260\r\nF 270\r\nF 999\r\nB 1\r\n"));
    // The lines between [[1 and ]]1 are repeated for each recipe row; the first and last lines are
    // printed once.
    writeFile(QStringLiteral("RECEPTURA.IMA"), QStringLiteral("{10}|{130}|{999}|\r\n[[1\r\n{2}|{110}|{120}|{140}|{240}\r\n"
                                                              "]]1\r\n{250}|{260}|{270}\r\n"));
    // Mąka: the latest date holds two batches, the lower price counts; Cukier
    // one batch; the recipe's second Cukier row of the same quantity prints once.
    exec(QStringLiteral("insert into pozmags (pozmagsid, poztowid, data, ilosc, cenazak) values "
                        "(1, 71, '2024-01-01', 5, 1.00), (2, 71, '2024-03-01', 5, 2.40), (3, 71, '2024-03-01', 0, 2.00), "
                        "(4, 72, '2024-02-01', 1, 3.00);"
                        "insert into defpoztow (id, poztowid, komponentid, ilosc) values (25, 700, 72, 0.1)"));
    int result = -1;
    const QString text = print(700, &result);
    EXPECT_EQ(result, 0);
    // 0.25 x 2.00 = 0.50; 0.1 x 3.00 = 0.30; Drożdże 0; net 10.00:
    // (10.00 - 0.80) / 0.80 x 100 = 1150 %.
    EXPECT_EQ(text.toStdString(), "Kanapka|szt| |\r\n"
                                  "1|Mąka pszenna typ 650 do wypieku chleba|0,2500|0,50|0,50\r\n"
                                  "2|Cukier|0,1000|0,30|0,80\r\n"
                                  "3|Butelka|1,0000|0,00|0,80\r\n"
                                  "4|Drożdże|0,0100|0,00|0,80\r\n"
                                  "0,80|10,00|1\u00a0150 %\r\n");
    // A composite item without a recipe prints no rows.
    exec(QStringLiteral("delete from defpoztow where poztowid = 700"));
    // The block vanishes and the cost is 0, so the margin falls back to dashes while the net price
    // is still printed.
    EXPECT_EQ(print(700).toStdString(), "Kanapka|szt| |\r\n0,00|10,00|---\r\n");
}
