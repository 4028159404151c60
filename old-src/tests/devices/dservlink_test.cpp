// The queued link: the command queue, the forwarder over both channels, the
// state cache's pacing and the COM link.

#include "core/ui/scriptedprompt.h"
#include "devices/forecourt/dserver.h"
#include "devices/forecourt/dservcom.h"
#include "devices/forecourt/dservqueue.h"
#include "fakedservcom.h"
#include "mainsessionfixture.h"

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

using test::FakeDServCom;

// A user of 0 stands for none given, which leaves the signing to the queue.
TRecDispCommand command(qint32 disp, qint16 code, qint16 user = 0, qint32 p1 = 0)
{
    TRecDispCommand c;
    c.DispID = disp;
    c.CommandCode = code;
    c.UserID = user;
    c.Parameters.Param1 = p1;
    return c;
}

class DServLinkTest : public test::MainSessionForecourtTest
{
protected:
    std::string table()
    {
        return rows("select dispid, userid, commandcode, param1 from dispcommand order by commandid");
    }
    int tableCount() { return db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from dispcommand"))->toInt(); }
};

TEST_F(DServLinkTest, QueueNumbersOrdersAndSignsTheCommands)
{
    TCommandsQueue q(clock);
    // The counter lives outside the queue and starts just below its limit: the numbers run 65533,
    // 65534 and then 1, so neither 65535 nor 0 is handed out.
    SetCommandCounter(65532);
    q.SetCommand(command(1, 1));
    q.SetCommand(command(1, 2));
    q.SetCommand(command(1, 3));
    std::vector<qint32> ids;
    for (auto &c : q.List)
        ids.push_back(c->RecCommand.ID);
    EXPECT_EQ(ids, (std::vector<qint32>{65533, 65534, 1}));

    q.SetCommand(command(2, 13));
    // Code 13 goes to the head although it was queued last and carries the newest number, 2.
    ASSERT_EQ(q.GetCommandToDo()->RecCommand.CommandCode, 13);
    EXPECT_EQ(q.GetCommandToDo()->RecCommand.ID, 2);

    q.SetCommand(command(5, 21, 0, 7));
    q.SetCommand(command(6, 1));
    q.SetCommand(command(7, 22, 9, 7)); // a user given stays
    // With no user given, code 21 is signed with its first parameter, 7, and code 1 with the
    // workstation's number. Code 22 has the same parameter 7 but keeps the user 9 it came with.
    EXPECT_EQ(q.GetCommandForDisp(5)->RecCommand.UserID, 7);
    EXPECT_EQ(q.GetCommandForDisp(6)->RecCommand.UserID, kTerminal);
    EXPECT_EQ(q.GetCommandForDisp(7)->RecCommand.UserID, 9);

    q.DeleteCommand(0);
    // Commands are deleted by number, not by position. Number 0 matches nothing, and number 2 is
    // the code 13 at the head, so six of seven remain and 65533 leads again.
    q.DeleteCommand(2);
    EXPECT_EQ(q.Count(), 6);
    EXPECT_EQ(q.GetCommandToDo()->RecCommand.ID, 65533);
}

TEST_F(DServLinkTest, ForwarderWaitsASecondThenSendsFivePerTick)
{
    TDServer link(false, false, clock);
    ASSERT_EQ(CurrentForwarder(), link.Forwarder());
    for (int i = 1; i <= 12; ++i)
        link.Zablokuj(i);
    // The first second counts from the creation of the link: 999 ms sends nothing, 1000 ms sends
    // the first five. After that a tick is due every 100 ms, so the poll at 50 ms does nothing and
    // the twelve commands go as 5 + 5 + 2.
    clock.advanceMs(999);
    EXPECT_FALSE(link.Forwarder()->Poll());
    EXPECT_EQ(tableCount(), 0);
    clock.advanceMs(1);
    EXPECT_TRUE(link.Forwarder()->Poll());
    EXPECT_EQ(tableCount(), 5);
    clock.advanceMs(50);
    EXPECT_FALSE(link.Forwarder()->Poll());
    clock.advanceMs(50);
    link.Forwarder()->Poll();
    EXPECT_EQ(tableCount(), 10);
    clock.advanceMs(100);
    link.Forwarder()->Poll();
    EXPECT_EQ(tableCount(), 12);
    EXPECT_EQ(link.Queue().Count(), 0);
    // In the table as queued, signed by the workstation.
    EXPECT_EQ(rows("select dispid, userid, commandcode from dispcommand order by commandid limit 2"), "1 3 1 | 2 3 1");
}

TEST_F(DServLinkTest, FlushSendsAtMostFourAndOnlyWhileTheForwarderRuns)
{
    auto link = std::make_unique<TDServer>(false, false, clock);
    for (int i = 1; i <= 6; ++i)
        link->PobierzLiczniki(i);
    // The flush does not wait for the forwarder's first second; the clock has not moved since the
    // link was made.
    WyslijRozkazyDoDS();
    EXPECT_EQ(tableCount(), 4);
    // Two commands are still queued, but with the timer off the flush leaves them there.
    link->Forwarder()->SetTimerEnabled(false);
    WyslijRozkazyDoDS();
    EXPECT_EQ(tableCount(), 4);
    link.reset();
    EXPECT_EQ(CurrentForwarder(), nullptr);
    WyslijRozkazyDoDS(); // no forwarder: nothing
}

TEST_F(DServLinkTest, LinkOperationsQueueTheirCodesAndParameters)
{
    // Taking over and giving back a dispenser queue commands just in owner mode, which is why the
    // last call, made with the mode off, adds nothing to the list.
    setOwnerMode(true);
    TDServer link(false, false, clock);
    // The link takes product, quantity, hose; the row holds quantity, product, hose: 2500/100/2.
    link.ProgramujLitry(4, 100, 2500, 2);
    link.ProgramujKwota(4, 101, 5000, 1);
    link.ZmianaCeny(4, 100);
    // Product 0 turns the price change from code 6 into code 18 without parameters.
    link.ZmianaCeny(4, 0);
    // A zero dispenser or a zero parameter queues nothing, so the three Komenda200 calls leave one
    // command and UstawUseCase none.
    link.Komenda200(0, 5);
    link.Komenda200(4, 0);
    link.Komenda200(4, 5);
    link.UstawUseCase(0, 1);
    // User 8 is passed on as the first parameter, and the queue signs the command with it: u8
    // where the others have u3.
    link.PrzejmijDystrybutor(4, 8);
    link.OddajDystrybutor(4, 8);
    setOwnerMode(false);
    link.PrzejmijDystrybutor(4, 8);
    QStringList got;
    for (auto &c : link.Queue().List)
        got << QStringLiteral("%1:%2/%3/%4 u%5")
                   .arg(c->RecCommand.CommandCode)
                   .arg(c->RecCommand.Parameters.Param1)
                   .arg(c->RecCommand.Parameters.Param2)
                   .arg(c->RecCommand.Parameters.Param3)
                   .arg(c->RecCommand.UserID);
    EXPECT_EQ(got.join(QStringLiteral(" ")).toStdString(),
              "4:2500/100/2 u3 5:5000/101/1 u3 6:0/100/0 u3 18:0/0/0 u3 200:5/0/0 u3 21:8/0/0 u8 22:8/0/0 u8");
}

TEST_F(DServLinkTest, WithoutARegisteredInterfaceTheTablesServeAndItIsLoggedOnce)
{
    // Chooses the COM channel in a test that registers no interface for it.
    polaczenieDB(false);
    EXPECT_FALSE(DServComRegistered());
    EXPECT_TRUE(CzyPolaczenieDB());
    // Asked twice so that the count below shows the message is not repeated.
    EXPECT_TRUE(CzyPolaczenieDB());
    EXPECT_FALSE(StationVars().PolaczenieDB); // the stored choice stays as written
    EXPECT_EQ(logText(QStringLiteral("vask_err")).count(QStringLiteral("brak interfejsu COM w tym systemie")), 1);

    TDServer link(false, false, clock);
    link.Odblokuj(7);
    clock.advanceMs(1000);
    link.Forwarder()->Poll();
    EXPECT_EQ(table(), "7 3 2 0");

    test::ScriptedPrompt prompt;
    TDServComConnect com(clock);
    EXPECT_FALSE(com.DservConnect());
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.captions.first(), "Połączenie z DispSerwer");
    EXPECT_TRUE(prompt.texts.first().startsWith(QStringLiteral("Serwer Dystrybutorów: Połącz: . brak interfejsu COM w tym systemie - ")));
}

TEST_F(DServLinkTest, StateOfADispenserWithoutARowIsLoggedAndNil)
{
    TStatesList states(false, false, clock);
    // A miss is not stored, as the count of 0 shows, so a row inserted later is found by the next
    // lookup.
    EXPECT_EQ(states.GetState(41), nullptr);
    EXPECT_TRUE(logText(QStringLiteral("vask_err")).contains(QStringLiteral("BRAK rekordu stanu DispID:41")));
    EXPECT_EQ(states.GetCount(), 0);

    exec("insert into dispstate (dispid, state, ilosc, kwota, on_line) values (42, 2, 150, 990, 1)");
    auto st = states.GetState(42);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->recState.State, 2);
    EXPECT_EQ(st->recState.Ilosc, 150);
    EXPECT_EQ(st->recState.Kwota, 990);
    EXPECT_TRUE(st->recState.ONLine);
    EXPECT_EQ(states.GetCount(), 1);
}

class DServComTest : public DServLinkTest
{
protected:
    void SetUp() override
    {
        DServLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        // Selects the COM channel. The fake is a member, so it exists before SetUp runs and
        // outlives TearDown; without it CzyPolaczenieDB would fall back to the tables.
        polaczenieDB(false);
        forecourt::TDServComStan s;
        s.State = 2;
        s.Ilosc = 300;
        s.KTankowanie = 120;
        s.Paliwa[0] = 100;
        fake.state().stany[5] = s;
        fake.state().online[5] = 1;
    }
    // Replaces the local settings by ones that name a server. It has to run before the connection
    // is made, since the name decides between the local and a remote server.
    void nazwa(const QString &name)
    {
        auto reg = CreateLocalReg(QStringLiteral("KASA1"));
        reg->WriteString(QStringLiteral("Server_Dystrybutorow"), QStringLiteral("Nazwa"), name);
        SetLocalRegAccess(std::move(reg));
    }
    void TearDown() override
    {
        SetLocalRegAccess(nullptr);
        DServLinkTest::TearDown();
    }
    FakeDServCom fake;
    test::ScriptedPrompt prompt;
};

TEST_F(DServComTest, LocalOrRemoteServerByTheWorkstationsName)
{
    ASSERT_FALSE(CzyPolaczenieDB());
    TDServComConnect local(clock);
    EXPECT_TRUE(local.DservConnect());
    nazwa(QStringLiteral("SERWERDS"));
    TDServComConnect remote(clock);
    EXPECT_TRUE(remote.DservConnect());
    // The list records the creations in order: the first without a server name, the second with
    // the one from the settings.
    EXPECT_EQ(fake.state().created, (QStringList{QString(), QStringLiteral("SERWERDS")}));
    // A connected link is not made again.
    EXPECT_TRUE(remote.DservConnect());
    EXPECT_EQ(fake.state().created.size(), 2);
}

TEST_F(DServComTest, ConnectingWaitsOutABusyServerOnTheClock)
{
    fake.state().busyPolls = 3;
    TDServComConnect com(clock);
    clock.advanceMs(2000); // the first attempt's pacing has run out
    const qint64 before = clock.monotonicMs();
    EXPECT_TRUE(com.DservConnect());
    // Three busy answers and the free one make four calls. Each busy answer costs a wait of 2000
    // ms on the test clock, 6000 in all.
    EXPECT_EQ(fake.state().busyCalls, 4);
    EXPECT_EQ(clock.monotonicMs() - before, 3 * 2000);
    // An attempt right after a disconnection waits a second first.
    com.DservDisConnect();
    const qint64 again = clock.monotonicMs();
    EXPECT_TRUE(com.DservConnect());
    EXPECT_EQ(clock.monotonicMs() - again, 1000);
}

TEST_F(DServComTest, TwoFailedCreationsShowABoxTheThirdNone)
{
    fake.state().createFails = true;
    TDServComConnect com(clock);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(com.DservConnect());
    EXPECT_EQ(com.ErrorCount, 3);
    // All three attempts tried to create the server, but the third kept quiet, so a caller that
    // goes on trying does not bury the user in boxes.
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.texts.first().toStdString(), "Serwer Dystrybutorów: Połącz: . Serwer niedostępny - 462");
    EXPECT_EQ(fake.state().created.size(), 3);
}

TEST_F(DServComTest, PutCommandWhileDisconnectedAnswersFalseWithoutConnecting)
{
    TDServComConnect com(clock);
    // A command does not open the connection by itself; the state call below does, and the same
    // kind of command then goes through.
    EXPECT_FALSE(com.PutCommand(command(5, 1)));
    EXPECT_TRUE(fake.state().created.isEmpty());
    TDispState st(TRecDispState{}, clock);
    st.recState.ID = 5;
    EXPECT_TRUE(com.GetState(st)); // the state call connects
    EXPECT_EQ(st.recState.State, 2);
    EXPECT_EQ(st.recState.KTankowanie, 120);
    EXPECT_TRUE(com.PutCommand(command(5, 1, 3)));
    ASSERT_EQ(fake.state().commands.size(), 1u);
    EXPECT_EQ(fake.state().commands[0].CommandCode, 1);
}

TEST_F(DServComTest, OnLineStateAndItsErrorNumber)
{
    TDServComConnect com(clock);
    bool online = false;
    // Starts at a value other than 0, so the check below proves that a good call resets it.
    qint32 err = 5;
    EXPECT_TRUE(com.GetStateOnLine(5, online, err));
    EXPECT_TRUE(online);
    EXPECT_EQ(err, 0);
    fake.state().down = true;
    EXPECT_FALSE(com.GetStateOnLine(5, online, err));
    EXPECT_EQ(err, -1); // the call never reached the server

    // The other way to get -1: the server could not be created at all, where above it was
    // connected and then went down.
    fake.state().down = false;
    fake.state().createFails = true;
    TDServComConnect never(clock);
    EXPECT_FALSE(never.GetStateOnLine(5, online, err));
    EXPECT_EQ(err, -1);
}

TEST_F(DServComTest, ComDownDropsTheCommandAndTheNextGoesWhenItIsBack)
{
    TDServer link(false, false, clock);
    link.Zablokuj(5);
    link.Odblokuj(5);
    fake.state().down = true;
    clock.advanceMs(1000);
    // Taken, refused, deleted: a stale pump command must not run later.
    EXPECT_TRUE(link.Forwarder()->CheckSendCommand());
    EXPECT_EQ(link.Queue().Count(), 1);
    EXPECT_TRUE(logText(QStringLiteral("vask_err")).contains(QStringLiteral("kod 1 dystrybutor 5 kanał COM")));
    fake.state().down = false;
    // False because the queue is now empty; the call before answered true with one command still
    // waiting.
    EXPECT_FALSE(link.Forwarder()->CheckSendCommand());
    ASSERT_EQ(fake.state().commands.size(), 1u);
    EXPECT_EQ(fake.state().commands[0].CommandCode, 2);
    // A command refused over COM is not written to the table instead.
    EXPECT_EQ(tableCount(), 0);
}

TEST_F(DServComTest, ASendThatRaisesStaysAtTheHeadForTheNextTick)
{
    TDServer link(false, false, clock);
    link.Zablokuj(5);
    link.Odblokuj(5);
    // An exception is treated differently from a refusal: the refused command is dropped, while
    // the one whose sending raised stays first in the queue.
    fake.state().throwOther = true;
    clock.advanceMs(1000);
    // The exception must not leave Poll, which runs from a timer tick; it is logged and the tick
    // ends without trying the second command.
    link.Forwarder()->Poll();
    EXPECT_EQ(link.Queue().Count(), 2);
    EXPECT_EQ(link.Queue().GetCommandToDo()->RecCommand.CommandCode, 1);
    EXPECT_TRUE(logText(QStringLiteral("vask_err")).contains(QStringLiteral(" Wysyłanie rozkazów do DS wywołanie przerwane")));
    fake.state().throwOther = false;
    // One tick later both go out in their old order, block before release.
    clock.advanceMs(100);
    link.Forwarder()->Poll();
    EXPECT_EQ(link.Queue().Count(), 0);
    ASSERT_EQ(fake.state().commands.size(), 2u);
    EXPECT_EQ(fake.state().commands[0].CommandCode, 1);
}

TEST_F(DServComTest, StatesAreReadAtMostEvery330Ms)
{
    TStatesList states(false, false, clock);
    auto read = [&] { return states.GetState(5); };
    ASSERT_NE(read(), nullptr); // a new entry
    EXPECT_EQ(fake.state().getStates, 1);
    // 400 ms is past the 330 ms limit, so this is the second read. The third comes at 800 ms: the
    // step at 500 ms was served from the cache and did not restart the period.
    clock.advanceMs(400);
    auto st = read();
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(fake.state().getStates, 2);
    EXPECT_TRUE(st->recState.ONLine);
    clock.advanceMs(100);
    ASSERT_NE(read(), nullptr); // 100 ms on: the cached copy
    EXPECT_EQ(fake.state().getStates, 2);
    clock.advanceMs(300);
    ASSERT_NE(read(), nullptr); // 400 ms after the last read
    EXPECT_EQ(fake.state().getStates, 3);
    // The copy is the caller's.
    st->recState.State = 9;
    clock.advanceMs(10);
    // Only 10 ms have passed, so this is the cached state, still 2 despite the 9 written into the
    // caller's object.
    EXPECT_EQ(read()->recState.State, 2);
    // A dispenser the server does not know: nil and not cached.
    EXPECT_EQ(states.GetState(6), nullptr);
    EXPECT_EQ(states.GetCount(), 1);
}

TEST_F(DServComTest, TheServersStateReachesTheLinkThroughTheRoutines)
{
    TDServer link(false, false, clock);
    auto st = link.GetState(5);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->recState.Ilosc, 300);
    // The shared connection was made by the state call above, and the free routines below use the
    // same one.
    ASSERT_NE(DServComConnect(), nullptr);
    bool online = false;
    qint32 err = -1;
    EXPECT_TRUE(DServGetStateOnLine(5, online, err));
    EXPECT_TRUE(online);
    TRecHTank h;
    qint32 disp = 5;
    EXPECT_TRUE(DServGethistTank(disp, 1, h));
    EXPECT_EQ(h.Czas.Hour, 10);
    EXPECT_EQ(h.Ilosc, 200);
    EXPECT_TRUE(DServComConnect()->GetTotals());
    EXPECT_TRUE(DServComConnect()->SetPrice(100, 659, true));
    EXPECT_FALSE(DServComConnect()->Connected());
    // Disconnecting also gives up the shared object, so the accessor returns null until something
    // connects again.
    DServRozlacz();
    EXPECT_EQ(DServComConnect(), nullptr);
}

} // namespace
} // namespace vask::forecourt
