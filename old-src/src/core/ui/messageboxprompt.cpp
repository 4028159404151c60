/*
 * Answers the program's prompts with QMessageBox. Prompt's icon and button values are cast
 * straight to Qt's, and the pressed button is cast back the same way. Once installMessageBoxPrompt
 * has run, prompts made through the Prompt interface open these modal boxes.
 */
#include "core/ui/messageboxprompt.h"

#include <QMessageBox>
#include <QWidget>

namespace vask {

// The casts below rely on equal numbers, so a difference in any of these stops the build instead
// of showing a wrong icon or button.
static_assert(int(Prompt::Information) == int(QMessageBox::Information));
static_assert(int(Prompt::Warning) == int(QMessageBox::Warning));
static_assert(int(Prompt::Critical) == int(QMessageBox::Critical));
static_assert(int(Prompt::Question) == int(QMessageBox::Question));
static_assert(int(Prompt::Ok) == int(QMessageBox::Ok));
static_assert(int(Prompt::Save) == int(QMessageBox::Save));
static_assert(int(Prompt::Yes) == int(QMessageBox::Yes));
static_assert(int(Prompt::No) == int(QMessageBox::No));
static_assert(int(Prompt::Abort) == int(QMessageBox::Abort));
static_assert(int(Prompt::Retry) == int(QMessageBox::Retry));
static_assert(int(Prompt::Ignore) == int(QMessageBox::Ignore));
static_assert(int(Prompt::Cancel) == int(QMessageBox::Cancel));

QWidget *promptWindow(const PromptParent &parent)
{
    // Null when the parent is no widget; the box then opens without a parent.
    return qobject_cast<QWidget *>(parent.window());
}

Prompt::StandardButton MessageBoxPrompt::message(PromptParent parent, Icon icon, const QString &caption,
                                                 const QString &text, StandardButtons buttons)
{
    // NoButton leaves the choice of default to QMessageBox.
    return messageWithDefault(parent, icon, caption, text, buttons, NoButton);
}

Prompt::StandardButton MessageBoxPrompt::messageWithDefault(PromptParent parent, Icon icon, const QString &caption,
                                                            const QString &text, StandardButtons buttons,
                                                            StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::Icon(icon), caption, text, QMessageBox::StandardButtons(buttons.toInt()),
                    promptWindow(parent));
    // A default that is not among the shown buttons is ignored.
    if (defaultButton != NoButton && buttons.testFlag(defaultButton))
        box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    return StandardButton(box.exec());
}

void installMessageBoxPrompt()
{
    // Static, so the address given to setPrompt stays valid after this function returns.
    static MessageBoxPrompt box;
    setPrompt(&box);
}

} // namespace vask
