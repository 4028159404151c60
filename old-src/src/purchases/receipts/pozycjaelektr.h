#pragma once

// A position of an electronic delivery: built at once from the goods item and
// the file's figures, without the position editor, also when the goods item
// already has a position.

#include "purchases/receipts/przyjeciedostawy.h"
#include "purchases/receipts/zapiszdostawe.h"

namespace vask::purchases {

// A new position of the goods item, not yet in a receipt: goods, barcode (20
// characters), units, VAT row, name, kinds, markup, price mode, re-price and
// fixed-price flags; quantities and prices 0, expiry date not set.
TePozDostawyPZ *PozycjaTowaru(db::TStorageAccess &pool, const db::TRecPozTow &towar, const db::TRecVAT &vat,
                              const QString &ean, qint32 trybCeny, bool przecena);
// CenaJed in hundredths from the last receipt: per sale unit of that receipt,
// times the goods' unit link when it has one.
qint64 CenaJedZOstatniegoZakupu(const TOstatniZakup &z, bool maRelacje, Currency wielkosc);

struct TDaneElektr
{
    qint32 PozTowID = 0;
    QString EAN{};
    Currency IloscSZT{};  // 0 or less: 1
    Currency CenaZakN{};  // net purchase per purchase unit; 0: the last receipt's
    Currency CenaSprzB{}; // gross sale price; 0: the proposed one
};

// Adds the position to the receipt; false when the barcode is required and
// missing, the goods item is refused (odmowa holds why) or has no VAT row.
bool DodajPozElektr(TPrzyjecieDostawy &przyjecie, sales::TeDostawa &dostawa, const TDaneElektr &d,
                    bool kodWymagany, qint32 trybCeny, bool autoPrzecena, QString &odmowa);

} // namespace vask::purchases
