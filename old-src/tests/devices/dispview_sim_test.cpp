// The tiles over the program's dispenser list and the queued link, with the
// simulated dispenser server writing the states: the number order, a fuelling
// from its start to its end with the sounds it plays, on the test's clock.

#include "devices/forecourt/appdisp.h"
#include "devices/forecourt/dmdisporder.h"
#include "devices/forecourt/dserver.h"
#include "devices/forecourt/view/ui/dispview.h"
#include "mainsessionfixture.h"
#include "support/dservsim/dservsim.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

class DispViewSimTest : public test::MainSessionForecourtTest
{
protected:
    void SetUp() override
    {
        MainSessionForecourtTest::SetUp();
        if (HasFatalFailure())
            return;
        polaczenieDB(true);
        FreeDmDispStru();
        SetDmDispStruClock(&clock); // the state table's cache on the test's clock
        addDispenser(1, 3, 2);
        addDispenser(2, 1, 1);
        addDispenser(3, 2, 1);
        sim = std::make_unique<test::dserv::DispenserServerSim>(database().openConnection(QStringLiteral("viewsim")), clock);
        sim->wczytajDystrybutory();
        link = std::make_unique<TDServer>(false, false, clock);
        lista = UtworzListeDystrybutorow(link.get());
        ASSERT_NE(lista, nullptr);
        UstawLaczeDServ(*lista, link.get());
    }
    void TearDown() override
    {
        delete RefDispView();
        RefDispView() = nullptr;
        lista.reset();
        link.reset();
        sim.reset();
        FreeDmDispOrder(); // the tiles asked for the remote orders
        FreeDmDispStru();
        SetDmDispStruClock(nullptr);
        MainSessionForecourtTest::TearDown();
    }
    // Every tile refreshed once, after the clock has moved past the caches.
    void tick(TWinDispViewList &l)
    {
        sim->step();
        clock.advanceMs(1200);
        l.RefreshAllDisp();
    }

    std::unique_ptr<test::dserv::DispenserServerSim> sim;
    std::unique_ptr<TDServer> link;
    std::unique_ptr<TAppDispList> lista;
};

TEST_F(DispViewSimTest, AFuellingFromStartToEndOnTheTiles)
{
    std::vector<int> sygnaly;
    TDispViewEnv env;
    env.db = db();
    env.forecourt = lista.get();
    env.clock = &clock;
    env.sygnal = [&](int n) { sygnaly.push_back(n); };
    QWidget panel;
    panel.resize(400, 100);
    TWinDispViewList l(env);
    ASSERT_TRUE(l.InitList(lista.get(), dvtNormal, &panel));
    RefDispView()->Timer->stop();
    std::map<int, TPanelDispenserView *> byNr;
    for (TPanelDispenserView *v : l.scoList)
        byNr[v->AppDisp->UserDispID] = v;
    ASSERT_EQ(byNr.size(), 3u);
    EXPECT_LT(byNr[1]->x(), byNr[2]->x());
    EXPECT_LT(byNr[2]->x(), byNr[3]->x());

    tick(l);
    TPanelDispenserView *t = byNr[3]; // DISPDESC.ID 1
    EXPECT_EQ(t->textStan->text(), QStringLiteral("C"));
    EXPECT_TRUE(sygnaly.empty()) << "the first refresh is silent";

    sim->zaplanujTankowanie(1, 2, 4000, 5000);
    tick(l);
    tick(l);
    ASSERT_NE(sim->stan(1), nullptr);
    EXPECT_EQ(sim->stan(1)->State, 2);
    EXPECT_EQ(t->AppDisp->State, 2);
    EXPECT_EQ(t->textStan->text(), QStringLiteral("L"));
    EXPECT_EQ(std::count(sygnaly.begin(), sygnaly.end(), 3), 1);
    for (int i = 0; i < 6; ++i)
        tick(l);
    EXPECT_EQ(t->textStan->text(), QStringLiteral("C."));
    EXPECT_EQ(t->textLitry->text(), QStringLiteral("40,00 l"));
    EXPECT_EQ(std::count(sygnaly.begin(), sygnaly.end(), 3), 1) << "state 2 held: once";
    EXPECT_EQ(std::count(sygnaly.begin(), sygnaly.end(), 4), 1);
}

} // namespace
} // namespace vask::forecourt
