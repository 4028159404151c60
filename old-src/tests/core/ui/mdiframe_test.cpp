#include "core/ui/mdiframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// A module window as the modules make them: a "Zamknij" button and an Esc
// shortcut that close it, a close that it may refuse.
class ModuleWindow : public QWidget
{
public:
    ModuleWindow()
    {
        bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
        connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
        new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    }
    QPushButton *bZamknij;
    bool refuse = false;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        event->setAccepted(!refuse);
    }
};

class MdiFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.resize(800, 600);
        main.setCentralWidget(area);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    QMdiSubWindow *frame(QWidget *w)
    {
        QMdiSubWindow *f = addModuleWindow(*area, w);
        f->show();
        area->setActiveSubWindow(f);
        w->setFocus();
        return f;
    }
    // Lets the deferred deletes and the queued close run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    QMainWindow main;
    QMdiArea *area = new QMdiArea;
};

} // namespace

TEST_F(MdiFrameTest, HoweverTheWindowEndsItsFrameGoesWithIt)
{
    const struct
    {
        const char *how;
        std::function<void(ModuleWindow *)> end;
    } rows[] = {
        {"its own Zamknij button", [](ModuleWindow *w) { w->bZamknij->click(); }},
        {"Esc", [](ModuleWindow *w) { QTest::keyClick(w->bZamknij, Qt::Key_Escape); }},
        {"closed by its logic", [](ModuleWindow *w) { w->close(); }},
        {"deleted by its module", [](ModuleWindow *w) { delete w; }},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.how);
        QPointer<ModuleWindow> w = new ModuleWindow;
        QPointer<QMdiSubWindow> f = frame(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        ASSERT_EQ(area->subWindowList().size(), 1);
        r.end(w);
        settle();
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(f.isNull());
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
}

TEST_F(MdiFrameTest, ADialogShownAsAChildTakesItsFrameWhenItIsDone)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "rejected");
        QPointer<QDialog> d = new QDialog;
        QPointer<QMdiSubWindow> f = frame(d);
        accept ? d->accept() : d->reject();
        settle();
        EXPECT_TRUE(d.isNull());
        EXPECT_TRUE(f.isNull());
    }
}

TEST_F(MdiFrameTest, ClosingTheFrameAsksTheWindowWhichMayRefuse)
{
    QPointer<ModuleWindow> w = new ModuleWindow;
    w->refuse = true;
    QPointer<QMdiSubWindow> f = frame(w);
    f->close();
    settle();
    EXPECT_EQ(w->asked, 1);
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    w->bZamknij->click();
    settle();
    ASSERT_FALSE(w.isNull()) << "a refused close of its own keeps the window";
    EXPECT_FALSE(f.isNull());
    EXPECT_EQ(w->asked, 2);

    w->refuse = false;
    f->close();
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(MdiFrameTest, ClosingOneWindowLeavesTheOthersAndTheirFrames)
{
    QPointer<ModuleWindow> a = new ModuleWindow;
    QPointer<ModuleWindow> b = new ModuleWindow;
    frame(a);
    QPointer<QMdiSubWindow> fb = frame(b);
    a->bZamknij->click();
    settle();
    EXPECT_TRUE(a.isNull());
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().first(), fb.data());
    EXPECT_EQ(fb->widget(), b.data());
}

TEST_F(MdiFrameTest, AWindowThatAsksToBeMaximisedGetsAMaximisedFrame)
{
    QMdiSubWindow *plain = frame(new ModuleWindow);
    QApplication::processEvents();
    EXPECT_FALSE(plain->isMaximized());
    plain->close();
    settle();
    auto *big = new ModuleWindow;
    big->setWindowState(Qt::WindowMaximized);
    QMdiSubWindow *f = frame(big);
    QApplication::processEvents();
    EXPECT_TRUE(f->isMaximized());
}
