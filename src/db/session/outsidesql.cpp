#include "db/session/outsidesql.h"

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace vask::db {

namespace {

QString newConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("vask_outside_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

QSqlDatabase OpenOdbc(const QString &connectionString, bool readOnly, int loginTimeoutSeconds, QString &error)
{
    error.clear();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), newConnectionName());
    db.setDatabaseName(connectionString);
    QString options = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(loginTimeoutSeconds);
    if (readOnly)
        options += QStringLiteral(";SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY");
    db.setConnectOptions(options);
    if (connectionString.isEmpty())
        error = QStringLiteral("brak parametrów połączenia");
    else if (!db.open())
        error = WithoutPassword(db.lastError().text());
    return db;
}

void CloseOdbc(QSqlDatabase &db)
{
    const QString name = db.connectionName();
    if (db.isOpen())
        db.close();
    db = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

QString OdbcValue(const QString &value)
{
    QString v = value;
    v.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString WithoutPassword(const QString &text)
{
    static const QRegularExpression password(QStringLiteral("((?:PWD|Password)\\s*=\\s*)(\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString s = text;
    s.replace(password, QStringLiteral("\\1***"));
    return s;
}

Currency OdbcNumber(const QVariant &v)
{
    if (v.isNull())
        return Currency();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        QString t = v.toString().trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return Currency::fromDecimalString(t).value_or(Currency());
    }
    return Currency::fromExtended(v.toDouble());
}

bool OdbcOutsideSql::Connect(const QString &connectionString, QString &error)
{
    if (IsOpen())
        return true;
    Close();
    m_db = OpenOdbc(connectionString, true, m_timeout, error);
    return IsOpen();
}

TMemDataSet OdbcOutsideSql::Query(const QString &sql, const OutsideParams &params, int maxRows)
{
    SqlQuery q(m_db, sql);
    for (const auto &[name, value] : params)
        q.bind(name, value);
    q.run();
    TMemDataSet out(QStringLiteral("outside"));
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.AddField(rec.fieldName(i).toUpper());
    while ((maxRows <= 0 || out.RecordCount() < maxRows) && q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        out.AppendRow(row);
    }
    return out;
}

} // namespace vask::db
