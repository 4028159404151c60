/*
 * Waits for an authorisation's result by polling until a deadline.
 */
#include "devices/cards/vxlflotaklient.h"

namespace vask::devices {

int TdmVxlFlotaKlient::Autoryzacja_Czekaj(qint32 AutID, const Clock &clock, const std::function<void()> &idle)
{
    const qint64 koniec = clock.monotonicNs() + qint64(AutoryzacjaCzekajSek) * 1000000000LL;
    for (;;) {
        // Asked before the deadline test, so an answer arriving during the last sleep still
        // counts.
        if (const std::optional<int> wynik = Autoryzacja_Wynik(AutID))
            return *wynik;
        if (clock.monotonicNs() >= koniec)
            return 0;
        if (idle)
            idle();
        clock.sleepMs(500);
    }
}

} // namespace vask::devices
