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
// what a SQLSTATE maps back to: 57P03 is a server that answered that it is
// starting up or shutting down, 1033; a local server that does not answer at
// all is 1034 (see DbError::oracleCode).
constexpr std::array<Mapping, 17> kMappings{{
    {OraError::UniqueViolation, "23505"},
    {OraError::TooManySessions, "53300"},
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
    {OraError::StartingUp, "57P03"},
    {OraError::NotAvailable, "57P03"},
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

int DbError::oracleCode() const
{
    if (!sqlState.isEmpty())
        return oracleCodeForSqlState(sqlState);
    switch (unreachable) {
    case Unreachable::LocalServerDown:
        return OraError::NotAvailable;
    case Unreachable::NoListener:
        return OraError::NoListener;
    case Unreachable::NoAnswer:
        return OraError::ConnectTimedOut;
    case Unreachable::No:
        break;
    }
    return 0;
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
