/*
 * Takes a stocktaking through its life against the database: it is opened for one group or for
 * all, a snapshot stores the stock of the covered batches as expected quantities in remstanewid,
 * and counts are entered in remstanpoliczony. Stock movements report to ModIloscOczekiwana, which
 * keeps the expectation in step until the item is first counted or the stocktaking is closed. The
 * hook does not touch the stock itself, so callers change pozmag separately and in the same
 * transaction. The later tests put the hook under a failing trigger and under competing sessions,
 * and check how a program-wide hook is chosen.
 */
#include "db/sql/transaction.h"
#include "seams/warehouse/modiloscoczekiwana.h"
#include "warehouse/remfixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace vask::warehouse {
namespace {

TEST_F(RemTest, AGroupAlreadyCoveredCannotBeOpenedAgain)
{
    struct Przypadek
    {
        qint32 otwarta;
        qint32 nowa;
        bool odmowa;
    };
    // Group 0 stands for all groups. An open stocktaking of everything therefore blocks group 1,
    // and group 1 blocks itself, but groups 1 and 2 can be open side by side.
    const Przypadek przypadki[] = {{0, 1, true}, {0, 0, true}, {1, 1, true}, {1, 2, false}};
    for (const Przypadek &c : przypadki) {
        // Both groups in one number: 12 in a failure message means group 1 open and group 2
        // requested.
        SCOPED_TRACE(c.otwarta * 10 + c.nowa);
        // Clears what the previous case opened, which would otherwise cause refusals of its own.
        exec(QStringLiteral("delete from remnagl"));
        m_rem->StartRemanent(c.otwarta);
        if (c.odmowa) {
            try {
                m_rem->StartRemanent(c.nowa);
                ADD_FAILURE() << "opened";
            } catch (const ERem &e) {
                EXPECT_EQ(e.text(), QStringLiteral("Nie można otworzyć nowego remanentu, ponieważ remanent dotyczący "
                                                   "wybranych towarów jest już otwarty !"));
            }
        } else {
            m_rem->StartRemanent(c.nowa);
        }
        // A refusal must not leave a second header behind.
        EXPECT_EQ(m_rem->GetIloscOtwartyRemanent(), c.odmowa ? 1 : 2);
    }
    // These are the rows of the last case, the only one in which both stocktakings were opened.
    EXPECT_EQ(rows("select grupanazwa, stan, uzytkownikid, dataod = datado from remnagl order by id"),
              "Napoje 1 5 true | Slodycze 1 5 true");
}

// The snapshot copies the covered batches in stock; a batch a movement gave
// a row between start and snapshot is not counted twice.
TEST_F(RemTest, SnapshotCopiesCoveredBatchesOnce)
{
    const qint32 napoj = towar(1);
    const qint32 ppn = towar(1, 4);
    // Belongs to the covered group but has type 8, which is not tracked in stock, so its batch
    // must not appear in the snapshot.
    const qint32 usluga = towar(1, 8);
    const qint32 baton = towar(2);
    const qint32 b1 = partia(napoj, "4");
    const qint32 b2 = partia(ppn, "2");
    partia(usluga, "1");
    partia(baton, "3");
    // An empty batch of a covered item is left out as well.
    partia(napoj, "0");
    m_rem->StartRemanent(1);
    const qint32 id = m_rem->GetNaglIDOtwartyRemanentByGrupaID(1);
    // Between start and snapshot: a receipt's new batch, and a sale, which
    // has no row yet to lower and is in the batch's stock already.
    const qint32 b3 = partia(napoj, "2", 2);
    // A positive movement of a batch without a row creates one, so b3 is already present when the
    // snapshot runs and must be skipped there.
    m_rem->ModIloscOczekiwana(b3, Q("2"), 0);
    // The sale lowers the stock to 3 first. The hook then finds no row for b1 and writes nothing,
    // and the snapshot reads 3; subtracting the sale once more would give 2.
    exec(QStringLiteral("update pozmag set ilosc = 3 where id = %1").arg(b1));
    m_rem->ModIloscOczekiwana(b1, Q("-1"), 0);
    m_rem->ZapiszStany(id);
    EXPECT_EQ(oczekiwane(id), QStringLiteral("%1 3.0000 | %2 2.0000 | %3 2.0000").arg(b1).arg(b2).arg(b3).toStdString());
}

TEST_F(RemTest, MovementsFollowTheExpectationUntilTheFirstCount)
{
    const qint32 napoj = towar(1);
    const qint32 baton = towar(2);
    const qint32 b1 = partia(napoj, "4");
    const qint32 bBaton = partia(baton, "3");
    const qint32 id = otworz(1);

    // Only the expectation moves, from 4 to 3.
    m_rem->ModIloscOczekiwana(b1, Q("-1"), 0);
    EXPECT_EQ(oczekiwane(id), QStringLiteral("%1 3.0000").arg(b1).toStdString());
    // Not covered: never tracked.
    m_rem->ModIloscOczekiwana(bBaton, Q("-1"), 0);
    // Down to 0 the row goes; a new batch gets one; a negative move of a
    // batch without a row writes nothing.
    m_rem->ModIloscOczekiwana(b1, Q("-3"), 0);
    const qint32 b2 = partia(napoj, "6", 2);
    m_rem->ModIloscOczekiwana(b2, Q("6"), 0);
    // The row of b1 was removed at zero. Creating one again here would leave an expectation of -1.
    m_rem->ModIloscOczekiwana(b1, Q("-1"), 0);
    EXPECT_EQ(oczekiwane(id), QStringLiteral("%1 6.0000").arg(b2).toStdString());

    // Counted: from now on the expectation stays.
    m_rem->AddIloscPoliczonaByPozTowID(napoj, 2, QStringLiteral("Napój"), Q("5"), Q("1"), Q("2"), QStringLiteral("Sklep"), 0);
    // Counts are entered for an item and not for a batch, yet the batch counts as counted because
    // its item has an entry.
    EXPECT_TRUE(m_rem->CzyPoliczony(b2));
    m_rem->ModIloscOczekiwana(b2, Q("-2"), 0);
    EXPECT_EQ(oczekiwane(id), QStringLiteral("%1 6.0000").arg(b2).toStdString());

    // A closed stocktaking is never changed.
    m_rem->StopRemanent(id);
    EXPECT_FALSE(m_rem->CzyRemanentOtwartyDoEdycji(id));
    const qint32 b3 = partia(napoj, "1", 3);
    // A new batch of a covered item would get a row while the stocktaking is open. After closing,
    // the single row of b2 must remain alone.
    m_rem->ModIloscOczekiwana(b3, Q("1"), 0);
    EXPECT_EQ(rows("select count(*) from remstanewid"), "1");
    EXPECT_EQ(rows("select stan, datado >= dataod from remnagl"), "2 true");
}

TEST_F(RemTest, CountEntriesTakeTheNewestBatchsPricesForZero)
{
    const qint32 napoj = towar(1);
    const qint32 bezPartii = towar(1);
    const qint32 usluga = towar(1, 8);
    // The purchase price of a unit comes from this receipt line: 10 net for 4 pieces is 2.50.
    exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, zakupnetto)"
                        " values (0, 0, %1, 4, 4, 10)").arg(napoj));
    partia(napoj, "1", 1, 500);
    // The later date makes this the batch whose prices are used. Its 750 is in hundredths, so the
    // sale price is 7.50, and the older batch's 500 must not show up.
    const qint32 nowsza = partia(napoj, "1", 5, 750);
    exec(QStringLiteral("update pozmag set pozdokprzychid = (select max(id) from pozdokprzych) where id = %1").arg(nowsza));
    const qint32 id = otworz(0);

    // Both prices are empty, so 2.50 and 7.50 are filled in from the newest batch. The next entry
    // brings 3 and 9 of its own, and these are kept.
    m_rem->AddIloscPoliczonaByPozTowID(napoj, 2, QStringLiteral("Napój"), Q("2"), {}, {}, QStringLiteral("Sklep"), 0);
    m_rem->AddIloscPoliczonaByPozTowID(napoj, 2, QStringLiteral("Napój"), Q("1"), Q("3"), Q("9"), QStringLiteral("Bar"), 0);
    // With no batch to take prices from, they stay at zero and the entry is still written. An
    // empty zone is stored as null.
    m_rem->AddIloscPoliczonaByPozTowID(bezPartii, 2, QStringLiteral("Inny"), Q("1"), {}, {}, {}, 0);
    // An item of type 8 cannot be counted: the call writes nothing and raises no error, so the
    // result below has three entries.
    m_rem->AddIloscPoliczonaByPozTowID(usluga, 8, QStringLiteral("Usługa"), Q("1"), {}, {}, {}, 0);
    EXPECT_EQ(rows(QStringLiteral("select poztownazwa, ilosc, cenazak, cenasprz, strefa, workstationid, uzytkownikid"
                                  " from remstanpoliczony where naglid = %1 order by id").arg(id)),
              "Napój 2.0000 2.5000 7.5000 Sklep 3 5 | Napój 1.0000 3.0000 9.0000 Bar 3 5 | "
              "Inny 1.0000 0.0000 0.0000 null 3 5");

    const qint32 wpis = qint32(std::stoi(rows("select min(id) from remstanpoliczony")));
    // A correction by id overwrites the quantity, prices and zone, and also the workstation and
    // user, here 3 and 5 becoming 7 and 8.
    m_rem->ModIloscPoliczonaByID(wpis, Q("4"), Q("1"), Q("2"), QStringLiteral("Magazyn"), 7, 8);
    EXPECT_EQ(rows(QStringLiteral("select ilosc, cenazak, cenasprz, strefa, workstationid, uzytkownikid"
                                  " from remstanpoliczony where id = %1").arg(wpis)),
              "4.0000 1.0000 2.0000 Magazyn 7 8");
}

TEST_F(RemTest, CountByBarcodeFindsItsItemAndStocktaking)
{
    const qint32 napoj = towar(1);
    // The barcode leads to the item through the pair tableid and recid, where table 2 holds the
    // items.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, %1, '590123')").arg(napoj));
    // The barcode is known, but no stocktaking is open yet, so the answer is 0.
    EXPECT_EQ(m_rem->GetNaglIDOtwartyRemanentByEAN(QStringLiteral("590123")), 0);
    const qint32 id = otworz(1);
    EXPECT_EQ(m_rem->GetPozTowIDByEAN(QStringLiteral("590123")), napoj);
    EXPECT_EQ(m_rem->GetNaglIDOtwartyRemanentByEAN(QStringLiteral("590123")), id);
    m_rem->AddIloscPoliczonaByEAN(QStringLiteral("590123"), Q("3"), Q("1"), Q("1"), {}, 0);
    // An unknown barcode is passed over without an error and leaves no entry, so a caller who
    // needs to tell has to look the item up first.
    m_rem->AddIloscPoliczonaByEAN(QStringLiteral("000"), Q("3"), Q("1"), Q("1"), {}, 0);
    EXPECT_EQ(rows("select poztowid, ilosc from remstanpoliczony"), std::to_string(napoj) + " 3.0000");
}

// A failing hook rolls back to its own savepoint: the caller's transaction
// goes on and keeps its own work.
TEST_F(RemTest, FailingHookLeavesTheCallersTransactionUsable)
{
    const qint32 napoj = towar(1);
    const qint32 b1 = partia(napoj, "4");
    const qint32 id = otworz(1);
    // Makes any update of an expected quantity fail inside the database, which is where the hook's
    // own change from 4 to 3 ends up.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as $$"
                        " begin raise exception 'odmowa zapisu'; end $$;"
                        " create trigger odmowa before update on remstanewid for each row execute function odmowa()"));
    // After an error PostgreSQL refuses further statements until a rollback, either of the whole
    // transaction or to a savepoint. Without the hook's savepoint the commit below could not keep
    // the stock change.
    db::Transaction tx = db::Transaction::begin(db());
    exec(QStringLiteral("update pozmag set ilosc = 3 where id = %1").arg(b1));
    try {
        m_rem->ModIloscOczekiwana(b1, Q("-1"), 0);
        ADD_FAILURE() << "no error";
    } catch (const ERem &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Nie można zmodyfikować stanu ewidencyjnego.")));
        // The database's own message is kept within the text, so the cause reaches the user.
        EXPECT_NE(e.text().indexOf(QStringLiteral("odmowa zapisu")), -1);
    }
    tx.commitOrThrow();
    EXPECT_EQ(rows(QStringLiteral("select ilosc from pozmag where id = %1").arg(b1)), "3.0000");
    // The two now differ on purpose: the caller's stock of 3 was committed, while the hook's
    // change was undone and the expectation stays at 4.
    EXPECT_EQ(oczekiwane(id), QStringLiteral("%1 4.0000").arg(b1).toStdString());
}

// Workstations selling from the same lots while receipts are booked: each
// lot's expected quantity ends as its stock (nothing counted yet), no
// movement lost and no lot below 0.
TEST_F(RemTest, ConcurrentSalesAndReceiptsKeepTheExpectationWhole)
{
    // The sellers try to take 8 * 20 = 160 pieces, but only 90 + 2 * 10 * 2 = 130 ever exist. Lots
    // therefore run empty during the test, and the removal of rows at zero is exercised under load
    // too.
    constexpr int kSprzedawcy = 8, kSprzedaze = 20, kPrzyjmujacy = 2, kPrzyjecia = 10;
    const qint32 napoj = towar(1);
    for (int d = 1; d <= 3; ++d)
        partia(napoj, "30", d);
    otworz(1);

    // Each worker gets a session of its own, so their transactions compete for the same rows as
    // separate workstations would. The list is complete before the first thread starts and does
    // not change afterwards.
    std::vector<QSqlDatabase> sesje;
    for (int s = 0; s < kSprzedawcy + kPrzyjmujacy; ++s)
        sesje.push_back(database().openConnection(QStringLiteral("stanowisko%1").arg(s)));
    std::atomic<int> bledy{0};
    std::mutex blad;
    std::string pierwszy;
    // Counts every error but keeps only the text of the first, since later ones are often its
    // consequences. The lock is needed because any worker may call it.
    const auto zapamietaj = [&](const std::exception &e) {
        std::lock_guard lock(blad);
        if (bledy++ == 0)
            pierwszy = e.what();
    };
    std::vector<std::thread> watki;
    for (int s = 0; s < kSprzedawcy; ++s) {
        // The worker's number is captured by value, as the loop goes on changing s. The rest is
        // captured by reference and outlives the threads, which are joined below.
        watki.emplace_back([&, s] {
            TRem rem(sesje[size_t(s)]);
            for (int n = 0; n < kSprzedaze; ++n) {
                // An exception that left the thread's function would end the whole program, so it
                // is caught here and reported after the join.
                try {
                    db::Transaction tx = db::Transaction::begin(sesje[size_t(s)]);
                    // Unique for each sale, as a worker's numbers stay within its own thousand:
                    // worker 3 with sale 7 gives 103007.
                    const qint32 ptr = 100000 + s * 1000 + n;
                    db::SqlQuery q(sesje[size_t(s)], QStringLiteral("select barzdejmijpozmag(:PTR, :TOWAR, 1) as brak"));
                    q.bind(QStringLiteral(":PTR"), ptr);
                    q.bind(QStringLiteral(":TOWAR"), napoj);
                    q.run();
                    // One sale may draw on more than one lot. The pieces taken from each are read
                    // back, and the hook is called for every lot with the quantity negated.
                    db::SqlQuery l(sesje[size_t(s)], QStringLiteral("select pozmagid, ilosc from poztrpozmag where poztrid = :PTR"));
                    l.bind(QStringLiteral(":PTR"), ptr);
                    l.run();
                    while (l.next())
                        rem.ModIloscOczekiwana(qint32(l.integer(QStringLiteral("pozmagid"))), -l.currency(QStringLiteral("ilosc")), 0);
                    // Stock and expectation are committed together, so no other session sees one
                    // without the other.
                    tx.commitOrThrow();
                } catch (const std::exception &e) {
                    zapamietaj(e);
                }
            }
        });
    }
    for (int s = kSprzedawcy; s < kSprzedawcy + kPrzyjmujacy; ++s) {
        watki.emplace_back([&, s] {
            TRem rem(sesje[size_t(s)]);
            for (int n = 0; n < kPrzyjecia; ++n) {
                try {
                    db::Transaction tx = db::Transaction::begin(sesje[size_t(s)]);
                    // The row is inserted with id 0, and returning gives the id it really
                    // received, which the hook needs.
                    db::SqlQuery q(sesje[size_t(s)], QStringLiteral(
                        "insert into pozmag (id, poztowid, datapowstania, magazynid, pozmmid, iloscpoczatkowa, ilosc)"
                        " values (0, :TOWAR, localtimestamp, 1, 0, 2, 2) returning id"));
                    q.bind(QStringLiteral(":TOWAR"), napoj);
                    q.run();
                    q.next();
                    rem.ModIloscOczekiwana(qint32(q.integer(QStringLiteral("id"))), Q("2"), 0);
                    tx.commitOrThrow();
                } catch (const std::exception &e) {
                    zapamietaj(e);
                }
            }
        });
    }
    for (std::thread &w : watki)
        w.join();

    EXPECT_EQ(bledy.load(), 0) << pierwszy;
    EXPECT_EQ(rows("select count(*) from pozmag where ilosc < 0"), "0");
    // A lot sold out has no expectation row any more, so the left join with coalesce reads it as 0
    // and compares it with a stock of 0.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from pozmag m left join remstanewid e on e.pozmagid = m.id"
                                  " where m.poztowid = %1 and coalesce(e.ilosc, 0) <> m.ilosc").arg(napoj)),
              "0");
    // 90 at the start and 40 received, less whatever was sold.
    EXPECT_EQ(rows("select coalesce((select sum(ilosc) from remstanewid), 0)"
                   " = 130 - (select coalesce(sum(ilosc), 0) from poztrpozmag)"),
              "true");
}

TEST_F(RemTest, EnginesTakeTheProgramWideHookWhenTheirOwnIsEmpty)
{
    QStringList wywolania;
    EXPECT_FALSE(ModIloscOczekiwanaRem());
    // Setting a hook returns the previous one, which is put back below. The lambda refers to the
    // local list and must not stay installed after this test ends.
    const TModIloscOczekiwanaRem stary =
        SetModIloscOczekiwanaRem([&](qint32 p, qint32, Currency) { wywolania << QStringLiteral("program %1").arg(p); });
    ModIloscOczekiwanaRem()(1, 0, {});
    // A hook passed in takes precedence over the program-wide one, which is used only when the
    // argument is empty, as in the call above.
    ModIloscOczekiwanaRem([&](qint32 p, qint32, Currency) { wywolania << QStringLiteral("own %1").arg(p); })(2, 0, {});
    SetModIloscOczekiwanaRem(stary);
    EXPECT_FALSE(ModIloscOczekiwanaRem());
    EXPECT_EQ(wywolania, QStringList({QStringLiteral("program 1"), QStringLiteral("own 2")}));
}

} // namespace
} // namespace vask::warehouse
