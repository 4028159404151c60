#include "db/sql/sqlquery.h"

namespace vask::db {

SqlQuery::SqlQuery(const QSqlDatabase &db) : m_query(db)
{
    // The whole result is fetched at once: a forward-only result streams row by
    // row, and any other statement on the same connection would cut it off.
    m_query.setForwardOnly(false);
}

SqlQuery::SqlQuery(const QSqlDatabase &db, const QString &sql) : SqlQuery(db)
{
    prepare(sql);
}

bool SqlQuery::prepare(const QString &sql)
{
    m_error = {};
    m_sql = sql;
    m_binds.clear();
    m_prepared = false;
    return true;
}

void SqlQuery::setBinding(const QString &placeholder, const QVariant &value)
{
    for (auto &b : m_binds) {
        if (b.first == placeholder) {
            b.second = value;
            return;
        }
    }
    m_binds.append({placeholder, value});
}

SqlQuery &SqlQuery::bind(const QString &placeholder, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        setBinding(placeholder, QVariant(QMetaType::fromType<QString>()));
    else if (value.metaType() == QMetaType::fromType<Currency>())
        setBinding(placeholder, value.value<Currency>().toDecimalString());
    else
        setBinding(placeholder, value);
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &placeholder, const QString &text)
{
    setBinding(placeholder, text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text));
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &placeholder, const char *text)
{
    return bind(placeholder, QString::fromUtf8(text));
}

SqlQuery &SqlQuery::bind(const QString &placeholder, Currency value)
{
    setBinding(placeholder, value.toDecimalString());
    return *this;
}

SqlQuery &SqlQuery::bindNull(const QString &placeholder, QMetaType type)
{
    setBinding(placeholder, QVariant(type));
    return *this;
}

bool SqlQuery::exec()
{
    m_error = {};
    bool ok;
    if (m_binds.isEmpty()) {
        ok = m_query.exec(m_sql);
        m_prepared = false;
    } else {
        if (!m_prepared) {
            if (!m_query.prepare(m_sql)) {
                m_error = DbError::fromQSqlError(m_query.lastError());
                if (!m_error.isError())
                    m_error.message = QStringLiteral("the statement could not be prepared");
                return false;
            }
            m_prepared = true;
        }
        for (const auto &b : std::as_const(m_binds))
            m_query.bindValue(b.first, b.second);
        ok = m_query.exec();
    }
    if (!ok) {
        m_error = DbError::fromQSqlError(m_query.lastError());
        // A statement that failed must never look like success to the caller,
        // even when the driver gave no error text (a connection the server closed).
        if (!m_error.isError())
            m_error.message = QStringLiteral("the statement failed without an error from the database");
    }
    return ok;
}

bool SqlQuery::exec(const QString &sql)
{
    prepare(sql);
    return exec();
}

Currency SqlQuery::currency(int column) const
{
    return Currency::fromDecimalString(m_query.value(column).toString()).value_or(Currency());
}

Currency SqlQuery::currency(const QString &column) const
{
    return Currency::fromDecimalString(m_query.value(column).toString()).value_or(Currency());
}

std::optional<QVariant> SqlQuery::scalar(const QSqlDatabase &db, const QString &sql,
                                         const QVariantMap &binds, DbError *error)
{
    SqlQuery q(db, sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bind(it.key(), it.value());
    if (q.exec() && q.next())
        return q.value(0);
    if (error)
        *error = q.error();
    return std::nullopt;
}

} // namespace vask::db
