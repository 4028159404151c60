#pragma once

// The printout of a raw-material document of any kind (template 148, the
// built-in pair PZSur.IMA / PZSur.TOK unless the templates folder has its
// own): the header with supplier and seller, the lines (block 1) with
// running sums of the quantities, the VAT rows (block 2), and the remarks
// (block 6, left out when there are none). The parameter is the document's
// qint32 ID.

#include "core/util/clock.h"

#include <QSqlDatabase>

namespace vask {
class TTemplateFactory;
class TTemplatePrinter;
}

namespace vask::warehouse {

inline constexpr quint16 kSzablonPZSur = 148;

// Adds template 148 to the factory's built-in rows.
void DodajWzorzecPZSur(TTemplateFactory &factory);
// Prints the document on the printer of reports as "PZSur"; the engine's code.
int DrukujPZSur(TTemplatePrinter &printer, qint32 naglDokPrzychSID);
// The session and clock of the printout (the main session and the system's
// clock while not set); tests give their own and take them back with {}.
void SetPZSurSession(const QSqlDatabase &db);
void SetPZSurClock(const Clock *zegar);

} // namespace vask::warehouse
