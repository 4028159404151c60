// Markdown documents: the data module and the storage object, numbering and
// batch prices; markups and their recomputation of batch prices.

#include "goods/prices/dmprzeceny.h"
#include "goods/prices/eprzecena.h"
#include "goods/prices/narzut.h"

#include "core/log/debugut.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;

namespace {

// The time the fixture's clock is set to. The code under test takes its time from that clock and
// not from the system, so a saved header can be compared exactly with 2026-03-05T10:00:00.000.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0));

// Gives the module, storage object and markup tests one small stock of goods, with user 4 signed
// in and the numbering settings reset. The expected strings below spell out these rows, so a
// changed price or quantity in SetUp shifts the results of many tests.
class PrzecenyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure returns only from the function it happens in, so the base SetUp can fail
        // and still come back here. The check after it stops the seeding when there is no usable
        // database.
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        // The numbering settings live outside the fixture, so they are reset here and again in
        // TearDown. Otherwise a test could go on from the numbering of the one before it.
        db::ResetDokNrSettings();
        TRecUzytkownikDesc u;
        // This id is what the saved headers are expected to carry in uzytkownikid.
        u.ID = 4;
        SetUzytkownikDesc(u);
        // Prices are in hundredths and VAT in hundredths of a percent, so 1000 is 10.00 and 2300
        // is 23 %. The batches differ on purpose: 201 stands at its item's price, 202 has no
        // stock, 203 has a purchase line with quantity 0 and a unit price instead, 204 has no VAT,
        // and 205 is a fuel.
        exec(QStringLiteral(
            "insert into vat (id, aktywna, wartosc, symbol) values (11, 1, 2300, 1), (12, 1, 0, 16);"
            "insert into poztow (id, aktywny, nazwa, typpoztow, cenasprzedazy, vatid, grupaid, marza) values "
            "(1, 1, 'Kawa', 2, 1000, 11, 5, 0), (2, 1, 'ON', 1, 600, 11, 5, 0), (3, 1, 'Woda', 2, 300, 12, 6, 0);"
            "insert into pozdokprzych (id, poztowid, zakupnetto, iloscpoksprz, cenajed, vatprocent) values "
            "(101, 1, 80, 10, 0, 2300), (102, 1, 30, 0, 550, 0), (103, 3, 80, 10, 0, 0), (104, 2, 400, 100, 0, 2300);"
            "insert into pozmag (id, poztowid, pozdokprzychid, ilosc, cenasprzedazy, jedsprzedid, datapowstania) values "
            "(201, 1, 101, 2.5, 1000, 7, '2026-01-01'), (202, 1, 102, 0, 900, 7, '2026-01-02'),"
            "(203, 1, 102, 3, 1200, 7, '2026-01-03'), (204, 3, 103, 4.1234, 300, 8, '2026-01-01'),"
            "(205, 2, 104, 12345, 600, 9, '2026-01-01')"));
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        db::ResetDokNrSettings();
        m_log.reset();
    }

    // Gives the prices of all batches in one string, so a comparison also catches a batch that
    // should have been left alone.
    std::string ceny() { return rows("select id, cenasprzedazy from pozmag order by id"); }

    // Handed out by address, so it has to outlive the modules that use it. It is declared before
    // m_log, which holds the same address, and is therefore destroyed after it.
    test::ManualClock clock{kNow};

private:
    std::unique_ptr<ScopedLogState> m_log;
};

TEST_F(PrzecenyTest, NoPositionsSavesNothingAndTakesNoNumber)
{
    TdmPrzeceny dm(&clock);
    dm.SetOraSession(db());
    dm.RozpocznijPrzecene(true);
    // False means that lines were added: batch 203 stands at 1200 and not at 1000. So there is
    // something in the document for PrzerwijPrzecene to drop.
    EXPECT_FALSE(dm.PrzecenPozTow(1, 1000));
    dm.PrzerwijPrzecene();
    EXPECT_TRUE(dm.Pozycje().empty());
    dm.RozpocznijPrzecene(true);
    // An empty document gives 1 and a stored one gives 0. Either way the document is closed
    // afterwards, as the last check shows.
    EXPECT_EQ(dm.ZapiszPrzecene(), 1);
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
    // Taking a number would leave a counter row behind, so no row proves that the emptiness is
    // noticed before the numbering starts.
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 27"), "0");
    EXPECT_FALSE(dm.Otwarta());
}

TEST_F(PrzecenyTest, PriceOfAnItemOneLinePerBatchWithStockAndAnotherPrice)
{
    TdmPrzeceny dm(&clock);
    dm.SetOraSession(db());
    dm.RozpocznijPrzecene(false);
    // Until the save the number is a single space. This is why the query on the saved header
    // compares nrdok with ' ' to see that a real number was given.
    EXPECT_EQ(dm.Naglowek().NrDok.text(), QStringLiteral(" "));
    // 201 already at 1000, 202 has no stock: only 203.
    EXPECT_FALSE(dm.PrzecenPozTow(1, 1000));
    ASSERT_EQ(dm.Pozycje().size(), 1u);
    EXPECT_EQ(dm.Pozycje()[0].PozMagID, 203);
    // The old price is the batch's own 1200, not the 1000 of the goods record.
    EXPECT_EQ(dm.Pozycje()[0].CenaOld, 1200);
    EXPECT_EQ(dm.Pozycje()[0].PozTowNazwa.text(), QStringLiteral("Kawa"));
    // The item is in the document: nothing more, whatever the price.
    EXPECT_TRUE(dm.PrzecenPozTow(1, 1500));
    EXPECT_EQ(dm.Pozycje().size(), 1u);
    // An item whose batches all carry the price.
    EXPECT_TRUE(dm.PrzecenPozTow(3, 300));
    // The kind goes into the header's typdok, so it has to be set before the save. Here it ends up
    // as 2.
    dm.TypPrzeceny = TypPrzecenyPZ;
    EXPECT_EQ(dm.ZapiszPrzecene(), 0);
    EXPECT_EQ(rows("select nrdok <> ' ', typdok, uzytkownikid, stan, data from naglprzec"),
              "true 2 4 0 2026-03-05T10:00:00.000");
    EXPECT_EQ(rows(QStringLiteral("select naglid = %1, pozmagid, poztowid, poztownazwa, cenaold, cenanew, ilosc, jmsprzid "
                                  "from pozprzec").arg(dm.ZapisanyID())),
              "true 203 1 Kawa 1200 1000 3.0000 7");
    // Flag false: the batches keep their prices.
    EXPECT_EQ(ceny(), "201 1000 | 202 900 | 203 1200 | 204 300 | 205 600");
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 27 and dokbasenr = 1"), "1");
}

TEST_F(PrzecenyTest, FlagTrueWritesTheNewPricesIntoTheBatches)
{
    TdmPrzeceny dm(&clock);
    dm.SetOraSession(db());
    dm.RozpocznijPrzecene(true);
    // At 1100 both 201 (1000) and 203 (1200) differ from the new price, so this call adds two
    // lines. Batch 202 would differ too, but has no stock.
    EXPECT_FALSE(dm.PrzecenPozTow(1, 1100));
    // Adds a line for one given batch, with the old price, new price, quantity, unit and name
    // taken from the caller. Raw currency counts ten-thousandths, so 41234 is the 4.1234 in stock.
    dm.PrzecenPozTowIlosc(3, 300, 250, Currency::fromRaw(41234), 204, 8, QStringLiteral("Woda"));
    dm.TypPrzeceny = TypPrzecenyZmianaCeny;
    EXPECT_EQ(dm.ZapiszPrzecene(), 0);
    EXPECT_EQ(ceny(), "201 1100 | 202 900 | 203 1100 | 204 250 | 205 600");
    EXPECT_EQ(rows("select pozmagid, cenaold, cenanew, ilosc from pozprzec order by id"),
              "201 1000 1100 2.5000 | 203 1200 1100 3.0000 | 204 300 250 4.1234");
}

TEST_F(PrzecenyTest, OneModuleSavesDocumentAfterDocumentInACallersTransaction)
{
    // The module keeps its statements and numbering from save to save: each
    // document gets the next number and only its own positions.
    TdmPrzeceny dm(&clock);
    dm.SetOraSession(db());
    // The caller's transaction stays open over all three saves, so each save has to work inside it
    // and leave the commit to the caller.
    db::Transaction tx(db());
    const struct
    {
        // The batch, its present price and its new price. The present prices match the seeded
        // ones.
        qint32 partia, przed, po;
    } przeceny[] = {{201, 1000, 950}, {203, 1200, 1150}, {204, 300, 280}};
    QStringList oczekiwane;
    for (const auto &p : przeceny) {
        dm.RozpocznijPrzecene(true);
        dm.PrzecenPozTowIlosc(1, p.przed, p.po, Currency::fromInt(1), p.partia, 7, QStringLiteral("Kawa"));
        dm.TypPrzeceny = TypPrzecenySprzedaz;
        ASSERT_EQ(dm.ZapiszPrzecene(), 0);
        // The number is read from the module's header after the save. The query below therefore
        // also proves that the number shown to the caller is the one stored.
        oczekiwane << QStringLiteral("%1 %2").arg(dm.Naglowek().NrDok.text()).arg(p.partia);
    }
    tx.commitOrThrow();
    EXPECT_EQ(rows("select n.nrdok, p.pozmagid from naglprzec n join pozprzec p on p.naglid = n.id order by n.id"),
              oczekiwane.join(QStringLiteral(" | ")).toStdString());
    // The two tables are joined without a condition, which repeats rows, but neither a distinct
    // count nor a maximum is changed by repetition. Three different numbers and a counter at 3
    // mean that no number was skipped or used twice.
    EXPECT_EQ(rows("select count(distinct nrdok), max(dokbasenr) from naglprzec, doknrgnr where doktyp = 27"), "3 3");
    EXPECT_EQ(ceny(), "201 950 | 202 900 | 203 1150 | 204 280 | 205 600");
}

TEST_F(PrzecenyTest, AFailedSaveLeavesNoBatchRepricedAndNoNumberUsed)
{
    // A position the table refuses (its name longer than the column) fails
    // after a batch price and the number were written: all of it goes.
    exec(QStringLiteral("alter table pozprzec alter column poztownazwa type varchar(10)"));
    TdmPrzeceny dm(&clock);
    dm.SetOraSession(db());
    dm.RozpocznijPrzecene(true);
    // This name fits into ten characters and the next one, with 23, does not. The good line comes
    // first so that there is work to undo when the second one fails.
    dm.PrzecenPozTowIlosc(1, 1000, 1100, Currency::fromInt(1), 201, 7, QStringLiteral("Kawa"));
    dm.PrzecenPozTowIlosc(1, 1200, 1100, Currency::fromInt(1), 203, 7, QStringLiteral("Kawa bardzo dluga nazwa"));
    EXPECT_THROW(dm.ZapiszPrzecene(), db::DbException);
    EXPECT_EQ(ceny(), "201 1000 | 202 900 | 203 1200 | 204 300 | 205 600");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
    // The counter row may be gone or may be back at 0 after the rollback. The coalesce accepts
    // both, since in both cases the next document gets number 1.
    EXPECT_EQ(rows("select coalesce(max(dokbasenr), 0) from doknrgnr where doktyp = 27"), "0");

    // Inside the caller's transaction the save is part of it.
    exec(QStringLiteral("alter table pozprzec alter column poztownazwa type varchar(1024)"));
    db::Transaction tx(db());
    // The same module is used again after the exception. Starting a document has to clear the two
    // lines left from the failed one, or the save would store them too.
    dm.RozpocznijPrzecene(true);
    dm.PrzecenPozTowIlosc(1, 1000, 1100, Currency::fromInt(1), 201, 7, QStringLiteral("Kawa"));
    // Inside a caller's transaction, 0 means stored but not yet final: the rollback that follows
    // removes the header and the new batch price.
    EXPECT_EQ(dm.ZapiszPrzecene(), 0);
    tx.rollback();
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
    EXPECT_EQ(ceny(), "201 1000 | 202 900 | 203 1200 | 204 300 | 205 600");
}

TEST_F(PrzecenyTest, MarginPricesFromThePurchaseLine)
{
    TdmPrzeceny dm(&clock);
    dm.SetOraSession(db());
    dm.RozpocznijPrzecene(false);
    // 201: 80 / 10 = 8.00 x 1.25 x 1.23 = 12.30; 203: line quantity 0, 550 / 100
    // = 5.50 x 1.25 x 1 = 6.875 -> 6.88 (half away from zero); 202 has no stock.
    EXPECT_FALSE(dm.PrzecenPozTowMarza(1, 2500));
    ASSERT_EQ(dm.Pozycje().size(), 2u);
    EXPECT_EQ(dm.Pozycje()[0].PozMagID, 201);
    EXPECT_EQ(dm.Pozycje()[0].CenaNew, 1230);
    EXPECT_EQ(dm.Pozycje()[1].PozMagID, 203);
    EXPECT_EQ(dm.Pozycje()[1].CenaNew, 688);
    // Margin 0 and VAT 0: the net purchase price itself (80 / 10 = 8.00).
    dm.PrzerwijPrzecene();
    dm.RozpocznijPrzecene(false);
    EXPECT_FALSE(dm.PrzecenPozTowMarza(3, 0));
    ASSERT_EQ(dm.Pozycje().size(), 1u);
    EXPECT_EQ(dm.Pozycje()[0].CenaNew, 800);
    // A batch already at the computed price gives nothing.
    exec(QStringLiteral("update pozmag set cenasprzedazy = 800 where id = 204"));
    dm.PrzerwijPrzecene();
    dm.RozpocznijPrzecene(false);
    // With 204 moved to 8.00, the computed price equals the present one. True tells the caller
    // that no line was added.
    EXPECT_TRUE(dm.PrzecenPozTowMarza(3, 0));
}

// --- the storage object -----------------------------------------------------

class EPrzecenaTest : public PrzecenyTest
{
protected:
    // The manager is attached after the base SetUp because it needs the open session. A failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        PrzecenyTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
    }
    // Reads a batch as the record a caller would pass to PrzecenPozMag. Only the id, item,
    // quantity, price and unit are filled in, so anything else in a line must be looked up by the
    // object itself. An unknown id is reported as a test failure.
    db::TRecPozMag partia(qint32 id)
    {
        db::SqlQuery q(db(), QStringLiteral("select poztowid, ilosc, cenasprzedazy, jedsprzedid from pozmag where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        EXPECT_TRUE(q.exec() && q.next());
        db::TRecPozMag r;
        r.ID = id;
        r.PozTowId = qint32(q.integer(0));
        r.Ilosc = q.currency(1);
        r.CenaSprzedazy = qint32(q.integer(2));
        r.JedSprzedId = qint32(q.integer(3));
        return r;
    }

    db::TOraDBManager manager;
    // Holds the address of manager, so manager has to stay declared above it.
    db::TManagerStorageAccess access{&manager};
};

TEST_F(EPrzecenaTest, AddRulesAndSaveWithNumberAndKind)
{
    OldObjectPtr<TePrzecena> doc(new TePrzecena(access));
    doc->InitNew();
    doc->PrzecenPozMag(partia(201), 1000); // its own price: nothing
    EXPECT_FALSE(doc->HasPoz());
    doc->PrzecenPozMag(partia(202), 950);  // no stock: nothing
    EXPECT_FALSE(doc->HasPoz());
    doc->PrzecenPozMag(partia(201), 1100);
    doc->PrzecenPozMag(partia(204), 350);
    doc->PrzecenPozMag(partia(201), 1150); // the same batch again: the line's new price
    ASSERT_NE(doc->ZnajdzPozMag(201), nullptr);
    // The third call found the line of 201 and replaced its new price. The saved row further down
    // still has 1000 as the old price, and there is one row for 201, not two.
    EXPECT_EQ(doc->ZnajdzPozMag(201)->Rec->CenaNew, 1150);
    // The record passed in has no name, so the object found it through the item id.
    EXPECT_EQ(doc->ZnajdzPozMag(201)->Rec->PozTowNazwa.text(), QStringLiteral("Kawa"));
    EXPECT_EQ(doc->ZnajdzPozMag(999), nullptr);
    ASSERT_EQ(doc->ZapiszPrzecene(&clock), db::DBStatus::Ok) << doc->LastError().toStdString();
    // The kind 3 is set by the object itself, as the test gives none.
    EXPECT_EQ(rows("select nrdok <> ' ', typdok, uzytkownikid, data from naglprzec"), "true 3 4 2026-03-05T10:00:00.000");
    EXPECT_EQ(rows("select pozmagid, poztowid, cenaold, cenanew, ilosc, jmsprzid from pozprzec order by pozmagid"),
              "201 1 1000 1150 2.5000 7 | 204 3 300 350 4.1234 8");

    // Read back: the lines of this header only, found by batch.
    exec(QStringLiteral("insert into naglprzec (id, nrdok, typdok) values (0, 'X', 3);"
                        "insert into pozprzec (id, naglid, pozmagid) select 0, max(id), 205 from naglprzec"));
    OldObjectPtr<TePrzecena> again(new TePrzecena(access));
    again->InitID(doc->ID);
    ASSERT_NE(again->PozList, nullptr);
    EXPECT_EQ(again->PozList->Count(), 2);
    EXPECT_NE(again->ZnajdzPozMag(204), nullptr);
    EXPECT_EQ(again->ZnajdzPozMag(205), nullptr);
    OldObjectPtr<TePrzecena> empty(new TePrzecena(access));
    // There is no header 999. The object comes back without lines, and HasPoz can still be asked.
    empty->InitIDPrivate(999);
    EXPECT_FALSE(empty->HasPoz());
}

TEST_F(EPrzecenaTest, ADocumentChangedBackTakesNoNumber)
{
    OldObjectPtr<TePrzecena> doc(new TePrzecena(access));
    doc->InitNew();
    db::TRecPozMag r = partia(201);
    doc->PrzecenPozMag(r, 1100);
    // The caller has moved the batch to 1100 meanwhile; back to 1000 now.
    r.CenaSprzedazy = 1100;
    // The record now says 1100, so the rule that skips a batch's own price does not apply. The new
    // 1000 equals the old price kept in the line, the line would record no change, and it is
    // dropped.
    doc->PrzecenPozMag(r, 1000);
    EXPECT_FALSE(doc->HasPoz());
    // Saving an empty document counts as success here, while the data module answers 1 in the same
    // case.
    EXPECT_EQ(doc->ZapiszPrzecene(&clock), db::DBStatus::Ok);
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 27"), "0");
}

// --- markups ----------------------------------------------------------------

TEST(NarzutCena, RoundsToTheHundredthWithTheUpwardBias)
{
    // The raw inputs are ten-thousandths: 800000 over 100000 is 80.0000 / 10.0000, a unit cost of
    // 8.00. With 25 % and 23 % that gives 8.00 x 1.25 x 1.23 = 12.30, or 1230.
    struct Row
    {
        const char *name;
        qint64 zakup, ilosc; // raw ten-thousandths
        qint32 marza, vat;   // hundredths of a percent
        qint64 cena;         // hundredths
    } cases[] = {
        {"25 % and 23 % of 8.00", 800000, 100000, 2500, 2300, 1230},
        {"no markup, no VAT", 800000, 100000, 0, 0, 800},
        {"a third of a zloty", 10000, 30000, 0, 0, 33},
        {"0.4999 grosz reaches 1 with the bias", 4999, 1000000, 0, 0, 1},
        {"0.4949 grosz stays below", 4949, 1000000, 0, 0, 0},
        {"12.5 % of 8.00", 800000, 100000, 1250, 0, 900},
    };
    for (const Row &r : cases) {
        SCOPED_TRACE(r.name);
        // The two rows just under half a grosz pin the bias down. Plain rounding would give 0 for
        // both 0.4999 and 0.4949, but here the first becomes 1, so the bias must not be tidied
        // away.
        EXPECT_EQ(TNarzut::CenaWgNarzutu(Currency::fromRaw(r.zakup), Currency::fromRaw(r.ilosc), r.marza, r.vat), r.cena);
    }
}

TEST_F(PrzecenyTest, MarkupOfAGroupRepricesItsBatchesInOneDocument)
{
    TNarzut n(db(), &clock);
    n.ZmienGrupaPTNarzut(5, Currency::fromInt(25));
    // The markup is stored in hundredths of a percent, 25 as 2500. The fuel in group 5 gets it
    // too, and is left out only when the prices are recomputed.
    EXPECT_EQ(rows("select id, marza from poztow order by id"), "1 2500 | 2 2500 | 3 0");
    n.ZmienGrupaPTCenaSprzWgNarzutu(5);
    // 201: 12.30; 203: line quantity 0, no unit cost: kept and logged; 202 no
    // stock; 205 a fuel.
    EXPECT_EQ(ceny(), "201 1230 | 202 900 | 203 1200 | 204 300 | 205 600");
    EXPECT_EQ(rows("select pozmagid, cenaold, cenanew, ilosc, jmsprzid, poztownazwa from pozprzec"),
              "201 1000 1230 2.5000 7 Kawa");
    EXPECT_EQ(rows("select typdok, uzytkownikid from naglprzec"), "3 4");
    // Batch 203 is listed because its price should have changed and could not be worked out. The
    // batch without stock and the fuel are passed over without an entry.
    ASSERT_EQ(n.Pominiete().size(), 1);
    EXPECT_TRUE(n.Pominiete()[0].contains(QStringLiteral("203")));

    // Nothing changes the second time: no document.
    n.ZmienGrupaPTCenaSprzWgNarzutu(5);
    // The id belongs to the latest run and goes back to 0 when that run makes no document. The
    // single header counted below is from the first run.
    EXPECT_EQ(n.PrzecenaID(), 0);
    EXPECT_EQ(rows("select count(*) from naglprzec"), "1");
}

TEST_F(PrzecenyTest, MarkupOfAnItemKeepsFourDecimalsAndGroupWithoutStockMakesNoDocument)
{
    TNarzut n(db(), &clock);
    // Raw 125000 is 12.5000, which is stored as 1250. Both units appear in this class, so mixing
    // them up would be wrong by a factor of 100.
    n.ZmienPTNarzut(3, Currency::fromRaw(125000)); // 12.5 %
    EXPECT_EQ(rows("select marza from poztow where id = 3"), "1250");
    n.ZmienPTCenaSprzWgNarzutu(3);
    // 8.00 x 1.125 = 9.00.
    EXPECT_EQ(rows("select cenaold, cenanew, ilosc from pozprzec"), "300 900 4.1234");
    EXPECT_EQ(rows("select cenasprzedazy from pozmag where id = 204"), "900");

    exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow, grupaid) values (9, 1, 'Nowy', 2, 7)"));
    n.ZmienGrupaPTNarzut(7, Currency::fromInt(10));
    n.ZmienGrupaPTCenaSprzWgNarzutu(7);
    // The item in group 7 has no batches, so there is nothing to record. The same object made a
    // document for item 3 just before, and its id must not linger here.
    EXPECT_EQ(n.PrzecenaID(), 0);
    EXPECT_EQ(rows("select count(*) from naglprzec"), "1");
}

} // namespace
