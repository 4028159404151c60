#pragma once

// The head-office windows' boxes as a test meets them: each "caption: text"
// kept in order, every question answered with 'odpowiedz'.

#include "core/ui/prompt.h"

#include <QStringList>

namespace vask::test {

class ZapisPromptCentrali : public Prompt
{
public:
    ZapisPromptCentrali() { m_old = setPrompt(this); }
    ~ZapisPromptCentrali() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
        teksty << caption + QStringLiteral(": ") + text;
        return odpowiedz;
    }
    Prompt::StandardButton odpowiedz = Prompt::Ok;
    QStringList teksty;

private:
    Prompt *m_old = nullptr;
};

} // namespace vask::test
