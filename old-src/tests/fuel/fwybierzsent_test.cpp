/*
 * Tests the choice of a SENT number from the service's lists, against a simulator that stands for
 * the service. The dialog first shows drivers, then the numbers for the chosen driver, and the
 * delivery window takes over the result. When the service fails or has no drivers, the same route
 * ends in manual entry instead. The fixture's registry carries the simulator's address and login,
 * so each service object made by serwis() or by the delivery window's factory talks to the
 * simulator.
 */
#include "fuel/ui/fwybierzsent.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "fuel/ui/fdostpal.h"
#include "sentsimulator.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace vask::fuel {
namespace {

class FWybierzSentTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>();
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        reg->WriteString(kSENTSekcja, QStringLiteral("URL"), sim.url());
        reg->WriteString(kSENTSekcja, QStringLiteral("Login"), sim.login);
        ASSERT_TRUE(TSENTSerwis::ZapiszHaslo(*reg, sim.haslo));
        // The station number is part of the key under which the simulator keeps its lists: driver
        // K1 and station ST1 give "K1/ST1" below.
        reg->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), QStringLiteral("ST1"));
        // The middle entry has an empty number and must not reach the grid, so three entries give
        // two rows.
        sim.listy[QStringLiteral("K1/ST1")] =
            "[{\"SENT\":\"SENT20240130000001\",\"Data\":\"2024-01-30 00:00:00\",\"Towary\":\"PB95\"},"
            "{\"SENT\":\"\",\"Data\":\"2024-01-30 00:00:00\",\"Towary\":\"\"},"
            "{\"SENT\":\"SENT20240131123456\",\"Data\":\"2024-01-31 00:00:00\",\"Towary\":\"ON\"}]";
        // The factory is static and captures this fixture, so it has to be cleared in TearDown()
        // before reg goes away.
        TfDostPal::SetSENTFabryka([this] { return std::make_unique<TSENTSerwis>(reg.get()); });
    }
    void TearDown() override
    {
        TfDostPal::SetSENTFabryka({});
        reg.reset();
        logState.reset();
    }
    // The service gets a bare pointer to reg, so it must be destroyed before TearDown() resets it.
    std::unique_ptr<TSENTSerwis> serwis() { return std::make_unique<TSENTSerwis>(reg.get()); }

    test::SentSimulator sim;
    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<TRegAccess> reg;
};

TEST_F(FWybierzSentTest, ADriverThenANumber)
{
    TFWybierzSent dlg(nullptr, serwis());
    // Login and the driver list come before PokazKierowcow(), which has nothing to show until they
    // have succeeded.
    ASSERT_TRUE(dlg.dm().DoLogin());
    ASSERT_TRUE(dlg.dm().PobierzKierowcow());
    dlg.PokazKierowcow();
    dlg.show();
    // The driver without a name is left out.
    ASSERT_EQ(dlg.gridKierowcy->rowCount(), 2);
    EXPECT_EQ(dlg.gridKierowcy->item(0, 1)->text(), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(dlg.strony->currentIndex(), 0);
    EXPECT_EQ(dlg.btnBrak->text(), QStringLiteral("Brak kierowcy na liście"));
    dlg.gridKierowcy->selectRow(0);
    dlg.btnWybierz->click();
    // The same two buttons serve both pages; after a driver is taken, the page and their captions
    // change together.
    EXPECT_EQ(dlg.strony->currentIndex(), 1);
    EXPECT_EQ(dlg.btnWybierz->text(), QStringLiteral("Wybierz SENT"));
    EXPECT_EQ(dlg.btnBrak->text(), QStringLiteral("Brak kodu SENT na liście"));
    ASSERT_EQ(dlg.gridSENT->rowCount(), 2);
    // The date is the first eleven characters of "2024-01-31 00:00:00", so the space at the end is
    // expected.
    EXPECT_EQ(dlg.gridSENT->item(1, 0)->text(), QStringLiteral("2024-01-31 "));
    // The last row is current.
    EXPECT_EQ(dlg.GetSENT(), QStringLiteral("SENT20240131123456"));
    EXPECT_EQ(dlg.GetTowary(), QStringLiteral("ON"));

    const QString folder = [] {
        QString f = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
        if (f.isEmpty())
            f = QDir::tempPath() + QStringLiteral("/vask-fuel-screens");
        QDir().mkpath(f);
        return f;
    }();
    // Lets Qt handle the pending layout and paint events before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(folder + QStringLiteral("/fwybierzsent.png")));

    // A row whose number holds no "SENT" keeps the dialog open.
    dlg.gridSENT->item(1, 1)->setText(QStringLiteral("123"));
    dlg.btnWybierz->click();
    EXPECT_TRUE(dlg.isVisible());
    dlg.gridSENT->item(1, 1)->setText(QStringLiteral("SENT20240131123456"));
    dlg.btnWybierz->click();
    EXPECT_EQ(dlg.result(), int(TFWybierzSent::Wybrano));
}

TEST_F(FWybierzSentTest, TheServiceFailingLeadsToManualEntry)
{
    struct Case
    {
        const char *name;
        std::function<void(test::SentSimulator &)> ustaw;
        const char *komunikat;
    };
    // The first case fails at login and puts the status in the message; the second logs in but
    // gets an empty list. Both have to end in the same way for the caller: nothing chosen, manual
    // entry allowed.
    const Case cases[] = {
        {"401", [](test::SentSimulator &s) { s.statusLoginu = 401; }, "Nie można pobrać listy.\r\nStatus = 401"},
        {"no drivers", [](test::SentSimulator &s) { s.kierowcy = "[]"; },
         "Lista kierowców jest pusta! Wpisz numer SENT/SENTZB."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        sim.ustaw(k.ustaw);
        // A new prompt for each case keeps value(0) the message of that case. If no message came,
        // value(0) is an empty string and the comparison fails without a crash.
        test::ScriptedPrompt p;
        const TWyborSENT w = WybierzSENT(nullptr, serwis());
        EXPECT_FALSE(w.wybrano);
        EXPECT_TRUE(w.reczny);
        EXPECT_EQ(p.texts.value(0), QString::fromUtf8(k.komunikat));
        EXPECT_EQ(p.captions.value(0), QStringLiteral("SENT"));
        EXPECT_EQ(p.icons.value(0), Prompt::Critical);
        // The simulator is shared by all the cases, so its good answers are restored; a login
        // status left at 401 would hide the empty driver list.
        sim.ustaw([](test::SentSimulator &s) {
            s.statusLoginu = 200;
            s.kierowcy = "[{\"ID\":\"K1\",\"Nazwisko\":\"Jan Kowalski\",\"NrDowodu\":\"ABC123\"}]";
        });
    }
}

TEST_F(FWybierzSentTest, TheDeliveryWindowTakesTheChosenNumberOrOpensTheField)
{
    // With this switch on, the number field starts read-only and the technical code's button
    // disabled. Both settings are written before the window is built.
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("NrSentKontrola"), true);
    reg->WriteString(kSENTSekcja, QStringLiteral("Techniczny"), QStringLiteral("SENT00000000000000"));
    TfDostPal o(nullptr, db(), reg.get());
    EXPECT_TRUE(o.edNrZap->isReadOnly());
    EXPECT_FALSE(o.btnSentTechniczny->isEnabled());
    EXPECT_EQ(o.KodSentTechniczny(), QStringLiteral("SENT00000000000000"));
    EXPECT_EQ(o.lbNrZap->text(), QStringLiteral("Numer SENT"));

    // The modal dialog is answered once it shows: the first driver, the last number.
    QTimer t;
    t.setInterval(10);
    int kroki = 0;
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto *dlg = dynamic_cast<TFWybierzSent *>(QApplication::activeModalWidget());
        if (!dlg) {
            // Polling stops after about five seconds, 500 ticks of 10 ms, if the dialog does not
            // appear.
            if (++kroki > 500)
                t.stop();
            return;
        }
        // The timer is stopped before the clicks so that a later tick cannot press the buttons
        // again.
        t.stop();
        dlg->btnWybierz->click();
        dlg->btnWybierz->click();
        // If the second click was refused, the dialog is closed here; otherwise WybierzSENT()
        // would wait for ever.
        if (dlg->isVisible())
            dlg->done(TFWybierzSent::Anulowano);
    });
    t.start();
    o.WybierzSENT();
    EXPECT_EQ(o.edNrZap->text(), QStringLiteral("SENT20240131123456"));
    EXPECT_EQ(o.lbSent->text(), QStringLiteral("SENT20240131123456  paliwa: ON"));
    // A number taken from the list must not open the field for typing.
    EXPECT_TRUE(o.edNrZap->isReadOnly());
    o.resize(1000, 720);
    o.show();
    QApplication::processEvents();
    {
        QString f = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
        if (f.isEmpty())
            f = QDir::tempPath() + QStringLiteral("/vask-fuel-screens");
        QDir().mkpath(f);
        EXPECT_TRUE(o.grab().save(f + QStringLiteral("/fdostpal_sent.png")));
    }

    sim.ustaw([](test::SentSimulator &s) { s.statusLoginu = 401; });
    {
        // This prompt takes the failure message and ends with the block, so the first text in the
        // next prompt is the question about the technical code.
        test::ScriptedPrompt p;
        o.WybierzSENT();
    }
    EXPECT_FALSE(o.edNrZap->isReadOnly());
    EXPECT_TRUE(o.btnSentTechniczny->isEnabled());
    test::ScriptedPrompt p;
    p.answer = Prompt::Yes;
    o.btnSentTechniczny->click();
    EXPECT_EQ(p.texts.value(0), QStringLiteral("Czy chcesz ustawić kod SENT techniczny?"));
    EXPECT_EQ(o.edNrZap->text(), QStringLiteral("SENT00000000000000"));
}

} // namespace
} // namespace vask::fuel
