#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace vask {

// Every message box and question of the program goes through one prompt, so
// tests can answer them. The default shows a QMessageBox; a test installs its
// own with setPrompt() and gets the old one back to restore.
class Prompt
{
public:
    virtual ~Prompt() = default;
    virtual QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                                const QString &caption, const QString &text,
                                                QMessageBox::StandardButtons buttons) = 0;
};

Prompt &prompt();
Prompt *setPrompt(Prompt *replacement);

} // namespace vask
