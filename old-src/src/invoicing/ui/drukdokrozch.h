#pragma once

// Printing one sales document by its identifier without opening the
// sales-document browser: a short-lived browser module without a window
// prints it through its print routine. Errors of the print routine pass to
// the caller.

#include <QString>

namespace vask::invoicing {

void DrukujDokRozch(int ID, int TypDok, qint64 StanDokumentu, const QString &TypTransakcji, int Wlasciciel,
                    int DotyczyTypDok);

} // namespace vask::invoicing
