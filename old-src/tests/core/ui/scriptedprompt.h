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
        captions << caption;
        texts << text;
        icons << icon;
        defaults << Prompt::NoButton;
        return answer;
    }
    Prompt::StandardButton messageWithDefault(PromptParent parent, Prompt::Icon icon, const QString &caption,
                                              const QString &text, Prompt::StandardButtons buttons,
                                              Prompt::StandardButton defaultButton) override
    {
        const Prompt::StandardButton a = message(parent, icon, caption, text, buttons);
        defaults.last() = defaultButton;
        return a;
    }

    QStringList captions;
    QStringList texts;
    QList<Prompt::Icon> icons;
    // The default button of each box (NoButton: the box's own).
    QList<Prompt::StandardButton> defaults;
    Prompt::StandardButton answer = Prompt::Ok;

private:
    Prompt *m_old = nullptr;
};

} // namespace vask::test
