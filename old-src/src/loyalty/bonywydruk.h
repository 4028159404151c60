#pragma once

// The fuel vouchers' page printouts: a new voucher with its barcode (A4
// turned, interleaved 2 of 5, for the sale printer) and the report of the
// listed vouchers (for the preview).

#include "loyalty/bonypaliwowe.h"

#include <QDateTime>
#include <QString>

namespace vask {
class TVxlReport;
}

namespace vask::loyalty {

class TBonyPaliwowyWydruk
{
public:
    // 'teraz' the date printed with the place of issue.
    static void Przygotuj(TVxlReport &raport, const TGenerujBonResult &bon, const QDateTime &teraz);
    // Sends the voucher to the printer; false when it cannot be printed.
    static bool DrukujBonzKodemKreskowym(const QString &NazwaDrukarki, const TGenerujBonResult &bon,
                                         const QDateTime &teraz);
};

// "Raport bonów paliwowych" over the listed vouchers of filter 'f'.
void PrzygotujRaportBonow(TVxlReport &raport, const QList<TBonNaLiscie> &bony, const TFiltrBonow &f,
                          const QDateTime &teraz);

} // namespace vask::loyalty
