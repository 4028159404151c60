#pragma once

// The card-issue summary's workbook: the listing's rows of a period in the
// order of the outer criterion and time, written as one landscape sheet of
// thirteen columns (the built-in layout "ZestawienieBORozch").

#include "printouts/borozch.h"

#include <QSqlDatabase>
#include <QString>

namespace vask::reports {

// The statement with its filters (:od, :do, :kryt, :tow) and its order;
// the inner orderings do not reach the workbook.
QString UstawZapytanieBORozch(const printouts::TPSBORozch &p);
QString UstawSortowanieBORozch(const printouts::TPSBORozch &p);

// Writes the workbook; false with 'blad' when the query or the file fails.
bool ZapiszZestawienieBORozch(const QSqlDatabase &db, const printouts::TPSBORozch &p, const QString &plik,
                              QString *blad);

} // namespace vask::reports
