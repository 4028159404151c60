#pragma once

#include "core/ui/prompt.h"

class QWidget;

namespace vask {

// The program's prompt: a modal QMessageBox over the parent's window.
class MessageBoxPrompt final : public Prompt
{
public:
    StandardButton message(PromptParent parent, Icon icon, const QString &caption, const QString &text,
                           StandardButtons buttons) override;
    StandardButton messageWithDefault(PromptParent parent, Icon icon, const QString &caption, const QString &text,
                                      StandardButtons buttons, StandardButton defaultButton) override;
};

// Makes the message box the program's prompt for its life (called at start,
// once the application object exists).
void installMessageBoxPrompt();

// The widget a box stands over: the parent's window if it is a widget.
QWidget *promptWindow(const PromptParent &parent);

} // namespace vask
