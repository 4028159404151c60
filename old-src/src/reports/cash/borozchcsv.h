#pragma once

// The card-issue summary's own pieces: template 184, the listing of the
// card-issue printouts as a semicolon-separated file, and the dialog's
// saved options (the value BORozch, 52 upper-case hex characters).

#include "printouts/borozch.h"

#include <QString>
#include <QtGlobal>

namespace vask::reports {

inline constexpr quint16 kBORozchCSV = 184;

// Registers 184 with the template registry, once.
void RejestrujBORozchCSV();

// The dialog's options in the order of the saved string: four item
// indexes, the customer, driver, vehicle and department, the document kind.
struct TBORozchOpcje
{
    int KrytOut = 0;
    int SO = 0;
    int SI = 0;
    int SII = 0;
    qint32 KontrahentID = 0;
    qint32 KierowcaID = 0;
    qint32 PojazdID = 0;
    qint32 DzialID = 0;
    int Doc = 0;

    bool operator==(const TBORozchOpcje &) const = default;
};

// The printouts' record of these options (the dialog's UstawParametry): the
// criterion is the item plus 1, its object's ID for the last four, the
// outer order from the criterion's two items, the inner ones from the items
// the criterion offers. Period, fuel and order variant come from the caller.
printouts::TPSBORozch ParametryBORozch(const TBORozchOpcje &o);

// Indexes as 16-bit values (-1 is "FFFF"), IDs as eight digits.
QString ZapiszOpcjeBORozch(const TBORozchOpcje &o);
// A field missing or holding anything but hex digits reads as 0.
TBORozchOpcje CzytajOpcjeBORozch(const QString &s);

} // namespace vask::reports
