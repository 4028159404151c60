#pragma once

// Number texts of the raw-material windows and printout: a mask such as
// ",0.0000" or "0.00" (numtext's), its places that are trailing zeros left
// out, the comma too when none is left (",0.####", "0.##").

#include "core/util/currency.h"

#include <QString>

namespace vask::warehouse {

QString LiczbaBezZer(Currency c, const char *maska);

} // namespace vask::warehouse
