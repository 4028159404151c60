#pragma once

#include <QString>

namespace vask::purchases {

// A text of the units' windows by section and key, the Polish default when
// the texts are not loaded or lack it.
QString MiaryTxt(const QString &section, const char *key, const QString &def);

} // namespace vask::purchases
