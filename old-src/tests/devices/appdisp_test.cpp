// The dispenser objects and the dispenser list over a link whose states the
// test gives; the commands they send are read from the link's queue.

#include "core/ui/moduleregistration.h"
#include "core/ui/scriptedprompt.h"
#include "core/ui/startuphooks.h"
#include "devices/forecourt/appdisp.h"
#include "devices/forecourt/dserver.h"
#include "mainsessionfixture.h"
#include "support/dservsim/dservsim.h"

#include <gtest/gtest.h>

#include <map>

namespace vask::forecourt {

// Declared outside the unnamed namespace, so that it names the module's own function and not a
// local one; the last test starts the module through it.
ModuleRegistration ForecourtModule();

namespace {

// Only the answer to GetState is scripted. Commands still go through the queue inherited from
// TDServer, which is where sent() reads them.
class ScriptedLink : public TDServer
{
public:
    explicit ScriptedLink(const Clock &clock) : TDServer(false, false, clock) {}
    // Keyed by DispID. A dispenser without an entry is one the server has no state for.
    std::map<qint32, TRecDispState> stany;
    std::unique_ptr<TDispState> GetState(qint32 DispID) override
    {
        auto it = stany.find(DispID);
        if (it == stany.end())
            return nullptr;
        // Works on a copy and sets its ID from the key, so a test can store a state without
        // filling in ID.
        TRecDispState r = it->second;
        r.ID = DispID;
        return std::make_unique<TDispState>(r);
    }
    // The queued commands as "code" or "code:p1/p2/p3", then cleared.
    std::string sent(bool params = false)
    {
        QStringList out;
        for (auto &c : Queue().List) {
            const auto &r = c->RecCommand;
            out << (params ? QStringLiteral("%1:%2/%3/%4")
                                 .arg(r.CommandCode)
                                 .arg(r.Parameters.Param1)
                                 .arg(r.Parameters.Param2)
                                 .arg(r.Parameters.Param3)
                           : QString::number(r.CommandCode));
        }
        // Each call thus reports only what was queued since the last one; a test that skips it
        // leaves its commands for the next comparison.
        Queue().List.clear();
        return out.join(QLatin1Char(' ')).toStdString();
    }
};

// Two dispensers in the database and a scripted link. The objects hold the link as a plain
// pointer, so it must live as long as they are used.
class AppDispTest : public test::MainSessionForecourtTest
{
protected:
    void SetUp() override
    {
        MainSessionForecourtTest::SetUp();
        if (HasFatalFailure())
            return;
        link = std::make_unique<ScriptedLink>(clock);
        addDispenser(1, 1, 3);
        // The last argument is the product of the first hose: dispenser 2 starts at 200, so 201 is
        // its second hose. Dispenser 1 starts at 100.
        addDispenser(2, 2, 2, 200);
        // The 6 comes back as CID, and the list after czyt= as Czytniki.
        exec("update dispdesc set czytnikid = 6, parametry = 'Port=1;czyt=4,x,5' where id = 1");
    }
    void TearDown() override
    {
        // The program-wide list is dropped before the link that its dispensers may point to.
        SetProgramAppDispList(nullptr);
        link.reset();
        MainSessionForecourtTest::TearDown();
    }
    // Builds a new list from the database on each call, so a test that changes dispdesc calls it
    // again to see the change.
    std::unique_ptr<TAppDispList> lista()
    {
        auto l = UtworzListeDystrybutorow(link.get());
        EXPECT_NE(l, nullptr);
        return l;
    }
    // An object made by hand, in no list and with one hose, for the functions that take a single
    // dispenser. Its State is the test's and need not agree with the link's.
    TAppDisp obiekt(qint32 state, qint32 defTryb = 1)
    {
        TAppDisp d;
        d.DispID = 1;
        d.UserDispID = 1;
        d.IloscWezy = 1;
        d.State = state;
        d.DefTrybPracy = defTryb;
        d.Link = link.get();
        return d;
    }
    std::unique_ptr<ScriptedLink> link;
};

TEST_F(AppDispTest, AnObjectWithoutAStateIsIdleOnItsFirstHose)
{
    auto l = lista();
    ASSERT_EQ(l->Items.size(), 2u);
    const TAppDisp &d = *l->Items[0];
    EXPECT_EQ(d.State, 3);
    EXPECT_EQ(d.WazID, 1);
    EXPECT_EQ(d.PozTowID, 100);
    EXPECT_EQ(d.SposobWyd, 1);
    EXPECT_EQ(d.CID, 6);
    EXPECT_EQ(d.IloscWezy, 3);
    // Ceny counts from 0, so this is the second hose's price.
    EXPECT_EQ(d.Ceny[1], 502);
    EXPECT_EQ(d.Czytniki[0], 4);
    EXPECT_EQ(d.Czytniki[1], 5); // a reader that is not a number is skipped
    EXPECT_EQ(d.Link, link.get());

    // With a state: its values, the hose found by the product.
    TRecDispState s;
    // WazID is left unset on purpose of the check below: product 201 alone must lead to hose 2.
    s.State = 1;
    s.PozTowID = 201;
    s.SposobWyd = 2;
    s.OwnerID = 8;
    link->stany[2] = s;
    auto l2 = lista();
    const TAppDisp &e = *l2->Items[1];
    EXPECT_EQ(e.State, 1);
    EXPECT_EQ(e.WazID, 2);
    EXPECT_EQ(e.SposobWyd, 2);
    EXPECT_EQ(e.OwnerID, 8);
    // SetUp gives a czytnikid to dispenser 1 only.
    EXPECT_EQ(e.CID, 0);
}

// A refresh weighs two things: whether KIdTankowanie is a fuelling not yet taken, and which state
// the object had before the call.
TEST_F(AppDispTest, RefreshTakesAFinishedFuellingAndTheLiveValuesByState)
{
    auto l = lista();
    TAppDisp &d = *l->Items[0];
    EXPECT_FALSE(OdswiezStanDystrybutora(d)); // the server has no state yet

    TRecDispState s;
    s.State = 3;
    s.KIdTankowanie = 9;
    s.KTankowanie = 1234;
    s.KKwota = 5678;
    s.WazID = 2;
    s.PozTowID = 101;
    s.Ilosc = 77;
    s.ONLine = true;
    link->stany[1] = s;
    EXPECT_TRUE(OdswiezStanDystrybutora(d));
    // The new fuelling 9 brings its final 1234 and 5678, not the live 77.
    EXPECT_EQ(d.Ilosc, 1234);
    EXPECT_EQ(d.Kwota, 5678);
    EXPECT_EQ(d.WazID, 2);
    EXPECT_EQ(d.KTankowanie, 1234);
    EXPECT_TRUE(d.ONLine);
    // Idle shows zero although Ilosc holds 1234.
    EXPECT_EQ(IloscDoWyswietlenia(d), 0);

    // The same finished fuelling again: the shown values stay.
    d.Ilosc = 1;
    // The 1 is a marker: had fuelling 9 been taken twice, Ilosc would be 1234 again.
    EXPECT_TRUE(OdswiezStanDystrybutora(d));
    EXPECT_EQ(d.Ilosc, 1);

    // Released: the next refresh takes the live quantity.
    link->stany[1].State = 2;
    OdswiezStanDystrybutora(d); // state 3 before: the live values wait
    EXPECT_EQ(d.Ilosc, 1);
    // The object's own state is 2 by now, so this call copies the live 77.
    OdswiezStanDystrybutora(d);
    EXPECT_EQ(d.Ilosc, 77);

    struct Case
    {
        qint32 state;
        qint32 ilosc;
        qint32 kwota;
    };
    // State 3 shows zeros, state 4 the finished fuelling's 1234 and 5678, and states 2 and 1 the
    // current Ilosc and Kwota, 77 and 88.
    for (const Case &c : {Case{3, 0, 0}, Case{4, 1234, 5678}, Case{2, 77, 88}, Case{1, 77, 88}}) {
        SCOPED_TRACE(c.state);
        d.State = c.state;
        d.Kwota = 88;
        EXPECT_EQ(IloscDoWyswietlenia(d), c.ilosc);
        EXPECT_EQ(KwotaDoWyswietlenia(d), c.kwota);
    }
}

TEST_F(AppDispTest, NightAndDayModeByTheDispensersModeAndState)
{
    struct Case
    {
        bool night;
        qint32 defTryb;
        qint32 state;
        const char *sent;
    };
    // At night, 16 goes out only in mode 1 and command 1 only in state 1, so mode 1 with state 1
    // gives both. By day, mode 1 sends nothing; mode 0 sends 17, followed by 3 and 2 if the
    // dispenser is idle.
    for (const Case &c : {Case{true, 1, 3, "16"}, Case{true, 0, 3, ""}, Case{true, 0, 1, "1"}, Case{true, 1, 1, "16 1"},
                          Case{false, 0, 3, "17 3 2"}, Case{false, 1, 3, ""}, Case{false, 0, 2, "17"}}) {
        SCOPED_TRACE(testing::Message() << c.night << " " << c.defTryb << " " << c.state);
        TAppDisp d = obiekt(c.state, c.defTryb);
        // The answer is false even where commands were queued, so the queue is what tells the
        // cases apart.
        EXPECT_FALSE(c.night ? PrzelaczTrybNocny(d) : PrzelaczTrybDzienny(d));
        EXPECT_EQ(link->sent(), c.sent);
    }
    // Without a link the calls must return quietly and leave the fixture's queue empty.
    TAppDisp bez = obiekt(1, 1);
    bez.Link = nullptr;
    PrzelaczTrybNocny(bez);
    EXPECT_FALSE(ZablokujDystrybutor(bez));
    EXPECT_EQ(link->sent(), "");
}

TEST_F(AppDispTest, PricesGoOncePerDriverTypeAndCode23ToTheFirstChannel)
{
    addDispenser(3, 3, 1);
    addDispenser(4, 4, 1);
    // Along the list the types are now 1, 1, 2, 1.
    exec("update dispdesc set typ = case id when 3 then 2 else 1 end");
    auto l = lista();
    l->WyslijCenyDoKanalow();
    QStringList to;
    for (auto &c : link->Queue().List)
        to << QStringLiteral("%1:%2").arg(c->RecCommand.DispID).arg(c->RecCommand.CommandCode);
    // Dispenser 2 repeats the type before it and is passed over; dispenser 4 follows one of type 2
    // and gets its own command, although type 1 was served already.
    EXPECT_EQ(to.join(QLatin1Char(' ')).toStdString(), "1:18 3:18 4:18");
    // Empties the queue, as the count below expects a single command.
    link->sent();

    exec("update dispdesc set typ = -1 where id = 1");
    auto l2 = lista();
    EXPECT_TRUE(l2->WyslijCenyPierwszymKanalem());
    ASSERT_EQ(link->Queue().Count(), 1);
    // With type -1 dispenser 1 no longer counts as the first channel, so 23 goes to dispenser 2.
    EXPECT_EQ(link->Queue().GetCommandToDo()->RecCommand.DispID, 2);
    EXPECT_EQ(link->sent(), "23");
}

TEST_F(AppDispTest, APriceSetsTheHosesOfTheFuelAndSendsOnlyChanges)
{
    // Fuel 100 is now on hoses 1 and 3 at the same price, with another fuel between them.
    exec("update dispdesc set paliwo3 = 100, cena3 = 501 where id = 1");
    auto l = lista();
    TAppDisp &d = *l->Items[0];
    UstawCeneDystrybutora(d, 100, 501);
    EXPECT_EQ(link->sent(), "");

    UstawCeneDystrybutora(d, 100, 610);
    // One command for each hose with the fuel, whose number is the second parameter. Hose 2 keeps
    // its 502.
    EXPECT_EQ(link->sent(true), "6:0/100/0 6:0/100/0");
    EXPECT_EQ(rows("select cena1, cena2, cena3 from dispdesc where id = 1"), "610 502 610");
    EXPECT_EQ(d.Ceny[0], 610);
    EXPECT_EQ(d.Ceny[2], 610);
    EXPECT_EQ(rows("select cena1, cena2 from dispdesc where id = 2"), "501 502");

    // The stored price changed elsewhere: the hose is sent again.
    exec("update dispdesc set cena1 = 600 where id = 1");
    UstawCeneDystrybutora(d, 100, 610);
    // The object still holds 610, so the comparison must include the stored price. Only hose 1
    // differs there (600), hence one command and not two.
    EXPECT_EQ(link->sent(), "6");

    // Every dispenser of the list; a fuel nobody carries changes nothing.
    l->UstawCeneWszystkimDystrybutorom(201, 777);
    // Only the second hose of dispenser 2 carries 201.
    EXPECT_EQ(link->sent(true), "6:0/201/0");
    EXPECT_EQ(rows("select cena2 from dispdesc where id = 2"), "777");
    l->UstawCeneWszystkimDystrybutorom(999, 1);
    EXPECT_EQ(link->sent(), "");
}

TEST_F(AppDispTest, ProgramAndReleaseOnlyAnIdleDispenserOfNobodyElse)
{
    // Switched on so that the OwnerID of a state matters to the cases below.
    setOwnerMode(true);
    TRecDispState s;
    s.State = 3;
    link->stany[1] = s;
    struct Case
    {
        const char *name;
        qint32 useCase;
        qint32 owner;
        qint32 state;
    };
    // Each case breaks one condition and keeps the others good.
    for (const Case &c : {Case{"use case 1", 1, 0, 3}, Case{"another owner", 0, 8, 3}, Case{"fuelling", 0, 0, 2}}) {
        SCOPED_TRACE(c.name);
        link->stany[1].OwnerID = c.owner;
        link->stany[1].State = qint16(c.state);
        // The object says idle in every case, so the refusal while fuelling has to come from the
        // link's state 2.
        TAppDisp d = obiekt(3);
        d.UseCaseType = c.useCase;
        EXPECT_FALSE(ProgramujIOdblokuj(d, 100, Currency::fromInt(25), 2));
        EXPECT_EQ(link->sent(), "");
    }
    // A dispenser held by this very terminal is not somebody else's.
    link->stany[1].OwnerID = kTerminal;
    link->stany[1].State = 3;
    TAppDisp d = obiekt(3);
    EXPECT_TRUE(ProgramujIOdblokuj(d, 100, Currency::fromInt(25), 2));
    // The amount travels in hundredths: 25 becomes 2500, followed by the fuel and the last
    // argument. Command 2 comes after the programming, never before it.
    EXPECT_EQ(link->sent(true), "4:2500/100/2 2:0/0/0");
    EXPECT_EQ(d.Preset, 2500);
    // Fuel 0 and an empty amount mean no limit: command 3 replaces 4, and Preset becomes 999900.
    EXPECT_TRUE(ProgramujIOdblokuj(d, 0, Currency(), 1));
    EXPECT_EQ(link->sent(), "3 2");
    EXPECT_EQ(d.Preset, 999900);

    // The release rule: fuellings wait and the station keeps such dispensers.
    exec("insert into tankowania (id, iddystr, ilosc, state) values (1, 1, 100, 1)");
    TStationVars sv = StationVars();
    sv.NieUwalniajJesliSaTankowania = true;
    sv.KiedyUwalniac = 2;
    SetStationVars(sv);
    EXPECT_FALSE(OdblokujDystrybutor(d));
    EXPECT_FALSE(ProgramujDystrybutorBezLimitu(d));
    // The link still reports idle and owned by this terminal, so only the waiting fuelling can
    // cause the refusal.
    EXPECT_FALSE(ProgramujIOdblokuj(d, 100, Currency::fromInt(5), 1));
    EXPECT_EQ(link->sent(), "");
}

TEST_F(AppDispTest, ByNumberOperationsAndTheFlagLists)
{
    addDispenser(3, 1, 1); // a second dispenser with number 1
    auto l = lista();
    l->Items[0]->State = 2;
    l->Items[0]->DefTrybPracy = 1;
    l->Items[2]->DefTrybPracy = 0;
    l->Items[2]->Parametry = QStringLiteral("drugi");
    // Items[0] is in state 2 and Items[2], with the same number, is idle: one active match is
    // enough.
    EXPECT_TRUE(l->CzyDystrybutorAktywny(1));
    EXPECT_FALSE(l->CzyDystrybutorAktywny(2));
    EXPECT_FALSE(l->CzyDystrybutorAktywny(9));
    // Here the first match answers; Items[2] would give "drugi".
    EXPECT_EQ(l->ParametryWgNumeru(1), QStringLiteral("Port=1;czyt=4,x,5"));
    EXPECT_EQ(l->DefTrybPracyWgNumeru(1), 0); // the last with the number
    EXPECT_EQ(l->DefTrybPracyWgNumeru(9), -1);
    l->UstawUseCaseWgNumeru(1, 1);
    EXPECT_EQ(l->UseCaseTypeWgNumeru(1), 1);
    // Setting the use case reaches both dispensers with number 1.
    EXPECT_EQ(link->sent(true), "19:1/0/0 19:1/0/0");
    l->PrzelaczNocnyWgNumeru(1);
    EXPECT_EQ(link->sent(), "16 1 1");

    TAppDisp *d = nullptr;
    QList<qint32> ids;
    // The walk goes by object, so a shared number hides nobody.
    for (bool more = l->PierwszyDystrybutor(d); more; more = l->NastepnyDystrybutor(d))
        ids << d->DispID;
    EXPECT_EQ(ids, (QList<qint32>{1, 2, 3}));

    TankFlgListObjectList flags(clock);
    flags.AppDispList = l.get();
    // No dispenser has number 9, so no flag is added.
    flags.AddAutoOdblokuj(9);
    EXPECT_EQ(flags.Count(), 0);
    flags.AddAutoOdblokuj(1);
    ASSERT_EQ(flags.Count(), 1);
    EXPECT_EQ(flags.GetspTankEventFlag(0)->App, l->Items[2].get()); // the last match
    flags.AddAutoOdblokuj(2);
    flags.AddAutoOdblokuj(1);
    flags.AddWykonanKomendeZablokujDystr(2);
    // Numbers 1 and 2 give one flag each, the repeated 1 adds none, and the last call adds the
    // third, which carries no App.
    EXPECT_EQ(flags.Count(), 3);
    EXPECT_EQ(flags.GetspTankEventFlag(2)->App, nullptr);
    EXPECT_EQ(flags.GetspTankEventFlag(3), nullptr);
    // Finding also removes: the count drops from 3 to 1, and the same question is then answered
    // with false.
    EXPECT_TRUE(flags.FindBlckedDisp(1));
    EXPECT_EQ(flags.Count(), 1);
    EXPECT_FALSE(flags.FindBlckedDisp(1));
}

TEST_F(AppDispTest, TotalizersOfEveryDispenserReachTheSimulatedServer)
{
    // The simulator is given the database and the clock but not the link, so the commands have to
    // reach it through the database.
    test::dserv::DispenserServerSim sim(db(), clock);
    sim.wczytajDystrybutory();
    auto l = lista();
    l->PobierzLicznikiWszystkichDystrybutorow();
    EXPECT_EQ(link->Queue().Count(), 2);
    l->WyslijRozkazyDoDS();
    // Sending empties the link's queue; the step then handles two commands, one per dispenser.
    EXPECT_EQ(link->Queue().Count(), 0);
    EXPECT_EQ(sim.step(), 2);
    // One row per hose, 3 and 2.
    EXPECT_EQ(rows("select iddisp, idwaz from tmptotal order by iddisp, idwaz"), "1 1 | 1 2 | 1 3 | 2 1 | 2 2");
}

TEST_F(AppDispTest, TheStartBuildsTheLinkAndTheListAndInstallsTheForecourt)
{
    // The fixture's link goes first, since this test uses the one the module creates.
    link.reset();
    const ModuleRegistration module = ForecourtModule();
    StartupHooks hooks;
    module.startup(hooks);
    ASSERT_TRUE(hooks.InitRemoteOrderForViduvori && hooks.InitProxyDServer && hooks.InitAppDispList
                && hooks.DoneProxyDServer);
    EXPECT_TRUE(hooks.InitRemoteOrderForViduvori());
    // Comes before InitAppDispList, because the dispensers of the list are tied to this server.
    EXPECT_TRUE(hooks.InitProxyDServer());
    ASSERT_NE(ProgramDServer(), nullptr);
    EXPECT_EQ(CurrentForwarder(), ProgramDServer()->Forwarder());
    EXPECT_TRUE(hooks.InitAppDispList());
    ASSERT_NE(ProgramAppDispList(), nullptr);
    EXPECT_EQ(&Forecourt(), ProgramAppDispList());
    EXPECT_TRUE(Forecourt().IstniejeListaDystrybutorow());
    {
        // The scope limits the scripted prompt to the one call that is expected to show a message.
        test::ScriptedPrompt prompt;
        EXPECT_FALSE(Forecourt().DServPolacz()); // no COM interface on this system
        EXPECT_EQ(prompt.texts.size(), 1);
    }
    TAppDisp *d = nullptr;
    ASSERT_TRUE(Forecourt().PierwszyDystrybutor(d));
    EXPECT_EQ(d->Link, ProgramDServer());
    ZablokujDystrybutor(*d);
    EXPECT_EQ(ProgramDServer()->Queue().Count(), 1);

    hooks.DoneProxyDServer();
    EXPECT_EQ(ProgramDServer(), nullptr);
    EXPECT_EQ(CurrentForwarder(), nullptr);
    // The list outlives the server here, so its dispensers must let go of the link instead of
    // keeping a dangling pointer.
    EXPECT_EQ(d->Link, nullptr);
    module.done();
    EXPECT_EQ(ProgramAppDispList(), nullptr);
    // Forecourt() can still be called after the module is done, and reports that there is no list.
    EXPECT_FALSE(Forecourt().IstniejeListaDystrybutorow());
}

} // namespace
} // namespace vask::forecourt
