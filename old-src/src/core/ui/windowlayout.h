#pragma once

class QMdiSubWindow;
class QWidget;

namespace vask {

class TRegAccess;

// A module window opens on a workstation as it was last closed there: the
// size of its frame and the widths of its grids' columns, kept in the
// workstation's settings under the key "Okna\<the window's class>":
//   "Szerokosc", "Wysokosc"  the frame's size (a maximised or minimised
//                            window leaves the size kept before);
//   "Kolumny<n>"             the n-th grid's widths, one "<title>\t<width>"
//                            line a column: a grid that lays its columns out
//                            anew for another order keeps each one's width.
// Nothing is kept for a window without a class of its own.
void RestoreWindowLayout(QMdiSubWindow *frame, TRegAccess &workstation);
void SaveWindowLayout(const QMdiSubWindow *frame, TRegAccess &workstation);

// Restores the window's layout now and saves it whenever the window is
// closed; 'workstation' must outlive the frame.
void RememberWindowLayout(QMdiSubWindow *frame, TRegAccess &workstation);

} // namespace vask
