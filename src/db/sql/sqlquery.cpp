/*
 * Turns C++ values into the text PostgreSQL reads and turns results back into integers, Currency
 * and local date-times. Binding only stores values in m_binds; exec() prepares the text if needed,
 * hands over the stored values and runs it, so they last from run to run until prepare() clears
 * them. A failed run leaves its reason in m_error, which run() raises as DbException. Column
 * lookups by name are cached until the statement text is set again. execScript goes past Qt and
 * uses the libpq handle directly.
 */
#include "db/sql/sqlquery.h"

#include "core/util/currencytext.h"
#include "core/util/datetext.h"
#include "db/sql/connection.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include <charconv>

namespace vask::db {

namespace {

// "yyyy-MM-dd" of a date of the years 1 to 9999, as QDate::toString writes it
// with that format, without going through the calendar and locale machinery
// (a writer of thousands of rows formats as many dates).
void appendDate(QString &s, const QDate &d)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    AppendZeroPadded(s, y, 4);
    s += QLatin1Char('-');
    AppendZeroPadded(s, m, 2);
    s += QLatin1Char('-');
    AppendZeroPadded(s, day, 2);
}

// Years outside 1 to 9999 do not fit the four-digit form, so they are left to Qt's own formatter.
// The usual case is exactly 10 characters, such as "2025-01-03", hence the reserve.
QString dateText(const QDate &d)
{
    if (d.year() < 1 || d.year() > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    QString s;
    s.reserve(10);
    appendDate(s, d);
    return s;
}

// "yyyy-MM-dd HH:mm:ss.zzz", likewise.
QString dateTimeText(const QDateTime &dt)
{
    const QDate d = dt.date();
    if (d.year() < 1 || d.year() > 9999)
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QTime t = dt.time();
    QString s;
    // 10 for the date, 1 for the space, 8 for the time and 4 for the point and milliseconds: 23
    // characters, so the string is allocated once.
    s.reserve(23);
    appendDate(s, d);
    s += QLatin1Char(' ');
    AppendZeroPadded(s, t.hour(), 2);
    s += QLatin1Char(':');
    AppendZeroPadded(s, t.minute(), 2);
    s += QLatin1Char(':');
    AppendZeroPadded(s, t.second(), 2);
    s += QLatin1Char('.');
    AppendZeroPadded(s, t.msec(), 3);
    return s;
}

} // namespace

QVariant bindableValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // An invalid date-time becomes a null that still carries its type, so the driver sends
        // NULL and not an empty text. Dates below are treated the same way.
        if (!dt.isValid())
            return QVariant(QMetaType::fromType<QDateTime>());
        // The text carries no zone, so it has to be local wall time already: 12:00 UTC on a
        // machine one hour ahead is sent as 13:00.
        const QDateTime local = dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
        return QVariant(dateTimeText(local));
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return QVariant(QMetaType::fromType<QDate>());
        return QVariant(dateText(d));
    }
    default:
        return value;
    }
}

namespace {

[[noreturn]] void notANumber(const QVariant &v, const char *kind)
{
    throw DbException({QString(), QStringLiteral("niepoprawna wartość liczbowa (%1): '%2'")
                                      .arg(QString::fromUtf8(kind), v.toString())});
}

qint64 integerOf(const QVariant &v)
{
    // The driver's own integer types taken as they are: the general
    // conversion below costs several times the read of the value. A null
    // one holds 0.
    switch (v.typeId()) {
    case QMetaType::Int: return *static_cast<const int *>(v.constData());
    case QMetaType::LongLong: return *static_cast<const qlonglong *>(v.constData());
    default: break;
    }
    // A null or invalid variant must be caught before the conversion, which would report it as a
    // failure and end in an exception where 0 is wanted.
    if (v.isNull() || !v.isValid())
        return 0;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    // An empty text is NULL here, as everywhere.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return 0;
    // Exact numerics come as text: an integral one ("12.00") is that integer.
    static const QRegularExpression integral(QStringLiteral("^\\s*([+-]?\\d+)(?:\\.0*)?\\s*$"));
    // "12.00" captures "12" and answers 12; "12.50" does not match and "99999999999999999999"
    // matches but overflows qint64, so both fall through to the exception.
    if (v.typeId() == QMetaType::QString) {
        const auto m = integral.match(v.toString());
        if (m.hasMatch()) {
            const qint64 w = m.captured(1).toLongLong(&ok);
            if (ok)
                return w;
        }
    }
    notANumber(v, "liczba całkowita");
}

// NULL and blank text both read as a zero amount; other text has to parse completely as a decimal,
// or the read raises instead of passing for zero.
Currency currencyOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return {};
    if (const auto c = Currency::fromDecimalString(v.toString()))
        return *c;
    notANumber(v, "kwota");
}

} // namespace

qint64 integerValue(const QVariant &value)
{
    return integerOf(value);
}

Currency currencyValue(const QVariant &value)
{
    return currencyOf(value);
}

QDateTime timestampValue(QStringView text, bool withZone)
{
    // Takes the fast path for exactly "yyyy-MM-dd HH:mm:ss" without a zone, 19 characters with the
    // separators at fixed positions. The size test comes first because it makes the indexing after
    // it valid.
    if (!withZone && text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':'
        && text[16] == u':') {
        // Cleared by the first character that is not a digit. The lambda still returns a number
        // then, so d and t mean nothing until this flag has been checked, after all six calls.
        bool digits = true;
        const auto number = [&text, &digits](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i) {
                const char16_t c = text[i].unicode();
                digits = digits && c >= u'0' && c <= u'9';
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        const QDate d(number(0, 4), number(5, 2), number(8, 2));
        const QTime t(number(11, 2), number(14, 2), number(17, 2));
        // A text of the right shape with bad contents, such as month 13, is not refused here but
        // goes on to the general parser, which has the last word.
        if (digits && d.isValid() && t.isValid())
            return QDateTime(d, t);
    }
    // The hour-only offset is recognised by the sign three characters from the end: "02:24:00+01"
    // becomes "02:24:00+01:00", while "+05:30" has a colon there and is left alone. The withZone
    // test matters, since a bare date such as "2025-01-03" also has a '-' in that place.
    QString iso = text.toString();
    // "+01" as the server writes a whole-hour offset; ISO wants "+01:00".
    if (withZone && iso.size() > 3 && (iso.at(iso.size() - 3) == u'+' || iso.at(iso.size() - 3) == u'-'))
        iso.append(QLatin1String(":00"));
    const QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
    return withZone ? dt.toLocalTime() : dt;
}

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

// Sends nothing to the server and so cannot fail. It drops the bindings and both column caches,
// which belong to the old text, and a list obtained from columnNames() by reference is emptied
// with them.
bool SqlQuery::prepare(const QString &sql)
{
    m_error = {};
    m_sql = sql;
    m_binds.clear();
    m_prepared = false;
    m_columns.clear();
    m_names.clear();
    return true;
}

// A placeholder bound again keeps its place and takes the new value, so a statement in a loop does
// not grow its list. m_prepared is left as it is, which lets the next exec() reuse the prepared
// statement.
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

// An empty text held in a variant has to be caught here to become NULL as in the QString overload,
// and a Currency has to become decimal text because bindableValue would pass it on unchanged.
SqlQuery &SqlQuery::bind(const QString &placeholder, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        setBinding(placeholder, QVariant(QMetaType::fromType<QString>()));
    else if (value.metaType() == QMetaType::fromType<Currency>())
        setBinding(placeholder, value.value<Currency>().toDecimalString());
    else
        setBinding(placeholder, bindableValue(value));
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &placeholder, const QString &text)
{
    setBinding(placeholder, text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text));
    return *this;
}

// Goes through the QString overload, so an empty literal is bound as NULL too.
SqlQuery &SqlQuery::bind(const QString &placeholder, const char *text)
{
    return bind(placeholder, QString::fromUtf8(text));
}

SqlQuery &SqlQuery::bind(const QString &placeholder, Currency value)
{
    setBinding(placeholder, value.toDecimalString());
    return *this;
}

// The null carries the given type, which tells the driver what kind of value is missing.
SqlQuery &SqlQuery::bindNull(const QString &placeholder, QMetaType type)
{
    setBinding(placeholder, QVariant(type));
    return *this;
}

namespace {

template <class T, class Text>
QString arrayLiteral(const QList<T> &values, Text text)
{
    QString out(QLatin1Char('{'));
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        out += text(values[i]);
    }
    return out + QLatin1Char('}');
}

// Arrays of numbers are the save's largest texts: each is written as
// Latin-1 into one buffer and turned into a string once.
template <class T, class Write>
QString numberArrayText(const QList<T> &values, Write write)
{
    // A number takes at most 26 characters (a sign, 19 digits, a point and
    // four decimals) and its comma.
    QByteArray out(2 + values.size() * 27, Qt::Uninitialized);
    // Written through a raw pointer with no bounds checks, so the size above must stay an upper
    // limit for what 'write' can produce. For {1,-25} the buffer holds 2 + 2 * 27 = 56 bytes, of
    // which 7 are used and turned into the string.
    char *c = out.data();
    *c++ = '{';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            *c++ = ',';
        c += write(c, values[i]);
    }
    *c++ = '}';
    return QString::fromLatin1(out.constData(), c - out.constData());
}

// Writes the digits at 'at' without a terminator and answers their count. 20 characters hold the
// longest qint64, "-9223372036854775808".
template <class T>
int putArrayInteger(char *at, T v)
{
    return int(std::to_chars(at, at + 20, v).ptr - at);
}

} // namespace

QString arrayValue(const QList<qint64> &values)
{
    return numberArrayText(values, [](char *at, qint64 v) { return putArrayInteger(at, v); });
}

QString arrayValue(const QList<qint32> &values)
{
    return numberArrayText(values, [](char *at, qint32 v) { return putArrayInteger(at, v); });
}

QString arrayValue(const QList<Currency> &values)
{
    return numberArrayText(values, [](char *at, Currency v) { return int(writeCurrencyText(at, v, 4) - at); });
}

// Copies the text in runs between the characters that need escaping. At such a character the run
// before it and a backslash are written, and 'from' stays on the character itself so that it opens
// the next run: a"b comes out as "a\"b".
void appendArrayElement(QString &out, QStringView text)
{
    out += QLatin1Char('"');
    qsizetype from = 0;
    for (qsizetype k = 0; k < text.size(); ++k)
        if (text[k] == QLatin1Char('"') || text[k] == QLatin1Char('\\')) {
            out += text.mid(from, k - from);
            out += QLatin1Char('\\');
            from = k;
        }
    out += text.mid(from);
    out += QLatin1Char('"');
}

QString arrayValue(const QStringList &values)
{
    // Only an empty text gives the bare word NULL; a text that reads NULL is quoted like the
    // others and stays a text. The list ("a", "") becomes {"a",NULL}.
    return arrayLiteral(values, [](const QString &v) {
        if (v.isEmpty())
            return QStringLiteral("NULL");
        QString e;
        appendArrayElement(e, v);
        return e;
    });
}

SqlQuery &SqlQuery::bindArray(const QString &placeholder, const QList<qint64> &values)
{
    return bind(placeholder, arrayValue(values));
}

SqlQuery &SqlQuery::bindArray(const QString &placeholder, const QList<qint32> &values)
{
    return bind(placeholder, arrayValue(values));
}

SqlQuery &SqlQuery::bindArray(const QString &placeholder, const QList<Currency> &values)
{
    return bind(placeholder, arrayValue(values));
}

SqlQuery &SqlQuery::bindArray(const QString &placeholder, const QStringList &values)
{
    return bind(placeholder, arrayValue(values));
}

// Without bindings the text goes out as a plain statement. With them it is prepared on the first
// run, and later runs only hand over the values again.
bool SqlQuery::exec()
{
    m_error = {};
    bool ok;
    if (m_binds.isEmpty()) {
        ok = m_query.exec(m_sql);
        // The plain run has replaced whatever m_query had prepared, so a later run with bindings
        // must prepare again.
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
        // Every stored value is handed over before each run, including those not bound again since
        // the last one.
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

// prepare() has just cleared the bindings, so this takes the plain road in exec().
bool SqlQuery::exec(const QString &sql)
{
    prepare(sql);
    return exec();
}

qint64 SqlQuery::integer(int column) const
{
    return integerOf(m_query.value(column));
}

qint64 SqlQuery::integer(const QString &column) const
{
    return integerOf(value(column));
}

Currency SqlQuery::currency(int column) const
{
    return currencyOf(m_query.value(column));
}

Currency SqlQuery::currency(const QString &column) const
{
    return currencyOf(value(column));
}

// Needs an executed statement to find anything. The answer is cached by the name as given, and a
// name the result lacks is cached as -1 as well.
int SqlQuery::columnIndex(const QString &column) const
{
    const auto it = m_columns.constFind(column);
    if (it != m_columns.constEnd())
        return it.value();
    // The driver builds its record anew on every call. A name found is kept
    // while the statement's text stays (every execution of it answers the
    // same columns), so the record is built once a name, not once a read.
    const QSqlRecord r = m_query.record();
    const int i = int(r.indexOf(column));
    // An empty record means there is no result yet; caching its -1 would hide the column after the
    // statement has run.
    if (!r.isEmpty())
        m_columns.insert(column, i);
    return i;
}

const QStringList &SqlQuery::columnNames() const
{
    if (m_names.isEmpty()) {
        const QSqlRecord r = m_query.record();
        for (int i = 0; i < r.count(); ++i)
            m_names << r.fieldName(i);
    }
    return m_names;
}

QVariant SqlQuery::value(const QString &column) const
{
    const int i = columnIndex(column);
    // An unknown name gets the driver's own answer and warning.
    return i >= 0 ? m_query.value(i) : m_query.value(column);
}

bool SqlQuery::isNull(const QString &column) const
{
    const int i = columnIndex(column);
    return i >= 0 ? m_query.isNull(i) : m_query.isNull(column);
}

void SqlQuery::run()
{
    if (!exec())
        throw DbException(m_error);
}

void SqlQuery::run(const QString &sql)
{
    if (!exec(sql))
        throw DbException(m_error);
}

// No value comes back both when the statement fails and when it finds no row; 'error' tells them
// apart, holding no error in the second case. A row whose first column is NULL does give a value,
// a null QVariant.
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

// The result is freed on both outcomes, after the SQLSTATE and message have been copied out of it.
DbError execScript(const QSqlDatabase &db, const QString &script)
{
    PGconn *conn = pgConnection(db);
    if (!conn) {
        DbError e;
        e.message = QStringLiteral("no open PostgreSQL connection");
        return e;
    }
    // PQexec takes the whole script in one call and gives back the last statement's result, or
    // that of the one that failed, so a single status covers them all.
    PGresult *r = PQexec(conn, script.toUtf8().constData());
    DbError e;
    // libpq gives no result at all when it runs out of memory or cannot send; this counts as
    // fatal, with the words taken from the connection. An empty script is no error.
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        e.sqlState = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
        e.message = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
        if (e.message.isEmpty())
            e.message = QStringLiteral("the script failed without an error from the database");
    }
    PQclear(r);
    return e;
}

} // namespace vask::db
