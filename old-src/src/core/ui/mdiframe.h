#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vask {

// Puts a module window into a new frame of the main window's MDI area and
// answers the frame. The frame and its window go together: closing the frame
// (its title-bar button, the "Okno" menu) asks the window, which may refuse;
// the window closing itself (its own "Zamknij", Esc, the end of its job) or
// being deleted by its module closes the frame, so that no empty frame stays.
// Both are deleted once closed. A window whose state asks to be maximised
// gets a maximised frame. The caller shows them.
QMdiSubWindow *addModuleWindow(QMdiArea &area, QWidget *window);

} // namespace vask
