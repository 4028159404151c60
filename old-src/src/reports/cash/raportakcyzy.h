#pragma once

// "ZESTAWIENIE WYSTAWIONYCH DOKUMENTÓW DOSTAWY": the delivery documents (WZ)
// of a period issued for fuel exempt from excise duty, one row a fuel
// position with its excise number, recipient and litres (layout
// "frxAkcRap", landscape).

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
class TVxlReport;
} // namespace vask

namespace vask::reports {

// The statement: WZ with an excise number, neither cancelled (bit 1) nor
// bit 4 set, dated between :DataOD and :DataDO, with their fuel positions,
// by date and position.
QString oqAkcRap();

// Fills 'raport' for the period: the rows numbered in order, the excise
// number through Dokumenty\AkcyzaNaglFormat with the document's two-digit
// year, the variables from 'reg' (empty without it). Database errors raise.
void PrzygotujRaportAkcyzy(const QSqlDatabase &db, TVxlReport &raport, const QDateTime &od, const QDateTime &do_,
                           TRegAccess *reg);

} // namespace vask::reports
