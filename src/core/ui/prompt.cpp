/*
 * Holds the current prompt, at first one that shows a modal QMessageBox.
 */
#include "core/ui/prompt.h"

namespace vask {

namespace {

class MessageBoxPrompt final : public Prompt
{
public:
    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &caption, const QString &text,
                                        QMessageBox::StandardButtons buttons) override
    {
        QMessageBox box(icon, caption, text, buttons, parent);
        return QMessageBox::StandardButton(box.exec());
    }
};

MessageBoxPrompt g_default;
Prompt *g_current = &g_default;

} // namespace

Prompt &prompt() { return *g_current; }

// Null brings the built-in prompt back. The replacement is not owned here, so its caller must keep
// it alive until another one is installed.
Prompt *setPrompt(Prompt *replacement)
{
    Prompt *old = g_current;
    g_current = replacement ? replacement : &g_default;
    return old;
}

} // namespace vask
