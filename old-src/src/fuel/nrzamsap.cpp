/*
 * Checks an order number by its length, its digits and its last digit, which must bring the
 * weighted sum up to a multiple of ten.
 */
#include "fuel/nrzamsap.h"

namespace vask::purchases {

bool CzyPoprawnyNrZamSAP(const QString &nr)
{
    if (nr.size() != 11)
        return false;
    for (QChar c : nr)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    int suma = 0;
    for (int i = 0; i < 10; ++i) {
        const int cyfra = nr.at(i).unicode() - '0';
        // Positions 1, 3, ... (index 0, 2, ...) count twice, "18" as 1 + 8.
        const int skladnik = i % 2 == 0 ? cyfra * 2 : cyfra;
        suma += skladnik / 10 + skladnik % 10;
    }
    // For 10000000008 the sum is 2, so the check digit is 8; a sum ending in 0 would give 10,
    // which becomes 0.
    int kontrolna = 10 - suma % 10;
    if (kontrolna == 10)
        kontrolna = 0;
    return nr.at(10).unicode() - '0' == kontrolna;
}

} // namespace vask::purchases
