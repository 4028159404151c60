#pragma once

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/testdatabase.h"

#include <memory>

namespace vask::test {

// A station database with the workstation S1 and an accessor rooted at it.
class WorkstationSettingsTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("insert into rejestr (id, parentkeyid, keytype, name, datatype) "
             "select 0, id, 'K', 'S1', 'N' from rejestr where name = 'WORKSTATIONS'");
        local = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(local->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\S1"), true));
    }

    QString stored(const char *section, const char *value)
    {
        return local->ReadString(QString::fromLatin1(section), QString::fromLatin1(value), QStringLiteral("<none>"));
    }

    std::unique_ptr<TRegAccess> local;
};

} // namespace vask::test

#include "core/log/debugut.h"
#include "devices/fiscal/fisklogger.h"
#include "platform/machinesettings.h"
#include "support/manualclock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vask::test {

// The device logs of one test in a folder of their own, on a manual clock.
class DeviceLogCapture
{
public:
    DeviceLogCapture()
    {
        m_folder = m_tmp.path() + QStringLiteral("/log/");
        platform::MachineSettings().writeString(key(), QStringLiteral("Log"), m_folder);
        m_state = std::make_unique<ScopedLogState>(&clock);
    }
    ~DeviceLogCapture()
    {
        devices::FreeDeviceApiLogs();
        m_state.reset();
        platform::MachineSettings().deleteKey(key());
    }
    // What the log of that name ("FiskRest", "PayTermRest") holds today.
    QString text(const char *log) const
    {
        QFile f(m_folder + QLatin1String(log) + QStringLiteral("_2024-03-05.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    ManualClock clock;

private:
    static QString key() { return QStringLiteral("\\Software\\Velox\\Log"); }
    QTemporaryDir m_tmp;
    QString m_folder;
    std::unique_ptr<ScopedLogState> m_state;
};

} // namespace vask::test
