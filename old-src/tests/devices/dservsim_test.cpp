/*
 * Plays both ends of the dispenser protocol over one test database. The office object puts
 * commands in a queue, the simulated server takes them in step() and writes the result, and the
 * office reads that back as dispenser state. Both run on the fixture's manual clock, so delays,
 * fuelling progress and cache expiry move when a test advances it. A command therefore shows no
 * effect until step() has run.
 */
#include "support/dservsim/dservsim.h"

#include "forecourtfixture.h"

#include "devices/forecourt/dmdispstru.h"

#include <gtest/gtest.h>

namespace vask::test::dserv {
namespace {

using forecourt::TDispStateRec;
using forecourt::TdmDispStru;

// The office on the test's session, the server on a connection of its own.
class DServSimTest : public ForecourtTest
{
protected:
    void SetUp() override
    {
        ForecourtTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the database is used.
        if (HasFatalFailure())
            return;
        addDispenser(5, 1, 2, 100);
        addDispenser(6, 2, 3, 200);
        office = std::make_unique<TdmDispStru>(db(), db::ConnectionParams{}, clock);
        server = std::make_unique<DispenserServerSim>(database().openConnection(QStringLiteral("dservsim")), clock);
        // Comes after both addDispenser calls, so that dispensers 5 and 6 are there to be read.
        server->wczytajDystrybutory();
    }
    void TearDown() override
    {
        // Both objects work on connections of the test database, so they go before the base class
        // tears it down.
        server.reset();
        office.reset();
        ForecourtTest::TearDown();
    }
    // Each call moves the clock by 1200 ms, which also counts as fuelling time for the next
    // step().
    TDispStateRec state(qint32 disp)
    {
        clock.advanceMs(1200); // past the office's state cache
        TDispStateRec r;
        EXPECT_TRUE(office->GetState(disp, r));
        return r;
    }

    std::unique_ptr<TdmDispStru> office;
    std::unique_ptr<DispenserServerSim> server;
};

TEST_F(DServSimTest, CommandsAreTakenOnceInOrderAndCarriedOut)
{
    std::vector<TakenCommand> probes;
    server->setProbeRunner([&](const TakenCommand &c) { probes.push_back(c); });
    ASSERT_TRUE(office->Zablokuj(5));
    ASSERT_TRUE(office->PomiarSond(201));
    ASSERT_TRUE(office->Nocny(6));
    ASSERT_TRUE(office->Wylacz(6));
    ASSERT_TRUE(office->ProgramujLitry(5, 2500, 2, 101, false, false));
    // step() returns how many commands it took: five at first, then none, as a taken command is
    // not served twice.
    EXPECT_EQ(server->step(), 5);
    EXPECT_EQ(server->step(), 0);
    ASSERT_EQ(server->taken.size(), 5u);
    std::vector<int> codes;
    for (size_t i = 0; i < server->taken.size(); ++i) {
        codes.push_back(server->taken[i].CommandCode);
        if (i > 0) {
            EXPECT_LT(server->taken[i - 1].CommandID, server->taken[i].CommandID);
        }
    }
    // In the order of the calls above: block 1, probe reading 201, night mode 16, switch off 14,
    // litres 4. Commands for dispensers 5 and 6 share one sequence.
    EXPECT_EQ(codes, (std::vector<int>{1, 201, 16, 14, 4}));
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].DispID, 0);
    EXPECT_EQ(probes[0].Param1, 1);
    EXPECT_EQ(office->CommandCount(), 0);

    const TDispStateRec five = state(5);
    EXPECT_EQ(five.BLOKADA, 1);
    EXPECT_EQ(five.PROGRAMOWANIE, 2500);
    EXPECT_EQ(five.POZTOWID, 101);
    EXPECT_EQ(five.WAZID, 2);
    // The array counts from zero, so hose 2 has its price at index 1.
    EXPECT_EQ(five.CENY[1], 502);
    EXPECT_TRUE(five.ON_LINE);
    const TDispStateRec six = state(6);
    EXPECT_EQ(six.DEFTRYBPRACY, 0);
    EXPECT_EQ(six.WYLACZONY, 1);
    EXPECT_EQ(six.PALIWA[2], 202);

    ASSERT_TRUE(office->Dzienny(6));
    ASSERT_TRUE(office->Wlacz(6));
    server->step();
    EXPECT_EQ(state(6).DEFTRYBPRACY, 1);
    EXPECT_EQ(state(6).WYLACZONY, 0);
}

TEST_F(DServSimTest, OwnershipCommandsSetAndClearTheOwner)
{
    // Code 21 makes 8 the owner of dispenser 5, and code 22 further down brings the owner back to
    // 0.
    ASSERT_TRUE(office->PutCommand(0, 5, 8, 21, 8));
    server->step();
    EXPECT_EQ(state(5).OwnerID, 8);
    EXPECT_EQ(office->JestemWlascicielem(5), forecourt::swPrzejety);
    ASSERT_TRUE(office->PutCommand(0, 5, 8, 22, 8));
    server->step();
    EXPECT_EQ(state(5).OwnerID, 0);
    EXPECT_EQ(office->JestemWlascicielem(5), forecourt::swNikt);
}

TEST_F(DServSimTest, TotalizersComeAsOneRowPerHoseAsTold)
{
    // The simulator's answers build on these readings: 1000, 2000 and 3000 for the three hoses of
    // dispenser 6.
    exec("insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc) values (0, 1, 6, 1, 1000), (0, 1, 6, 2, 2000), (0, 1, 6, 3, 3000)");
    struct Case
    {
        const char *name;
        qint64 delay;
        int missing;
        bool zero;
        bool equal;
        const char *rows;
    };
    // "short" loses the last hose, "zero" clears the first one alone, and "equal" repeats the
    // first hose's 1000 on all three.
    for (const Case &c : {Case{"plain", 0, 0, false, false, "1 1000 | 2 2000 | 3 3000"},
                          Case{"short", 0, 1, false, false, "1 1000 | 2 2000"},
                          Case{"zero", 0, 0, true, false, "1 0 | 2 2000 | 3 3000"},
                          Case{"equal", 0, 0, false, true, "1 1000 | 2 1000 | 3 1000"},
                          Case{"late", 500, 0, false, false, "1 1000 | 2 2000 | 3 3000"}}) {
        SCOPED_TRACE(c.name);
        // All four settings are written in every round, so nothing carries over from the case
        // before.
        server->opoznienieMs = c.delay;
        server->brakujace = c.missing;
        server->zerowe = c.zero;
        server->rowne = c.equal;
        ASSERT_TRUE(office->PutCommand(0, 6, kTerminal, 10));
        server->step();
        if (c.delay > 0) {
            // The first step has taken the command but holds its rows back; they appear in the
            // step after the 500 ms have passed.
            EXPECT_EQ(rows("select count(*) from tmptotal"), "0");
            clock.advanceMs(c.delay);
            server->step();
        }
        EXPECT_EQ(rows("select idwaz, totalizerilosc from tmptotal where iddisp = 6 order by idwaz"), c.rows);
        exec("delete from tmptotal");
    }
}

TEST_F(DServSimTest, AScriptedFuellingRunsThenEndsWithItsRow)
{
    server->zaplanujTankowanie(5, 1, 4000, 2000);
    ASSERT_TRUE(office->Zablokuj(5));
    server->step();
    clock.advanceMs(500);
    server->step();
    // The 500 ms spent blocked do not count: progress is measured from the later release.
    EXPECT_EQ(state(5).STATE, 3); // blocked: it waits

    ASSERT_TRUE(office->ProgramujKwota(5, 0, 1, 100, true, false));
    server->step();
    clock.advanceMs(1000);
    server->step();
    TDispStateRec r = state(5);
    EXPECT_EQ(r.STATE, 2);
    EXPECT_EQ(r.ILOSC, 2000);
    // Half of the 4000 is out after 1000 ms. At the unit price 501 that makes 2000 * 501 / 100 =
    // 10020.
    EXPECT_EQ(r.KWOTA, 2000 * 501 / 100);
    EXPECT_FALSE(office->AllPupmsAreIdle());

    // With the 1200 ms added by state(), 2200 ms pass before the next step, enough for the rest.
    clock.advanceMs(1000);
    server->step();
    r = state(5);
    EXPECT_EQ(r.STATE, 4);
    EXPECT_EQ(r.KTANKOWANIE, 4000);
    EXPECT_EQ(r.KCENAJEDN, 501);
    EXPECT_EQ(r.KPOZTOWID, 100);
    EXPECT_EQ(r.KWAZID, 1);
    // The first column compares the row's id with the one in the state record, so both must speak
    // of the same fuelling.
    EXPECT_EQ(rows(QStringLiteral("select id = %1, ilosc, paliwoid, nrdystr, iddystr, cenajedn, state from tankowania").arg(r.KIDTANKOWANIE)),
              "true 4000 100 1 5 501 1");
    EXPECT_TRUE(office->AllPupmsAreIdle());
    EXPECT_EQ(office->PobierzStanOstatniegoTankowania(5), 1);
    EXPECT_TRUE(office->CzySaTankowania(5, 0));
}

} // namespace
} // namespace vask::test::dserv
