// The forecourt window's logic: the tiles' grid, one tile's boxes with their
// sounds and the remote order's info panel on a manual clock, the gauge's
// level, colour and text.

#include "devices/forecourt/view/dispviewlogic.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

// Checks the window's calculations with no widgets or database: where tiles go, what one tile
// shows and plays, and how a gauge turns a stock into a percentage, colour, text and height. The
// grid is a plain function of panel width, tile size and count. A tile keeps its last state and
// info panel between calls, so the order of refreshes and clock steps within a test matters.
// Gauges check their limits when these are set and hold the stock between zero and the maximum.
TEST(DispGrid, ColumnsRowsAndSlots)
{
    struct Case
    {
        int width, count, cols, rows;
    };
    const QSize tile = DispViewClientSize(dvtNormal); // 83 x 88, a column 87 wide
    // The panel width less 2, divided by 87, gives the columns that fit, with at least one even on
    // a 50 pixel panel. Fewer are used when the last row would be nearly empty: 5 tiles with room
    // for 4 make 3 columns, and 7 with room for 3 make 2 columns and 4 rows, each time one tile
    // short of full.
    for (const Case &c : {Case{2 + 2 * 87 + 10, 6, 2, 3}, Case{2 + 4 * 87, 5, 3, 2}, Case{2 + 4 * 87, 4, 4, 1},
                          Case{2 + 4 * 87, 3, 3, 1}, Case{50, 3, 1, 3}, Case{2 + 3 * 87, 7, 2, 4}}) {
        const TDispGrid g = UkladKafelkow(c.width, tile, c.count);
        EXPECT_EQ(g.Columns, c.cols) << c.width << " " << c.count;
        EXPECT_EQ(g.Rows, c.rows) << c.width << " " << c.count;
        ASSERT_EQ(int(g.Slots.size()), c.count);
    }
    // 5 on a panel fitting 4: 3 then 2, lefts by A div 2 + B, halves to even.
    const TDispGrid g = UkladKafelkow(350, tile, 5); // aWidth 348, a column 116
    EXPECT_EQ(g.Slots[0].Left, 16); // (116 - 83) = 33, div 2 = 16
    EXPECT_EQ(g.Slots[1].Left, 16 + 116);
    EXPECT_EQ(g.Slots[2].Left, 16 + 232);
    EXPECT_EQ(g.Slots[3].Left, 16);
    // Rows are 93 apart, the tile's 88 and a gap of 5.
    EXPECT_EQ(g.Slots[3].Top, 2 + 93);
    // The top of the last row, 95, plus the tile's 88 and 7 below it: 190.
    EXPECT_EQ(g.PanelHeight, 88 + 95 + 5 + 2);
    // aWidth 350 over 4 columns: 87.5 per column; A = 4.5 rounds to 4, B
    // 87.5 to 88, 262.5 to 262
    const TDispGrid h = UkladKafelkow(352, tile, 4);
    ASSERT_EQ(h.Columns, 4);
    EXPECT_EQ(h.Slots[0].Left, 2);
    EXPECT_EQ(h.Slots[1].Left, 2 + 88);
    EXPECT_EQ(h.Slots[2].Left, 2 + 175);
    EXPECT_EQ(h.Slots[3].Left, 2 + 262);
    // Wide panels take a bigger top margin; rows past the eighth go on down.
    const TDispGrid w = UkladKafelkow(1100, tile, 1);
    EXPECT_EQ(w.TopMargin, 4);
    const TDispGrid many = UkladKafelkow(90, tile, 10);
    EXPECT_EQ(many.Rows, 10);
    EXPECT_EQ(many.Slots[9].Top, 2 + 9 * 93);
    EXPECT_EQ(many.PanelHeight, 88 + 2 + 9 * 93 + 5 + 2);
}

TEST(DispGrid, NumbersGoToSlotsInOrderAndSizesByType)
{
    // The result is indexed like the input: the first dispenser has number 3 and gets slot 2, the
    // second has number 1 and gets slot 0.
    EXPECT_EQ(SlotyWgNumerow({3, 1, 2}), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(DispViewClientSize(dvtNormalOlejowe), QSize(83, 88));
    EXPECT_EQ(DispViewClientSize(dvtBig), QSize(110, 120));
    EXPECT_EQ(DispViewClientSize(dvtSmallOlejowe), QSize(75, 55));
    EXPECT_EQ(DispViewTypeFromSize(0), dvtSmall);
    EXPECT_EQ(DispViewTypeFromSize(3), dvtSmallOlejowe);
    // A value outside the known sizes falls back to the normal tile.
    EXPECT_EQ(DispViewTypeFromSize(7), dvtNormal);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    // Halves go to the even neighbour for negative values too: -2.5 becomes -2, while 3.5 becomes
    // 4.
    EXPECT_EQ(RoundHalfEvenDiv(-250, 100), -2);
    EXPECT_EQ(RoundHalfEvenDiv(350, 100), 4);
}

// Gives the tests one tile with a recorder for its signals and a dispenser whose running amounts
// (1234 and 5678) differ from its final ones (4000 and 2250), so a box shows which pair was used.
class DispTileTest : public ::testing::Test
{
protected:
    TAppDisp disp(int state)
    {
        TAppDisp d;
        d.DispID = 7;
        d.UserDispID = 3;
        d.State = state;
        d.SposobWyd = 1;
        d.Blokada = 1;
        d.WazID = 1;
        d.Ilosc = 1234;
        d.Kwota = 5678;
        d.KTankowanie = 4000;
        d.KKwota = 2250;
        return d;
    }
    test::ManualClock clock;
    std::vector<int> sygnaly;
    TDispTileTexts texts;
    // Members are initialised in the order they are declared, so the tile has to stay below the
    // texts, the recorder and the clock it is built from.
    TDispTile tile{texts, [this](int n) { sygnaly.push_back(n); }, clock};
};

TEST_F(DispTileTest, StatesShowTheirLetterColourAndSoundOnceWhenChanged)
{
    struct Case
    {
        int state;
        const char *text;
        TRgb colour;
        // The expected signal, with -1 for a state that plays none.
        int sygnal;
    };
    tile.SoundIsON = true;
    for (const Case &c : {Case{1, "Z", {0, 128, 0}, -1}, Case{2, "L", {0, 0, 255}, 3}, Case{3, "C", {255, 0, 0}, 5},
                          Case{4, "C.", {255, 0, 0}, 4}, Case{255, "-", {255, 0, 0}, -1}}) {
        sygnaly.clear();
        // The state is set twice; the second call changes nothing and must not add another signal.
        tile.SetStan(c.state);
        tile.SetStan(c.state);
        EXPECT_EQ(tile.Stan, QString::fromUtf8(c.text)) << c.state;
        EXPECT_EQ(tile.StanKolor, c.colour) << c.state;
        EXPECT_EQ(sygnaly, c.sygnal < 0 ? std::vector<int>{} : std::vector<int>{c.sygnal}) << c.state;
    }
    // Silent until the list turns the sound on.
    TDispTile quiet(texts, [this](int n) { sygnaly.push_back(n); }, clock);
    sygnaly.clear();
    quiet.SetStan(2);
    EXPECT_TRUE(sygnaly.empty());
}

TEST_F(DispTileTest, QuantitiesByStateAndSetting)
{
    struct Case
    {
        bool pokaz;
        int state, blokada;
        const char *litry, *zloty;
    };
    // With the setting off, the running amounts are hidden but the final ones of state 4 still
    // appear. With it on, state 1 shows amounts when Blokada is 0 and zeros when it is 1.
    for (const Case &c : {Case{false, 1, 0, "0,00 l", "0,00zł"}, Case{false, 2, 0, "0,00 l", "0,00zł"},
                          Case{false, 4, 0, "40,00 l", "22,50zł"}, Case{false, 3, 0, "0,00 l", "0,00zł"},
                          Case{true, 2, 0, "12,34 l", "56,78zł"}, Case{true, 1, 1, "0,00 l", "0,00zł"},
                          Case{true, 1, 0, "12,34 l", "56,78zł"}}) {
        TDispTile t(texts, {}, clock);
        TAppDisp d = disp(c.state);
        d.Blokada = c.blokada;
        t.RefreshView(d, c.pokaz);
        EXPECT_EQ(t.Litry, QString::fromUtf8(c.litry)) << c.pokaz << c.state << c.blokada;
        EXPECT_EQ(t.Zloty, QString::fromUtf8(c.zloty)) << c.pokaz << c.state << c.blokada;
    }
    TDispTileTexts euro;
    euro.Euro = true;
    TDispTile e(euro, {}, clock);
    e.SetZloty(1250);
    EXPECT_EQ(e.Zloty, QStringLiteral("12,50€"));
    e.SetLitry(123456);
    // The thousands separator is a non-breaking space, which an ordinary space in the expected
    // text would not match.
    EXPECT_EQ(e.Litry, QStringLiteral("1\u00a0234,56 l"));
}

TEST_F(DispTileTest, BoxesForBlockModeHoseAndMarks)
{
    tile.SetPaliwoName(1, QStringLiteral("ON Arktyczny"));
    // A name given for hose 17 is not taken over: the tile shows "Error " for that hose further
    // down.
    tile.SetPaliwoName(17, QStringLiteral("x"));
    TAppDisp d = disp(3);
    // Hose 0 shows the name stored for hose 1, cut to seven characters.
    d.WazID = 0;
    d.Blokada = 0;
    d.SposobWyd = 0;
    d.UseCaseType = 2;
    d.ONLine = true;
    tile.RefreshView(d, true);
    EXPECT_EQ(tile.Paliwo, QStringLiteral("ON Arkt"));
    EXPECT_EQ(tile.Blok, QStringLiteral("Blok"));
    EXPECT_EQ(tile.Prg, QStringLiteral("Prg"));
    EXPECT_TRUE(tile.UseCase);
    EXPECT_TRUE(tile.OnLine);
    d.WazID = 17;
    d.Blokada = 1;
    d.SposobWyd = 1;
    tile.RefreshView(d, true);
    EXPECT_EQ(tile.Paliwo, QStringLiteral("Error "));
    EXPECT_EQ(tile.Blok, QStringLiteral("    "));
    EXPECT_EQ(tile.Prg, QStringLiteral("Max"));
    // Hose 2 is within range but has no name, so its number in brackets stands in for it.
    d.WazID = 2;
    // Values other than 0 and 1 get a filler text instead of a mode.
    d.Blokada = 5;
    d.SposobWyd = 5;
    tile.RefreshView(d, true);
    EXPECT_EQ(tile.Paliwo, QStringLiteral("[ 2 ]"));
    EXPECT_EQ(tile.Blok, QStringLiteral("...."));
    EXPECT_EQ(tile.Prg, QStringLiteral("."));
}

TEST_F(DispTileTest, RemoteOrderInfoPanel)
{
    tile.ServRemoteOrder = true;
    tile.SoundIsON = true;
    const TAppDisp d = disp(3);
    // The first refresh moves the tile to state 3, which has a sound of its own. Clearing the
    // record afterwards leaves just the signals of the info panel to compare.
    tile.RefreshView(d, true, rdosNone);
    sygnaly.clear();

    // "OK" with a 3 s period: still there at 2 s, gone about 3 s later.
    tile.RefreshView(d, true, rdosOrderAccepted);
    EXPECT_TRUE(tile.InfoVisible);
    EXPECT_EQ(tile.InfoText, QStringLiteral("OK"));
    EXPECT_EQ(sygnaly, std::vector<int>{0});
    clock.advanceMs(2000);
    tile.RefreshView(d, true, rdosOrderAccepted);
    EXPECT_TRUE(tile.InfoVisible);
    // 3300 ms in all, past the 3 s period. The status is still the same, so it is the clock that
    // hides the panel.
    clock.advanceMs(1300);
    tile.RefreshView(d, true, rdosOrderAccepted);
    EXPECT_FALSE(tile.InfoVisible);

    // An unblock request stays until the status clears, and plays signal 1.
    sygnaly.clear();
    tile.RefreshView(d, true, rdosUnblok);
    EXPECT_EQ(tile.InfoText, QStringLiteral("Żądanie\nodblok."));
    // A new status plays signal 0 first, then its own.
    EXPECT_EQ(sygnaly, (std::vector<int>{0, 1}));
    clock.advanceMs(60000);
    tile.RefreshView(d, true, rdosUnblok);
    EXPECT_TRUE(tile.InfoVisible);
    tile.RefreshView(d, true, rdosNone);
    EXPECT_FALSE(tile.InfoVisible);

    // The automatic unblock's 15 s become 3 when fuelling starts.
    sygnaly.clear();
    tile.RefreshView(d, true, rdosInfoAutoUnblok);
    EXPECT_EQ(sygnaly, (std::vector<int>{0, 2}));
    EXPECT_EQ(tile.InfoHideSecs(), 15);
    tile.RefreshView(disp(2), true, rdosInfoAutoUnblok);
    EXPECT_EQ(tile.InfoHideSecs(), 3);
    // 3300 ms would be far too short for the original 15 s; the panel goes because the start of
    // fuelling cut the period to 3.
    clock.advanceMs(3300);
    tile.RefreshView(disp(2), true, rdosInfoAutoUnblok);
    EXPECT_FALSE(tile.InfoVisible);
}

TEST(ZbiornikGauge, PercentColourAndText)
{
    struct Case
    {
        int stan;
        int procent;
        TRgb kolor;
    };
    // The cases stand on the edges of the bands: bright green from 75, dark green from 50, dark
    // red from 25 and bright red below. No maximum is set, and a stock of 80 giving 80 percent
    // shows that it starts at 100.
    for (const Case &c : {Case{80, 80, {0, 255, 0}}, Case{75, 75, {0, 255, 0}}, Case{74, 74, {0, 128, 0}},
                          Case{50, 50, {0, 128, 0}}, Case{25, 25, {128, 0, 0}}, Case{24, 24, {255, 0, 0}}}) {
        TZbiornikGauge g;
        g.SetMinStan(10);
        g.SetStan(c.stan);
        g.RysProcenty = true;
        EXPECT_EQ(g.Procent(), c.procent);
        EXPECT_EQ(TZbiornikGauge::KolorPoziomu(*g.Procent()), c.kolor) << c.stan;
        EXPECT_EQ(g.Tekst(), QString::number(c.procent) + "%");
    }
    TZbiornikGauge g;
    g.SetMaxStan(1000);
    g.SetMinStan(100);
    g.SetAlarmMsg(QStringLiteral("  St. Min. "));
    // A stock equal to the minimum already raises the alarm, and the alarm text replaces the
    // number, trimmed of its outer spaces.
    g.SetStan(100);
    EXPECT_TRUE(g.Alarm());
    EXPECT_EQ(g.Tekst(), QStringLiteral("St. Min."));
    g.SetAlarmMsg(QString());
    EXPECT_EQ(g.Tekst(), QStringLiteral("100"));
    g.SetStan(5000);
    EXPECT_EQ(g.Stan(), 1000);
    // For a height of 33 the level runs from 3 when full to 30 when empty, so y falls as the stock
    // rises.
    EXPECT_EQ(g.PoziomY(33), 3);
    g.SetStan(-20);
    EXPECT_EQ(g.Stan(), 0);
    EXPECT_EQ(g.PoziomY(33), 30);
    // 50 is below the minimum of 100. The refused value must leave the old maximum in place, as
    // the next check shows.
    EXPECT_THROW(g.SetMaxStan(50), std::invalid_argument);
    EXPECT_EQ(g.MaxStan(), 1000);
    EXPECT_THROW(g.SetMinStan(2000), std::invalid_argument);
    TZbiornikGauge zero;
    zero.SetMaxStan(0);
    // A maximum of 0 gives no percentage at all instead of a division by zero, so callers must
    // test the result before they use it.
    EXPECT_FALSE(zero.Procent());
    try {
        g.SetMaxStan(10);
        // Reached when nothing was thrown; without it the test would pass with the message
        // unchecked.
        FAIL();
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "MaxStan nie może być mniejszy niz MinStan");
    }
}

} // namespace
} // namespace vask::forecourt
