#pragma once

#include "app/startupprompt.h"
#include "db/session/mainodac.h"
#include "support/manualclock.h"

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
    QStringList errors, warnings, informations, questions;
    bool answer = true;
};

// Time of the connect loop that passes only when it waits.
// The start's clock: its waits move it on, never sleep.
class StepClock : public ManualClock
{
public:
    StepClock() : ManualClock(QDateTime(QDate(2024, 3, 5), QTime(12, 0))) {}
};

} // namespace vask::test
