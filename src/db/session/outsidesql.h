#pragma once

// A database of another firm's program, reached read-only through Qt's ODBC
// driver (MS SQL through FreeTDS at the stations): connect, a statement with
// its values bound, close. The connection string is never logged; texts of
// errors come back with any password cut out.

#include "core/util/currency.h"
#include "db/session/datasetdumps.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace vask::db {

using OutsideParams = QList<QPair<QString, QVariant>>;

class OutsideSql
{
public:
    virtual ~OutsideSql() = default;
    // False with 'error' (no password in it) when the database does not open.
    virtual bool Connect(const QString &connectionString, QString &error) = 0;
    virtual bool IsOpen() const = 0;
    // At most 'maxRows' rows (0: all) of a statement, read by column name.
    // Raises db::DbException.
    virtual TMemDataSet Query(const QString &sql, const OutsideParams &params, int maxRows = 0) = 0;
    virtual void Close() = 0;
};

// The one ODBC set-up: a connection of its own name with the login time-out
// and, when 'readOnly', the read-only access mode; opened or not, its error
// text without a password in 'error'. Close it with CloseOdbc.
QSqlDatabase OpenOdbc(const QString &connectionString, bool readOnly, int loginTimeoutSeconds, QString &error);
void CloseOdbc(QSqlDatabase &db);

// A value for an ODBC connection string: in braces, "}" doubled.
QString OdbcValue(const QString &value);
// The text with the values of PWD= and Password= replaced by "***".
QString WithoutPassword(const QString &text);
// A number as an ODBC driver gives it (text or a floating value), exact.
Currency OdbcNumber(const QVariant &value);

class OdbcOutsideSql : public OutsideSql
{
public:
    explicit OdbcOutsideSql(int loginTimeoutSeconds = 20) : m_timeout(loginTimeoutSeconds) {}
    ~OdbcOutsideSql() override { Close(); }
    bool Connect(const QString &connectionString, QString &error) override;
    bool IsOpen() const override { return m_db.isValid() && m_db.isOpen(); }
    TMemDataSet Query(const QString &sql, const OutsideParams &params, int maxRows = 0) override;
    void Close() override { CloseOdbc(m_db); }

private:
    int m_timeout;
    QSqlDatabase m_db;
};

} // namespace vask::db
