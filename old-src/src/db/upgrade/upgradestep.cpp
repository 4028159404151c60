/*
 * Carries out one schema step as a unit: the script is cut into statements, each is executed and
 * its errors weighed against the step's tolerances, and the version number is raised in the same
 * transaction. MakeUpgrade opens the transaction and calls run, which for script steps goes
 * through beforeScript, RunScript, the version update and afterScript in that order. A false
 * result or an exception from any of them undoes the database work. The log entries are written to
 * files, so they outlast that rollback.
 */
#include "db/upgrade/upgradestep.h"

#include "core/log/debugut.h"
#include "db/sql/notices.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "core/log/stacktrace.h"

#include <QDir>
#include <QFile>

namespace vask::db {

QString UpgradeContext::logPath(const QString &fileName) const
{
    // A folder "/logs" and the file "dm_299_2100.log" give "/logs/dm_299_2100.log". If no folder
    // is known the bare name remains, which is relative to the working directory.
    QString dir = logDir.isEmpty() ? GetLogFolder() : logDir;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + fileName;
}

void WriteUpgradeLog(const UpgradeContext &ctx, const QString &fileName, const QString &statement,
                     const QString &message)
{
    try {
        const QString path = ctx.logPath(fileName);
        QFile f(path);
        // An unopenable log is passed over, and its path is not added to logsWritten, so the final
        // message names only files that received an entry.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QDateTime t = ctx.currentTime();
        const QString entry = t.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(',')
            + t.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("\r\n") + statement
            + QStringLiteral("\r\n") + message + QStringLiteral("\r\n");
        f.write(entry.toUtf8());
        f.close();
        // Several entries may go to one file; the test keeps its path in the list once.
        if (ctx.logsWritten && !ctx.logsWritten->contains(path))
            ctx.logsWritten->append(path);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("WriteUpgradeLog"), fileName, nullptr);
    }
}

// Scans once from left to right and copies quoted texts, comments and dollar bodies whole, so that
// only a ';' outside them reaches flush. For "select ';' from t; -- a;b" the result is the single
// statement "select ';' from t": the trailing comment leaves hasCode false and is dropped. A
// comment in front of a statement stays part of its text. The last statement needs no ';'.
QStringList SplitSqlScript(const QString &script)
{
    QStringList out;
    QString cur;
    bool hasCode = false; // the statement holds more than blanks and comments
    const int n = script.size();
    int i = 0;
    auto flush = [&] {
        const QString s = cur.trimmed();
        if (hasCode && !s.isEmpty())
            out << s;
        cur.clear();
        hasCode = false;
    };
    while (i < n) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const int end = script.indexOf(QLatin1Char('\n'), i);
            const int stop = end < 0 ? n : end + 1;
            cur += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            cur += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    // In 'it''s' the pair is stepped over, so the text ends at the last quote. A
                    // quote that is never closed takes the rest of the script.
                    if (j + 1 < n && script.at(j + 1) == c) { // doubled quote
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int stop = j < n ? j + 1 : n;
            cur += script.mid(i, stop - i);
            hasCode = true;
            i = stop;
            continue;
        }
        if (c == QLatin1Char('$')) {
            int j = i + 1;
            while (j < n && (script.at(j).isLetterOrNumber() || script.at(j) == QLatin1Char('_')))
                ++j;
            // Only a '$', an optional tag and a second '$' open a body, which then runs to the
            // next identical tag. In "$1" the second '$' is missing, so the character is handled
            // as ordinary code below.
            if (j < n && script.at(j) == QLatin1Char('$')) {
                const QString tag = script.mid(i, j - i + 1);
                const int end = script.indexOf(tag, j + 1);
                const int stop = end < 0 ? n : end + tag.size();
                cur += script.mid(i, stop - i);
                hasCode = true;
                i = stop;
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            flush();
            ++i;
            continue;
        }
        if (!c.isSpace())
            hasCode = true;
        cur += c;
        ++i;
    }
    flush();
    return out;
}

TUpgradeStep::TUpgradeStep(int fromMinor, int toMinor) : m_from(fromMinor), m_to(toMinor) {}

QString TUpgradeStep::name() const
{
    return QStringLiteral("TdmUpg_2%1_2%2").arg(m_from).arg(m_to);
}

QString TUpgradeStep::logFileName() const
{
    return QStringLiteral("dm_2%1_2%2.log").arg(m_from).arg(m_to);
}

QString TUpgradeStep::namedScript(const QString &) const
{
    return {};
}

bool TUpgradeStep::MakeUpgrade(const UpgradeContext &ctx)
{
    Transaction tr(ctx.db);
    // Raised instead of returning false, because the exception carries the DbError that the driver
    // writes to its log.
    if (!tr.isActive())
        throw EUpgradeDbError(tr.error());
    if (!run(ctx))
        return false; // the guard rolls back
    if (!tr.commit())
        throw EUpgradeDbError(tr.error());
    return true;
}

// The set for 90 is empty although its neighbours 89 and 91 tolerate existing objects; 99 and 100
// both get all three errors.
QSet<int> ToleratedErrors(int toMinor)
{
    if (toMinor >= 99)
        return {OraError::IndexMissing, OraError::ColumnExists, OraError::NameInUse};
    if (toMinor == 89 || toMinor == 91)
        return {OraError::ColumnExists, OraError::NameInUse};
    return {};
}

bool TScriptUpgradeStep::RunScript(const UpgradeContext &ctx, const QString &text)
{
    const QSet<int> tolerated = ToleratedErrors(toMinor());
    // "if not exists" turns an object that is there already into a notice
    // instead of an error; where the step tolerates that error it is logged
    // all the same, so the log tells what the step found.
    NoticeRecorder notices(ctx.db);
    for (const QString &statement : SplitSqlScript(text)) {
        // PostgreSQL refuses further statements in a transaction after an error unless a savepoint
        // is rolled back, so going on after a tolerated error depends on execTolerated.
        const DbError e = execTolerated(ctx.db, statement);
        // Taken after each statement, so a notice is logged beside the statement that caused it.
        for (const ServerNotice &n : notices.take())
            if (tolerated.contains(oracleCodeForSqlState(n.sqlState)))
                WriteUpgradeLog(ctx, logFileName(), statement, n.message);
        if (!e.isError())
            continue;
        WriteUpgradeLog(ctx, logFileName(), statement, e.message);
        if (!tolerated.contains(e.oracleCode())) {
            // The step is undone as a whole, so nothing after this can count.
            IsError = true;
            return false;
        }
    }
    return true;
}

bool TScriptUpgradeStep::run(const UpgradeContext &ctx)
{
    // Cleared first, so a result left by an earlier run does not fail this one.
    IsError = false;
    if (!beforeScript(ctx))
        return false;
    if (!RunScript(ctx, script()))
        return false;
    if (setsVersion()) {
        // Runs before afterScript but in the same transaction, so a failure there takes the
        // version back too. The step from 113 to 114 writes 114.
        const QString update = QStringLiteral("update TablesVer set MinVersion = %1").arg(toMinor());
        SqlQuery q(ctx.db);
        if (!q.exec(update)) {
            WriteUpgradeLog(ctx, logFileName(), update, q.error().message);
            IsError = true;
            return false;
        }
    }
    if (!afterScript(ctx))
        return false;
    return !IsError;
}

} // namespace vask::db
