#pragma once

// What the fiscal-printing side calls once a sales document has been
// fiscalised or has failed: each writer is tried once more after 100 ms on
// the clock; they answer false when both tries fail and never raise. The
// statements commit on their own when no transaction is open on the session.

#include "core/util/clock.h"

#include <QSqlDatabase>
#include <QtGlobal>

namespace vask::sales {

class TdmZapNaglTR;

inline constexpr qint64 StanFakturaFiskalna = 0x8000000;

// The header's fiscal flag and the fiscalisation time (the clock's now).
bool ParagonZostalZafiskalizowanyOK(TdmZapNaglTR &zap, qint32 naglTrID, const Clock &clock = systemClock());
// The same, and the state bit 0x8000000 of the invoice 'dokID', added only
// when it is not set yet, so two workstations add it once.
bool FakturaFiskalnaZafiskalizowanaOK(TdmZapNaglTR &zap, qint32 naglTrID, qint32 dokID,
                                      const Clock &clock = systemClock());
// The header's fiscal-error flag.
bool ParagonFiskError(TdmZapNaglTR &zap, qint32 naglTrID, const Clock &clock = systemClock());

} // namespace vask::sales
