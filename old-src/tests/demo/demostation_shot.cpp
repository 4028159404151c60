// Not a test: draws the README's picture of the main window with the
// sales-document browser open on the demo station, after "Faktura z
// paragonów" has invoiced two receipts; and, with VASK_SCREENSHOTS naming a
// folder, the pictures of "Stan dystrybutorów", the first-administrator
// dialog and the contractor chooser, to look at. Run under a display (the
// xcb platform) with the test cluster's socket folder in VASK_TEST_PGHOST and
// the picture's file in VASK_SCREENSHOT.

#include "demoinvoice.h"
#include "demoprogram.h"

#include "admin/ui/pierwszyadminform.h"
#include "admin/useradmin.h"
#include "app/shell/forecourtview.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/schema/stationschema.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// A station as scripts/demo fills it by default.
class DemoStationShot : public test::DemoProgramTest
{
protected:
    demo::DemoOptions demoOptions() const override { return demo::DemoOptions(); }
};

} // namespace

TEST_F(DemoStationShot, TheDocumentBrowserWithTheInvoiceOfTwoReceipts)
{
    const QString file = qEnvironmentVariable("VASK_SCREENSHOT");
    ASSERT_FALSE(file.isEmpty()) << "VASK_SCREENSHOT names the picture's file";
    test::DemoInvoice invoice;
    QString error;
    ASSERT_TRUE(test::InvoiceTwoDemoReceipts(db(), summary.from, summary.to, systemClock(), invoice, error))
        << error.toStdString();

    const int code = runProgram([&](app::TfVask &window) {
        ASSERT_TRUE(window.Execute(QStringLiteral("acPrzegladDokRozch")));
        QTest::qWait(300);
        const QList<QMdiSubWindow *> subs = window.MdiArea->subWindowList();
        ASSERT_EQ(subs.size(), 1);
        subs[0]->showMaximized();
        window.StatusTick();
        QTest::qWait(500);
        EXPECT_TRUE(window.grab().save(file));
    });
    EXPECT_EQ(code, 0);
}

TEST_F(DemoStationShot, TheForecourtTheFirstAdministratorAndTheContractorChooser)
{
    const QString folder = qEnvironmentVariable("VASK_SCREENSHOTS");
    ASSERT_FALSE(folder.isEmpty()) << "VASK_SCREENSHOTS names the pictures' folder";
    QDir().mkpath(folder);
    const int code = runProgram([&](app::TfVask &window) {
        // The program's main adds the row.
        app::RegisterForecourtViewAction();
        window.BuildMenus();
        ASSERT_TRUE(window.Execute(QStringLiteral("acStanDystrybutorow")));
        QTest::qWait(2500); // the gauges come 2 s after the start
        const QList<QMdiSubWindow *> subs = window.MdiArea->subWindowList();
        ASSERT_EQ(subs.size(), 1);
        std::printf("  Stan dystrybutorów: frame %dx%d\n", subs[0]->width(), subs[0]->height());
        EXPECT_TRUE(subs[0]->grab().save(folder + QStringLiteral("/stan_dystrybutorow.png")));
        window.StatusTick();
        EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/okno_glowne.png")));
        std::printf("  status bar: %s\n", window.StatusText(5).toUtf8().constData());

        contractors::TFWybKontrah chooser(nullptr, db());
        chooser.show();
        QTest::qWait(300);
        EXPECT_TRUE(chooser.grab().save(folder + QStringLiteral("/wybor_kontrahenta.png")));
        std::printf("  contractor chooser: %dx%d\n", chooser.width(), chooser.height());
    });
    EXPECT_EQ(code, 0);

    // The dialog of a station without users, on a database of its own.
    test::TestDatabase empty(QStringLiteral("vask_station_2128"),
                             [](QSqlDatabase &d, QString *e) { return db::createStationSchema(d, e); });
    ASSERT_TRUE(empty.isValid()) << empty.error().toStdString();
    UserAdmin admin(empty.db(), &systemClock(), [] { return TRecUzytkownikDesc{}; });
    TfPierwszyAdministrator dialog(admin);
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kierownik"));
    QTest::qWait(200);
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/pierwszy_administrator.png")));
    std::printf("  first administrator: %dx%d, typed into %s\n", dialog.width(), dialog.height(),
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toUtf8().constData() : "none");
}
