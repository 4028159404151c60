// The info window of a fleet card's reading: in front, without title-bar
// buttons, and each message readable for a second on the window's clock.

#include "devices/cards/ui/frminfo.h"
#include "support/manualclock.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;

namespace {

TEST(FrmInfo, EachMessageIsShownInFrontForASecond)
{
    test::ManualClock clock;
    int events = 0;
    clock.onWait = [&](int) { ++events; };
    TfrmInfo w(clock);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(w.Info(), QStringLiteral("plnInfo"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(w.plnInfo->font().pointSize(), 15);
    const QString text = QStringLiteral("Proszę wsunąć kartę do czytnika i śledzić komunikaty na wyświetlaczu ...");
    w.SetInfo(text);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Info(), text);
    EXPECT_EQ(clock.waitedMs(), 1000);
    EXPECT_EQ(events, 1);
    // The whole message fits the window.
    EXPECT_GE(w.plnInfo->width(), w.plnInfo->fontMetrics().horizontalAdvance(QStringLiteral("Proszę wsunąć kartę do czytnika i")));
    w.SetInfo(QStringLiteral("Oczekiwanie na wpisanie PINu"));
    EXPECT_EQ(clock.waitedMs(), 2000);
    w.SetInfo(text);
    const QString shots = qEnvironmentVariable("VASK_SHOTS");
    if (!shots.isEmpty()) {
        EXPECT_TRUE(w.grab().save(shots + QStringLiteral("/frminfo.png")));
    }
}

} // namespace

#include "core/ui/startuphooks.h"
#include "devices/cards/odczytkartyfabryka.h"
#include "devices/cards/scard.h"
#include "devices/cards/ui/fleetreadersmodule.h"

namespace {

TEST(FleetReadersModule, TheStartFillsTheProgramsCardReadingAndTheEndTakesItBack)
{
    ModuleRegistration m = FleetReadersModule();
    ASSERT_FALSE(OdczytajKarteFlotyProgramu());
    StartupHooks hooks;
    m.startup(hooks);
    EXPECT_TRUE(OdczytajKarteFlotyProgramu());
    m.done();
    EXPECT_FALSE(OdczytajKarteFlotyProgramu());
    EXPECT_FALSE(SCardMaker().Bound());
}

} // namespace
