/*
 * Tests the cashier report's window by working its controls and reading the record it would hand
 * to the printout. The fixture supplies users, a settings store and a fixed clock; a helper
 * fetches the record anew after each change. The tests follow how the cashier list and the
 * "everyone" box drive each other, how the section boxes set the detail flags, and how a stored
 * setting ties the period to the latest daily report.
 */
#include "reports/cash/ui/frapkasjera.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"

#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using reports::TfRapK;
using reports::TPSRapK;

// Three active cashiers and one who left.
class FRapKTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The windows read and write their settings through this object, so it needs its path
        // before the first one is built.
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        addUser(db(), {.ID = 4, .LogName = QStringLiteral("anna"), .Imie = QStringLiteral("Anna"), .Nazwisko = QStringLiteral("Nowak")});
        addUser(db(), {.ID = 5, .LogName = QStringLiteral("adam"), .Imie = QStringLiteral("Adam"), .Nazwisko = QStringLiteral("Baran")});
        addUser(db(), {.ID = 6, .LogName = QStringLiteral("iza"), .Imie = QStringLiteral("Iza"), .Nazwisko = QStringLiteral("Kot")});
        // Adamska would sort before Baran, so an inactive user let into the list would change both
        // the count and the order.
        addUser(db(), {.ID = 7, .Aktywny = false, .LogName = QStringLiteral("ewa"), .Imie = QStringLiteral("Ewa"),
                       .Nazwisko = QStringLiteral("Adamska")});
    }
    // GetPrnSource hands out an untyped pointer, and the ID tells which record it is, so the ID is
    // checked before the cast. Returning a copy keeps an earlier result unchanged when the window
    // fills its record again.
    TPSRapK zrodlo(TfRapK &w)
    {
        void *rekord = nullptr;
        quint16 id = 0;
        EXPECT_TRUE(w.GetPrnSource(rekord, id));
        EXPECT_EQ(id, reports::WydrukRapK);
        return *static_cast<TPSRapK *>(rekord);
    }

    std::unique_ptr<TRegAccess> global;
    ManualClock zegar{QDateTime(QDate(2026, 3, 5), QTime(12, 30))};
};

TEST_F(FRapKTest, AllCheckedSendsEveryActiveCashierInSurnameOrderAndNoneIsEveryone)
{
    TfRapK w(db(), global.get(), &zegar);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Raport kasjera"));
    ASSERT_EQ(w.CbUsers->count(), 3);
    EXPECT_TRUE(w.cbWszyscy->isChecked());
    TPSRapK p = zrodlo(w);
    // Everyone is sent as an empty list, not as a list of all IDs.
    EXPECT_TRUE(p.KasjerzyID.isEmpty());
    EXPECT_TRUE(p.KasjerzyNazwiska.isEmpty());
    EXPECT_EQ(p.KasjerID, 0);

    w.PopupMenuUsers->actions().at(1)->trigger(); // "Zaznacz wszystkich"
    EXPECT_FALSE(w.cbWszyscy->isChecked());
    p = zrodlo(w);
    // The order is by surname, Baran, Kot, Nowak, hence 5,6,4 and not the order of the IDs. The
    // names must follow the same order.
    EXPECT_EQ(p.KasjerzyID, QStringLiteral("5,6,4"));
    EXPECT_EQ(p.KasjerzyNazwiska, QStringLiteral("Baran Adam,Kot Iza,Nowak Anna"));

    // One unchecked by hand keeps the others; the last unchecked checks "Wszyscy".
    w.CbUsers->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w.GetKasjerIds(), QStringLiteral("5,4"));
    EXPECT_FALSE(w.cbWszyscy->isChecked());
    w.CbUsers->item(0)->setCheckState(Qt::Unchecked);
    w.CbUsers->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(w.cbWszyscy->isChecked());
    w.CbUsers->item(2)->setCheckState(Qt::Checked);
    EXPECT_FALSE(w.cbWszyscy->isChecked());
    w.cbWszyscy->click();
    EXPECT_TRUE(w.GetKasjerIds().isEmpty());
    // Clearing through the menu also empties the list, but leaves "Wszyscy" unchecked, unlike
    // unchecking the last cashier by hand.
    w.PopupMenuUsers->actions().at(1)->trigger();
    w.PopupMenuUsers->actions().at(0)->trigger(); // "Odznacz wszystkich"
    EXPECT_TRUE(w.GetKasjerIds().isEmpty());
    EXPECT_FALSE(w.cbWszyscy->isChecked());
}

// DokDet is set on either route, by the payments box or by cbInne. ParDet follows the receipts
// choice, which can be changed only while cbInne is checked.
TEST_F(FRapKTest, TheDailyPaymentsAloneDetailTheDocumentsAndOthersEnableTheReceiptsChoice)
{
    TfRapK w(db(), global.get(), &zegar);
    EXPECT_FALSE(w.rgParDet->isEnabled());
    w.cbPlatnosci->setChecked(true);
    TPSRapK p = zrodlo(w);
    EXPECT_TRUE(p.PlatnDet);
    EXPECT_TRUE(p.DokDet);
    EXPECT_TRUE(p.ParDet); // item 0 read even while the group is disabled
    EXPECT_FALSE(w.cbInne->isChecked());

    w.cbPlatnosci->setChecked(false);
    // click() emits clicked as well as toggled, as a user's click does; setChecked() emits toggled
    // alone.
    w.cbInne->click();
    EXPECT_TRUE(w.rgParDet->isEnabled());
    w.rbZbiorczo->setChecked(true);
    w.cbKW->setChecked(true);
    p = zrodlo(w);
    EXPECT_TRUE(p.DokDet);
    EXPECT_FALSE(p.ParDet);
    EXPECT_FALSE(p.PlatnDet);
    EXPECT_TRUE(p.KWDet);
    // KW and KP are separate flags, so checking one must not set the other.
    EXPECT_FALSE(p.KPDet);
    w.cbInne->click();
    EXPECT_FALSE(w.rgParDet->isEnabled());
}

TEST_F(FRapKTest, OnlyFromTheLastDailyReportLocksThePeriod)
{
    {
        TfRapK w(db(), global.get(), &zegar);
        // This test has not written the value yet, so building the window must leave it in the
        // settings, switched off.
        EXPECT_TRUE(global->ValueExists(QStringLiteral("Raporty"), QStringLiteral("RaportKasjeraTylkoOdOstatniegoD5")));
        EXPECT_TRUE(w.deDataOd->isEnabled());
    }
    ASSERT_TRUE(global->WriteBool(QStringLiteral("Raporty"), QStringLiteral("RaportKasjeraTylkoOdOstatniegoD5"), true));
    {
        // No daily report at all: from the zero date.
        TfRapK w(db(), global.get(), &zegar);
        EXPECT_EQ(w.DataOd(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        EXPECT_EQ(w.DataDo(), zegar.now());
        // The element type is spelled out because the pointers are of different widget classes,
        // from which a plain braced list could not deduce one.
        for (QWidget *c : std::initializer_list<QWidget *>{w.deDataOd, w.teCzasOd, w.deDataDo, w.teCzasDo, w.btnAutodata})
            EXPECT_FALSE(c->isEnabled());
        EXPECT_FALSE(w.acAutodata->isEnabled());
    }
    addD5Header(db(), {.ID = 1, .Numer = QStringLiteral("1/2026"), .DataOd = QDateTime(QDate(2026, 3, 3), QTime(6, 0)),
                       .DataDo = QDateTime(QDate(2026, 3, 4), QTime(6, 0))});
    // The newer report ends at 06:15 on 5 March, and that end becomes the start of the period. The
    // older report's end, 06:00 on 4 March, must not be picked.
    addD5Header(db(), {.ID = 2, .Numer = QStringLiteral("2/2026"), .DataOd = QDateTime(QDate(2026, 3, 4), QTime(6, 0)),
                       .DataDo = QDateTime(QDate(2026, 3, 5), QTime(6, 15))});
    TfRapK w(db(), global.get(), &zegar);
    EXPECT_EQ(w.DataOd(), QDateTime(QDate(2026, 3, 5), QTime(6, 15)));
    const QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/frapkasjera.png")));
    }
}

} // namespace
} // namespace vask::test
