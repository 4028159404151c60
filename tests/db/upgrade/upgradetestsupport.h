#pragma once

#include "db/upgrade/upgradestructures.h"

#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QMap>
#include <QTemporaryDir>

namespace vask::test {

// Data-upgrade commands held in memory, by minor version.
class MemoryDataUpgrade : public db::DataUpgradeSource
{
public:
    QMap<int, QStringList> commands;
    QList<int> asked;

    void GetVersion(int &major, int &minor) override { major = 2; minor = 0; }
    int GetAmountOfCommands(int, int minor) override
    {
        // Requests are noted even for a minor without commands; value() then yields an empty list,
        // so the count is 0 and the map gains no entry.
        asked << minor;
        return static_cast<int>(commands.value(minor).size());
    }
    QString GetCommandNumber(int, int minor, int index) override { return commands.value(minor).value(index); }
};

class RecordingUpgradeMessages : public db::UpgradeMessages
{
public:
    QStringList warnings, informations;
    void showWarning(const QString &, const QString &text) override { warnings << text; }
    void showInformation(const QString &, const QString &text) override { informations << text; }
};

// A fresh database with a TablesVer row at 2.<minor> and a folder for the logs.
class UpgradeTest : public DatabaseTest
{
protected:
    void SetUp() override;
    void makeVersionTable(int minor);
    int minorVersion();
    QString logText(const QString &fileName) const;
    db::UpgradeEnvironment environment();
    qint64 count(const QString &sql);

    QTemporaryDir logDir;
    MemoryDataUpgrade source;
    RecordingUpgradeMessages messages;
    ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))};
};

} // namespace vask::test
