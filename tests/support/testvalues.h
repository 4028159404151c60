#pragma once

#include "core/util/currency.h"

#include <QString>

#include <string>

namespace vask::test {

// A text as GoogleTest prints it in a failed comparison.
inline std::string s(const QString &t) { return t.toStdString(); }

// An amount written as in the tests' tables ("12.34"); a text that is not an
// amount is a fault of the test itself.
inline Currency C(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

} // namespace vask::test
