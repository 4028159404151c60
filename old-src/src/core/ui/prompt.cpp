#include "core/ui/prompt.h"

#include <QLoggingCategory>

namespace vask {

namespace {

Q_LOGGING_CATEGORY(lcPrompt, "vask.core.ui.prompt")

// A process without a screen (a tool, a test that did not expect a question)
// still hears what it was told and goes the cautious way.
class LoggingPrompt final : public Prompt
{
public:
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text,
                           StandardButtons buttons) override
    {
        const StandardButton answer = closedAnswer(buttons);
        qCWarning(lcPrompt).noquote() << "no prompt installed:" << caption << "-" << text << "- answered"
                                      << int(answer);
        return answer;
    }
};

LoggingPrompt g_default;
Prompt *g_current = &g_default;

} // namespace

Prompt &prompt() { return *g_current; }

Prompt *setPrompt(Prompt *replacement)
{
    Prompt *old = g_current;
    g_current = replacement ? replacement : &g_default;
    return old;
}

Prompt::StandardButton closedAnswer(Prompt::StandardButtons buttons)
{
    for (Prompt::StandardButton b : {Prompt::Cancel, Prompt::No, Prompt::Abort})
        if (buttons.testFlag(b))
            return b;
    const int bits = int(buttons.toInt());
    if (bits != 0 && (bits & (bits - 1)) == 0)
        return Prompt::StandardButton(bits);
    return Prompt::NoButton;
}

} // namespace vask
