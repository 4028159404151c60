#pragma once

// The stocktaking's expected quantities as stock movements correct them. The
// warehouse module fills this seam; until then there is no open stocktaking
// and nothing is corrected.

#include "core/util/currency.h"

#include <functional>

namespace vask::warehouse {

// (stock batch ID, header ID, quantity; negative for a sale). Failures raise.
using TModIloscOczekiwanaRem = std::function<void(qint32 PozMagID, qint32 NaglDokID, Currency Ilosc)>;

} // namespace vask::warehouse
