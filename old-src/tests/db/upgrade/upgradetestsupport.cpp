/*
 * Gives the upgrade tests a version table, short queries, log reading and a ready environment.
 */
#include "upgradetestsupport.h"

#include <QFile>

namespace vask::test {

void UpgradeTest::SetUp()
{
    DatabaseTest::SetUp();
    ASSERT_TRUE(logDir.isValid());
}

// The major version is fixed at 2; a test chooses just the minor one.
void UpgradeTest::makeVersionTable(int minor)
{
    exec(QStringLiteral("create table tablesver (majversion integer not null, minversion integer not null, "
                        "wersja varchar(20))"));
    exec(QStringLiteral("insert into tablesver values (2, %1, 'Stacja')").arg(minor));
}

int UpgradeTest::minorVersion()
{
    return static_cast<int>(count(QStringLiteral("select minversion from tablesver")));
}

// Returns the first column of the first row, or -1 on an error or no row, which keeps failure
// apart from a count of 0.
qint64 UpgradeTest::count(const QString &sql)
{
    db::SqlQuery q(db(), sql);
    if (!q.exec() || !q.next())
        return -1;
    return q.integer(0);
}

// A missing file reads as empty text.
QString UpgradeTest::logText(const QString &fileName) const
{
    QFile f(logDir.filePath(fileName));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Holds addresses of the fixture's members, so it must not outlive the test.
db::UpgradeEnvironment UpgradeTest::environment()
{
    db::UpgradeEnvironment env;
    env.dataUpgrade = &source;
    env.messages = &messages;
    env.logDir = logDir.path();
    env.clock = &clock;
    return env;
}

} // namespace vask::test
