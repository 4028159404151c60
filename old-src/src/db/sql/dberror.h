#pragma once

#include <QSqlError>
#include <QString>

#include <stdexcept>
#include <utility>

namespace vask::db {

// Oracle error numbers that the program's logic reacts to, with the SQLSTATE
// that carries the same meaning in PostgreSQL. This is the only place where
// the two are joined; code asks by Oracle number (as the family's programs
// talk of them) or by SQLSTATE.
namespace OraError {
inline constexpr int UniqueViolation = 1;       // ORA-00001
inline constexpr int TooManySessions = 18;      // ORA-00018, no connection slot left
inline constexpr int ResourceBusy = 54;         // ORA-00054, NOWAIT lock taken
inline constexpr int Deadlock = 60;             // ORA-00060
inline constexpr int TableMissing = 942;        // ORA-00942
inline constexpr int InvalidIdentifier = 904;   // ORA-00904, column missing
inline constexpr int NameInUse = 955;           // ORA-00955, object exists
inline constexpr int ColumnExists = 1430;       // ORA-01430
inline constexpr int IndexMissing = 1418;       // ORA-01418
inline constexpr int Cancelled = 1013;          // ORA-01013
inline constexpr int WrongPassword = 1017;      // ORA-01017
inline constexpr int UnknownService = 12154;    // ORA-12154, no such database
inline constexpr int StartingUp = 1033;         // ORA-01033
inline constexpr int NotAvailable = 1034;       // ORA-01034
// Connection failures of a server that never answered: no SQLSTATE, told
// apart by the connection error.
inline constexpr int ListenerUnknownService = 12514; // ORA-12514
inline constexpr int ListenerBlocked = 12528;        // ORA-12528
inline constexpr int ListenerNoHandler = 12500;      // ORA-12500
inline constexpr int ListenerAddressInUse = 12542;   // ORA-12542
inline constexpr int ConnectTimedOut = 12535;        // ORA-12535, no answer from the host
inline constexpr int NoListener = 12541;             // ORA-12541, nothing listens at the address
} // namespace OraError

// The SQLSTATE for an Oracle number, or an empty text when the number has none.
QString sqlStateForOracleCode(int oracleCode);

// The Oracle number for a SQLSTATE, 0 when it maps to none.
int oracleCodeForSqlState(const QString &sqlState);

// Why no server answered a connection (see connectFailure in connection.h).
enum class Unreachable {
    No,              // a server answered, or the failure is not of that kind
    LocalServerDown, // the local server's socket is missing or refuses: not up (1034)
    NoListener,      // nothing listens at the network address (12541)
    NoAnswer,        // the host does not answer or cannot be found (12535)
};

// One database failure: the SQLSTATE (empty for a connection that never reached
// a server), the driver's message, and the Oracle number it stands for.
struct DbError
{
    QString sqlState;
    QString message;
    Unreachable unreachable = Unreachable::No;

    bool isError() const { return !sqlState.isEmpty() || !message.isEmpty() || unreachable != Unreachable::No; }
    // By SQLSTATE only (a connection's too: wrong login 28P01/28000 1017,
    // unknown database 3D000 12154, too many connections 53300 18, starting up
    // or shutting down 57P03 1033); for a server that never answered, by how it
    // did not: 1034, 12541 or 12535. The message is never read: it is in the
    // server's language, and one text can hold another's words.
    int oracleCode() const;
    bool is(int oracleCode) const { return oracleCode != 0 && oracleCode == this->oracleCode(); }
    // No server answered: no socket, refused, no answer, unknown host.
    bool isServerUnreachable() const { return unreachable != Unreachable::No; }

    static DbError fromQSqlError(const QSqlError &e);
};

// A database failure raised where the interface has no status to answer it
// with (a look-up whose result is its value). The message is the database's.
class DbException : public std::runtime_error
{
public:
    explicit DbException(DbError e)
        : std::runtime_error((e.sqlState.isEmpty() ? e.message : e.sqlState + QLatin1String(": ") + e.message)
                                 .toStdString()),
          m_error(std::move(e))
    {
    }
    const DbError &error() const { return m_error; }

private:
    DbError m_error;
};

} // namespace vask::db
