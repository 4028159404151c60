#include "devices/cards/odczytkartyfabryka.h"

#include <mutex>

namespace vask::devices {

namespace {

std::mutex g_lock;

TOdczytajKarteFloty &odczyt()
{
    static TOdczytajKarteFloty f;
    return f;
}

} // namespace

void SetOdczytajKarteFlotyFabryka(TOdczytajKarteFloty f)
{
    std::lock_guard lock(g_lock);
    odczyt() = std::move(f);
}

TOdczytajKarteFloty OdczytajKarteFlotyProgramu()
{
    std::lock_guard lock(g_lock);
    return odczyt();
}

} // namespace vask::devices
