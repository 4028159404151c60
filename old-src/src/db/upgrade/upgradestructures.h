#pragma once

#include "db/upgrade/dataupgrade.h"
#include "db/upgrade/upgradesteps.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask::db {

class TdmMainODAC;

// How the driver tells the user the outcome.
class UpgradeMessages
{
public:
    virtual ~UpgradeMessages() = default;
    virtual void showWarning(const QString &caption, const QString &text) = 0;
    virtual void showInformation(const QString &caption, const QString &text) = 0;
};

struct UpgradeEnvironment
{
    DataUpgradeSource *dataUpgrade = nullptr;       // none: SqlFolderDataUpgrade at its default folder
    const UpgradeStepRegistry *steps = nullptr;     // none: the program's own steps
    UpgradeMessages *messages = nullptr;            // none: the text goes to stderr
    QString logDir;                                 // none: the log folder
    const Clock *clock = nullptr;                   // the logs' time; none: the system's clock
};

struct UpgradeOutcome
{
    bool ok = true;
    int failedMinor = 0;      // the version that failed, 0 when none did
    QStringList logs;         // every log file that got an entry
    QStringList stepsRun;     // names of the step modules that ran, in order
};

// Brings the schema from 2.<minor> to 2.<toMinor>, one minor version at a time:
// for each version its data-upgrade commands, then its step module when it has
// one, together in one transaction. A version that fails is rolled back whole,
// so the schema keeps the last version that succeeded, and nothing after it
// runs. Failures go to the logs: the data-upgrade commands of 2.N to
// "du_2<N-1>_2<N>.log", a step's statements to its own "dm_..." log. The user
// gets one message at the end naming every log with entries. The majors are
// not used: the family's schemas are all major 2.
UpgradeOutcome UpgradeStructures(const QSqlDatabase &db, int major, int minor, int toMinor, int toMajor,
                                 const UpgradeEnvironment &env = {});

// "du_2127_2128.log" for version 128.
QString DataUpgradeLogName(int minor);

// The hooks the main session calls from its version check.
std::function<void(TdmMainODAC &, int, int, int, int)> MainSessionUpgradeHook(UpgradeEnvironment env = {});
std::function<void(TdmMainODAC &)> MainSessionAlterTablesHook();

} // namespace vask::db
