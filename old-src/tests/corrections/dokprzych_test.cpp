// The purchase-document writer: header, positions, batches and stock totals
// inside the caller's transaction, numbering, payment term and the optional
// correction category and stocktaking hook.

#include "corrections/dokprzych.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "support/allrows.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// Goods 1 fuel, 2 an article without a batch yet, 3 an article whose first
// batch is 55, 4 a service; VAT 91 is 23 %.
class DokPrzychTest : public test::StationDatabaseTest
{
protected:
    // Builds a fresh station with its goods. A failed ASSERT in the base SetUp returns from that
    // function alone, so its outcome is checked here before the database is used.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        // Done here and in TearDown, so that numbering settings held outside the fixture do not
        // pass from one test to the next.
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        // The booked batches take their creation time from this clock.
        clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        exec(QStringLiteral("insert into vat (id, wartosc, symbol) values (91, 2300, 1);"
                            "insert into miary (id, nazwaskr) values (1, 'L'), (2, 'szt');"));
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej", .JednZakupuID = 2, .JednSprzedID = 2, .VATID = 91, .TypPozTow = 2});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Płyn", .JednZakupuID = 2, .JednSprzedID = 2, .VATID = 91, .TypPozTow = 2});
        // pozmagid decides whether an article still needs its first batch: 0 means none yet, 55 is
        // one already recorded. Stock starts at 0 for goods 1 and 2, so their totals after booking
        // equal the booked quantities.
        exec(QStringLiteral("update poztow set pozmagid = 55 where id = 3; update poztow set pozmagid = 0, "
                            "stanaktglob = 0, stanaktmagsp = 0 where id in (1, 2)"));
        test::addGoods(db(), {.ID = 4, .Nazwa = "Mycie", .VATID = 91, .TypPozTow = 8});
    }
    // Releases things in the reverse order of their use: the engine holds plain pointers to the
    // registry, the pool and the clock, and the pool holds one to the manager. One test also calls
    // this by hand before a second SetUp.
    void TearDown() override
    {
        dok.reset();
        reg.reset();
        pool.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }

    // Replaces the engine and opens a new document on it. The hook is handed over here, so a test
    // has to set it before calling this; a hook assigned afterwards does not reach the engine.
    TdmDokPrzychEngine &nowy()
    {
        TDokPrzychSrodowisko env;
        env.Pool = pool.get();
        env.Globalne = reg.get();
        env.Zegar = &clock;
        env.UzytkownikID = 77;
        env.ModIloscOczekiwanaRem = hook;
        dok = std::make_unique<TdmDokPrzychEngine>(db(), env);
        dok->Nowy();
        return *dok;
    }
    // Fills the header with fixed values; a test varies the kind, description, discount and dates.
    // The user argument 999 differs from UzytkownikID 77, which lets HeaderColumns tell which of
    // the two is stored.
    void naglowek(qint32 typ = 19, const QString &transDesc = QString(), Currency rabat = {},
                  QDateTime termin = {}, QDateTime wyst = {})
    {
        dok->UstawNaglowek(typ, 5, 4, 321, 0, QStringLiteral("K"), QStringLiteral("WZ/9"), transDesc, QString(), 999,
                           teraz(), rabat, 2, termin, wyst, QDateTime(), QStringLiteral("http://x"));
    }
    // Adds a line with the same quantity and the same price in both places, a net value of 1
    // whatever the quantity, and no expiry date. Tests that need these to differ call DodajPozDost
    // themselves.
    void pozycja(qint32 towar, const char *ilosc, const char *cena = "1", qint32 magazyn = 1)
    {
        dok->DodajPozDost(towar, 1, 1, 91, magazyn, C(ilosc), C(ilosc), C(cena), C(cena), QStringLiteral("590"), 0,
                          C("1"), QDateTime());
    }
    // Books the document in a transaction of the test, committed.
    void zapisz()
    {
        // If the booking throws, the commit is not reached and the error goes on to the test.
        db::Transaction tx = db::Transaction::begin(db());
        dok->PrzyjmijDostawe();
        tx.commitOrThrow();
    }
    // Must stay equal to the time set on the clock in SetUp.
    QDateTime teraz() const { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); }

    // Members are destroyed from the last to the first, so the clock outlives the engine and the
    // log state that point to it.
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<TRegAccess> reg;
    std::unique_ptr<TdmDokPrzychEngine> dok;
    // Empty unless a test sets it.
    warehouse::TModIloscOczekiwanaRem hook;
};

TEST_F(DokPrzychTest, RefusalsWriteNothing)
{
    struct Case
    {
        const char *name;
        qint32 typ;
        bool pozycja;
        const char *blad;
    } cases[] = {
        {"no positions", 19, false, "Brak danych!"},
        {"kind 0", 0, true, "Nieokreślony typ dokumentu przychodu!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        nowy();
        naglowek(c.typ);
        if (c.pozycja)
            pozycja(2, "1");
        db::Transaction tx = db::Transaction::begin(db());
        try {
            dok->PrzyjmijDostawe();
            ADD_FAILURE() << "no refusal";
        } catch (const EDokPrzych &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.blad));
        }
        // Committing after the refusal is what gives the zero counts their meaning: a row written
        // before the refusal would now be stored and counted.
        tx.commitOrThrow();
        EXPECT_EQ(rows("select count(*) from nagldokprzych union all select count(*) from pozmag"), "0 | 0");
    }
}

TEST_F(DokPrzychTest, WritesOnlyInsideTheCallersTransaction)
{
    nowy();
    naglowek();
    pozycja(2, "1");
    // With no transaction open the writer refuses by its own error. The same document is then
    // booked within one, so the refusal leaves it usable.
    EXPECT_THROW(dok->PrzyjmijDostawe(), EDokPrzych);
    EXPECT_EQ(rows("select count(*) from nagldokprzych"), "0");

    db::Transaction tx = db::Transaction::begin(db());
    dok->PrzyjmijDostawe();
    // The rollback takes away header, position and batch together, which shows that the writer
    // commits nothing on its own.
    tx.rollback();
    EXPECT_EQ(rows("select count(*) from nagldokprzych union all select count(*) from pozdokprzych "
                   "union all select count(*) from pozmag"),
              "0 | 0 | 0");
}

TEST_F(DokPrzychTest, AWriteTheDatabaseRefusesIsRaisedAsADatabaseError)
{
    // The caller tries again after database errors only, so a refused row
    // must not look like the writer's own refusal.
    for (const char *tabela : {"nagldokprzych", "pozdokprzych", "pozmag"}) {
        SCOPED_TRACE(tabela);
        // A trigger that raises before the insert makes the database refuse the row. Taking the
        // three tables in turn puts the failure at a different stage of the booking each time.
        exec(QStringLiteral("create or replace function odmowa() returns trigger language plpgsql as "
                            "$$ begin raise exception 'odmowa'; end $$;"
                            "create trigger odmowa before insert on %1 for each row execute function odmowa()")
                 .arg(QString::fromLatin1(tabela)));
        nowy();
        naglowek();
        pozycja(2, "1");
        db::Transaction tx = db::Transaction::begin(db());
        EXPECT_THROW(dok->PrzyjmijDostawe(), db::DbException);
        // PostgreSQL accepts no further statements in a transaction after an error, so it is
        // rolled back before the trigger is dropped. Dropping it leaves the next round with one
        // refusing table.
        tx.rollback();
        exec(QStringLiteral("drop trigger odmowa on %1").arg(QString::fromLatin1(tabela)));
    }
}

TEST_F(DokPrzychTest, FuelIsStoredInHundredthsOfALitreAndKeepsLitresAfterCorrection)
{
    nowy();
    naglowek();
    // 10.5 litres become 1050 hundredths in ilosc, and iloscpok keeps 10.5. The price 1.005 is
    // 100.5 hundredths and is rounded up to 101.
    pozycja(1, "10.5", "1.005");
    zapisz();
    EXPECT_EQ(rows("select ilosc, iloscsprz, iloscpok, iloscpoksprz, cenajed, cenasprzed, vatprocent, vatsymbol, lp "
                   "from pozdokprzych"),
              "1050.0000 1050.0000 10.5000 10.5000 101.0000 101 2300 1 1");
    EXPECT_EQ(rows("select ilosc, iloscpoczatkowa, magazynid, cenasprzedazy, datapowstania from pozmag"),
              "1050.0000 1050.0000 1 101 2024-03-05T10:00:00.000");
    // Fuel never becomes the item's first batch here.
    EXPECT_EQ(rows("select stanaktglob, stanaktmagsp, pozmagid from poztow where id = 1"), "1050.0000 1050.0000 0");
}

TEST_F(DokPrzychTest, TheBatchKeepsItsExpiryDate)
{
    nowy();
    naglowek();
    // Quantity, purchase price, sale price and net value all differ here, so a swapped column
    // would show. The sale price 3.99 is stored as 399 and the net value 10 unchanged.
    dok->DodajPozDost(2, 2, 2, 91, 1, C("4"), C("4"), C("2.5"), C("3.99"), QString(), 0, C("10"),
                      QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
    // Its empty QDateTime must be stored as null, not as some date.
    pozycja(3, "1");
    zapisz();
    EXPECT_EQ(rows("select poztowid, datawaznosci, cenasprzedazy from pozmag order by poztowid"),
              "2 2025-01-31T00:00:00.000 399 | 3 null 100");
    EXPECT_EQ(rows("select zakupnetto, jedzakupuid, jedsprzid from pozdokprzych where poztowid = 2"), "10.0000 2 2");
}

TEST_F(DokPrzychTest, StoreOneRaisesBothTotalsOthersOnlyTheGlobalOne)
{
    nowy();
    naglowek();
    // Both lines count towards stanaktglob, 3 + 2 = 5. stanaktmagsp takes just the 3 of store 1.
    pozycja(2, "3", "1", 1);
    pozycja(2, "2", "1", 2);
    zapisz();
    EXPECT_EQ(rows("select stanaktglob, stanaktmagsp from poztow where id = 2"), "5.0000 3.0000");
}

TEST_F(DokPrzychTest, TheFirstBatchOfAnArticleBecomesItsBatch)
{
    nowy();
    naglowek();
    // Article 2 gets two batches in one document. Its pozmagid must be the lower id, so the second
    // batch may not replace the first; article 3 keeps the 55 it already had.
    pozycja(2, "1");
    pozycja(2, "1");
    pozycja(3, "1");
    zapisz();
    EXPECT_EQ(rows("select (select min(id) from pozmag where poztowid = 2) = pozmagid from poztow where id = 2"), "true");
    EXPECT_EQ(rows("select pozmagid from poztow where id = 3"), "55");
}

TEST_F(DokPrzychTest, HeaderColumns)
{
    nowy();
    naglowek(19, QString(), C("12.34"));
    pozycja(4, "1");
    zapisz();
    // RazemRabat in hundredths; the logged-in user, not the argument.
    EXPECT_EQ(rows("select typdok, kontrahid, standokumentu, dotyczydokid, typtransakcji, odbiorcadok, uzytkownikid, "
                   "razemrabat, formaplid, zaplacono, url, terminpl from nagldokprzych"),
              "19 5 4 321 K WZ/9 77 1234 2 0.0000 http://x 0");
    // Booking writes the new id and number back into the engine, and the position carries the id
    // of its header. A caller can thus read the result without a query.
    const db::TRecNaglDokPrzych h = dok->GetNaglowek();
    EXPECT_GT(h.ID, 0);
    EXPECT_EQ(rows(QStringLiteral("select nrdok from nagldokprzych where id = %1").arg(h.ID)), h.NrDok.text().toStdString());
    ASSERT_EQ(dok->GetPozycje().size(), 1);
    EXPECT_EQ(dok->GetPozycje().at(0).NaglDokPrzychID, h.ID);
}

TEST_F(DokPrzychTest, PaymentTermInDays)
{
    // The term is counted in calendar days from Data, or from the issue date when one is given: 19
    // March is 14 days after 5 March but 10 after 9 March. The hour plays no part, a term before
    // Data gives 0 and not a negative number, and an issue date without a term gives 0.
    struct Case
    {
        const char *name;
        QDateTime termin, wyst;
        const char *dni;
    } cases[] = {
        {"none", {}, {}, "0"},
        {"the day of Data", QDateTime(QDate(2024, 3, 5), QTime(18, 0)), {}, "0"},
        {"two weeks", QDateTime(QDate(2024, 3, 19), QTime(0, 0)), {}, "14"},
        {"before Data", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), {}, "0"},
        {"from the invoice's issue", QDateTime(QDate(2024, 3, 19), QTime(0, 0)), QDateTime(QDate(2024, 3, 9), QTime()), "10"},
        {"issue date, no term", {}, QDateTime(QDate(2024, 3, 9), QTime()), "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the document of the previous case, so that the query below returns a single row.
        exec(QStringLiteral("delete from pozmag; delete from pozdokprzych; delete from nagldokprzych"));
        nowy();
        naglowek(5, QString(), {}, c.termin, c.wyst);
        pozycja(4, "1");
        zapisz();
        EXPECT_EQ(rows("select terminpl from nagldokprzych"), c.dni);
    }
}

TEST_F(DokPrzychTest, InternalReceiptsAreNumberedApartOnlyWithTheSetting)
{
    // Subtype 1 needs both the setting and the description "pw"; with either one absent the
    // receipt is numbered under subtype 0.
    struct Case
    {
        const char *name;
        bool ustawienie;
        const char *transDesc;
        const char *podtyp;
    } cases[] = {
        {"pw with the setting", true, "pw", "1"},
        {"pw without it", false, "pw", "0"},
        {"other with the setting", true, "ZO", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the table to the row of this case alone.
        exec(QStringLiteral("delete from doknrgnr"));
        reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("PZDostWewnOddzielnaNumeracja"), c.ustawienie);
        nowy();
        naglowek(5, QString::fromUtf8(c.transDesc));
        // Gives the number by itself: there are no positions and nothing is booked.
        dok->NadajNumer();
        EXPECT_EQ(rows("select doktyp, doksubtyp from doknrgnr"), std::string("5 ") + c.podtyp);
        EXPECT_FALSE(dok->GetNaglowek().NrDok.text().trimmed().isEmpty());
    }
}

TEST_F(DokPrzychTest, CorrectionCategoryAndStocktakingHook)
{
    QStringList wywolania;
    // Notes its arguments before it throws, so the call is seen although it fails.
    hook = [&](qint32 pozMag, qint32 nagl, Currency ilosc) {
        wywolania << QStringLiteral("%1 %2 %3").arg(pozMag).arg(nagl).arg(ilosc.toDecimalString(0));
        throw std::runtime_error("inwentaryzacja zablokowana");
    };
    nowy();
    naglowek();
    dok->SetKorekta(7, QStringLiteral("Zwrot"), QStringLiteral("ZW"));
    pozycja(2, "3");
    pozycja(1, "5");
    zapisz();
    // Only the article reaches the stocktaking, and its failure undoes nothing.
    ASSERT_EQ(wywolania.size(), 1);
    // The hook receives the id of the stored batch, 0 in the place of the document id, and the
    // quantity 3.
    EXPECT_EQ(wywolania.at(0).toStdString(), rows("select id || ' 0 3' from pozmag where poztowid = 2"));
    EXPECT_EQ(rows("select count(*) from pozmag"), "2");
    EXPECT_EQ(rows("select d.doc_type, d.doc_dict_id, d.dict_name, d.dict_code, d.doc_id = n.id "
                   "from doc_in_corr_dict d, nagldokprzych n"),
              "19 7 Zwrot ZW true");
}

// Booked at once, a document leaves the rows the line-by-line booking
// leaves: the same document both ways on two fresh stations, every table
// compared, keys included. Fuel, an article in two stores and twice in one,
// one with a batch already, a service, an expiry date, a correction category
// and a hook that fails on its second call.
TEST_F(DokPrzychTest, BookedAtOnceItWritesTheRowsOfTheLineByLineBooking)
{
    // One snapshot for each way of booking, from table name to its rows; index 0 is line by line,
    // 1 at once.
    std::map<std::string, std::string> stany[2];
    QStringList wywolania[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // The second pass needs a station as new as the first, or the generated ids would differ
        // and the comparison of keys would fail. SetUp may stop at a failed ASSERT without leaving
        // this test, hence the check after it.
        if (k == 1) {
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        // k is captured by value, so calls are noted under the pass that made them. The ids and
        // four decimals of the quantity are part of the comparison.
        hook = [&wywolania, k](qint32 pozMag, qint32 nagl, Currency ilosc) {
            wywolania[k] << QStringLiteral("%1 %2 %3").arg(pozMag).arg(nagl).arg(ilosc.toDecimalString(4));
            // Failing in the middle shows that both ways go on to the remaining calls.
            if (wywolania[k].size() == 2)
                throw std::runtime_error("inwentaryzacja zablokowana");
        };
        nowy();
        naglowek();
        dok->SetKorekta(7, QStringLiteral("Zwrot"), QStringLiteral("ZW"));
        pozycja(1, "10.5", "1.005");
        pozycja(2, "3", "1", 1);
        pozycja(3, "1");
        pozycja(2, "2", "2.5", 2);
        pozycja(4, "1");
        dok->DodajPozDost(2, 2, 2, 91, 1, C("4"), C("4"), C("2.5"), C("3.99"), QString(), 0, C("10"),
                          QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
        // The passes differ in nothing but the call made inside this transaction. The snapshot is
        // taken after the commit, before the next round replaces the station.
        db::Transaction tx = db::Transaction::begin(db());
        if (k == 0)
            dok->PrzyjmijDostawe();
        else
            dok->PrzyjmijDostaweZbiorczo();
        tx.commitOrThrow();
        stany[k] = test::allRows(db());
    }
    EXPECT_EQ(wywolania[0], wywolania[1]);
    // Fuel and the service do not reach the hook; the three lines of article 2 and the one of
    // article 3 do, which makes four calls.
    EXPECT_EQ(wywolania[1].size(), 4);
    test::expectSameRows(stany[0], stany[1]);
    // Two equal snapshots could both lack the expiry date, so its presence is checked separately.
    EXPECT_NE(stany[1]["pozmag"].find("2025-01-31"), std::string::npos);
}

TEST_F(DokPrzychTest, AFailingCategoryRowLeavesTheReceipt)
{
    nowy();
    naglowek();
    dok->SetKorekta(7, QString(), QString()); // a name the table is made to refuse
    // The two constraints cover both forms an empty name can take in the database, null and empty
    // text.
    exec(QStringLiteral("alter table doc_in_corr_dict alter column dict_name set not null;"
                        "alter table doc_in_corr_dict add constraint nazwa check (dict_name <> '')"));
    pozycja(2, "1");
    // The commit has to succeed after the refused row. PostgreSQL blocks a transaction once a
    // statement in it fails, so the writer must confine this failure to the category row for the
    // header to be stored.
    zapisz();
    EXPECT_EQ(rows("select count(*) from nagldokprzych union all select count(*) from doc_in_corr_dict"), "1 | 0");
}

} // namespace
} // namespace vask::corrections
