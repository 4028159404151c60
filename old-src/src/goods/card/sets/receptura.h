#pragma once

// The recipe printout (text template 159, "Receptura.IMA" with
// "Receptura.TOK"): a composite item's stored recipe with the purchase value
// of each raw material, the running total, the net sale price and the
// margin. The template is read from the template folder when it lies there,
// else the one built into the program is used.

#include "core/util/currency.h"
#include "db/records/odapoztow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::goods {

inline constexpr quint16 WydrukReceptury = 159;

// The parameter record handed to the print calls for printout 159.
struct TParametryReceptury
{
    QSqlDatabase db;
    db::TRecPozTow rec; // the composite item as stored
};

struct TWierszReceptury
{
    QString Nazwa;      // the raw material
    Currency Ilosc;     // per composite item
    // The purchase price of the raw material's latest batch (the lowest of
    // those sharing the latest date; 0 without a batch) x quantity.
    Currency Wartosc;
};

// The rows printed: the recipe rows whose component is no disposable
// packaging, in stored order, a row repeating an earlier one's name and
// quantity left out. Database errors raise db::DbException.
QList<TWierszReceptury> WierszeReceptury(const QSqlDatabase &db, qint32 pozTowId);

// Registers printout 159 with the print engine's template list (once).
void RegisterWydrukReceptury();

} // namespace vask::goods
