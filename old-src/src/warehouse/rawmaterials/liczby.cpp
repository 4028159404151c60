/*
 * Formats an amount with numtext and cuts the fraction's trailing zeros, so under "0.00" 2.50 ends
 * as 2,5 and 3.00 as 3.
 */
#include "warehouse/rawmaterials/liczby.h"

#include "core/ui/numericeditlogic.h"

namespace vask::warehouse {

QString LiczbaBezZer(Currency c, const char *maska)
{
    QString s = numtext::formatCurrency(c, QString::fromLatin1(maska));
    // Without a separator the zeros belong to the whole number: 100 must not become 1.
    if (!s.contains(numtext::kDecimalSeparator))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(numtext::kDecimalSeparator))
        s.chop(1);
    return s;
}

} // namespace vask::warehouse
