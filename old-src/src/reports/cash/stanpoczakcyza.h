#pragma once

// The opening states of the exempt fuel register (AKCYZASTAN): a stock a
// user counted for a fuel at a moment. Every change is one transaction with
// the fuel's states locked, values bound; a deletion goes to the operations
// log.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::reports {

struct TStanPoczAkcyza
{
    qint32 ID = 0;
    QDateTime Data;
    qint32 PozTowID = 0;
    QString Paliwo;
    Currency Stan;
    QString Opis;
};

class TStanyPoczAkcyza
{
public:
    explicit TStanyPoczAkcyza(const QSqlDatabase &db);

    // The states of fuels on record (of one fuel unless 0), by date.
    QList<TStanPoczAkcyza> Lista(qint32 pozTowID) const;
    // Stores a state: the one of the same fuel and moment gets the stock,
    // else a new row (its key from the trigger). A state without a fuel is
    // refused with "Nie wybrano paliwa!". Answers the row's ID.
    qint32 Zapisz(qint32 pozTowID, const QDateTime &data, Currency stan);
    // Changes only the stock of row 'id'.
    void ZmienStan(qint32 id, Currency stan);
    // Deletes row 'id' and logs what it held.
    void Usun(qint32 id);

private:
    QSqlDatabase m_db;
};

} // namespace vask::reports
