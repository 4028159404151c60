/*
 * Holds the state shared by the log writers behind one process-wide pointer and supplies their
 * file and date helpers. Callers reach it through state(); ScopedLogState points it at a fresh
 * state and puts the previous one back, so nested scopes must end in reverse order.
 */
#include "core/log/logstate.h"

#include "core/log/debugut.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFile>

namespace vask {

namespace {

logdetail::LogState *&current()
{
    // Never destroyed: objects that log from their own destructors at program
    // exit must still find it.
    static logdetail::LogState *s = new logdetail::LogState(nullptr);
    return s;
}

} // namespace

namespace logdetail {

LogState::LogState(const Clock *c)
    : clock(c ? c : &systemClock()),
      logFolder(platform::defaultLogDir()),
      exceptionFilePattern(QStringLiteral("AWARIE[DATA].LOG"))
{
}

LogState::~LogState() = default;

LogState &state()
{
    return *current();
}

bool appendToFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // No Text flag, so the bytes and their line ends go out unchanged; a missing file is created,
    // a missing folder is not.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    return ok;
}

void deleteDayFilesUpTo(const QString &dir, const QString &prefix, const QString &suffix,
                        const QDate &cutoff)
{
    const QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
    // The exact length keeps other logs' files out: prefix "a_" does not match
    // "a_b_2024-03-05.log", which is two characters too long.
    const int expected = prefix.size() + 10 + suffix.size();
    const QStringList names = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (name.size() != expected || !name.startsWith(prefix) || !name.endsWith(suffix))
            continue;
        const QString dateText = name.mid(prefix.size(), 10);
        bool digitsOnly = true;
        for (int i = 0; i < dateText.size(); ++i) {
            const bool dash = i == 4 || i == 7;
            if (dash ? dateText.at(i) != QLatin1Char('-') : !dateText.at(i).isDigit())
                digitsOnly = false;
        }
        if (!digitsOnly)
            continue;
        const QDate date(dateText.left(4).toInt(), dateText.mid(5, 2).toInt(),
                         dateText.mid(8, 2).toInt());
        // The cutoff day itself goes too; a file with an impossible date such as 2024-02-31 is
        // kept.
        if (date.isValid() && date <= cutoff)
            QFile::remove(d.filePath(name));
    }
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString threeDigits(int v)
{
    return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0'));
}

QString isoDate(const QDate &d)
{
    // deleteDayFilesUpTo expects this ten-character form, so a change here must be made there as
    // well.
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(d.month()), twoDigits(d.day()));
}

} // namespace logdetail

ScopedLogState::ScopedLogState(const Clock *clock)
    : m_own(std::make_unique<logdetail::LogState>(clock)), m_previous(current())
{
    current() = m_own.get();
}

ScopedLogState::~ScopedLogState()
{
    // Runs before m_own is destroyed, so state() does not refer to a dead object.
    current() = m_previous;
}

} // namespace vask
