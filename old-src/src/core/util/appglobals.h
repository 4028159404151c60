#pragma once

#include <QString>

namespace vask {

// The name of the program's user-interface font. The family's rule picks
// "Segoe UI" on every current desktop system (and "Arial" only on systems older
// than Windows 10); where the font is missing, the font configuration of the
// system substitutes its nearest match.
const QString &UIFontName();

// The version text of the running program in its long form
// ("2.128.0 (Build: 17)"); empty when the executable carries no version.
const QString &ExeVersionText();

// The kind of the running program: 1 the till, 2 this back office, 3 the
// dispenser server, 5 the fiscal server; 0 until the program's start sets it.
extern quint8 RodzajAplikacji;

} // namespace vask
