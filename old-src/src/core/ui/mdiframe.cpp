#include "core/ui/mdiframe.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace vask {

QMdiSubWindow *addModuleWindow(QMdiArea &area, QWidget *window)
{
    // A closed window is deleted, so its end is one signal whatever closed it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A child widget's window state means nothing to Qt: a window that asks
    // to open maximised (as the family's forms may) asks it of its frame.
    const Qt::WindowStates asked = window->windowState();
    QMdiSubWindow *frame = area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    if (asked & Qt::WindowMaximized)
        frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    // Queued: the window is being destroyed when the signal comes, and a frame
    // closed first (which closed its window) is deleted before the call runs.
    QObject::connect(window, &QObject::destroyed, frame, &QWidget::close, Qt::QueuedConnection);
    return frame;
}

} // namespace vask
