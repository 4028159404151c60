#pragma once

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QString>

namespace vask {

// The window a message box stands over. A form passes itself (a QWidget,
// taken as its QObject so that logic links no widgets); logic passes on the
// one its form gave it, or nothing. A window closed meanwhile is forgotten.
class PromptParent
{
public:
    PromptParent() = default;
    PromptParent(QObject *window) : m_window(window) {}
    template <typename T>
    PromptParent(const QPointer<T> &window) : m_window(window.data())
    {
    }
    QObject *window() const { return m_window; }

private:
    QPointer<QObject> m_window;
};

// Every message box and question of the program goes through one prompt, so
// tests can answer them. The program installs the message box at start
// (core/ui/messageboxprompt.h); a test installs its own with setPrompt() and
// gets the old one back to restore. Until one is installed a message is
// logged and answered as if the box were closed: Cancel, No or Abort where
// offered, a lone button itself, otherwise NoButton.
class Prompt
{
public:
    // The values are QMessageBox's, so the box takes them as they are.
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };
    enum StandardButton {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Save = 0x00000800,
        Yes = 0x00004000,
        No = 0x00010000,
        Abort = 0x00040000,
        Retry = 0x00080000,
        Ignore = 0x00100000,
        Cancel = 0x00400000,
    };
    Q_DECLARE_FLAGS(StandardButtons, StandardButton)

    virtual ~Prompt() = default;
    // The button chosen.
    virtual StandardButton message(PromptParent parent, Icon icon, const QString &caption, const QString &text,
                                   StandardButtons buttons) = 0;
    // As message(), with 'defaultButton' the one Enter presses (a question
    // whose Yes cannot be undone defaults to No). A prompt that shows no box
    // answers as message() does.
    virtual StandardButton messageWithDefault(PromptParent parent, Icon icon, const QString &caption,
                                              const QString &text, StandardButtons buttons,
                                              StandardButton defaultButton)
    {
        (void)defaultButton;
        return message(parent, icon, caption, text, buttons);
    }
};
Q_DECLARE_OPERATORS_FOR_FLAGS(Prompt::StandardButtons)

Prompt &prompt();
// Installs 'replacement' (null: the logging one) and answers the previous one.
Prompt *setPrompt(Prompt *replacement);

// The answer of a box closed without a choice among 'buttons'.
Prompt::StandardButton closedAnswer(Prompt::StandardButtons buttons);

} // namespace vask
