#pragma once

// "EWIDENCJA WYROBÓW AKCYZOWYCH ZWOLNIONYCH OD AKCYZY": one fuel's exempt
// receipts, their corrections and exempt issues of a period after an
// opening balance, with both running totals and the running stock on every
// row (layout "RapAkcyza").

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TVxlReport;
} // namespace vask

namespace vask::reports {

// The register: :DataOd, :DataDo, :PozTowID. The opening row = the latest
// opening state at or before :DataOd (none: 0 from 5000 days back) plus the
// receipts and corrections, less the issues, from its date up to but not
// including :DataOd; the period's rows from :DataOd to :DataDo, so a
// movement at :DataOd counts once. Columns TYP, DATA, NRDOK, NAZWASKR,
// NRREJ, ILOSC, SUMILOSC (its side's running sum), PRZYCHNAR, ROZCHNAR
// (both sides' running sums) and STAN.
QString oqRapAkcyza();

struct TParametryRapAkcyza
{
    QDateTime DataOd;
    QDateTime DataDo;
    qint32 PozTowID = 0;
    QString NazwaPaliwa;
    QString KodPaliwa;
    QString MiejsceOdbioru;
};

// Fills 'raport' (layout, rows, variables). Database errors raise.
void PrzygotujRapAkcyza(const QSqlDatabase &db, TVxlReport &raport, const TParametryRapAkcyza &p);

} // namespace vask::reports
