#pragma once

// A main window with its MDI area for a module's window tests: it frames a
// window as the program's main window does (core/ui/mdiframe.h).

#include "core/ui/mdiframe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace vask::test {

class MdiHost
{
public:
    MdiHost()
    {
        main.resize(1024, 700);
        main.setCentralWidget(area);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            ADD_FAILURE() << "the main window does not show";
    }
    // Frames 'window', shows it and makes it the active one, its focus inside.
    QMdiSubWindow *show(QWidget *window)
    {
        QMdiSubWindow *frame = addModuleWindow(*area, window);
        window->show();
        frame->show();
        area->setActiveSubWindow(frame);
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            ADD_FAILURE() << "the main window does not become active";
        return frame;
    }
    qsizetype frames() const { return area->subWindowList().size(); }
    // Lets deferred deletes and queued calls run, as the event loop would.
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

} // namespace vask::test
