#pragma once

#include <QSqlError>
#include <QString>

namespace vask::db {

// Oracle error numbers that the program's logic reacts to, with the SQLSTATE
// that carries the same meaning in PostgreSQL. This is the only place where
// the two are joined; code asks by Oracle number (as the family's programs
// talk of them) or by SQLSTATE.
namespace OraError {
inline constexpr int UniqueViolation = 1;       // ORA-00001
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
// Connection failures: no SQLSTATE, told apart by the connection error.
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

// One database failure: the SQLSTATE (empty for a connection that never reached
// a server), the driver's message, and the Oracle number it stands for.
struct DbError
{
    QString sqlState;
    QString message;

    bool isError() const { return !sqlState.isEmpty() || !message.isEmpty(); }
    // By SQLSTATE; a failed connection, which carries none, by its message (see
    // dberror.cpp): wrong login 1017, unknown database 12154, starting up 1033,
    // the local server's socket not answering 1034 (not up), a refused network
    // address 12541 (no listener), a host that does not answer 12535.
    int oracleCode() const;
    bool is(int oracleCode) const { return oracleCode != 0 && oracleCode == this->oracleCode(); }
    // Connection refused, no such socket, host unreachable: no server answered.
    bool isServerUnreachable() const;

    static DbError fromQSqlError(const QSqlError &e);
};

} // namespace vask::db
