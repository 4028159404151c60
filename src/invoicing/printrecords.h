#pragma once

// The records handed to the sales-document templates (read by their data
// sources as such).

#include <QDateTime>
#include <QtGlobal>

namespace vask::invoicing {

struct TDokRozchShortRec
{
    qint32 ID = 0;
    qint16 Wlasciciel = 0;
};
struct TWalutaPrintRec
{
    qint32 ID = 0;
    qint32 TypDok = 18;
};

} // namespace vask::invoicing
