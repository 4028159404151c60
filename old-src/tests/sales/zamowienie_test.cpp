/*
 * Tests supplier orders against a station database: a new line proposes its quantity and price,
 * confirming adds ordered quantities to poztow.ilosczamowiona, and editing, cancelling or closing
 * corrects that column. An order is built by nowe(), filled by linia(), saved through a
 * TeZamowienie call and, where stored state matters, opened again by wczytaj() as a second object.
 * Results are mostly read back as text with rows() and naZamowieniu(), so expected strings depend
 * on the fixture's starting figures and its fixed clock. The last tests cover the delivery made
 * from an order, the supplier list and the SQL statements of TdmZamowienie.
 */
#include "sales/zamowienie.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "db/sql/transaction.h"
#include "sales/dmlistaaso.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::sales {
namespace {

// Items: 1 an article sold by the piece and bought in cartons of 12 (unit 2),
// 2 and 3 articles by the piece, 4 a fuel; unit 1 pieces, 2 cartons.
class ZamowienieTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a database that was not set up.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        // Reset here and again in TearDown, so that numbering settings do not pass from one test
        // to another.
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        clock.setNow(QDate(2024, 3, 5), QTime(10, 0));
        gen = db::TDokNrGen::CreateSession(db(), &clock);
        // Row 9 of miaryzal ties purchase unit 2 to sale unit 1 at 12 to 1, which is what turns
        // missing pieces into cartons. The VAT value is in hundredths of a percent: 2300 is 23 %.
        exec(QStringLiteral(
            "insert into miary (id, nazwaskr) values (1, 'SZT'), (2, 'KRT');"
            "insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values (9, 2, 1, 'karton', 12);"
            "insert into vat (id, wartosc, symbol) values (91, 2300, 1)"));
        // The starting ilosczamowiona values (5 here, 2 for item 2, 0 for item 3) are the base of
        // the booking figures expected below. Changing them also means changing the SQL that
        // restores them in the cancelling test.
        test::addGoods(db(), {.ID = 1, .Nazwa = "Woda", .CenaSprzedazy = 250, .CenaZakupu = C("100"), .JednZakupuID = 2,
                              .JednSprzedID = 1, .VATID = 91, .TypPozTow = 0, .StanMax = C("50"),
                              .StanAktGlob = C("15"), .IloscZamowiona = C("5")});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej", .CenaSprzedazy = 3000, .CenaZakupu = C("2000"),
                              .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 0, .StanMax = C("10"),
                              .StanAktGlob = C("8"), .IloscZamowiona = C("2")});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Płyn", .CenaSprzedazy = 900, .CenaZakupu = C("700"), .JednZakupuID = 1,
                              .JednSprzedID = 1, .VATID = 91, .TypPozTow = 0});
        test::addGoods(db(), {.ID = 4, .Nazwa = "ON", .CenaSprzedazy = 600, .CenaZakupu = C("450"), .JednZakupuID = 1,
                              .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
        // Confirming an order writes this user's ID into its header.
        TRecUzytkownikDesc u;
        u.ID = 77;
        SetUzytkownikDesc(u);
    }
    // GoogleTest runs TearDown even after SetUp stopped on a fatal failure, so gen and logState
    // may still be null here; reset() on an empty pointer does nothing.
    void TearDown() override
    {
        ClearUzytkownikDesc();
        // The assortment list and its parameters are set through free functions and outlive the
        // test body, so they are cleared for the tests that follow.
        SetListaAsort(nullptr);
        UstawListaAsoParam(QString(), QString());
        gen.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }
    // Gives an unsaved order for supplier 5. The clock and number generator are plugged in after
    // InitNew, which makes dates and numbering independent of the machine's time. A test that
    // needs a demand sets KontrahentID back to 0.
    OldObjectPtr<TeZamowienie> nowe()
    {
        OldObjectPtr<TeZamowienie> z(new TeZamowienie(*pool));
        z->InitNew();
        z->Zegar = &clock;
        z->NrGen = gen.get();
        z->Rec->KontrahentID = 5;
        return z;
    }
    // Opens a stored order as a separate object, so what follows depends on what was written and
    // not on fields left in memory by the first object. Clock and generator have to be plugged in
    // again.
    OldObjectPtr<TeZamowienie> wczytaj(qint32 id)
    {
        OldObjectPtr<TeZamowienie> z(new TeZamowienie(*pool));
        z->InitID(id);
        z->Zegar = &clock;
        z->NrGen = gen.get();
        return z;
    }
    // Overrides the proposed quantity and sets the unit to pieces, so the 12-piece carton does not
    // enter the booking figures. ZakupNetto is not recalculated here. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value; on failure the result is null.
    TePozZamowienia *linia(TeZamowienie &z, qint32 tow, const char *ilosc)
    {
        TePozZamowienia *p = z.DodajPozycjeZamowienia(tow, C("100"));
        EXPECT_NE(p, nullptr);
        if (p) {
            p->Rec->Ilosc = C(ilosc);
            p->Rec->JedZakID = 1;
        }
        return p;
    }
    // Gives "id quantity" pairs with four decimals, joined by " | ". An untouched fixture reads "1
    // 5.0000 | 2 2.0000 | 3 0.0000". The fuel, item 4, is left out.
    std::string naZamowieniu() { return rows("select id, ilosczamowiona from poztow where id in (1, 2, 3) order by id"); }

    // Declaration order matters: members are destroyed in reverse, so the clock outlives the log
    // state and generator that hold its address, and the manager outlives the pool.
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<db::TDokNrGen> gen;
};

TEST_F(ZamowienieTest, ANewLineTakesWhatIsMissingInPurchaseUnitsAndAnItemOnlyOnce)
{
    auto z = nowe();
    // 50 - 15 - 5 = 30 pieces missing: 2.5 cartons at 12 x the piece's price.
    TePozZamowienia *woda = z->DodajPozycjeZamowienia(1, C("150"));
    ASSERT_NE(woda, nullptr);
    // The price is per purchase unit and in grosze: 12 x 150 = 1800. The net value is in zlotys:
    // 2.5 x 1800 = 4500 grosze, so 45.00.
    EXPECT_EQ(woda->Rec->Ilosc, C("2.5"));
    EXPECT_EQ(woda->Rec->Cena, C("1800"));
    EXPECT_EQ(woda->Rec->JedZakID, 2);
    EXPECT_EQ(woda->Rec->ZakupNetto, C("45"));
    // A second line for the same item is refused with null, whatever the price, so callers have to
    // check the result.
    EXPECT_EQ(z->DodajPozycjeZamowienia(1, C("1")), nullptr);
    // At its maximum counting what is on order (8 + 2 = 10): nothing to order.
    TePozZamowienia *olej = z->DodajPozycjeZamowienia(2, C("2000"));
    ASSERT_NE(olej, nullptr);
    // The line is still created, with quantity zero, and adds nothing to the total below.
    EXPECT_EQ(olej->Rec->Ilosc, Currency());
    EXPECT_EQ(z->SumaZamowienia(), C("45"));
    // The header holds in grosze the same total that SumaZamowienia gives in zlotys.
    EXPECT_EQ(z->Rec->WartoscZam, 4500);
}

TEST_F(ZamowienieTest, WithoutAPriceTheLastPurchasePriceIsTaken)
{
    // The delivery line's price of 1234 differs from the 700 on the item card, so the result shows
    // which of the two was taken.
    exec(QStringLiteral("insert into nagldokprzych (id, typdok, data) values (1, 5, '2024-03-01');"
                        "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto,"
                        " iloscpok, iloscpoksprz, vatprocent) values (1, 1, 3, 1, 1, 1234, 12.34, 0, 0, 2300)"));
    test::addBatch(db(), {.ID = 1, .PozTowId = 3, .PozDokPrzychId = 1, .DataPowstania = test::DT("2024-03-01")});
    auto z = nowe();
    // A zero Currency stands for "no price given".
    TePozZamowienia *p = z->DodajPozycjeZamowienia(3, Currency());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Rec->Cena, C("1234"));
}

TEST_F(ZamowienieTest, ConfirmingBooksEditingBooksTheDifferencesAndClosingReleases)
{
    auto z = nowe();
    linia(*z, 1, "5");
    linia(*z, 2, "3");
    z->ZatwierdzZamowienie();
    EXPECT_EQ(z->Rec->Stan, StanZamowienia::Zatwierdzone);
    EXPECT_EQ(z->Rec->UzytkownikID, 77);
    EXPECT_FALSE(z->Rec->NrDok.isEmpty());
    // Confirming adds to what was already on order: 5 + 5 = 10 and 2 + 3 = 5.
    EXPECT_EQ(naZamowieniu(), "1 10.0000 | 2 5.0000 | 3 0.0000");

    // Edited: 5 -> 8, the line of 3 removed, a line of 4 added.
    auto e = wczytaj(z->ID);
    TePozZamowienia *w = e->PozycjaTowaru(1);
    ASSERT_NE(w, nullptr);
    w->Rec->Ilosc = C("8");
    // The quantity is written straight into Rec, so the line, and further down the header, are
    // marked as modified explicitly before confirming again.
    w->Modified();
    e->PozycjaTowaru(2)->Delete();
    linia(*e, 3, "4");
    e->State = db::StorageState::Modified;
    const QString nr = e->Rec->NrDok.text();
    e->ZatwierdzZamowienie();
    // Confirming a second time keeps the number given the first time.
    EXPECT_EQ(e->Rec->NrDok.text(), nr);
    // Just the differences are booked: 10 + (8 - 5) = 13 for item 1, 5 - 3 = 2 for the deleted
    // line and 0 + 4 = 4 for the new one. Booking the full quantity again would give 18 for item
    // 1.
    EXPECT_EQ(naZamowieniu(), "1 13.0000 | 2 2.0000 | 3 4.0000");
    EXPECT_EQ(rows("select ostatniezamowienie::date from poztow where id = 3"), "2024-03-05");

    auto k = wczytaj(e->ID);
    k->ZamknijZamowienie();
    // Closing takes back the quantities of the edited order: 13 - 8 = 5 and 4 - 4 = 0. Item 2 no
    // longer has a line and stays at 2.
    EXPECT_EQ(naZamowieniu(), "1 5.0000 | 2 2.0000 | 3 0.0000");
    // There is no WHERE clause, so this also shows that the edits left a single header in the
    // table.
    EXPECT_EQ(rows("select stan, datarealizacji::date from naglzam"), "8 2024-03-05");
}

// Cancelling releases what a confirmed supplier order booked; an open order
// and a demand (no supplier) booked nothing, so they release nothing.
TEST_F(ZamowienieTest, CancellingOrClosingReleasesOnlyWhatWasBooked)
{
    struct Case
    {
        const char *nazwa;
        qint32 kontrahent;
        bool zatwierdz;
        bool anuluj;
        // Expected bookings after the first save, also for the rows that are saved without being
        // confirmed.
        const char *poZatwierdzeniu;
        const char *naKoniec;
        qint32 stan;
    } cases[] = {
        {"confirmed order cancelled", 5, true, true, "1 8.0000 | 2 2.0000 | 3 0.0000", "1 5.0000 | 2 2.0000 | 3 0.0000", 16},
        {"open order cancelled", 5, false, true, "1 5.0000 | 2 2.0000 | 3 0.0000", "1 5.0000 | 2 2.0000 | 3 0.0000", 16},
        {"demand closed", 0, false, false, "1 5.0000 | 2 2.0000 | 3 0.0000", "1 5.0000 | 2 2.0000 | 3 0.0000", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // All cases share one database, so the lines go before their headers and the booked
        // quantities return to the fixture's 5, 2 and 0.
        exec(QStringLiteral("delete from pozzam; delete from naglzam; update poztow set ilosczamowiona = case id"
                            " when 1 then 5 when 2 then 2 else 0 end"));
        auto z = nowe();
        z->Rec->KontrahentID = c.kontrahent;
        linia(*z, 1, "3");
        if (c.zatwierdz)
            z->ZatwierdzZamowienie();
        else
            z->ZapiszZamowienie();
        EXPECT_EQ(naZamowieniu(), c.poZatwierdzeniu);
        auto k = wczytaj(z->ID);
        if (c.anuluj)
            k->AnulujZamowienie();
        else
            k->ZamknijZamowienie();
        EXPECT_EQ(naZamowieniu(), c.naKoniec);
        // The final state depends on the closing call and not on earlier confirmation: 16 after
        // cancelling, 8 after closing.
        EXPECT_EQ(rows("select stan from naglzam"), std::to_string(c.stan));
    }
}

TEST_F(ZamowienieTest, SavingKeepsAConfirmedOrderConfirmedAndIssuingNumbersIt)
{
    auto z = nowe();
    // The net value is set by hand because linia() changes the quantity without it; the header's
    // 200 grosze below comes from these 2.00.
    linia(*z, 3, "2")->Rec->ZakupNetto = C("2");
    z->ZapiszZamowienie();
    EXPECT_EQ(rows("select stan, coalesce(nrdok, '-'), wartosczam from naglzam"), "1 - 200");
    z->WystawZamowienie();
    // The object now stands for a stored row, so the next save updates it; the count of 1 at the
    // end confirms that no second header appears.
    EXPECT_EQ(z->State, db::StorageState::Modified);
    EXPECT_EQ(rows("select count(*) from naglzam where coalesce(nrdok, '') <> '' and datawystawienia::date = '2024-03-05'"), "1");
    z->Rec->Stan = StanZamowienia::Zatwierdzone;
    z->ZapiszZamowienie();
    // An empty date is stored as the record layer's zero date.
    EXPECT_EQ(rows("select stan, datawystawienia < '1900-01-01' from naglzam"), "4 true");
    EXPECT_EQ(rows("select count(*) from naglzam"), "1");
}

TEST_F(ZamowienieTest, AReceiptFromAnOrderChecksBarcodesAtAStationOfKindZero)
{
    TRegAccess reg(std::make_shared<FixedSession>(db()));
    // The list below is built on these settings, so their default path is set first.
    ASSERT_TRUE(reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    SetListaAsort(std::make_unique<TdmListaAsort>(db(), reg, clock));
    exec(QStringLiteral("insert into listaaso (id, nazwa, indtow, jedmiary, ean, wiodacy) values (1, 'Olej', '1', 'SZT', '590', 1)"));
    auto z = nowe();
    // Barcode 590 is on the list and 591 is not. The fuel's code is not listed either, yet the
    // warning names just the item with 591 and the fuel line goes through.
    linia(*z, 2, "3")->Rec->EAN = "590";
    linia(*z, 3, "2")->Rec->EAN = "591";
    TePozZamowienia *paliwo = linia(*z, 4, "100000");
    paliwo->Rec->EAN = "9770001";
    paliwo->Rec->Cena = C("450");
    z->RodzajStacji = 0;

    struct Case
    {
        const char *name;
        // Second argument of UstawListaAsoParam, which decides what happens to an unlisted
        // barcode; the first stays "2" throughout.
        const char *param2;
        Prompt::StandardButton answer;
        size_t positions;
        int messages;
    };
    const Case cases[] = {
        {"2 refuses with a warning", "2", Prompt::Ok, 2, 1},
        {"1 asks, yes takes it", "1", Prompt::Yes, 3, 1},
        {"1 asks, no leaves it", "1", Prompt::No, 2, 1},
        {"anything else leaves it silently", "0", Prompt::Ok, 2, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        UstawListaAsoParam(QStringLiteral("2"), QString::fromLatin1(k.param2));
        test::ScriptedPrompt prompt;
        prompt.answer = k.answer;
        // The same order serves every pass, so making a delivery must leave its lines as they
        // were. The returned delivery belongs to the smart pointer.
        OldObjectPtr<TeDostawa> d(z->UtworzDostaweZZamowienia(5));
        EXPECT_EQ(d->Pozycje().size(), k.positions);
        // A fatal check, because the lines below index into the recorded texts.
        ASSERT_EQ(prompt.texts.size(), k.messages);
        if (k.messages) {
            EXPECT_TRUE(prompt.texts[0].startsWith(
                QStringLiteral("Kodu Kreskowego przynależnego do Płyn nie ma na Liście Asortymentowej !")));
            EXPECT_EQ(prompt.captions[0], QStringLiteral("Uwaga"));
            EXPECT_EQ(prompt.icons[0], Prompt::Warning);
        }
        EXPECT_EQ(d->Rec->TypDok, 5);
        EXPECT_EQ(d->Rec->KontrahID, 5);
        EXPECT_EQ(d->Rec->StanDokumentu, 1);
    }
    // The fuel line's value and the VAT rate and sale price from the item.
    UstawListaAsoParam(QStringLiteral("2"), QStringLiteral("2"));
    // With "2" set, the unlisted item still raises its warning, so a scripted prompt is needed
    // here too.
    test::ScriptedPrompt prompt;
    OldObjectPtr<TeDostawa> d(z->UtworzDostaweZZamowienia(5));
    for (TePozDostawy *p : d->Pozycje()) {
        if (p->Rec->PozTowID == 4) {
            // 100000 at 450 gives 4500, a hundredth of what the rule for pieces (quantity x price
            // / 100) would give.
            EXPECT_EQ(p->Rec->ZakupNetto, C("4500"));
            EXPECT_EQ(p->Rec->VatProcent, 2300);
            EXPECT_EQ(p->Rec->CenaSprzed, 600);
        }
    }
    // Elsewhere nothing is checked.
    z->RodzajStacji = 2;
    OldObjectPtr<TeDostawa> all(z->UtworzDostaweZZamowienia(5));
    EXPECT_EQ(all->Pozycje().size(), 3u);
}

TEST_F(ZamowienieTest, TheSupplierListTakesAPairOnceAndPassesOverARefusedInsert)
{
    TdmZamowienie dm(db());
    EXPECT_TRUE(dm.DodajPTDoListyDostawcy(5, 1, QStringLiteral("K-1")));
    // A repeated pair returns true but leaves the stored code K-1. The refused insert below
    // returns true as well, so the result does not tell whether a row was written.
    EXPECT_TRUE(dm.DodajPTDoListyDostawcy(5, 1, QStringLiteral("K-2")));
    EXPECT_TRUE(dm.DodajPTDoListyDostawcy(5, 2, QString(61, QLatin1Char('x')))); // too long for the column
    EXPECT_EQ(rows("select kontrahid, poztowid, koddost, maxcenazak from pt2dostawcy"), "5 1 K-1 0.0000");
    EXPECT_FALSE(CzyPozTowPaliwo(*pool, 1));
    EXPECT_TRUE(CzyPozTowPaliwo(*pool, 4));
    // An unknown item counts as fuel, so true does not prove that the item exists.
    EXPECT_TRUE(CzyPozTowPaliwo(*pool, 999));
    // Without an argument the condition 1<>1 gives a statement that returns no rows.
    EXPECT_EQ(TdmZamowienie::sqNaglZam(), QStringLiteral("select * from NaglZam WHERE 1<>1 order by ID"));
    EXPECT_FALSE(dm.NoweZamowienie());
}

} // namespace
} // namespace vask::sales

namespace vask::sales {
namespace {

TEST_F(ZamowienieTest, TheOrderWindowsStatementsRunAsTheyStand)
{
    TdmZamowienie dm(db());
    struct Case
    {
        const char *name;
        QString sql;
        // Names keep their colon and have to match the placeholders of the statement; a statement
        // without parameters has an empty map.
        QVariantMap binds;
    };
    const auto &n = TdmZamowienie::sqNaglZamZapis();
    const auto &p = TdmZamowienie::sqPozZamZapis();
    const QDateTime d(QDate(2024, 3, 5), QTime(0, 0));
    const Case cases[] = {
        {"header insert", n.Insert,
         {{":ID", 0}, {":KontrahentID", 5}, {":Stan", 1}, {":DataWystawienia", d}, {":DataRealizacji", d},
          {":WartoscZam", 100}, {":OstatniaModyfik", d}, {":NrDok", "Z/1"}, {":UzytkownikID", 1}}},
        {"header update", n.Update,
         {{":KontrahentID", 5}, {":Stan", 4}, {":DataWystawienia", d}, {":DataRealizacji", d}, {":WartoscZam", 100},
          {":OstatniaModyfik", d}, {":NrDok", "Z/1"}, {":UzytkownikID", 1}, {":Old_ID", 1}}},
        {"header refresh", n.Refresh, {{":ID", 1}}},
        {"header lock", n.Lock, {{":Old_ID", 1}}},
        {"line insert", p.Insert,
         {{":ID", 0}, {":ZamowienieID", 1}, {":PozTowID", 1}, {":Lp", 1}, {":Ilosc", "2.5"}, {":Cena", "100"},
          {":JedZakID", 1}, {":DataReal", d}, {":EAN", "590"}, {":ZakupNetto", "2.5"}}},
        {"line lock", p.Lock, {{":Old_ID", 1}}},
        {"lines of an order", TdmZamowienie::sqPozZam, {{":ZamowienieID", 1}}},
        {"open orders without a supplier", TdmZamowienie::sqZam, {}},
        {"last daily report", TdmZamowienie::sqGetIDLastD5, {}},
        {"item by barcode", TdmZamowienie::sqFindKKPozTowID, {{":KodKresk", "590"}}},
        {"orders of a supplier", TdmZamowienie::sqNaglZam(TdmZamowienie::OtwarteDostawcy), {{":KontrahentID", 5}}},
        {"line delete", p.Delete, {{":Old_ID", 1}}},
        {"header delete", n.Delete, {{":Old_ID", 1}}},
    };
    // The cases run in listed order inside one transaction, deletes last and the line before its
    // header. PostgreSQL refuses further statements after an error in a transaction, so in a
    // failing run the first case named is the one to look at.
    db::Transaction tr(db());
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        db::SqlQuery q(db(), k.sql);
        for (auto it = k.binds.cbegin(); it != k.binds.cend(); ++it)
            q.bind(it.key(), it.value());
        // The test is that the database accepts the statement; how many rows it touched is not
        // checked.
        EXPECT_EXEC(q);
    }
}

} // namespace
} // namespace vask::sales
