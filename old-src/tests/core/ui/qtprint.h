#pragma once

#include <QString>

#include <ostream>

// Lets test failures print texts readably.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
