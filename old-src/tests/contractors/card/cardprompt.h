#pragma once

#include "core/ui/prompt.h"

#include <QList>
#include <QStringList>

namespace vask::test {

// Answers message boxes from a queue (Yes once it is empty) and remembers
// what it was asked.
class QueuePrompt : public Prompt
{
public:
    QueuePrompt() { m_old = setPrompt(this); }
    ~QueuePrompt() override { setPrompt(m_old); }

    Prompt::StandardButton message(PromptParent, Prompt::Icon icon, const QString &caption,
                                   const QString &text, Prompt::StandardButtons) override
    {
        captions << caption;
        texts << text;
        icons << icon;
        return answers.isEmpty() ? Prompt::Yes : answers.takeFirst();
    }
    void clear()
    {
        captions.clear();
        texts.clear();
        icons.clear();
        answers.clear();
    }

    QStringList captions;
    QStringList texts;
    QList<Prompt::Icon> icons;
    QList<Prompt::StandardButton> answers;

private:
    Prompt *m_old = nullptr;
};

} // namespace vask::test
