// Eight workstations saving documents on the same three stock lots at once.

#include "sales/dmdokrozch.h"

#include "db/sql/dberror.h"
#include "db/sql/transaction.h"
#include "enginefixture.h"
#include "support/manualclock.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

using WspolbieznyZapisTest = EngineTest;

} // namespace

TEST_F(WspolbieznyZapisTest, NoLotGoesBelowZeroAndEveryDocumentIsWholeOrAbsent)
{
    constexpr int kStanowiska = 8;
    constexpr int kDokumenty = 25;
    constexpr int kPozycje = 20;
    partia(1, 10, "700", 999, "2026-01-01");
    partia(2, 10, "700", 999, "2026-01-02");
    partia(3, 10, "700", 999, "2026-01-03");
    exec(QStringLiteral("update poztow set stanaktglob = 2100 where id = 10"));

    // Retries wait a millisecond instead of a second.
    ManualClock zegar{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    zegar.onSleep = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    std::atomic<int> zapisane{0}, braki{0}, inne{0};
    std::vector<QSqlDatabase> sesje;
    for (int s = 0; s < kStanowiska; ++s)
        sesje.push_back(database().openConnection(QStringLiteral("stanowisko%1").arg(s)));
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
                    db::Transaction tx(sesje[size_t(s)]);
                    d.Zapisz(false);
                    if (tx.commit())
                        ++zapisane;
                    else
                        ++inne;
                } catch (const EDokRozch &e) {
                    (e.Code() == drcMagPusty ? braki : inne)++;
                } catch (...) {
                    ++inne;
                }
            }
        });
    }
    for (std::thread &w : watki)
        w.join();

    EXPECT_EQ(inne.load(), 0);
    EXPECT_GT(zapisane.load(), 0);
    EXPECT_GT(braki.load(), 0);
    EXPECT_EQ(zapisane.load() + braki.load(), kStanowiska * kDokumenty);
    EXPECT_EQ(rows("select count(*) from pozmag where ilosc < 0"), "0");
    EXPECT_EQ(rows("select count(*) from pozmag l where 700 - l.ilosc <> "
                   "(select coalesce(sum(m.ilosc), 0) from poztrpozmag m where m.pozmagid = l.id)"), "0");
    EXPECT_EQ(rows("select t.stanaktglob = (select sum(ilosc) from pozmag where poztowid = 10) from poztow t where id = 10"),
              "true");
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), std::to_string(zapisane.load()));
    EXPECT_EQ(rows("select count(*) from nagldokrozch h where (select count(*) from pozdokrozch p where p.nagldokrozchid = h.id) <> 20 "
                   "or h.razemwartosc <> (select sum(kwota) from pozdokrozch p where p.nagldokrozchid = h.id) "
                   "or (select count(*) from poztrsprz s where s.numer = h.nrtransakcji) <> 20 "
                   "or (select count(*) from fpldok f where f.dokid = h.id and f.tabledok = 18) <> 1"), "0");
    EXPECT_EQ(rows("select count(*) from poztrsprz"), std::to_string(zapisane.load() * kPozycje));
    EXPECT_EQ(rows("select count(*) from nagltr"), std::to_string(zapisane.load()));
}
