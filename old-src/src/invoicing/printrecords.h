#pragma once

// The records handed to the sales-document templates (read by their data
// sources as such).

#include <QtGlobal>

namespace vask::invoicing {

struct TWalutaPrintRec
{
    qint32 ID = 0;
    qint32 TypDok = 18;
};

} // namespace vask::invoicing
