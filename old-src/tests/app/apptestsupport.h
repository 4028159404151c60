/*
 * Stands in for the user during a start: each message is kept as "caption: text" in a list for its
 * kind, and questions get a preset answer without waiting.
 */
#pragma once

#include "app/startupprompt.h"
#include "db/session/mainodac.h"

#include <QString>
#include <QStringList>

namespace vask::test {

// Keeps what the start shows and answers every question with 'answer'.
class RecordingPrompt : public app::StartupPrompt
{
public:
    void showError(const QString &caption, const QString &text) override { errors << caption + QStringLiteral(": ") + text; }
    void showWarning(const QString &caption, const QString &text) override { warnings << caption + QStringLiteral(": ") + text; }
    void showInformation(const QString &caption, const QString &text) override
    {
        informations << caption + QStringLiteral(": ") + text;
    }
    bool askYesNo(const QString &caption, const QString &text) override
    {
        questions << caption + QStringLiteral(": ") + text;
        return answer;
    }
    // The lists only grow, so a test that starts twice on one prompt clears them before it counts.
    QStringList errors, warnings, informations, questions;
    bool answer = true;
};

} // namespace vask::test
