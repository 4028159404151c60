#pragma once

#include <QString>

namespace vask::fuel {

// A SENT transport number: "SENT" + date YYYYMMDD + 6 digits (18
// characters) or "SENTZB" + the same (20). False with the reason in 'powod'.
bool SprawdzKodSENT(const QString &kod, QString *powod);

} // namespace vask::fuel
