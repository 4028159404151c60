// The forecourt window offscreen: the tiles over a dispenser list on a manual
// clock, the tank gauges read from the tank tables and checked by their
// pixels, and a picture of the window.

#include "devices/forecourt/view/ui/dispview.h"
#include "support/builders.h"
#include "support/fakeforecourt.h"
#include "support/manualclock.h"
#include "workstationsettings.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

// Drives the tile list, the tank gauge module and the whole window without a real screen or
// server. Dispensers come from a fake forecourt, tanks from rows written into the test database,
// and time from a manual clock that moves when a test advances it. Sounds are not played but
// collected as numbers in one vector, which the tests compare. The list, the gauge module and the
// refresh object are reached through global pointers: what stands there at the end is deleted by
// the teardown, so a test that registers a local object has to clear the pointer first.
QString screens()
{
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-dispview-screens");
    // Creates missing parents too and accepts an existing folder. The result is not looked at, so
    // a folder that can't be made shows up as a failed save in the calling test.
    QDir().mkpath(folder);
    return folder;
}

// Adds two fuels, a settings tree and a signal recorder to the workstation settings fixture. Each
// test fills the fake forecourt or the tank tables itself before it builds a view.
class DispViewTest : public test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The global settings get their own access object with its own default path; the
        // workstation's settings come from the base fixture as `local`.
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), true));
        pb = test::addGoods(db(), {.Nazwa = "Benzyna 95", .TypPozTow = 1, .NazwaSkr = "PB95"}).ID;
        on = test::addGoods(db(), {.Nazwa = "Olej napędowy", .TypPozTow = 1, .NazwaSkr = "ON"}).ID;
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so tests that made none of these objects pass
        // through here too. Each pointer is nulled after its delete, so the next test starts
        // without a dangling one.
        delete WinDispViewList();
        WinDispViewList() = nullptr;
        delete DmPanelZb();
        DmPanelZb() = nullptr;
        delete RefDispView();
        RefDispView() = nullptr;
        FreeDmDispOrder();
        WorkstationSettingsTest::TearDown();
    }

    // A dispenser with two hoses. Hose numbers count from 1 while Paliwa counts from 0, so WazID 1
    // means the petrol in Paliwa[0] and WazID 2 the diesel in Paliwa[1].
    TAppDisp disp(qint32 id, qint32 nr, int state = 3)
    {
        TAppDisp d;
        d.DispID = id;
        d.UserDispID = nr;
        d.State = state;
        d.IloscWezy = 2;
        d.Paliwa[0] = pb;
        d.Paliwa[1] = on;
        d.WazID = 1;
        d.SposobWyd = 1;
        d.Blokada = 1;
        return d;
    }
    // The environment holds plain pointers to fixture members and a callback that captures the
    // fixture, so a view built from it must not outlive the test.
    TDispViewEnv env()
    {
        TDispViewEnv e;
        e.db = db();
        e.global = global.get();
        e.workstation = local.get();
        e.forecourt = &fc;
        e.clock = &clock;
        e.sygnal = [this](int n) { sygnaly.push_back(n); };
        return e;
    }
    // Tanks: name, max and min in litres, stock in litres, probe volume.
    void tank(int mag, const char *name, int maxL, int minL, double stockL, std::optional<int> probeL = {})
    {
        // One number serves as the id of both the store and its tank, so it must be unique within
        // a test. Quantities are stored in hundredths of a litre: a stock of 800 l is written as
        // 80000.
        exec(QStringLiteral("insert into magazyny (id, nazwa, nr, symbol, typ) values (%1, '%2', 'Z', 'Z', 1)").arg(mag).arg(name));
        exec(QStringLiteral("insert into zbiornik (id, magazynid, aktywny, poztowid, stanmin, stanmax) values (%1, %1, 1, %2, %3, %4)")
                 .arg(mag)
                 .arg(on)
                 .arg(minL * 100)
                 .arg(maxL * 100));
        exec(QStringLiteral("insert into pozmag (id, poztowid, magazynid, ilosc) values (0, %1, %2, %3)").arg(on).arg(mag).arg(stockL * 100));
        // The compensated volume is 500 hundredths, that is 5 l, below the measured one, so a test
        // can tell which of the two was read: 620 l against 615 l.
        if (probeL)
            test::addProbeInventory(db(), {.SondaNr = 1, .ZbID = mag, .Volume = *probeL * 100, .TCVolume = *probeL * 100 - 500});
    }

    std::unique_ptr<TRegAccess> global;
    test::FakeForecourt fc;
    test::ManualClock clock;
    std::vector<int> sygnaly;
    // Ids of the two goods added in SetUp; they stay 0 if the base setup failed.
    qint32 pb = 0, on = 0;
};

TEST_F(DispViewTest, TilesStandInNumberOrderInTheGridAndThePanelGrows)
{
    // Ids and displayed numbers differ on purpose: id 1 carries number 3 and must stand last on
    // the panel, yet first in the collection.
    fc.lista = {disp(1, 3), disp(2, 1), disp(3, 2)};
    QWidget panel;
    panel.resize(2 + 4 * 87, 50);
    TWinDispViewList list(env());
    WinDispViewList() = &list;
    ASSERT_TRUE(list.InitList(&fc, dvtNormal, &panel));
    ASSERT_EQ(list.GetDispCount(), 3);
    std::map<int, int> leftOfNumber;
    for (TPanelDispenserView *v : list.scoList)
        leftOfNumber[v->AppDisp->UserDispID] = v->x();
    EXPECT_LT(leftOfNumber[1], leftOfNumber[2]);
    EXPECT_LT(leftOfNumber[2], leftOfNumber[3]);
    // The panel has room for four columns but three tiles use three: 350 less 2 is 348, a third is
    // 116, and an 83 wide tile centred in it starts at 33 / 2 = 16.
    EXPECT_EQ(leftOfNumber[1], (116 - 83) / 2);
    EXPECT_EQ(list.scoList[0]->AppDisp->DispID, 1); // the collection by DispID
    // InitList refreshes a single tile, so the second still has an empty fuel box and the "-"
    // state.
    EXPECT_EQ(list.scoList[1]->textpaliwo->text(), QString());
    EXPECT_EQ(list.scoList[0]->textStan->text(), QStringLiteral("C")) << "the first tick at once";
    EXPECT_EQ(list.scoList[1]->textStan->text(), QStringLiteral("-"));
    EXPECT_EQ(list.scoList[0]->textNR->text(), QStringLiteral("3"));
    // The list is a local object; left in the global pointer, it would be deleted a second time by
    // the teardown.
    WinDispViewList() = nullptr;

    // Six on a panel for two columns: 2 x 3, and the panel as tall as the rows.
    fc.lista.clear();
    for (int i = 1; i <= 6; ++i)
        fc.lista.push_back(disp(i, i));
    QWidget narrow;
    // 196 pixels hold two columns of 87 and leave 20 over, not enough for a third.
    narrow.resize(2 + 2 * 87 + 20, 50);
    TWinDispViewList six(env());
    ASSERT_TRUE(six.InitList(&fc, dvtNormal, &narrow));
    std::set<int> lefts, tops;
    for (TPanelDispenserView *v : six.scoList) {
        lefts.insert(v->x());
        tops.insert(v->y());
    }
    EXPECT_EQ(lefts.size(), 2u);
    EXPECT_EQ(tops.size(), 3u);
    // The last row starts at 2 + 2 * 93 = 188; with the tile's 88 and 7 below it the panel grows
    // from 50 to 283.
    EXPECT_EQ(narrow.height(), 88 + (2 + 2 * 93) + 5 + 2);
    EXPECT_FALSE(TWinDispViewList(env()).InitList(nullptr, dvtNormal, &narrow));
}

TEST_F(DispViewTest, RefreshTicksOneTileAtATimeSilentFirstThenOnChanges)
{
    fc.lista = {disp(1, 1), disp(2, 2)};
    QWidget panel;
    panel.resize(400, 100);
    TWinDispViewList list(env());
    WinDispViewList() = &list;
    ASSERT_TRUE(list.InitList(&fc, dvtNormal, &panel)); // its refresh object runs once at once
    TRefDispView *ref = RefDispView();
    ASSERT_NE(ref, nullptr);
    // With the timer stopped, a tile is refreshed only when the test calls for it, so the counts
    // below are exact.
    ref->Timer->stop();
    EXPECT_EQ(ref->Timer->interval(), 25 + 2 * 2);
    // CurrNO is the index of the tile due next: the run inside InitList took tile 0 and left 1.
    EXPECT_EQ(ref->CurrNO, 1);
    ref->RefreshAllDisp(); // the second tile's first refresh
    EXPECT_EQ(ref->CurrNO, 2);
    EXPECT_TRUE(sygnaly.empty());

    fc.stany[1] = 2;
    ref->RefreshAllDisp(); // index past the last: back to the first
    EXPECT_EQ(sygnaly, std::vector<int>{3});
    EXPECT_EQ(list.scoList[0]->textStan->text(), QStringLiteral("L"));
    EXPECT_EQ(list.scoList[0]->textStan->palette().color(QPalette::Window), QColor(0, 0, 255));
    // The full name "Benzyna 95" is cut to seven characters.
    EXPECT_EQ(list.scoList[0]->textpaliwo->text(), QStringLiteral("Benzyna"));
    // Four calls over two tiles make two more rounds, so the first tile meets state 2 twice again
    // without a new sound.
    for (int i = 0; i < 4; ++i)
        ref->RefreshAllDisp();
    EXPECT_EQ(sygnaly, std::vector<int>{3}) << "held in state 2: once";

    // The short fuel names by the global setting; with the quantities hidden.
    global->WriteBool(QStringLiteral("DystrybutorySprzedaz"), QStringLiteral("NazwaPaliwa"), true);
    local->WriteBool(QStringLiteral("Dystrybutory"), QStringLiteral("PokazTankowaneLitry"), false);
    WinDispViewList() = nullptr;
    TWinDispViewList second(env());
    QWidget p2;
    p2.resize(400, 100);
    ASSERT_TRUE(second.InitList(&fc, dvtBig, &p2));
    fc.lista[0].WazID = 2;
    // 5000 would read 50,00 l for a dispenser in state 2; with the setting off the box has to stay
    // at zero.
    fc.lista[0].Ilosc = 5000;
    int i = 0;
    second.RefreshDisp(i);
    EXPECT_EQ(second.scoList[0]->textpaliwo->text(), QStringLiteral("ON"));
    EXPECT_EQ(second.scoList[0]->textLitry->text(), QStringLiteral("0,00 l"));
    EXPECT_FALSE(second.PokazTankowaneLitry);
    // The defaults written at level 500.
    EXPECT_EQ(stored("Dystrybutory", "SygnalDzwiekowa"), QStringLiteral("1"));
}

TEST_F(DispViewTest, GaugesByTheirPixels)
{
    // The first four stocks are 80, 74, 25 and 24 percent of the maximum, one for each colour. The
    // rest are the edges: exactly at the minimum, above the maximum and below zero.
    tank(11, "A 80", 1000, 100, 800);
    tank(12, "B 74", 1000, 100, 740);
    tank(13, "C 25", 1000, 100, 250);
    tank(14, "D 24", 1000, 100, 240);
    tank(15, "E min", 1000, 100, 100);
    tank(16, "F pelny", 1000, 100, 1500);
    tank(17, "G pusty", 1000, 100, -40);
    UstawDomyslneWidokiZbiornikow(*global);
    global->WriteBool(QStringLiteral("Sprzedaz\\WidokiZbiornikow"), QStringLiteral("IloscProcentowo"), true);
    // The "80%" text checked further down depends on this second call keeping the percent switch
    // set just before it.
    UstawDomyslneWidokiZbiornikow(*global); // once there, left alone
    EXPECT_EQ(global->ReadString(QStringLiteral("Sprzedaz\\WidokiZbiornikow"), QStringLiteral("OpisDlaStanuMinimalnego"), ""),
              QStringLiteral("St. Min."));

    QWidget owner;
    owner.resize(800, 52);
    owner.show();
    TdmPanelZb zb(db(), global.get(), clock);
    ASSERT_TRUE(zb.WyswietlZbiorniki(&owner));
    auto g = zb.Gauges();
    ASSERT_EQ(g.size(), 7u);
    EXPECT_EQ(g[0]->x(), 100 - 43); // 800 / 8 steps, centred
    EXPECT_EQ(g[0]->toolTip(), QStringLiteral("[ A 80 ]\nOlej napędowy\nmax: 1000\nmin: 100"));
    // Empty and white until the first refresh.
    const QImage empty = g[0]->Obraz();
    EXPECT_EQ(empty.pixelColor(43, 30), QColor(Qt::white));
    zb.SetOdswiezac(true);
    zb.RefreshZbiorniki();
    // Column 43 is the middle of the gauge. Four rows above the bottom lies inside the level even
    // at 24 percent, while row 4 is still above it at 80 percent.
    const int bottom = g[0]->height() - 17;
    const QColor expected[] = {QColor(0, 255, 0), QColor(0, 128, 0), QColor(128, 0, 0), QColor(255, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        const QImage img = g[size_t(i)]->Obraz();
        EXPECT_EQ(img.pixelColor(43, bottom - 4), expected[i]) << i;
        EXPECT_EQ(img.pixelColor(43, 4), QColor(Qt::white)) << i;
        EXPECT_EQ(img.pixelColor(0, 0), QColor(33, 33, 33));
    }
    EXPECT_EQ(g[0]->G.Tekst(), QStringLiteral("80%"));
    EXPECT_EQ(g[4]->G.Tekst(), QStringLiteral("St. Min."));
    // Counts pure red pixels, a comparison adding 0 or 1. The edges and the lowest 20 rows are
    // left out, because a nearly empty tank draws its level there in the same red as the alarm
    // text.
    auto redPixels = [](const QImage &img) {
        int n = 0;
        for (int y = 5; y < img.height() - 20; ++y)
            for (int x = 10; x < img.width() - 10; ++x)
                n += img.pixelColor(x, y) == QColor(255, 0, 0);
        return n;
    };
    EXPECT_GT(redPixels(g[4]->Obraz()), 0) << "the alarm text in red over a red level";
    // The stock of 1500 l is held at the tank's maximum, and the negative one below at 0.
    EXPECT_EQ(g[5]->G.Stan(), 1000);
    EXPECT_EQ(g[5]->Obraz().pixelColor(43, 6), QColor(0, 255, 0)) << "full";
    EXPECT_EQ(g[6]->G.Stan(), 0);
    EXPECT_EQ(g[6]->Obraz().pixelColor(43, 8), QColor(Qt::white)) << "empty";
    QImage all(800, 60, QImage::Format_RGB32);
    all.fill(Qt::gray);
    {
        // The block ends the painter before the image is saved.
        QPainter p(&all);
        for (TPanelZbiornik *x : g)
            p.drawImage(x->pos(), x->Obraz());
    }
    EXPECT_TRUE(all.save(screens() + QStringLiteral("/gauges.png")));

    // The alarm setting empty: the number instead.
    global->WriteString(QStringLiteral("Sprzedaz\\WidokiZbiornikow"), QStringLiteral("OpisDlaStanuMinimalnego"), QString());
    // The tanks are set up again after the setting has changed, and the gauges are asked for anew
    // instead of using the earlier `g`. 100 l of 1000 gives 10 percent.
    ASSERT_TRUE(zb.WyswietlZbiorniki(&owner));
    zb.RefreshZbiorniki();
    EXPECT_EQ(zb.Gauges()[4]->G.Tekst(), QStringLiteral("10%"));

    // Hidden: not refreshed.
    exec("update pozmag set ilosc = 10000 where magazynid = 11");
    owner.hide();
    zb.RefreshZbiorniki();
    EXPECT_EQ(zb.Gauges()[0]->G.Stan(), 800);
    owner.show();
    zb.RefreshZbiorniki();
    EXPECT_EQ(zb.Gauges()[0]->G.Stan(), 100);
}

TEST_F(DispViewTest, GaugeLimitsProbesAndTheTimer)
{
    tank(21, "A", 1000, 100, 500, 620);
    // The minimum of 500 l lies above the maximum of 100 l. Building stops at this tank, so the
    // valid third one gets no gauge either and one remains.
    tank(22, "B bad", 100, 500, 50);
    tank(23, "C", 1000, 100, 500);
    QWidget owner;
    owner.resize(600, 52);
    owner.show();
    TdmPanelZb zb(db(), global.get(), clock);
    DmPanelZb() = &zb;
    ASSERT_TRUE(zb.WyswietlZbiorniki(&owner)) << "a bad tank stops the building, not the result";
    EXPECT_EQ(zb.Gauges().size(), 1u);

    // The probe only with both switches; "TEMP" the compensated volume.
    zb.SetOdswiezac(true);
    // This test builds no tile list, so the refresh object comes from the gauge module alone.
    TRefDispView *ref = RefDispView();
    ASSERT_NE(ref, nullptr);
    ref->Timer->stop();
    global->WriteBool(QStringLiteral("Sprzedaz\\WidokiZbiornikow"), QStringLiteral("StanZbiornikaPobierajZSond"), true);
    // Every settings change in this test is followed by ReadParams before the next refresh. With
    // one of the two switches on, the gauge still shows the 500 l from the stock table.
    zb.ReadParams();
    zb.RefreshZbiorniki();
    EXPECT_EQ(zb.Gauges()[0]->G.Stan(), 500);
    global->WriteBool(QStringLiteral("DServ"), QStringLiteral("SondyPodlaczone"), true);
    zb.ReadParams();
    zb.RefreshZbiorniki();
    EXPECT_EQ(zb.Gauges()[0]->G.Stan(), 620);
    global->WriteString(QStringLiteral("DServ"), QStringLiteral("PrzeliczIlosciPalWzg"), QStringLiteral("TEMP"));
    zb.ReadParams();
    zb.RefreshZbiorniki();
    EXPECT_EQ(zb.Gauges()[0]->G.Stan(), 615);

    // The shared timer: tanks first after 2 s, then every 12 s.
    exec("update pozmag set ilosc = 30000 where magazynid = 21");
    global->WriteBool(QStringLiteral("DServ"), QStringLiteral("SondyPodlaczone"), false);
    zb.ReadParams();
    // Restarts the wait: 1900 ms later is too early, 2200 ms is past the 2 s.
    ref->SetTimeOutRefreshList();
    clock.advanceMs(1900);
    ref->RefreshAllDisp();
    EXPECT_EQ(zb.Gauges()[0]->G.Stan(), 615);
    clock.advanceMs(300);
    ref->RefreshAllDisp();
    EXPECT_EQ(zb.Gauges()[0]->G.Stan(), 300);
    exec("update pozmag set ilosc = 40000 where magazynid = 21");
    // Counted from the last gauge refresh: 11000 ms is short of 12 s, 12300 ms is past it.
    clock.advanceMs(11000);
    ref->RefreshAllDisp();
    EXPECT_EQ(zb.Gauges()[0]->G.Stan(), 300);
    clock.advanceMs(1300);
    ref->RefreshAllDisp();
    EXPECT_EQ(zb.Gauges()[0]->G.Stan(), 400);
    DmPanelZb() = nullptr; // the module frees the timer it made
}

TEST_F(DispViewTest, TheWindowWithGaugesAndTiles)
{
    tank(31, "ON 1", 20000, 1000, 15000);
    tank(32, "PB 2", 20000, 1000, 4000);
    global->WriteBool(QStringLiteral("Sprzedaz\\WidokiZbiornikow"), QStringLiteral("WidokiON"), true);
    // Four tiles in four different states, so the picture shows each letter once; the amounts
    // below fit the states, running values for state 2 and final ones for state 4.
    fc.lista = {disp(1, 1, 1), disp(2, 2, 2), disp(3, 3, 4), disp(4, 4, 3)};
    fc.lista[1].Ilosc = 2345;
    fc.lista[1].Kwota = 14070;
    fc.lista[1].Blokada = 0;
    fc.lista[1].ONLine = true;
    fc.lista[2].KTankowanie = 4000;
    fc.lista[2].KKwota = 25160;
    fc.lista[2].WazID = 2;
    {
        // The window lives in its own block because the checks after it need its destructor to
        // have run: it must leave all three global pointers null.
        TfrmDispView w(env());
        w.resize(420, 330);
        w.show();
        QApplication::processEvents();
        ASSERT_NE(WinDispViewList(), nullptr);
        ASSERT_NE(DmPanelZb(), nullptr);
        RefDispView()->Timer->stop();
        WinDispViewList()->RefreshAllDisp();
        // Past the 2 s wait, so the call on the refresh object brings the gauges up to date before
        // the picture is taken.
        clock.advanceMs(2100);
        RefDispView()->RefreshAllDisp();
        EXPECT_TRUE(w.PanelZbiorniki->isVisible());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Stan dystrybutorów"));
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(screens() + QStringLiteral("/stan-dystrybutorow.png")));
    }
    EXPECT_EQ(WinDispViewList(), nullptr);
    EXPECT_EQ(DmPanelZb(), nullptr);
    EXPECT_EQ(RefDispView(), nullptr);
}

} // namespace
} // namespace vask::forecourt
