#pragma once

#include "db/session/mainodac.h"
#include "db/upgrade/upgradestructures.h"

#include <QString>

class QTextStream;

namespace vask::app {

// What the start tells the user and asks: the program has no window yet, so
// the console stands in; tests record. 'caption' is the dialog's title.
class StartupPrompt
{
public:
    virtual ~StartupPrompt() = default;
    virtual void showError(const QString &caption, const QString &text) = 0;
    virtual void showWarning(const QString &caption, const QString &text) = 0;
    virtual void showInformation(const QString &caption, const QString &text) = 0;
    virtual bool askYesNo(const QString &caption, const QString &text) = 0;
    // True when the prompt already writes to the error stream, so that a
    // start-up error is not written there twice.
    virtual bool writesToErrorStream() const { return false; }
};

// "caption: text" lines on 'out'; a question is answered by a line read from
// 'in': "t", "tak", "y" or "yes" (any case) is yes, anything else or the end of
// the input is no.
class ConsolePrompt : public StartupPrompt
{
public:
    ConsolePrompt(QTextStream &in, QTextStream &out) : m_in(in), m_out(out) {}
    void showError(const QString &caption, const QString &text) override;
    void showWarning(const QString &caption, const QString &text) override;
    void showInformation(const QString &caption, const QString &text) override;
    bool askYesNo(const QString &caption, const QString &text) override;
    bool writesToErrorStream() const override { return true; }

private:
    void line(const QString &caption, const QString &text);
    QTextStream &m_in;
    QTextStream &m_out;
};

// The database session's and the upgrade's messages, through a prompt.
class PromptSessionMessages : public db::SessionMessages
{
public:
    explicit PromptSessionMessages(StartupPrompt &prompt) : m_prompt(prompt) {}
    void showError(const QString &caption, const QString &text) override { m_prompt.showError(caption, text); }
    bool askYesNo(const QString &caption, const QString &text) override { return m_prompt.askYesNo(caption, text); }

private:
    StartupPrompt &m_prompt;
};

class PromptUpgradeMessages : public db::UpgradeMessages
{
public:
    explicit PromptUpgradeMessages(StartupPrompt &prompt) : m_prompt(prompt) {}
    void showWarning(const QString &caption, const QString &text) override { m_prompt.showWarning(caption, text); }
    void showInformation(const QString &caption, const QString &text) override
    {
        m_prompt.showInformation(caption, text);
    }

private:
    StartupPrompt &m_prompt;
};

} // namespace vask::app
