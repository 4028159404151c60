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
constexpr std::array<Mapping, 13> kMappings{{
    {OraError::UniqueViolation, "23505"},
    {OraError::ResourceBusy, "55P03"},
    {OraError::Deadlock, "40P01"},
    {OraError::TableMissing, "42P01"},
    {OraError::InvalidIdentifier, "42703"},
    {OraError::NameInUse, "42P07"},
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

bool DbError::isServerUnreachable() const
{
    if (!sqlState.isEmpty())
        return false;
    const QString m = message.toLower();
    return m.contains(QLatin1String("connection refused")) || m.contains(QLatin1String("no such file"))
        || m.contains(QLatin1String("could not connect")) || m.contains(QLatin1String("unreachable"))
        || m.contains(QLatin1String("timeout expired")) || m.contains(QLatin1String("could not translate host"));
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
