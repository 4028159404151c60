#pragma once

#include <QString>

namespace vask {

// The built-in country list of the contractors: 188 entries joined by "|",
// each a two-letter country code, ";" and the country's Polish name, sorted by
// the name in Polish order; the last entry, "XX:Inne" (other), has a colon.
const QString &DomyslneKodyKrajow();

} // namespace vask
