#pragma once

// The two table sets of sales documents: the station's own documents and the
// documents issued for the dispenser owner, whose tables carry the suffix CPN
// and the same columns. Statements take their table names only from here,
// never from input or settings.

#include <QString>
#include <QStringList>

namespace vask::sales {

struct TSalesTables
{
    int Owner;              // 0 the station, 1 the dispenser owner
    QString NaglDokRozch;   // header
    QString PozDokRozch;    // positions
    QString PozTrSprz;      // sale lines
    QString PozTrPozMag;    // stock batches drawn by the sale lines
    QString NaglTr;         // sale-transaction header
    int NaglDokTableCode;   // record table code of a header: 18 or 44
    int NaglTrTableCode;    // record table code of a sale-transaction header: 104 or 105
};

// The set of the owner: 0 the station's tables, any other value the dispenser
// owner's. An owner-mode document is read from and written to the CPN tables.
const TSalesTables &SalesTables(int owner);

// Every name of both sets, lower-case.
const QStringList &SalesTableNames();

// 'name' (any case) when it is one of the names above, else an empty text.
QString WhitelistedSalesTable(const QString &name);

} // namespace vask::sales
