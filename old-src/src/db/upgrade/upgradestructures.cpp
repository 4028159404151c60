/*
 * Drives the upgrade from one minor version to another. Each version gets a transaction of its
 * own, in which first the data-upgrade commands and then the registered step, if there is one, are
 * run. The first failing version is rolled back and ends the loop, while the versions committed
 * before it stay. One message at the end tells the user the result, and the hooks offer the same
 * work to the main session.
 */
#include "db/upgrade/upgradestructures.h"

#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/upgrade/dm_000_altertable.h"

#include <QDebug>

namespace vask::db {

namespace {

const QString kCaption = QStringLiteral("Aktualizacja struktur danych");

class StderrMessages final : public UpgradeMessages
{
public:
    void showWarning(const QString &caption, const QString &text) override { qWarning().noquote() << caption << text; }
    void showInformation(const QString &caption, const QString &text) override { qInfo().noquote() << caption << text; }
};

// The data-upgrade commands of one version; false when one failed.
bool runDataUpgrade(DataUpgradeSource &source, const UpgradeContext &ctx, int minor)
{
    const QString log = DataUpgradeLogName(minor);
    int count = 0;
    try {
        count = source.GetAmountOfCommands(2, minor);
    } catch (const std::exception &e) {
        // Without the count no command can be run, so the version fails here; the entry has an
        // empty statement.
        WriteUpgradeLog(ctx, log, QString(), QString::fromStdString(e.what()));
        return false;
    }
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const QString statement = source.GetCommandNumber(2, minor, i);
        const DbError e = execTolerated(ctx.db, statement);
        if (e.isError()) {
            WriteUpgradeLog(ctx, log, statement, e.message);
            // The loop goes on after a failure, so one run logs the errors of all the version's
            // commands, although the false result undoes the successful ones as well.
            ok = false;
        }
    }
    return ok;
}

} // namespace

QString DataUpgradeLogName(int minor)
{
    // Version 100 gives "du_299_2100.log".
    return QStringLiteral("du_2%1_2%2.log").arg(minor - 1).arg(minor);
}

UpgradeOutcome UpgradeStructures(const QSqlDatabase &db, int, int minor, int toMinor, int,
                                 const UpgradeEnvironment &env)
{
    UpgradeOutcome out;
    SqlFolderDataUpgrade defaultSource;
    DataUpgradeSource &source = env.dataUpgrade ? *env.dataUpgrade : defaultSource;
    const UpgradeStepRegistry &steps = env.steps ? *env.steps : UpgradeStepRegistry::builtIn();
    StderrMessages stderrMessages;
    UpgradeMessages &messages = env.messages ? *env.messages : stderrMessages;

    UpgradeContext ctx;
    ctx.db = db;
    ctx.logDir = env.logDir;
    ctx.clock = env.clock;
    ctx.logsWritten = &out.logs;

    int sourceMajor = 0, sourceMinor = 0;
    source.GetVersion(sourceMajor, sourceMinor);

    // From 98 to 101 the loop visits 99, 100 and 101; if 100 fails, 99 stays and 101 is not tried.
    // When toMinor is not above minor nothing runs, and the outcome is a success.
    for (int n = minor + 1; n <= toMinor && out.ok; ++n) {
        Transaction tr(db);
        bool ok = tr.isActive();
        if (!ok)
            WriteUpgradeLog(ctx, DataUpgradeLogName(n), QString(), tr.error().message);
        // The data commands precede the step, so the step's script finds their changes. They are
        // skipped if the transaction did not open.
        ok = ok && runDataUpgrade(source, ctx, n);
        if (ok && steps.has(n)) {
            std::unique_ptr<TUpgradeStep> step = steps.create(n);
            out.stepsRun << step->name();
            try {
                // Runs inside the transaction opened above, so the step's own commit becomes final
                // only with the commit below. A plain false needs no entry here, since script
                // steps log their failing statement themselves.
                ok = step->MakeUpgrade(ctx);
            } catch (const EUpgradeDbError &e) {
                WriteUpgradeLog(ctx, DataUpgradeLogName(n), QStringLiteral("Dodatkowe moduły"), e.error().message);
                ok = false;
            } catch (const std::exception &e) {
                // Undone like any failed step; the user learns of it from the message.
                WriteUpgradeLog(ctx, DataUpgradeLogName(n), QStringLiteral("Dodatkowe moduły"),
                                QString::fromStdString(e.what()));
                ok = false;
            }
        }
        if (ok && !tr.commit()) {
            WriteUpgradeLog(ctx, DataUpgradeLogName(n), QStringLiteral("commit"), tr.error().message);
            ok = false;
        }
        if (!ok) {
            tr.rollback();
            out.ok = false;
            out.failedMinor = n;
        }
    }

    // The list of logs may also hold entries for tolerated errors, so it is out.ok that decides,
    // not whether the list is empty.
    if (!out.ok) {
        messages.showWarning(kCaption, QStringLiteral("W czasie aktualizacji struktur danych wystąpiły błędy!\n")
                                           + QStringLiteral("Ich treść została zapisana do pliku %1.")
                                                 .arg(out.logs.join(QStringLiteral(", "))));
    } else {
        messages.showInformation(kCaption, QStringLiteral("Aktualizacja struktur danych przebiegła pomyślnie."));
    }
    return out;
}

// The environment is copied into the hook, but not what its pointers refer to: the clock, for one,
// has to outlive the hook.
std::function<void(TdmMainODAC &, int, int, int, int)> MainSessionUpgradeHook(UpgradeEnvironment env)
{
    return [env](TdmMainODAC &session, int major, int minor, int toMinor, int toMajor) {
        UpgradeStructures(session.GetSession(), major, minor, toMinor, toMajor, env);
    };
}

std::function<void(TdmMainODAC &)> MainSessionAlterTablesHook()
{
    return [](TdmMainODAC &session) {
        TupgAlterTable alter;
        alter.SetDBSession(session.GetSession());
        // A failure is only logged and does not stop the session.
        if (!alter.AlterTables())
            LogMainODAC(0, QStringLiteral("AlterTables: ") + alter.ErrorMessage());
    };
}

} // namespace vask::db
