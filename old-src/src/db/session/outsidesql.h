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

    // The private freetds.conf the next Connect lets FreeTDS read (empty:
    // the machine's own files only).
    void SetFreeTdsConf(const QString &path) { m_freeTdsConf = path; }
    const QString &FreeTdsConf() const { return m_freeTdsConf; }

private:
    QString m_freeTdsConf;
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

// One server section of a private freetds.conf. FreeTDS checks a server's
// certificate only by settings of that file; its ODBC connection string has
// no attribute for it.
struct FreeTdsServer
{
    QString section; // the connection string's Servername
    QString host;
    QString instance; // a named instance or a port, not both
    QString port;
    QString tdsVersion;
};
// The section with encryption required, the certificate checked against the
// system's authorities and for the host name; empty with 'error' when a
// value is not a plain host name, instance name, number or version (a line
// break, brace or comment sign could add a setting).
QString FreeTdsConfText(const FreeTdsServer &server, QString &error);
// Writes 'text' whole to 'path', readable and writable by the owner only; a
// missing folder is made owner-only, one that others may write is refused;
// false with 'error'.
bool WriteFreeTdsConf(const QString &path, const QString &text, QString &error);
// The folder of the program's own freetds.conf files: <installation root>/tds/.
QString FreeTdsConfDir();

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
