#pragma once

#include "core/util/clock.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::db {

class UpgradeStepRegistry;

// The base alteration pass: 61 numbered small alterations (columns, indexes,
// functions, rights, default settings) run at every version check, whatever
// the schema version. The number of the last one done is kept in the setting
// AlterDBVer (with its time in AlterDBVerData) under the root key VELOX, so
// each alteration runs once; one that fails is tried again at the next pass.
// Each alteration runs with its counter in one transaction, so a failure
// undoes only that alteration.
class TupgAlterTable
{
public:
    static constexpr int kMaxVersion = 61;

    TupgAlterTable();
    ~TupgAlterTable();

    void SetDBSession(QSqlDatabase db) { m_db = std::move(db); }
    // Where the scripts of later steps come from (alterations 25, 32, 37, 44);
    // none: the program's own steps.
    void SetSteps(const UpgradeStepRegistry *steps) { m_steps = steps; }
    void SetClock(const Clock &clock) { m_clock = &clock; }

    // Runs the pending alterations; false when one failed, with ErrorMessage
    // "Wersja:<counter at the start> Maks.Wer:61 Zmiana:<the alteration that
    // failed> Opis:<message>".
    bool AlterTables();
    QString ErrorMessage() const { return m_errorMessage; }

    // Runs AlterStatement when TableName has no column NewFieldName; a
    // database error of the statement is ignored.
    void Alter(const QString &TableName, const QString &NewFieldName, const QString &AlterStatement);
    // A database error is ignored.
    void ExecuteSql(const QString &sqlStatement);
    // Every error is ignored.
    void ExecuteSqlSilent(const QString &sqlStatement);
    // The defaults of alteration 39.
    void AddDefaultRegisterValues();

private:
    void perform(int n);
    void runScript(const QString &script);
    void runStepScript(int toMinor, const QString &scriptName);
    bool hasColumn(const QString &table, const QString &column);
    void rights(int group, quint32 bit, bool add);
    // Settings below GLOBAL; a failing write raises.
    void writeBool(const QString &path, const QString &ident, bool value, bool always);
    void writeInteger(const QString &path, const QString &ident, qint32 value, bool always);
    void writeString(const QString &path, const QString &ident, const QString &value, bool always);
    void writeDateTime(const QString &path, const QString &ident, const QDateTime &value, bool always);
    void useGlobal();
    void useVelox();

    QSqlDatabase m_db;
    const UpgradeStepRegistry *m_steps = nullptr;
    const Clock *m_clock = &systemClock();
    std::unique_ptr<TRegAccess> m_reg;
    QString m_errorMessage;
};

// The default address of the e-invoice hub written by the base pass.
QString DefaultKsefHubUrl();

} // namespace vask::db
