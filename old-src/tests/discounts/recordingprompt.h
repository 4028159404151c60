#pragma once

#include "core/ui/prompt.h"

#include <QStringList>

namespace vask::discounts::limits {

// Keeps each message as "caption: text" and gives one answer to every question.
class RecordingPrompt : public Prompt
{
public:
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
        shown << caption + QStringLiteral(": ") + text;
        return answer;
    }
    QStringList shown;
    Prompt::StandardButton answer = Prompt::Yes;
};

} // namespace vask::discounts::limits
