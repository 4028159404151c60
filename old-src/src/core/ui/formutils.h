#pragma once

#include <QString>

#include <stdexcept>

class QFormLayout;
class QLabel;
class QWidget;

namespace vask {

// A resource of the program that is missing or cannot be read.
class EResNotFound : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// QFormLayout gives a row's label a buddy only when the row's field is a
// widget; this gives the label of every row whose field is a layout (a line
// edit with its "..." button) the first widget of it that takes the focus, so
// that a label's mnemonic ("N&IP") works instead of showing its '&'.
void buddyLayoutRows(QFormLayout *form);

// The program's main window: the first top-level QMainWindow; null when none.
QWidget *MainForm();

// Shows 'form' over a dimmed full-screen layer. With 'modal' the form runs as a
// modal dialog (it must be a QDialog) and its result comes back, the layer
// staying until it closes; otherwise the form is shown, 0 comes back and the
// layer goes as the call ends. 'center' (only with 'dim') centres the form on
// the screen.
int ShowFormDimmed(QWidget *form, bool dim, bool center, bool modal);

// Loads the PNG stored among the program's resources as ":/<resName>" into the
// label, first resized to the label's size when 'resize'. Raises
// EResNotFound when there is no such resource or it is no readable PNG.
void LoadPngResource(const QString &resName, bool resize, QLabel *image);

// Brings a window of this program to the front (restoring it when minimised);
// true when it is the active window afterwards.
bool ForceForegroundWindow(QWidget *window);

// The same for the top-level window of this program with exactly this caption;
// false when there is none. Windows of other programs cannot be reached from
// here on a Linux desktop.
bool ActivateWindowByCaption(const QString &caption);

} // namespace vask
