#pragma once

// The export queue of single fuel sales for the outside fuelling register.
// The head-office exchange installs the queue's maker at the start; until
// then CreateSKID gives the module that only logs that the sale was not
// queued.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <functional>
#include <memory>

namespace vask::headoffice {

class TdmSKID
{
public:
    virtual ~TdmSKID() = default;
    // One sale: the item, litres, the unit price, its date, the vehicle and
    // its odometer. Errors are logged, never raised.
    virtual void AddToQueue(qint32 PozTowID, Currency Ilosc, Currency CenaJedn, const QDateTime &Data,
                            qint32 AutoID, Currency Licznik) = 0;
};

// Writes "SKID.log" lines saying that no head-office export exists yet.
class TdmSKIDNull : public TdmSKID
{
public:
    void AddToQueue(qint32 PozTowID, Currency Ilosc, Currency CenaJedn, const QDateTime &Data, qint32 AutoID,
                    Currency Licznik) override;
};

std::unique_ptr<TdmSKID> CreateSKID(const QSqlDatabase &session);

using TSKIDFactory = std::function<std::unique_ptr<TdmSKID>(const QSqlDatabase &)>;

// Installs the queue's maker (an empty one removes it); the previous one is
// given back.
TSKIDFactory SetSKIDFabryka(TSKIDFactory fabryka);

} // namespace vask::headoffice
