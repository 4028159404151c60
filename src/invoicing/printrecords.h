#pragma once

// The records handed to the sales-document templates (read by their data
// sources as such).

#include <QDateTime>
#include <QtGlobal>

namespace vask::invoicing {

struct TDokRozchPrintRec
{
    qint32 ID = 0;
    qint16 Wlasciciel = 0;   // 0 the station's tables, 1 the dispenser owner's
    quint8 Duplikat = 0;
    QDateTime DataDuplikatu;
};
struct TWalutaPrintRec
{
    qint32 ID = 0;
    qint32 TypDok = 18;
};

} // namespace vask::invoicing
