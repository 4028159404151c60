#pragma once

#include "core/log/debugut.h"
#include "devices/cards/com.h"
#include "devices/cards/serialdevice.h"
#include "platform/machinesettings.h"
#include "support/manualclock.h"
#include "support/serialpty.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vask::test {

// The readers' logs in a folder of their own and their waits on a manual
// clock; serial ports mapped onto socat lines.
class CardsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = m_tmp.path() + QStringLiteral("/log/");
        platform::MachineSettings().writeString(logKey(), QStringLiteral("Log"), m_folder);
        m_log = std::make_unique<ScopedLogState>(&clock);
        devices::SetReadersClock(&clock);
    }
    void TearDown() override
    {
        devices::SetReadersClock(nullptr);
        m_log.reset();
        platform::MachineSettings().deleteKey(logKey());
        platform::MachineSettings().deleteKey(portsKey());
    }

    static void mapPort(int n, const QString &device)
    {
        platform::MachineSettings().writeString(portsKey(), QStringLiteral("COM%1").arg(n), device);
    }
    // A port on a line; the test fails when socat cannot make one.
    std::unique_ptr<SerialPty> line(int port)
    {
        auto pty = std::make_unique<SerialPty>();
        EXPECT_EQ(pty->error(), QString());
        mapPort(port, pty->device());
        return pty;
    }
    // Today's file of a day log ("COMPORT_2024-03-05.log").
    QString logText(const QString &fileName) const
    {
        QFile f(m_folder + fileName);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    ManualClock clock;

private:
    static QString logKey() { return QStringLiteral("\\Software\\Velox\\Log"); }
    static QString portsKey() { return QStringLiteral("\\Software\\Velox\\ComPorts"); }
    QTemporaryDir m_tmp;
    QString m_folder;
    std::unique_ptr<ScopedLogState> m_log;
};

} // namespace vask::test
