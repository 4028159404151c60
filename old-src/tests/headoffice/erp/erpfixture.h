#pragma once

// A station database with the global settings, the log folder of the test's
// own clock and the bridge simulator named in Kontur1\WebServIP.

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "net/httpclient.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "veritumsimulator.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace vask::test {

// An export started again while the first one waits for the ERP (a timer
// tick while a question is on the screen): the client's wait is where the
// second start comes in, once.
class ReentrantHttp : public net::IHttpClient
{
public:
    net::HttpResponse send(const net::HttpRequest &request) override
    {
        if (again) {
            auto f = std::move(again);
            f();
        }
        return net::curlHttpClient().send(request);
    }
    std::function<void()> again;
};

class ErpFixture : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        // The log folder is the process's: no test reads another's lines.
        for (const char *name : {"WSRejSprz.log", "WSTankowania.log", "WSRejKontrah.log", "WSMag.log"})
            QFile::remove(QDir(GetLogFolder()).filePath(QString::fromLatin1(name)));
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("WebServIP"), sim.webServIP()));
    }
    void TearDown() override
    {
        reg.reset();
        logState.reset();
        StationDatabaseTest::TearDown();
    }

    // The lines of a log file of the test's log folder, each without its stamp.
    QStringList logLines(const char *name) const
    {
        QFile f(QDir(GetLogFolder()).filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // "2024-03-05,14:07:09:042,text  |1,2,3,4"
            out << line.section(QLatin1Char(','), 2).trimmed();
        }
        return out;
    }

    ManualClock clock{QDateTime(QDate(2024, 6, 3), QTime(9, 30))};
    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<TRegAccess> reg;
    VeritumSimulator sim;
};

} // namespace vask::test
