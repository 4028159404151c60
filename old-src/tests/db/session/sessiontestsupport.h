#pragma once

#include "db/session/mainodac.h"
#include "support/manualclock.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vask::test {

// Keeps every message and answers every question with 'answer'.
class RecordingMessages : public db::SessionMessages
{
public:
    struct Shown
    {
        QString caption;
        QString text;
    };
    void showError(const QString &caption, const QString &text) override { shown.push_back({caption, text}); }
    bool askYesNo(const QString &caption, const QString &text) override
    {
        questions.push_back({caption, text});
        return answer;
    }
    std::vector<Shown> shown;
    std::vector<Shown> questions;
    bool answer = false;
};

// The lines of "MainODAC.Log" and a fresh start of it.
QString mainLogPath();
void removeMainLog();
QStringList mainLogLines();

// Connection values and surroundings for a database of the test cluster.
db::MainODACVariables varsFor(const db::ConnectionParams &p);
db::MainODACEnvironment envFor(const db::ConnectionParams &p, RecordingMessages *messages, ManualClock *clock);

} // namespace vask::test
