/*
 * Opens the probe windows on a test database and checks what they show, hand back and order from
 * the probe driver. The fixture replaces the hooks in the process-wide SondyOknaEnv(), so orders
 * go into a list, time comes from a manual clock, and settings come from two places: the \GLOBAL
 * branch and the DSERV workstation. The windows order readings while being constructed, so the
 * hooks must be in place before a test creates one. The last test skips the window and drives the
 * configuration logic directly.
 */
#include "devices/forecourt/tanks/ui/sondyokna.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "forecourtfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

// Events are processed after show() so that layout and painting are done before the grab.
// VASK_SCREENSHOT_DIR names the folder, otherwise one under the temp path is used. A picture that
// can't be saved fails the test but does not stop it.
void zdjecieSond(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-readings-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

// Tank 21 ("1", diesel) with a probe inventory and deliveries; the probe
// orders counted, the global settings on the test's session.
class SondyOknaTest : public test::ForecourtTest
{
protected:
    void SetUp() override
    {
        ForecourtTest::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so without this
        // check the inserts would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // The two deliveries start one minute apart on either side of midnight on 2024-03-04,
        // which puts them on opposite sides of the window's default start date.
        exec(QStringLiteral(
            "insert into poztow (id, nazwa, nazwaskr, typpoztow) values (501, 'Olej napędowy', 'ON', 1);"
            "insert into magazyny (id, nazwa, nr, symbol, typ) values (11, 'Zbiornik ON', '1', 'Z1', 1);"
            "insert into zbiornik (id, magazynid, aktywny, poztowid) values (21, 11, 1, 501);"
            "insert into sondadelivery (sondanr, zbid, startdata, enddata, startvolume, endvolume, starttcvolume, "
            "endtcvolume, startheight, endheight) values "
            "(1, 21, '2024-03-04 00:00', '2024-03-04 00:40', 100000, 1100060, 99000, 1090000, 10000, 90000), "
            "(1, 21, '2024-03-03 23:59', '2024-03-04 00:30', 0, 500000, 0, 490000, 0, 50000)"));
        // Volumes and heights are in hundredths: 1234550 is 12345.5 litres, chosen so that
        // rounding to whole litres shows.
        test::addProbeInventory(db(), {.SondaNr = 1, .ZbID = 21, .MagID = 11, .ProdID = 501,
                                       .Data = test::DT("2024-03-05 14:00"), .Volume = 1234550, .TCVolume = 1220000,
                                       .Ullage = 500000, .Height = 150049, .Water = 30, .Temperature = 1250, .WaterVol = 400});
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        TSondyOknaEnv &e = SondyOknaEnv();
        // The hooks are shared by the whole process, so the old set is copied before it is
        // overwritten.
        saved = e;
        e.clock = &clock;
        // orderOk is read when the order is placed, so a test can make later orders fail by
        // changing the member.
        e.zlec = [this](int kod) {
            orders << kod;
            return orderOk;
        };
        e.global = [this] { return global.get(); };
        e.stanowisko = [] { return CreateLocalReg(QStringLiteral("DSERV")); };
        // The time of the last delivery order outlives the window that placed it. Without this
        // reset, an order from an earlier test could suppress the first one here.
        ResetOdczytDostaw(clock);
    }
    void TearDown() override
    {
        // The hooks hold this fixture's pointer, so they are put back before the fixture goes
        // away.
        SondyOknaEnv() = saved;
        ForecourtTest::TearDown();
    }
    std::unique_ptr<TRegAccess> global;
    TSondyOknaEnv saved;
    QList<int> orders;
    bool orderOk = true;
};

TEST_F(SondyOknaTest, TheDeliveriesWindowOrdersOnceAMinuteAndListsFromYesterday)
{
    test::ScriptedPrompt prompt;
    {
        TFsonDostawy d(db());
        // From yesterday 00:00: the delivery of 23:59 the day before is not listed.
        ASSERT_EQ(d.Siatka()->rowCount(), 1);
        // 1100060 - 100000 = 1000060, or 10000.6 litres, shown as 10 001. GetDatavolume() returns
        // the same rounded figure in hundredths, 1000100, not the raw difference.
        EXPECT_EQ(d.Siatka()->item(0, 3)->text(), QStringLiteral("10\u00a0001"));
        EXPECT_EQ(d.Naglowek()->text(), QStringLiteral("Dostawy (poziom paliwa obl. wg wysokości zbiornika)"));
        qint32 zb = 0, ilosc = 0;
        EXPECT_TRUE(d.GetDatavolume(zb, ilosc));
        EXPECT_EQ(std::pair(zb, ilosc), std::pair(21, 1000100));
        EXPECT_TRUE(d.GetDataTCVolume(zb, ilosc));
        EXPECT_EQ(ilosc, 991000);
        zdjecieSond(d, "dostawy-sond.png");
        // Changing the start date reloads the list by itself, and the next check on the orders
        // shows that reloading places no new one.
        d.Od()->setDateTime(QDateTime(QDate(2024, 3, 3), QTime(0, 0)));
        EXPECT_EQ(d.Siatka()->rowCount(), 2);
    }
    EXPECT_EQ(orders, QList<int>{202});
    clock.advanceMs(30000);
    {
        TFsonDostawy d(db());
        EXPECT_EQ(orders, QList<int>{202});
        // The one-minute limit applies to opening a window. An explicit refresh orders each time,
        // even twice in the same instant.
        d.Odswiez();
        d.Odswiez();
        EXPECT_EQ(orders, (QList<int>{202, 202, 202}));
    }
    // This is 61 s after the refreshes and 91 s after the first window's order, so the minute has
    // passed by either count.
    clock.advanceMs(61000);
    orderOk = false;
    TFsonDostawy d(db());
    EXPECT_EQ(orders.size(), 4);
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie można pobrać aktualnych odczytów !")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("UWAGA")});
    // The failed order is remembered too.
    TFsonDostawy again(db());
    EXPECT_EQ(orders.size(), 4);
}

TEST_F(SondyOknaTest, TheTankStatesChoiceByHeightGivesTheVolumeInWholeLitres)
{
    TFsonStanyZb d(db());
    ASSERT_EQ(d.Siatka()->rowCount(), 1);
    // 12345.5 litres shows as 12 346. Adding the 5000 litres of ullage gives 17345.5, shown as 17
    // 346, and the height 150049 shows as 1 500.
    EXPECT_EQ(d.Siatka()->item(0, 4)->text(), QStringLiteral("12\u00a0346"));
    EXPECT_EQ(d.Siatka()->item(0, 6)->text(), QStringLiteral("17\u00a0346"));
    EXPECT_EQ(d.Siatka()->item(0, 11)->text(), QStringLiteral("1\u00a0500"));
    // The window has not been shown yet, so isVisible() would be false either way. isVisibleTo()
    // tells whether the button would appear with its window.
    EXPECT_FALSE(d.Wybierz()->isVisibleTo(&d));
    d.TrybWyboru();
    EXPECT_TRUE(d.Wybierz()->isVisibleTo(&d));
    EXPECT_TRUE(d.Siatka()->isColumnHidden(5)); // "Stan wg temp"
    EXPECT_FALSE(d.Siatka()->isColumnHidden(4));
    qint32 zb = 0, ilosc = 0;
    EXPECT_TRUE(d.GetData(zb, ilosc));
    // The chosen volume is the rounded 12346 litres times 100, not the stored 1234550.
    EXPECT_EQ(std::pair(zb, ilosc), std::pair(21, 1234600));
    zdjecieSond(d, "stany-zbiornikow.png");
    d.Zamow();
    // Opening this window placed no order, so 201 from Zamow() is the only entry. Deliveries use
    // 202.
    EXPECT_EQ(orders, QList<int>{201});

    // With TEMP set, choice mode hides column 4 instead of 5, and GetData() returns the
    // temperature-corrected 1220000.
    global->WriteString(QStringLiteral("DServ"), QStringLiteral("PrzeliczIlosciPalWzg"), QStringLiteral("TEMP"));
    TFsonStanyZb t(db());
    t.TrybWyboru();
    EXPECT_TRUE(t.Siatka()->isColumnHidden(4));
    EXPECT_TRUE(t.GetData(zb, ilosc));
    EXPECT_EQ(ilosc, 1220000);
}

TEST_F(SondyOknaTest, TheConfigurationReadsAndSavesTheDriverSettings)
{
    auto s = CreateLocalReg(QStringLiteral("DSERV"));
    s->WriteInteger(QStringLiteral("SONDY"), QStringLiteral("Typ"), 101);
    s->WriteBool(QStringLiteral("SONDY"), QStringLiteral("Plugged"), true);
    // The name is stored in lower case on purpose: the window still has to match it to its COM3
    // item.
    s->WriteString(QStringLiteral("SONDY"), QStringLiteral("PortName"), QStringLiteral("com3"));
    s->WriteString(QStringLiteral("SONDY"), QStringLiteral("PortName_2"), QStringLiteral("COM12"));
    s->WriteInteger(QStringLiteral("COM3"), QStringLiteral("Speed"), 19200);
    global->WriteString(QStringLiteral("DServ"), QStringLiteral("PrzeliczIlosciPalWzg"), QStringLiteral("TEMP"));

    TFSondyKonfig k;
    EXPECT_EQ(k.Typ()->currentText(), QStringLiteral("Symulator-PumpSim"));
    EXPECT_EQ(k.Port()->currentText(), QStringLiteral("COM3"));
    // In the second port's list the index equals the port number, with COM0 at index 0.
    EXPECT_EQ(k.Port2()->currentIndex(), 12);
    EXPECT_TRUE(k.Plugged()->isChecked());
    EXPECT_TRUE(k.WgTemperatury()->isChecked());
    zdjecieSond(k, "konfiguracja-sond.png");

    // COM0: no second port, and no section written for it.
    k.Port2()->setCurrentIndex(0);
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    k.Zapisz();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Zapisać zmiany")});
    auto r = CreateLocalReg(QStringLiteral("DSERV"));
    EXPECT_EQ(r->ReadInteger(QStringLiteral("SONDY"), QStringLiteral("Typ"), 0), 101);
    EXPECT_EQ(r->ReadString(QStringLiteral("SONDY"), QStringLiteral("PortName_2"), QString()), QStringLiteral("COM0"));
    EXPECT_EQ(r->ReadInteger(QStringLiteral("COM3"), QStringLiteral("Speed"), 0), 19200);
    EXPECT_FALSE(r->KeyExists(QStringLiteral("COM0")));
    // COM12 was configured at the start, yet neither reading it nor replacing it with COM0 creates
    // a section for it.
    EXPECT_FALSE(r->KeyExists(QStringLiteral("COM12")));
    EXPECT_EQ(global->ReadString(QStringLiteral("DServ"), QStringLiteral("PrzeliczIlosciPalWzg"), QString()),
              QStringLiteral("TEMP"));

    // No: nothing written.
    k.Typ()->setCurrentIndex(2);
    prompt.answer = Prompt::No;
    k.Zapisz();
    EXPECT_EQ(r->ReadInteger(QStringLiteral("SONDY"), QStringLiteral("Typ"), 0), 101);
}

TEST_F(SondyOknaTest, SavingWithoutTheWorkstationScopeCreatesItAtLevelFiveHundred)
{
    // The settings form a tree linked by parentkeyid, so the recursive query collects DSERV and
    // everything below it. Deleting just the top row would leave its descendants behind.
    exec(QStringLiteral(
        "delete from rejestr where id in (with recursive t as (select id from rejestr where name = 'DSERV' and "
        "parentkeyid = (select id from rejestr where name = 'WORKSTATIONS' and parentkeyid = 0) "
        "union all select r.id from rejestr r join t on r.parentkeyid = t.id) select id from t)"));
    TSondyKonfigLogika l(global.get(), CreateLocalReg(QStringLiteral("DSERV")));
    EXPECT_FALSE(l.ScopeExists());
    TSondyKonfigDane d = l.ReadKonfig();
    // Reading a missing scope gives the first position in each list and a speed of 9600, and does
    // not create the scope.
    EXPECT_EQ(std::tuple(d.PortItem, d.Port2Item, d.Speed, d.TypItem), std::tuple(0, 0, 9600, 0));
    d.Plugged = true;
    d.TypItem = 1;
    d.Port2Item = 2;
    l.SaveAllKonfig(d);
    EXPECT_TRUE(l.ScopeExists());
    EXPECT_EQ(rows("select securitylevel from rejestr where name = 'DSERV' and parentkeyid = "
                   "(select id from rejestr where name = 'WORKSTATIONS' and parentkeyid = 0)"),
              "500");
    TSondyKonfigLogika again(global.get(), CreateLocalReg(QStringLiteral("DSERV")));
    const TSondyKonfigDane e = again.ReadKonfig();
    // A second logic object reads the values back, so they come from the store and not from the
    // object that saved them.
    EXPECT_EQ(std::tuple(e.Plugged, e.TypItem, e.PortItem, e.Port2Item), std::tuple(true, 1, 0, 2));
    EXPECT_TRUE(CreateLocalReg(QStringLiteral("DSERV"))->KeyExists(QStringLiteral("COM2")));

    // The kinds: 0 to 6 as stored, 101 the simulator, anything else unknown.
    EXPECT_EQ(PozycjaTypuSterownika(150), 7);
    EXPECT_EQ(PozycjaTypuSterownika(50), 0);
    EXPECT_EQ(TypSterownikaPozycji(7), 101);
    EXPECT_EQ(TypSterownikaPozycji(3), 3);
}

} // namespace
