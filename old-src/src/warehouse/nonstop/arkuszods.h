#pragma once

// A one-sheet OpenDocument spreadsheet (.ods) of rows of values: the zip
// holds "mimetype" first and uncompressed (as readers check), the manifest
// and content.xml. Amounts (vask::Currency) and whole numbers are number
// cells, everything else text; an empty value an empty cell.

#include <QList>
#include <QString>
#include <QVariantList>

namespace vask::warehouse {

// False with the reason in 'blad' when the file cannot be written.
bool ZapiszArkuszOds(const QString &plik, const QString &nazwaArkusza, const QList<QVariantList> &wiersze,
                     QString *blad);

} // namespace vask::warehouse
