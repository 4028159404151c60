#pragma once

#include "core/log/debugut.h"
#include "platform/machinesettings.h"
#include "support/manualclock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace vask::test {

inline const QString kLogKey = QStringLiteral("\\Software\\Velox\\Log");

// Every test starts as a fresh process would: the log key of the machine
// settings names a folder of its own, and the writers have not read it yet.
class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_folder = m_tmp.path() + QStringLiteral("/log/");
        platform::MachineSettings reg;
        reg.deleteKey(kLogKey);
        configureRegistry();
        m_state = std::make_unique<ScopedLogState>(&clock);
    }
    void TearDown() override
    {
        m_state.reset();
        platform::MachineSettings().deleteKey(kLogKey);
    }

    // Overridden by tests that need other machine settings.
    virtual void configureRegistry()
    {
        ASSERT_TRUE(platform::MachineSettings().writeString(kLogKey, "Log", m_folder));
    }

    QString folder() const { return m_folder; }
    QString tmp() const { return m_tmp.path(); }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void touch(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append)) << path.toStdString();
    }
    QStringList files() const
    {
        return QDir(m_folder).entryList(QDir::Files, QDir::Name);
    }

    ManualClock clock; // wall time and the monotonic count move together

private:
    QTemporaryDir m_tmp;
    QString m_folder;
    std::unique_ptr<ScopedLogState> m_state;
};

} // namespace vask::test
