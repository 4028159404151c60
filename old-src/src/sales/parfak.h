#pragma once

// The text printout "ParFak" (template 188): the invoice issued for
// receipts, one block of receipt lines (block 1) and one of fuel totals per
// vehicle (block 2). The templates ParFak.IMA and ParFak.TOK are built in
// and a station's own copies in the template folder win.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::sales {

inline constexpr quint16 WydrukParFak = 188;

// The print parameter record.
struct TParametryParFak
{
    qint32 ID = 0;                  // the invoice's NAGLDOKROZCH.ID
    QSqlDatabase db;                // the main session when not valid
    const Clock *clock = nullptr;   // the system's when null: today's date
};

// A receipt line of the invoice (oqDokPar).
struct TLiniaParFak
{
    qint64 NrPar = 0;
    QDateTime Data;
    QString PozTowNazwa;
    Currency Ilosc;
    Currency CenaSprz;
    Currency Brutto;
    QString NrRej;
};

// The fuel totals of a vehicle (oqPalPar).
struct TPaliwoParFak
{
    QString NrRej;
    QString PozTowNazwa;
    QString JM;
    Currency Ilosc;
    Currency Brutto;
    Currency VAT;
};

// The data of the printout; database errors raise db::DbException.
class TdmParFak
{
public:
    TdmParFak(QSqlDatabase db, qint32 ID);
    QList<TLiniaParFak> DokPar;
    QList<TPaliwoParFak> PalPar;
    // Header fields by lower-case column name (oqFV).
    QVariantMap FV;
};

// The buyer block of an invoice header: lines joined by "@".
QString BlokNabywcyParFak(const QVariantMap &fv);

// Registers template 188 with the print engine; the start calls it once.
void RegisterWydrukParFak();

} // namespace vask::sales
