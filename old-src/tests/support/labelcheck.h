#pragma once

// Labels that show a '&': a label's "&Paragony" is a mnemonic only when the
// label has a buddy to give the focus to; without one Qt draws the '&' itself.

#include <QStringList>

class QApplication;
class QLabel;
class QWidget;

namespace vask::test {

// True when the label, having no buddy, draws the '&' of a mnemonic ("N&IP")
// or both of a "&&"; a plain '&' before a blank ("Kowalski & Syn") is fine.
bool ShowsLiteralAmpersand(const QLabel &label);

// The labels of 'root' (itself included) that do, each as
// "<window class> <label name>: <text>".
QStringList LabelsShowingAmpersands(const QWidget &root);

// From now on every label that shows fails the running test when it draws an
// '&'; the GUI tests' main installs it, so every form a test shows is checked.
void CheckLabelsAsTheyShow(QApplication &app);

} // namespace vask::test
