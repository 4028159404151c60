/*
 * Replaces the message-box prompt while it lives: the constructor keeps what setPrompt returned
 * and the destructor puts it back, so nested instances must end in reverse order.
 */
#pragma once

#include "core/ui/prompt.h"

#include <QStringList>

namespace vask::test {

// Answers every message box at once and remembers what it was asked.
class ScriptedPrompt : public Prompt
{
public:
    ScriptedPrompt() { m_old = setPrompt(this); }
    ~ScriptedPrompt() override { setPrompt(m_old); }

    Prompt::StandardButton message(PromptParent, Prompt::Icon icon, const QString &caption,
                                   const QString &text, Prompt::StandardButtons) override
    {
        // The three lists grow together, so one index describes one box.
        captions << caption;
        texts << text;
        icons << icon;
        return answer;
    }

    QStringList captions;
    QStringList texts;
    QList<Prompt::Icon> icons;
    Prompt::StandardButton answer = Prompt::Ok;

private:
    Prompt *m_old = nullptr;
};

} // namespace vask::test
