#pragma once

#include <QString>

namespace vask::purchases {

// A SAP order number: 11 digits, the last a check digit over the first ten
// (odd positions doubled, the digits of every term summed).
bool CzyPoprawnyNrZamSAP(const QString &nr);

} // namespace vask::purchases
