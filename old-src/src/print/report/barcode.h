#pragma once

#include "print/report/reportlayout.h"

#include <QImage>
#include <QString>

namespace vask::report {

// Draws 'data' as a barcode of 'kind' through zint: a black-on-white image,
// one pixel a module, human-readable text under linear codes, quiet zones
// included. A null image and 'error' set when the data does not fit the kind
// (EAN-13 takes 12 or 13 digits and checks the check digit, EAN-8 7 or 8).
QImage renderBarcode(BarcodeKind kind, const QString &data, QString *error);

} // namespace vask::report
