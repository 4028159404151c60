#pragma once

// The vehicle a sales document names by its registration number: the one of
// the vehicle table with that number (letter case ignored), moved to the
// document's customer when it belongs to another, or a new one for that
// customer. The move and the insert may be refused by the database; such a
// refusal is rolled back to a savepoint of its own and the caller's
// transaction goes on (the vehicle stays with its owner; no vehicle, ID 0).

#include <QSqlDatabase>
#include <QString>

namespace vask::invoicing {

// The vehicle's ID for number 'nr' (not empty) on a document of customer
// 'kontrahID' (0: none, the vehicle is not moved) with 'odbiorcaDok' the
// document's recipient; 0 when none could be added. A failed look-up raises.
qint32 PojazdDokumentu(const QSqlDatabase &db, const QString &nr, qint32 kontrahID, const QString &odbiorcaDok);

} // namespace vask::invoicing
