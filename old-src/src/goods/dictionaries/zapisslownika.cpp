/*
 * Sorts a failed statement into a duplicate or an error, and hands over a message only for the
 * error.
 */
#include "goods/dictionaries/zapisslownika.h"

namespace vask::goods {

TWynikZapisu WynikBledu(const db::DbError &error, QString *blad)
{
    if (error.is(db::OraError::UniqueViolation))
        return TWynikZapisu::Duplikat;
    if (blad)
        *blad = error.message.isEmpty() ? error.sqlState : error.message;
    return TWynikZapisu::Blad;
}

} // namespace vask::goods
