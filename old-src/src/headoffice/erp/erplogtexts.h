#pragma once

// How the exports write dates and amounts into their log lines.

#include "core/ui/numericeditlogic.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QString>

namespace vask::headoffice::erp::logtext {

// "2024.05.31 22:00:00"
inline QString data(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

// Grouped, two decimals: "1 234,50".
inline QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

// Grouped, whole: a meter reading.
inline QString calkowita(qint32 n)
{
    return numtext::formatCurrency(Currency::fromInt(n), QStringLiteral(",0"));
}

} // namespace vask::headoffice::erp::logtext
