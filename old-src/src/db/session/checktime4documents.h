#pragma once

#include <QDateTime>
#include <QSqlDatabase>

namespace vask {

class TRegAccess;

// Whether a document may be dated at 'moment'. False when the moment lies
// before the end (DATADO) of the newest approved daily report (a NAGLRAPD5
// row whose STAN lacks bit 2; an open report does not count) or, while the
// global setting Dokumenty\OstatniDokument is on (default on), before the
// newest DATA of the sales, purchase and cash document headers. A moment
// equal to such a bound is allowed. It only reads: the setting is not written
// when missing. When the tables cannot be read the answer is false (logged to
// "vask_err.log"), as a document must not slip in before a closed day.
bool CheckTime4Documents(const QDateTime &moment, const QSqlDatabase &db, TRegAccess *globalReg);

// The same on the main session and the process-wide global settings.
bool CheckTime4Documents(const QDateTime &moment);

} // namespace vask
