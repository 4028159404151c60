// Not a test: draws the README's picture of the main window with the
// sales-document browser open on the demo station, after "Faktura z
// paragonów" has invoiced two receipts. Run under a display (the xcb
// platform) with the test cluster's socket folder in VASK_TEST_PGHOST and the
// picture's file in VASK_SCREENSHOT.

#include "demoinvoice.h"
#include "demoprogram.h"

#include "core/util/clock.h"

#include <QApplication>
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
