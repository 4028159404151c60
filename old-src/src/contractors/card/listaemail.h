#pragma once

#include <QString>

namespace vask::contractors {

// Checks and tidies a list of e-mail addresses separated by ";": each entry
// trimmed, empty entries dropped (one is kept when it is all there is), the
// entries joined again with ";". False, and the text left as it was, when the
// text holds no entry or an entry is no address (two characters or fewer, or
// not of the form name@domain, optionally "Name <name@domain>").
bool SprawdzListeAdresowEmail(QString &Lista);

// One address of the list, as the check above tests it.
bool CzyAdresEmail(const QString &adres);

} // namespace vask::contractors
