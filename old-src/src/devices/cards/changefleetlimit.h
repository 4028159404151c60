#pragma once

// A fleet customer's limit change queued after a correction of a fleet
// delivery note: one JSON row of type 3 in SYNC_QUEUE, which the station's
// synchronisation with the head office delivers later. Switched on by
// Dokumenty\" KorektaWzFlota" (the value name begins with a blank).
//
// The row is written on the caller's session, so inside the correction's
// transaction it is kept or rolled back with the correction. A failed insert
// is written to "ChangeLimit.log" with the JSON text and raised again: the
// change must not be lost while the correction stays.

#include "core/util/currency.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::devices {

// The queued change as the head office reads it.
struct TChangeLimitBody
{
    qint32 ContractorId = 0; // KONTRAHENT.CENTRALAID; 0 without one
    Currency Amount;
    QString Description;
    qint32 StationId = 0;    // DoCentrali\StacjaID
};

QByteArray ChangeLimitJson(const TChangeLimitBody &body);

class TChangeFleetLimit
{
public:
    // 'global': the global settings; null reads the program's.
    TChangeFleetLimit(const QSqlDatabase &session, TRegAccess *global = nullptr);

    // Queues the change of the local customer's limit when the switch is on.
    void ChangeLimit(qint32 CustomerId, Currency Amount, const QString &Description);

    static void Log(const QString &text);

private:
    QSqlDatabase m_db;
    TRegAccess *m_global;
};

} // namespace vask::devices
