#pragma once

// The printouts of the receipt-return module, by template id through the
// program's template printer: the return document, a copy of the receipt and
// the currency confirmation of a receipt paid in a foreign currency. Each
// answers the printer's code (0 printed); without a template printer nothing
// is printed and 0 comes back.

#include <QSqlDatabase>
#include <QtGlobal>

namespace vask::corrections {

inline constexpr quint16 kWydrukZwrotuParagonu = 47;   // "Zwrot"
inline constexpr quint16 kWydrukParagonu = 90;         // "Par"

// The return document: the short record {DokID, the station's tables} on the
// report printer.
int DrukujZwrotParagonu(qint32 DokID);
// A copy of the receipt: {the transaction number, the owner index, 0} on the
// report printer.
int DrukujParagon(qint32 NrTrans, qint32 Wlasciciel);
// The currency confirmation (the currency side's template 111) {the sale
// number, 104} on the sale printer, only for a receipt paid in a foreign
// currency (else 0, nothing printed).
int DrukujPotwWalutParagonu(const QSqlDatabase &db, qint32 Numer);

} // namespace vask::corrections
