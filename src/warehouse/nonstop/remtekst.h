#pragma once

// The store's statements and texts are UTF-8 literals.

#include <QString>

namespace vask::warehouse {

inline QString S(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace vask::warehouse
