#pragma once

// What the fleet client's files share of their texts.

#include "core/util/currency.h"

#include <QString>

namespace vask::devices::flota {

inline QString Sekcja()
{
    return QStringLiteral("VeloxFlota");
}

// An amount as the fleet log shows it.
inline QString Kwota(Currency c)
{
    return c.toDecimalString(2);
}

} // namespace vask::devices::flota
