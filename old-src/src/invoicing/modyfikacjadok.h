#pragma once

// Whether an issued document dated 'x' may still be changed: the global
// setting Dokumenty\ModyfikacjaDokDoDniaMiesiaca (N, default -1), read on the
// first call and kept for the run.
//   -1                                   -> always;
//   before the 1st of the previous month  -> never;
//   from the 1st of the current month     -> always;
//   in the previous month                 -> while now is not later than the
//                                            1st of this month + N x 24 hours.
// Used by sales, purchase and warehouse documents alike.

#include "core/util/clock.h"

#include <QDateTime>

namespace vask {
class TRegAccess;
}

namespace vask::invoicing {

bool CzyMoznaModyfikowacDokument(const QDateTime &x);
// The same with the settings and the clock given ('reg' null: the program's
// global settings).
bool CzyMoznaModyfikowacDokument(const QDateTime &x, TRegAccess *reg, const Clock &clock);
// The rule for a known N, without settings.
bool CzyMoznaModyfikowacDokumentDlaDni(const QDateTime &x, qint32 dni, const QDateTime &teraz);
// Forgets the setting read (tests, a new session).
void ResetModyfikacjaDokSettings();

} // namespace vask::invoicing
