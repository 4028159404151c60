#pragma once

#include "core/util/clock.h"
#include "db/sql/dberror.h"

#include <QDateTime>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask::db {

// A database failure raised out of an upgrade step or a data-upgrade command.
class EUpgradeDbError : public std::runtime_error
{
public:
    explicit EUpgradeDbError(const DbError &e)
        : std::runtime_error(e.message.toStdString()), m_error(e) {}
    const DbError &error() const { return m_error; }

private:
    DbError m_error;
};

// What a step and the driver work with: the session, the folder of the upgrade
// logs and the clock of their entries.
struct UpgradeContext
{
    QSqlDatabase db;
    QString logDir;                       // empty: the log folder
    const Clock *clock = nullptr;         // none: the system's clock
    // Names of the log files that got an entry, in the order of their first entry.
    QStringList *logsWritten = nullptr;

    QDateTime currentTime() const { return (clock ? *clock : systemClock()).now(); }
    QString logPath(const QString &fileName) const;
};

// Appends one failure record to an upgrade log: the date "yyyy-MM-dd", ",", the
// time "HH:mm:ss", CR LF, the statement, CR LF, the database's message, CR LF.
// The file is created when missing. Never raises.
void WriteUpgradeLog(const UpgradeContext &ctx, const QString &fileName, const QString &statement,
                     const QString &message);

// Splits a script into its statements: ';' ends a statement unless it stands in
// a quoted text, a quoted name, a comment or a dollar-quoted body ($$ ... $$,
// $tag$ ... $tag$). Blank statements and comments alone are dropped.
QStringList SplitSqlScript(const QString &script);

// One schema version step TdmUpg_<from>_<to>, joining the minor versions
// fromMinor and toMinor of major version 2. The driver makes it, calls
// MakeUpgrade and frees it.
class TUpgradeStep
{
public:
    TUpgradeStep(int fromMinor, int toMinor);
    virtual ~TUpgradeStep() = default;
    TUpgradeStep(const TUpgradeStep &) = delete;
    TUpgradeStep &operator=(const TUpgradeStep &) = delete;

    int fromMinor() const { return m_from; }
    int toMinor() const { return m_to; }
    // "TdmUpg_299_2100"
    QString name() const;
    // "dm_299_2100.log"
    QString logFileName() const;

    // Runs the step in a transaction of its own (a savepoint inside the
    // caller's): true when it succeeded and its work is kept; false when it
    // failed, and then nothing it did stays. A database error that leaves the
    // step's own code raises EUpgradeDbError after the rollback.
    bool MakeUpgrade(const UpgradeContext &ctx);

    // A script of the step by its name, for the base pass, which runs a few
    // scripts of later steps on its own; empty when the step has none of that name.
    virtual QString namedScript(const QString &scriptName) const;

protected:
    // The step's work inside its transaction; false: failed.
    virtual bool run(const UpgradeContext &ctx) = 0;

private:
    int m_from;
    int m_to;
};

// The database errors that count as success in a script step ending at
// toMinor, as Oracle numbers: an existing column or object in the steps to
// 2.89 and 2.91, and also a missing index from the step to 2.99 on.
QSet<int> ToleratedErrors(int toMinor);

// A step that runs a script: each statement under its own savepoint; a failing
// statement is logged to the step's log with its text. A tolerated error is
// logged and the script goes on; any other ends the script and fails the step.
// From the step to 2.74 on the script closes with the version update.
class TScriptUpgradeStep : public TUpgradeStep
{
public:
    using TUpgradeStep::TUpgradeStep;

    // Set when a statement failed with an error that counts.
    bool IsError = false;

    // Runs 'script' on the step's terms (logging, tolerances); false when a
    // statement failed with an error that counts.
    bool RunScript(const UpgradeContext &ctx, const QString &script);

protected:
    // The step's statements.
    virtual QString script() const = 0;
    // Work in code before and after the script (settings of the later steps);
    // false fails the step.
    virtual bool beforeScript(const UpgradeContext &) { return true; }
    virtual bool afterScript(const UpgradeContext &) { return true; }
    // Whether the script ends with "update TablesVer set MinVersion = <to>".
    virtual bool setsVersion() const { return toMinor() >= 74; }

    bool run(const UpgradeContext &ctx) override;
};

} // namespace vask::db
