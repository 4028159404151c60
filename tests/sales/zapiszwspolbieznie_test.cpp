// Workstations saving at once: eight on the same three stock lots, and two on
// different goods while another program holds a lot of one of them.

#include "sales/dmdokrozch.h"

#include "db/sql/dberror.h"
#include "db/sql/transaction.h"
#include "enginefixture.h"
#include "support/manualclock.h"
#include "support/serverlog.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

using WspolbieznyZapisTest = EngineTest;

// PostgreSQL logs this warning when a commit or rollback arrives with no transaction open; the
// first test looks for it in the server log.
const QString kKoniecBezTransakcji = QStringLiteral("there is no transaction in progress");

} // namespace

TEST_F(WspolbieznyZapisTest, NoLotGoesBelowZeroAndEveryDocumentIsWholeOrAbsent)
{
    constexpr int kStanowiska = 8;
    constexpr int kDokumenty = 25;
    // The quantities below repeat 1, 2, 3, 4, so twenty positions take 5 * (1 + 2 + 3 + 4) = 50
    // pieces whatever n and s are. The three lots hold 2100, enough for 42 documents, while 8 * 25
    // = 200 are tried, so the stock has to run out on the way.
    constexpr int kPozycje = 20;
    partia(1, 10, "700", 999, "2026-01-01");
    partia(2, 10, "700", 999, "2026-01-02");
    partia(3, 10, "700", 999, "2026-01-03");
    // The goods row carries the total of its lots, here 3 * 700, and has to start equal to them
    // because a check at the end compares the two.
    exec(QStringLiteral("update poztow set stanaktglob = 2100 where id = 10"));

    // Retries wait a millisecond instead of a second.
    ManualClock zegar{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    zegar.onSleep = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    // Each attempt adds one to exactly one of these: saved, out of stock, or anything else.
    std::atomic<int> zapisane{0}, braki{0}, inne{0};
    std::mutex bledy;
    std::string pierwszyBlad;
    std::vector<QSqlDatabase> sesje;
    ServerLogWatch serwer;
    QString czemu;
    ASSERT_TRUE(serwer.readable(&czemu)) << czemu.toStdString();
    // Each thread gets a connection of its own. All are open and watched before the first save,
    // and the vector no longer grows once threads index it.
    for (int s = 0; s < kStanowiska; ++s) {
        sesje.push_back(database().openConnection(QStringLiteral("stanowisko%1").arg(s)));
        ASSERT_TRUE(serwer.watch(sesje.back()));
    }
    std::vector<std::thread> watki;
    for (int s = 0; s < kStanowiska; ++s) {
        watki.emplace_back([&, s] {
            TDokRozchSrodowisko sr = srodowisko();
            sr.Zegar = &zegar;
            sr.TerminalID = s + 1;
            for (int n = 0; n < kDokumenty; ++n) {
                try {
                    TdmDokRozch d(sesje[size_t(s)], sr);
                    d.Nowy();
                    d.SetTypDok(3);
                    d.SetUzytkownikID(1);
                    d.SetDataSprz(zegar.now());
                    d.DodajFormaPl(1, 0, Currency::fromInt(20));
                    // Quantities 1 to 4 so that documents draw across lot boundaries.
                    for (int p = 0; p < kPozycje; ++p)
                        d.DodajPozSprz(10, 0, 1, Currency::fromInt(1 + (p + n + s) % 4), Currency::fromInt(2));
                    // The test owns the transaction and Zapisz works inside it. When Zapisz
                    // throws, control leaves the block before the commit, so a refused document
                    // must leave no trace, which the counts below check.
                    db::Transaction tx(sesje[size_t(s)]);
                    d.Zapisz(false);
                    if (tx.commit())
                        ++zapisane;
                    else
                        ++inne;
                } catch (const EDokRozch &e) {
                    (e.Code() == drcMagPusty ? braki : inne)++;
                } catch (const std::exception &e) {
                    // The lock guards pierwszyBlad. Only the failure that finds inne at zero
                    // leaves its text, so a later one does not overwrite it.
                    std::lock_guard lock(bledy);
                    if (inne++ == 0)
                        pierwszyBlad = e.what();
                } catch (...) {
                    ++inne;
                }
            }
        });
    }
    for (std::thread &w : watki)
        w.join();

    EXPECT_EQ(inne.load(), 0) << pierwszyBlad;
    EXPECT_GT(zapisane.load(), 0);
    EXPECT_GT(braki.load(), 0);
    EXPECT_EQ(zapisane.load() + braki.load(), kStanowiska * kDokumenty);
    EXPECT_EQ(rows("select count(*) from pozmag where ilosc < 0"), "0");
    // What has left a lot must equal the draws recorded against it: a lot down to 650 needs draws
    // adding up to 50. The coalesce gives a lot without draws a 0; a null sum would make the
    // comparison null and keep the row out of the count.
    EXPECT_EQ(rows("select count(*) from pozmag l where 700 - l.ilosc <> "
                   "(select coalesce(sum(m.ilosc), 0) from poztrpozmag m where m.pozmagid = l.id)"), "0");
    EXPECT_EQ(rows("select t.stanaktglob = (select sum(ilosc) from pozmag where poztowid = 10) from poztow t where id = 10"),
              "true");
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), std::to_string(zapisane.load()));
    // A saved document is whole when it has its twenty positions, a header total equal to their
    // sum, twenty poztrsprz rows under its number and one fpldok row. The query counts the
    // documents that fail at least one of these.
    EXPECT_EQ(rows("select count(*) from nagldokrozch h where (select count(*) from pozdokrozch p where p.nagldokrozchid = h.id) <> 20 "
                   "or h.razemwartosc <> (select sum(kwota) from pozdokrozch p where p.nagldokrozchid = h.id) "
                   "or (select count(*) from poztrsprz s where s.numer = h.nrtransakcji) <> 20 "
                   "or (select count(*) from fpldok f where f.dokid = h.id and f.tabledok = 18) <> 1"), "0");
    // The totals catch rows that belong to no saved document, which the query per document cannot
    // see.
    EXPECT_EQ(rows("select count(*) from poztrsprz"), std::to_string(zapisane.load() * kPozycje));
    EXPECT_EQ(rows("select count(*) from nagltr"), std::to_string(zapisane.load()));

    // Numbers of refused saves go back with them: the saved ones run 1 to N
    // without a gap or a repeat, and so do the counters.
    const std::string n = std::to_string(zapisane.load());
    // With 42 saved the answer must be 42 1 42. A gap lifts the highest number above the count,
    // and a repeat lowers the distinct count below it.
    EXPECT_EQ(rows("select count(distinct nrtransakcji), min(nrtransakcji), max(nrtransakcji) from nagldokrozch"),
              n + " 1 " + n);
    // The part before the first slash is cast to an integer because as text 9 would sort above 42.
    EXPECT_EQ(rows("select count(distinct nrdok), min(split_part(nrdok, '/', 1)::integer), "
                   "max(split_part(nrdok, '/', 1)::integer) from nagldokrozch"),
              n + " 1 " + n);
    // Both counters have to stand at the last number given out. Columns come back separated by
    // spaces and rows by a bar.
    EXPECT_EQ(rows("select doktyp, dokbasenr from doknrgnr where stan = 0 and doktyp in (3, 14) order by doktyp"),
              "3 " + n + " | 14 " + n);
    EXPECT_EQ(serwer.linesContaining(kKoniecBezTransakcji).join(QLatin1Char('\n')).toStdString(), "");
}

// Another program holds one lot for five seconds. The workstation whose
// document needs it waits, holding nothing, and saves once the lot is let go;
// the other one, selling other goods, goes on saving all the while: its
// sale and document numbers are not held by the waiting save.
TEST_F(WspolbieznyZapisTest, ALotHeldElsewhereStopsOnlyTheSaveThatNeedsIt)
{
    using Zegar = std::chrono::steady_clock;
    constexpr auto kTrzymanie = std::chrono::seconds(5);
    partia(1, 10, "100", 999, "2026-01-01");
    partia(2, 15, "1000", 300, "2026-01-01");
    exec(QStringLiteral("update poztow set stanaktglob = 100 where id = 10"));
    exec(QStringLiteral("update poztow set stanaktglob = 1000 where id = 15"));

    QSqlDatabase program = database().openConnection(QStringLiteral("program"));
    ASSERT_TRUE(program.transaction());
    // FOR UPDATE keeps the lot row locked until this transaction ends, so the commit of program is
    // what lets the lot go.
    db::SqlQuery lock(program, QStringLiteral("select id from pozmag where id = 1 for update"));
    ASSERT_EXEC(lock);

    // Real waits, a tenth of a second each, so the waiting save outlasts the hold.
    ManualClock zegarA{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    // B has a clock of its own so that its sleeps can be counted apart: zero at the end means B
    // never had to wait for a retry.
    ManualClock zegarB{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    std::atomic<bool> czeka{false};
    zegarA.onSleep = [&](int) {
        czeka = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    zegarB.onSleep = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
    const auto zapisz = [this](QSqlDatabase sesja, const ManualClock &zegar, int stanowisko, int towar) {
        TDokRozchSrodowisko sr = srodowisko();
        sr.Zegar = &zegar;
        sr.TerminalID = stanowisko;
        TdmDokRozch d(sesja, sr);
        d.Nowy();
        d.SetTypDok(3);
        d.SetUzytkownikID(1);
        d.SetDataSprz(zegar.now());
        d.DodajFormaPl(1, 0, Currency::fromInt(10));
        d.DodajPozSprz(towar, 0, 1, Currency::fromInt(1), Currency::fromInt(2));
        db::Transaction tx = db::Transaction::begin(sesja);
        d.Zapisz(false);
        tx.commitOrThrow();
    };

    QSqlDatabase sesjaA = database().openConnection(QStringLiteral("stanowiskoA"));
    QSqlDatabase sesjaB = database().openConnection(QStringLiteral("stanowiskoB"));
    std::atomic<int> zapisaneB{0};
    std::atomic<bool> koniec{false};
    std::string bladA, bladB;
    // Set after success and failure alike, so the wait below does not go on for a save that has
    // already ended.
    std::atomic<bool> koniecA{false};
    Zegar::time_point zapisanyA{};
    std::thread a([&] {
        try {
            zapisz(sesjaA, zegarA, 1, 10);
            zapisanyA = Zegar::now();
        } catch (const std::exception &e) {
            bladA = e.what();
        }
        koniecA = true;
    });
    // B starts once A waits for the lot, the moment A would hold the counters
    // if it had drawn its numbers first.
    const auto start = Zegar::now();
    while (!czeka && !koniecA && Zegar::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The lot is let go before the join, or A could wait for it while the join waits for A. The
    // join has to come before FAIL returns, since destroying a joinable std::thread ends the
    // program.
    if (!czeka) {
        program.commit();
        a.join();
        FAIL() << "A never met the held lot: " << bladA;
    }
    std::thread b([&] {
        try {
            while (!koniec) {
                zapisz(sesjaB, zegarB, 2, 15);
                ++zapisaneB;
            }
        } catch (const std::exception &e) {
            bladB = e.what();
        }
    });
    std::this_thread::sleep_for(kTrzymanie);
    // The count, A's state and the time are all taken before the commit, so they describe the hold
    // itself, and a save made after the release cannot carry an earlier time.
    const int wTrakcie = zapisaneB;
    const bool aCzekal = !koniecA;
    const auto zwolnienie = Zegar::now();
    program.commit();
    a.join();
    // B goes on until A is done, so A has to draw its numbers among B's saves.
    koniec = true;
    b.join();

    EXPECT_EQ(bladA, "");
    EXPECT_EQ(bladB, "");
    EXPECT_TRUE(aCzekal) << "A was done before the lot was let go";
    EXPECT_TRUE(zapisanyA >= zwolnienie);
    EXPECT_GE(wTrakcie, 5) << "B saved " << wTrakcie << " documents while the lot was held";
    EXPECT_EQ(zegarB.sleeps(), 0);
    EXPECT_EQ(rows("select count(*) from nagldokrozch h join pozdokrozch p on p.nagldokrozchid = h.id "
                   "where p.poztowid = 10"), "1");
    EXPECT_EQ(rows("select ilosc from pozmag where id = 1"), "99.0000");
    // The extra one is A's document. If B saved 40, the distinct counts and the highest numbers
    // must all be 41.
    const std::string n = std::to_string(zapisaneB.load() + 1);
    EXPECT_EQ(rows("select count(distinct nrtransakcji), max(nrtransakcji), "
                   "count(distinct nrdok), max(split_part(nrdok, '/', 1)::integer) from nagldokrozch"),
              n + " " + n + " " + n + " " + n);
}

// With the lot lock set to wait, a save whose goods row or lot another
// program holds waits for it in the server, before the saves' turn and its
// numbers: another workstation saves meanwhile (its waits would fail after
// five seconds), and the waiting save then takes the next numbers, without a
// retry.
TEST_F(WspolbieznyZapisTest, WithTheLotLockWaitingASaveWaitsForItsRowsHoldingNoTurnOrNumber)
{
    sales::ResetDokRozchPrzelaczniki();
    reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("LockPozMagForUpdate"), false);
    partia(1, 10, "100", 999, "2026-01-01");
    partia(2, 15, "100", 300, "2026-01-01");
    struct Przypadek
    {
        const char *nazwa;
        const char *blokada;
    };
    // Both rows belong to A's document, goods 10 with lot 1; B sells goods 15 from lot 2 and needs
    // neither.
    const Przypadek przypadki[] = {{"a lot", "select id from pozmag where id = 1 for update"},
                                   {"a goods row", "select id from poztow where id = 10 for update"}};
    QSqlDatabase program = database().openConnection(QStringLiteral("program"));
    QSqlDatabase sesjaA = database().openConnection(QStringLiteral("stanowiskoA"));
    QSqlDatabase sesjaB = database().openConnection(QStringLiteral("stanowiskoB"));
    // B saves on the main thread, which is also the one that lets the held row go. If A held
    // something B needs, the test would hang; the timeout makes B fail instead.
    ASSERT_TRUE(db::SqlQuery(sesjaB).exec(QStringLiteral("set lock_timeout = '5s'")));
    // The number of A's server process is asked for now, because A's connection will be busy when
    // pg_locks is searched for it.
    db::SqlQuery pid(sesjaA, QStringLiteral("select pg_backend_pid()"));
    ASSERT_EXEC(pid);
    ASSERT_TRUE(pid.next());
    const QString pidA = pid.value(0).toString();
    ManualClock zegar{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    const auto zapisz = [&](QSqlDatabase sesja, int stanowisko, int towar) {
        TDokRozchSrodowisko sr = srodowisko();
        sr.Zegar = &zegar;
        sr.TerminalID = stanowisko;
        TdmDokRozch d(sesja, sr);
        d.Nowy();
        d.SetTypDok(3);
        d.SetUzytkownikID(1);
        d.SetDataSprz(zegar.now());
        d.DodajFormaPl(1, 0, Currency::fromInt(10));
        d.DodajPozSprz(towar, 0, 1, Currency::fromInt(1), Currency::fromInt(2));
        db::Transaction tx = db::Transaction::begin(sesja);
        d.Zapisz(false);
        tx.commitOrThrow();
        return d.NrTrans();
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        ASSERT_TRUE(program.transaction());
        ASSERT_TRUE(db::SqlQuery(program).exec(QString::fromUtf8(c.blokada)));
        std::string bladA;
        int nrA = 0;
        std::thread a([&] {
            try {
                nrA = zapisz(sesjaA, 1, 10);
            } catch (const std::exception &e) {
                bladA = e.what();
            }
        });
        // A waits in the server for the held row (looked up, not timed).
        bool czeka = false;
        // A row in pg_locks that is not granted means the process is waiting for a lock. The loop
        // gives A up to 1000 * 10 ms, ten seconds, and then goes on, so the thread is joined in
        // either case.
        for (int i = 0; i < 1000 && !czeka; ++i) {
            czeka = rows(QStringLiteral("select count(*) > 0 from pg_locks where pid = %1 and not granted").arg(pidA))
                    == "true";
            if (!czeka)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::string bladB;
        int nrB = 0;
        // A failure of B is kept as text rather than left to escape, so that the commit and the
        // join below still happen.
        try {
            nrB = zapisz(sesjaB, 2, 15);
        } catch (const std::exception &e) {
            bladB = e.what();
        }
        program.commit();
        a.join();
        EXPECT_TRUE(czeka) << bladA;
        EXPECT_EQ(bladA, "");
        EXPECT_EQ(bladB, "");
        // A draws its number after the release: B gets 1 and A 2 in the first round, then B 3 and
        // A 4, which makes the highest number below 4.
        EXPECT_GT(nrA, nrB);
        EXPECT_EQ(zegar.sleeps(), 0);
    }
    EXPECT_EQ(rows("select count(distinct nrtransakcji), count(distinct nrdok), max(nrtransakcji) from nagldokrozch"),
              "4 4 4");
    // Each lot loses one piece in each of the two rounds, so 100 becomes 98.
    EXPECT_EQ(rows("select id, ilosc from pozmag order by id"), "1 98.0000 | 2 98.0000");
}

// A save that waits for the saves' turn holds no goods row or lot meanwhile:
// the turn is taken before them, so a program may take the goods and lots of
// the waiting document without waiting, and the waiting save then goes on.
TEST_F(WspolbieznyZapisTest, ASaveWaitingForItsTurnHoldsNoRowOfItsDocument)
{
    partia(1, 10, "100", 999, "2026-01-01");
    partia(2, 15, "100", 300, "2026-01-01");
    QSqlDatabase sesjaA = database().openConnection(QStringLiteral("stanowiskoA"));
    QSqlDatabase sesjaB = database().openConnection(QStringLiteral("stanowiskoB"));
    QSqlDatabase program = database().openConnection(QStringLiteral("program"));
    db::SqlQuery pid(sesjaB, QStringLiteral("select pg_backend_pid()"));
    ASSERT_EXEC(pid);
    ASSERT_TRUE(pid.next());
    const QString pidB = pid.value(0).toString();
    ManualClock zegar{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    // Builds the document without saving it, so the caller decides when its transaction starts and
    // ends.
    const auto dokument = [&](QSqlDatabase sesja, int stanowisko, int towar) {
        TDokRozchSrodowisko sr = srodowisko();
        sr.Zegar = &zegar;
        sr.TerminalID = stanowisko;
        auto d = std::make_unique<TdmDokRozch>(sesja, sr);
        d->Nowy();
        d->SetTypDok(3);
        d->SetUzytkownikID(1);
        d->SetDataSprz(zegar.now());
        d->DodajFormaPl(1, 0, Currency::fromInt(10));
        d->DodajPozSprz(towar, 0, 1, Currency::fromInt(1), Currency::fromInt(2));
        return d;
    };
    // A saves and keeps its transaction open: it holds the turn.
    auto a = dokument(sesjaA, 1, 10);
    db::Transaction txA = db::Transaction::begin(sesjaA);
    a->Zapisz(false);

    std::string bladB;
    std::thread b([&] {
        try {
            auto d = dokument(sesjaB, 2, 15);
            db::Transaction tx = db::Transaction::begin(sesjaB);
            d->Zapisz(false);
            tx.commitOrThrow();
        } catch (const std::exception &e) {
            bladB = e.what();
        }
    });
    bool czeka = false;
    for (int i = 0; i < 1000 && !czeka; ++i) {
        czeka = rows(QStringLiteral("select count(*) > 0 from pg_locks where pid = %1 and not granted").arg(pidB))
                == "true";
        if (!czeka)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // B's goods row and lot are free while B waits.
    std::string wolne;
    {
        db::Transaction tx = db::Transaction::begin(program);
        db::SqlQuery wiersze(program);
        // With nowait PostgreSQL answers a locked row with an error at once, so a row held by B
        // shows up as text in wolne instead of as a wait.
        for (const char *sql : {"select id from poztow where id = 15 for update nowait",
                                "select id from pozmag where id = 2 for update nowait"}) {
            if (!wiersze.exec(QString::fromUtf8(sql)))
                wolne += std::string(sql) + ": " + wiersze.error().message.toStdString() + "\n";
        }
        // The rollback frees both rows before A commits; otherwise B could meet them locked when
        // its turn comes.
        tx.rollback();
    }
    // A has to commit before the join, since B waits for what A's transaction holds and the join
    // would not end.
    txA.commitOrThrow();
    b.join();
    EXPECT_TRUE(czeka) << bladB;
    EXPECT_EQ(wolne, "");
    EXPECT_EQ(bladB, "");
    // B waited inside the server, so the clock was not asked to sleep.
    EXPECT_EQ(zegar.sleeps(), 0);
    EXPECT_EQ(rows("select id, ilosc from pozmag order by id"), "1 99.0000 | 2 99.0000");
    EXPECT_EQ(rows("select count(distinct nrtransakcji), count(distinct nrdok) from nagldokrozch"), "2 2");
}
