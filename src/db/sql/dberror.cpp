#include "db/sql/dberror.h"

#include <array>

namespace vask::db {

namespace {

struct Mapping
{
    int oracleCode;
    const char *sqlState;
};

// 1033 and 1034 both mean "the server is not open for us"; the first listed is
// what a SQLSTATE maps back to.
constexpr std::array<Mapping, 16> kMappings{{
    {OraError::UniqueViolation, "23505"},
    {OraError::ResourceBusy, "55P03"},
    {OraError::Deadlock, "40P01"},
    {OraError::TableMissing, "42P01"},
    {OraError::InvalidIdentifier, "42703"},
    {OraError::NameInUse, "42P07"},
    // PostgreSQL tells an existing trigger, constraint, function or schema
    // apart from an existing table; Oracle calls them all a name in use.
    {OraError::NameInUse, "42710"},
    {OraError::NameInUse, "42723"},
    {OraError::NameInUse, "42P06"},
    {OraError::ColumnExists, "42701"},
    {OraError::IndexMissing, "42704"},
    {OraError::Cancelled, "57014"},
    {OraError::WrongPassword, "28P01"},
    {OraError::UnknownService, "3D000"},
    {OraError::NotAvailable, "57P03"},
    {OraError::StartingUp, "57P03"},
}};

} // namespace

QString sqlStateForOracleCode(int oracleCode)
{
    for (const auto &m : kMappings)
        if (m.oracleCode == oracleCode)
            return QString::fromLatin1(m.sqlState);
    return {};
}

int oracleCodeForSqlState(const QString &sqlState)
{
    if (sqlState.isEmpty())
        return 0;
    for (const auto &m : kMappings)
        if (sqlState == QLatin1String(m.sqlState))
            return m.oracleCode;
    // A password check that failed without a password answer ("28000") is
    // treated like a wrong password, as the server gives no more detail.
    if (sqlState == QLatin1String("28000"))
        return OraError::WrongPassword;
    return 0;
}

namespace {

struct MessageMapping
{
    const char *part; // lower case
    int oracleCode;
};

// A failed connection carries no SQLSTATE (the driver reports only the server's
// text), so its meaning is read from the message. Checked in this order.
constexpr std::array<MessageMapping, 6> kLoginMappings{{
    {"password authentication failed", OraError::WrongPassword},
    {"role \"", OraError::WrongPassword}, // role "x" does not exist
    {"is not permitted to log in", OraError::WrongPassword},
    {"database \"", OraError::UnknownService}, // database "x" does not exist
    {"the database system is starting up", OraError::StartingUp},
    {"the database system is shutting down", OraError::StartingUp},
}};

// Then, for a server that did not answer at all: the local server's socket
// missing or refusing means the server is not up; a refused network address has
// no listener; a host that does not answer timed out.
constexpr std::array<MessageMapping, 2> kUnreachableMappings{{
    {"on socket", OraError::NotAvailable},
    {"connection refused", OraError::NoListener},
}};

} // namespace

int DbError::oracleCode() const
{
    if (!sqlState.isEmpty())
        return oracleCodeForSqlState(sqlState);
    const QString m = message.toLower();
    for (const auto &c : kLoginMappings)
        if (m.contains(QLatin1String(c.part)))
            return c.oracleCode;
    if (!isServerUnreachable())
        return 0;
    for (const auto &c : kUnreachableMappings)
        if (m.contains(QLatin1String(c.part)))
            return c.oracleCode;
    return OraError::ConnectTimedOut;
}

bool DbError::isServerUnreachable() const
{
    if (!sqlState.isEmpty())
        return false;
    const QString m = message.toLower();
    return m.contains(QLatin1String("connection refused")) || m.contains(QLatin1String("no such file"))
        || m.contains(QLatin1String("could not connect")) || m.contains(QLatin1String("unreachable"))
        || m.contains(QLatin1String("timeout expired")) || m.contains(QLatin1String("could not translate host"))
        || m.contains(QLatin1String("no route to host"));
}

DbError DbError::fromQSqlError(const QSqlError &e)
{
    if (e.type() == QSqlError::NoError)
        return {};
    DbError d;
    const QString code = e.nativeErrorCode();
    // The PostgreSQL driver puts the SQLSTATE in the native code.
    if (code.size() == 5)
        d.sqlState = code;
    d.message = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (d.message.isEmpty())
        d.message = e.driverText();
    if (d.message.isEmpty())
        d.message = QStringLiteral("database error");
    return d;
}

} // namespace vask::db
