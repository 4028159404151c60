#pragma once

#include "db/sql/dberror.h"

#include <QString>

namespace vask::goods {

// How a write of a dictionary row ended: saved, refused as a duplicate name
// (found by the look-up or by the database's unique index, 23505), or failed
// with the database's message.
enum class TWynikZapisu { Zapisano, Duplikat, Blad };

// The outcome of a failed statement: Duplikat for a unique violation,
// otherwise Blad with the message in 'blad'.
TWynikZapisu WynikBledu(const db::DbError &error, QString *blad);

} // namespace vask::goods
