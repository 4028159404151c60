// The fleet events browser and its filter dialog offscreen: the list and
// its texts, the filter taken back from the dialog, the refresh box, and the
// filter stored by "&Zamknij" but not by the close box.

#include "fleet/ui/fboev.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "admin/loginhandlers.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "fleet/extservers.h"
#include "seams/reports/okresraportu.h"
#include "support/recordedopeners.h"

#include "flotatest.h"
#include "zdjecie.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::fleet {
// Declared outside the unnamed namespace. Inside it, this would name another function, local to
// the file, and the link would fail.
ModuleRegistration FleetModule();

namespace {

using test::zdjecie;

class BOEventsWindowTest : public test::FleetTest
{
protected:
    // Two events an hour apart: a type 4 with a customer and a driver, and a later type 9 with
    // zero ids and a card number in its description. They differ in type and in time, so a filter
    // can tell them apart.
    void SetUp() override
    {
        FleetTest::SetUp();
        firma = customer(QStringLiteral("Transbud Sp. z o.o."));
        kierowca = vask::test::addDriver(db(), {.KontrahID = firma, .NrEwid = QStringLiteral("17"),
                                               .Nazwisko = QStringLiteral("Wiśniewski"), .Imie = QStringLiteral("Łukasz")})
                       .ID;
        exec(QStringLiteral("insert into boevents (id, eventtype, datado, kontrahid, kierowcaid, ilosc, description) values "
                            "(1, 4, '2026-03-01 10:00', %1, %2, 4523, null), (2, 9, '2026-03-01 11:00', 0, 0, 0, '7001002003')")
                 .arg(firma)
                 .arg(kierowca));
        user = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(user->CreateKey(QStringLiteral("\\USERS"), QStringLiteral("anna")));
        // The filter is kept for each user: the key has to exist before it becomes the default
        // path, and zapisany() reads relative to it.
        ASSERT_TRUE(user->SetDefaultPath(QStringLiteral("\\USERS\\anna"), false));
    }
    // The stored filter string, or an empty one when no filter has been saved.
    QString zapisany() { return user->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("BOEvents"), QString()); }
    qint32 firma = 0, kierowca = 0;
    std::unique_ptr<TRegAccess> user;
};

TEST_F(BOEventsWindowTest, TheModuleRegistersTheEventsBrowserTheRouteCardActionAndTheLoginsServers)
{
    vask::test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    const ModuleRegistration m = FleetModule();
    m.install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acPrzegladZdarzen")));
    EXPECT_TRUE(openers.Has(QStringLiteral("acKonfDPK")));
    StartupHooks hooks;
    m.startup(hooks);
    EXPECT_TRUE(bool(loginHandlers().afterLogin(LoginHandlers::UserLoginAfterServers)));
    EXPECT_EQ(ExtSrvMgr().EnumExtServers(IID_IUserLoginAfter), QStringList{CLASS_ImportOnUserLogin});
    // The login handlers are reached through a global function, not through the session, so done()
    // has to take the module's handler out again or it would stay for the tests that follow.
    m.done();
    EXPECT_FALSE(bool(loginHandlers().afterLogin(LoginHandlers::UserLoginAfterServers)));
}

TEST_F(BOEventsWindowTest, TheListShowsTheEventsAndTheFilterComesBackFromTheDialog)
{
    auto *w = new TFBOEvents(db(), {}, user.get(), nullptr);
    w->resize(1200, 400);
    ASSERT_EQ(w->grid->rowCount(), 2);
    EXPECT_EQ(w->grid->columnCount(), 17);
    // The newest event comes first: the 11:00 one is row 0 although it has the higher id. Its text
    // is completed from the description.
    EXPECT_EQ(w->grid->item(0, 0)->text(), QStringLiteral("Karta nie zarejestrowana 7001002003"));
    EXPECT_EQ(w->grid->item(1, 4)->text(), QStringLiteral("Wiśniewski Łukasz"));
    // The quantity is stored in hundredths, so 4523 is shown as 45,23 with a decimal comma.
    EXPECT_EQ(w->grid->item(1, 10)->text(), QStringLiteral("45,23"));
    EXPECT_FALSE(w->cbOdswiezaj->isChecked());
    zdjecie(*w, "przeglad_zdarzen.png");

    // The callback stands in for showing the dialog: it gets the dialog ready made, and returning
    // true accepts it. The period ends at 10:30, between the two events, and the type picks the
    // first one as well.
    w->UstawFiltr([](TfBOEventsFiltr &d) {
        d.dOd->setDate(QDate(2026, 3, 1));
        d.tOd->setTime(QTime(0, 0));
        d.dDo->setDate(QDate(2026, 3, 1));
        d.tDo->setTime(QTime(10, 30));
        d.cbData->setChecked(true);
        d.cbZdarzenia->setCurrentIndex(d.cbZdarzenia->findText(QStringLiteral("Tankowania")));
        zdjecie(d, "filtr_zdarzen.png");
        return true;
    });
    EXPECT_EQ(w->Dane().Filtr.EventType, 4);
    EXPECT_EQ(w->Dane().Filtr.DataDo, QDateTime(QDate(2026, 3, 1), QTime(10, 30)));
    ASSERT_EQ(w->grid->rowCount(), 1);
    EXPECT_EQ(w->grid->item(0, 0)->text(), QStringLiteral("Tankowanie"));

    // The refresh box starts the 5-second refresh, and the dialog pauses it.
    w->cbOdswiezaj->setChecked(true);
    EXPECT_TRUE(w->timer.isActive());
    EXPECT_EQ(w->timer.interval(), 5000);
    // Returning false cancels the dialog. The timer is stopped while the dialog is open and has to
    // start again on this path too, with the box still checked.
    w->UstawFiltr([&w](TfBOEventsFiltr &) {
        EXPECT_FALSE(w->timer.isActive());
        return false;
    });
    EXPECT_TRUE(w->timer.isActive());
    EXPECT_TRUE(w->cbOdswiezaj->isChecked());
    // This window was not closed, so the test frees it itself.
    delete w;
}

// The shared report period: 2026-02-01 00:00 to 2026-02-28 23:59:59 when asked.
class Luty : public reports::IWyborOkresu
{
public:
    // Puts itself in place as the period chooser and keeps the one before. The destructor puts
    // that one back, so the object has to live on the stack of the test that uses it.
    Luty() { m_old = reports::SetWyborOkresu(this); }
    ~Luty() override { reports::SetWyborOkresu(m_old); }
    bool WybierzOkresDatyCzasy(QDate &od, QTime &czasOd, QDate &do_, QTime &czasDo, bool ask) override
    {
        // Counts just the calls that would ask the user; a call with ask false gets the same dates
        // uncounted.
        pytania += ask ? 1 : 0;
        od = QDate(2026, 2, 1);
        do_ = QDate(2026, 2, 28);
        czasOd = QTime(0, 0);
        czasDo = QTime(23, 59, 59);
        return true;
    }
    int pytania = 0;

private:
    reports::IWyborOkresu *m_old = nullptr;
};

TEST_F(BOEventsWindowTest, AutodataTakesTheReportPeriodWhenAsked)
{
    // Set up before the dialog, so that a question asked while the dialog is being built would be
    // counted too. The zero below shows that opening it asks nothing.
    Luty okres;
    TfBOEventsFiltr d(db(), {});
    EXPECT_EQ(okres.pytania, 0);
    // A March date, so that the February one read back can only come from the button.
    d.dOd->setDate(QDate(2026, 3, 1));
    d.bAutodata->click();
    EXPECT_EQ(okres.pytania, 1);
    const TFiltrZdarzen f = d.Filtr();
    EXPECT_EQ(f.DataOd, QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    EXPECT_EQ(f.DataDo, QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
}

TEST_F(BOEventsWindowTest, OnlyTheCloseButtonStoresTheFilter)
{
    auto *w = new TFBOEvents(db(), {}, user.get(), nullptr);
    w->show();
    // Changed directly in the window's data, so there is something to lose when the window closes
    // without saving.
    w->Dane().Filtr.EventType = 4;
    w->close();   // the close box: frees the window, stores nothing
    QApplication::processEvents();
    EXPECT_TRUE(zapisany().isEmpty());

    w = new TFBOEvents(db(), {}, user.get(), nullptr);
    w->show();
    w->Dane().Filtr.EventType = 4;
    w->Dane().Filtr.Data = true;
    w->bZamknij->click();
    QApplication::processEvents();
    // Type 4 shows as 0004 and the switched-on Data as the 1 after it; fields left alone are
    // zeros. The layout has a fixed width, 38 characters here, so changing a field's width would
    // make stored filters unreadable.
    EXPECT_EQ(zapisany(), QStringLiteral("000410") + QString(32, u'0'));
    // The default is true, so reading false proves that the button also wrote the state of the
    // unchecked refresh box.
    EXPECT_FALSE(user->ReadBool(QStringLiteral("Ustawienia"), QStringLiteral("BOEventsRefresh"), true));
}

} // namespace
} // namespace vask::fleet
