// The booking save of a goods receipt: what one save writes, and how it
// tries again after database errors and gives up after anything else.

#include "purchases/receipts/zapiszdostawe.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

// Goods 2 never sold (price 0), 3 selling at 5.00 with one batch of 4 on
// stock; supplier 5; VAT 91 is 23 %.
class ZapiszDostaweTest : public test::StationDatabaseTest
{
protected:
    // The clock is set before the log state takes it, and the pool is built on an attached
    // manager. The receipt comes last because it is constructed on the pool.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        logState = std::make_unique<ScopedLogState>(&clock);
        // Reset here and again in TearDown, so that numbering settings from one test don't carry
        // over into the next.
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (2, 'szt')"));
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej", .JednZakupuID = 2, .JednSprzedID = 2, .VATID = 91});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Płyn", .CenaSprzedazy = 500, .JednZakupuID = 2, .JednSprzedID = 2,
                              .VATID = 91});
        test::addBatch(db(), {.ID = 55, .PozTowId = 3, .Ilosc = C("4"), .DataPowstania = clock.now().addDays(-9),
                              .MagazynId = 7, .CenaSprzedazy = 500});
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia"});
        dostawa.reset(new sales::TeDostawa(*pool));
        dostawa->InitNew();
    }
    // Releases in the reverse order of use: the receipt before the pool it was built on, the pool
    // before the manager behind it. Changing the order would leave an object referring to
    // something already gone.
    void TearDown() override
    {
        dostawa.reset();
        reg.reset();
        pool.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }

    // Adds one line to the receipt. Prices are in hundredths and the quantity is decimal text:
    // poz(2, "2", 1000, 1500) buys 2 pieces at 10.00, giving a net value of 1000 / 100 x 2 = 20,
    // to be sold at 15.00. The line is created with new and handed to the receipt; nothing here
    // deletes it, so the returned pointer is just for looking at it.
    TePozDostawyPZ *poz(qint32 towId, const char *ilosc, qint32 cenaJed, qint32 cenaSprzed, bool przecena = false)
    {
        auto *p = new TePozDostawyPZ(*pool);
        p->InitNew();
        p->Rec->PozTowID = towId;
        p->Rec->JedZakupuID = 2;
        p->Rec->JedSprzID = 2;
        p->Rec->VatID = 91;
        p->Rec->VatProcent = 2300;
        p->Rec->Ilosc = C(ilosc);
        // Both units are 2, so the quantity sold equals the quantity bought and no conversion
        // comes into play.
        p->Rec->IloscSprz = C(ilosc);
        p->Rec->CenaJed = Currency::fromInt(cenaJed);
        p->Rec->ZakupNetto = Currency::fromInt(cenaJed).dividedBy(Currency::fromInt(100)).multipliedBy(C(ilosc));
        p->Rec->CenaSprzed = cenaSprzed;
        p->Przecena = przecena;
        EXPECT_TRUE(dostawa->DodajPoz(p));
        return p;
    }
    // Builds an environment that borrows the fixture's pool, settings and clock and gathers
    // messages in its two lists. NowyDokPrzych and Pytaj are left unset; a test that needs its own
    // booking module or a question fills them in. With Pytaj unset the save goes ahead without
    // asking.
    TZapisDostawySrodowisko srodowisko()
    {
        TZapisDostawySrodowisko env;
        env.Sesja = db();
        env.Pool = pool.get();
        env.Globalne = reg.get();
        env.Zegar = &clock;
        env.UzytkownikID = 77;
        env.PokazBlad = [this](const QString &t) { bledy << t; };
        env.LogOperacji = [this](const QString &t) { operacje << t; };
        return env;
    }
    TNaglowekDostawy naglowek()
    {
        TNaglowekDostawy n;
        n.KontrahID = 5;
        n.NrDokRef = QStringLiteral("WZ/17");
        n.TransDesc = QStringLiteral("PW");
        n.RazemRabat = C("12.34");
        // One day before the clock's date, so the issue date and the time of saving differ.
        n.DataWyst = QDate(2024, 3, 4);
        return n;
    }
    // The file name is made from the date SetUp gives the clock, so the two must change together.
    // A log that can't be opened yields an empty list, and the searches in the tests then fail by
    // themselves.
    QStringList logLines()
    {
        QFile f(GetLogFolder() + TZapisDostawy::NazwaLogu(QDate(2024, 3, 5)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    // Members are destroyed from the bottom up, so the receipt below still goes before the pool
    // even without TearDown's explicit resets.
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<TRegAccess> reg;
    OldObjectPtr<sales::TeDostawa> dostawa;
    QStringList bledy, operacje;
};

TEST_F(ZapiszDostaweTest, OneSaveBooksHeaderLinesBatchesPricesMarkdownAndTheSuppliersList)
{
    // Three warehouses to choose from: 3 has another type, 8 and 9 both have type 4. The batches
    // below are expected in 8, the lower id of the two.
    test::addWarehouse(db(), {.ID = 3, .Typ = 1});
    test::addWarehouse(db(), {.ID = 8, .Typ = 4});
    test::addWarehouse(db(), {.ID = 9, .Typ = 4});
    poz(2, "2", 1000, 1500);
    poz(3, "1", 400, 650, true);
    TZapisDostawy z(srodowisko());
    // Starts at a value that no saved document has, so the check for a positive id proves that the
    // save set it.
    qint32 id = -1;
    ASSERT_TRUE(z.ZapiszDostawe(*dostawa, naglowek(), id)) << z.OstatniBlad().toStdString();
    EXPECT_GT(id, 0);
    EXPECT_EQ(z.Proby(), 1);
    // The discount of 12.34 from the header is read back as 1234. The transaction type C is not
    // set by the test's header; it comes from the save.
    EXPECT_EQ(rows(QStringLiteral("select typdok, standokumentu, kontrahid, razemrabat, typtransakcji, transdesc, "
                                  "odbiorcadok from nagldokprzych where id = %1").arg(id)),
              "5 4 5 1234 C PW WZ/17");
    // Line numbers follow the order in which the lines were added, 1 for goods 2 and 2 for goods
    // 3.
    EXPECT_EQ(rows("select poztowid, lp, ilosc, cenajed, cenasprzed from pozdokprzych order by lp"),
              "2 1 2.0000 1000.0000 1500 | 3 2 1.0000 400.0000 650");
    // Batch 55 was there before the save, so it is left out; each new batch carries its own line's
    // sale price.
    EXPECT_EQ(rows("select poztowid, magazynid, cenasprzedazy from pozmag where id <> 55 order by poztowid"),
              "2 8 1500 | 3 8 650");
    // The never-sold item takes the receipt's price, the re-priced one its new price.
    EXPECT_EQ(rows("select id, cenasprzedazy from poztow order by id"), "2 1500 | 3 650");
    // One markdown document, owed to the re-priced line of goods 3. Giving goods 2 its first price
    // makes none, as the next test shows with a count of 0.
    EXPECT_EQ(rows("select typdok from naglprzec"), "2");
    EXPECT_EQ(rows("select kontrahid, poztowid from pt2dostawcy order by poztowid"), "5 2 | 5 3");
    EXPECT_EQ(clock.sleeps(), 0);
    EXPECT_TRUE(bledy.isEmpty());
    // The log from the start line to the stop line, the commit between them.
    const QStringList log = logLines();
    // Finds the first log line containing the text, or -1. A missing commit or stop line therefore
    // fails its "greater than" check, provided that the start line was found, which is why start
    // is compared with 0 first.
    auto gdzie = [&log](const QString &t) {
        for (int i = 0; i < log.size(); ++i)
            if (log[i].contains(t))
                return i;
        return -1;
    };
    const int start = gdzie(QStringLiteral("ZapiszDostawe start  -  2024-03-05 10:00:00"));
    const int commit = gdzie(QStringLiteral("Commit"));
    const int stop = gdzie(QStringLiteral("ZapiszDostawe stop"));
    EXPECT_GE(start, 0) << log.join(QStringLiteral("\n")).toStdString();
    EXPECT_GT(commit, start);
    EXPECT_GT(stop, commit);
}

TEST_F(ZapiszDostaweTest, WithoutAGoodsWarehouseTheBatchesGoToWarehouseZero)
{
    // The one warehouse present has type 1, which doesn't count for goods, so the batch is booked
    // with warehouse 0 and the save still succeeds.
    test::addWarehouse(db(), {.ID = 3, .Typ = 1});
    poz(2, "1", 1000, 1500);
    TZapisDostawy z(srodowisko());
    qint32 id = 0;
    ASSERT_TRUE(z.ZapiszDostawe(*dostawa, naglowek(), id));
    EXPECT_EQ(rows("select magazynid from pozmag where id <> 55"), "0");
    // Not re-priced and already priced: the goods keep their price, no markdown.
    poz(3, "1", 400, 650);
    ASSERT_TRUE(z.ZapiszDostawe(*dostawa, naglowek(), id));
    // The line offers 650, but its Przecena flag is false and the goods already cost 500, so 500
    // stays.
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 3"), "500");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
}

TEST_F(ZapiszDostaweTest, ADatabaseErrorOnEveryAttemptGivesFourAttemptsAndShowsTheLastError)
{
    // The trigger raises an exception on each insert of a document header, so every attempt meets
    // a genuine database error at the same place.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                        "$$ begin raise exception 'odmowa zapisu'; end $$;"
                        "create trigger odmowa before insert on nagldokprzych for each row execute function odmowa()"));
    // One line would give goods 2 a first price, the other would re-price goods 3 and make a
    // markdown. Together they leave traces in several tables if a rollback is incomplete.
    poz(2, "1", 1000, 1500);
    poz(3, "1", 400, 650, true);
    TZapisDostawy z(srodowisko());
    qint32 id = -1;
    EXPECT_FALSE(z.ZapiszDostawe(*dostawa, naglowek(), id));
    // A failed save resets the id to 0 and doesn't leave the caller's -1.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(z.Proby(), 4) << bledy.join(QStringLiteral("|")).toStdString();
    // A pause after each failure, the last one included.
    EXPECT_EQ(clock.sleeps(), 4);
    // The manual clock has moved by 20 seconds over four pauses, 5 seconds each on average,
    // without any real waiting.
    EXPECT_EQ(clock.now(), QDateTime(QDate(2024, 3, 5), QTime(10, 0, 20)));
    // Four failures, but one message for the user; the operation log and the file log get an entry
    // for each attempt.
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_TRUE(bledy[0].contains(QStringLiteral("odmowa zapisu"))) << bledy[0].toStdString();
    EXPECT_EQ(operacje.size(), 4);
    EXPECT_EQ(logLines().filter(QStringLiteral("!!! EOraError ")).size(), 4);
    EXPECT_EQ(logLines().filter(QStringLiteral("Rollback OK")).size(), 4);
    // Nothing stays, and the editor keeps its receipt for another try.
    EXPECT_EQ(rows("select count(*) from pozmag union all select count(*) from pozdokprzych union all "
                   "select count(*) from naglprzec union all select cenasprzedazy from poztow where id = 3"),
              "1 | 0 | 0 | 500");
    EXPECT_EQ(dostawa->Pozycje().size(), 2u);
    // The same save object and the same receipt are used again. Exactly two lines afterwards show
    // that the failed attempts neither lost nor doubled anything.
    exec(QStringLiteral("drop trigger odmowa on nagldokprzych"));
    ASSERT_TRUE(z.ZapiszDostawe(*dostawa, naglowek(), id));
    EXPECT_EQ(rows("select count(*) from pozdokprzych"), "2");
}

// A booking module whose header never gets an ID.
class BezIdDokPrzych : public TdmDokPrzych
{
public:
    // Counts the modules created. The counter is held by the caller and must outlive the
    // constructor call only, since no reference is kept.
    explicit BezIdDokPrzych(int &utworzone) { ++utworzone; }
    void Nowy() override {}
    void Otworz(qint32) override {}
    void UstawNaglowek(qint32, qint32, qint32, qint32, qint32, const QString &, const QString &, const QString &,
                       const QString &, qint32, const QDateTime &, Currency, qint32, const QDateTime &,
                       const QDateTime &, const QDateTime &, const QString &) override
    {
    }
    void DodajPozDost(qint32, qint32, qint32, qint32, qint32, Currency, Currency, Currency, Currency,
                      const QString &, qint32, Currency, const QDateTime &) override
    {
    }
    void SetKorekta(qint32, const QString &, const QString &) override {}
    void NadajNumer() override {}
    // A default record without an ID is what makes the save give up: it raises its own error, not
    // one from the database.
    db::TRecNaglDokPrzych GetNaglowek() const override { return {}; }
    QList<db::TRecPozDokPrzych> GetPozycje() const override { return {}; }
    void PrzyjmijDostawe() override {}
    void CloseQuery() override {}
};

TEST_F(ZapiszDostaweTest, AnErrorOtherThanTheDatabasesEndsTheSaveAfterOneAttempt)
{
    poz(3, "1", 400, 650, true);
    int utworzone = 0;
    TZapisDostawySrodowisko env = srodowisko();
    // The factory is asked for a new module in an attempt, so the counter standing at 1 confirms
    // independently of Proby that there was no second try.
    env.NowyDokPrzych = [&utworzone] { return std::make_unique<BezIdDokPrzych>(utworzone); };
    TZapisDostawy z(env);
    qint32 id = -1;
    EXPECT_FALSE(z.ZapiszDostawe(*dostawa, naglowek(), id));
    EXPECT_EQ(utworzone, 1);
    EXPECT_EQ(z.Proby(), 1);
    EXPECT_EQ(clock.sleeps(), 0);
    ASSERT_EQ(bledy.size(), 1);
    // The whole text is compared, including the leading space.
    EXPECT_EQ(bledy[0], QStringLiteral(" Zapis dok. przych. - Nie mozna zapisać nagłowka dokumentu !"));
    ASSERT_EQ(operacje.size(), 1);
    EXPECT_TRUE(operacje[0].startsWith(QStringLiteral("Błąd dostawy ")));
    // The goods' price changed inside the attempt went back with it.
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 3"), "500");
}

TEST_F(ZapiszDostaweTest, NoToTheQuestionSavesNothing)
{
    poz(2, "1", 1000, 1500);
    TZapisDostawySrodowisko env = srodowisko();
    QString pytanie;
    // The comma expression stores the question and then answers false, which stands for the user's
    // No.
    env.Pytaj = [&pytanie](const QString &t) { return pytanie = t, false; };
    TZapisDostawy z(env);
    qint32 id = -1;
    EXPECT_FALSE(z.ZapiszDostawe(*dostawa, naglowek(), id));
    EXPECT_EQ(pytanie, QStringLiteral("Czy zapisać wprowadzoną dostawę?"));
    // Zero attempts: the question comes before the first one, so a No leaves nothing to roll back
    // and is not reported as an error.
    EXPECT_EQ(z.Proby(), 0);
    EXPECT_EQ(rows("select count(*) from nagldokprzych"), "0");
    EXPECT_TRUE(bledy.isEmpty());
}

} // namespace
} // namespace vask::purchases
