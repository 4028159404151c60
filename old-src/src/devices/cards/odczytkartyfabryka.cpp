/*
 * Keeps one card-reading function for the whole program behind a mutex; the getter returns a copy,
 * so the reading itself runs without the lock.
 */
#include "devices/cards/odczytkartyfabryka.h"

#include <mutex>

namespace vask::devices {

namespace {

std::mutex g_odczytLock;

TOdczytajKarteFloty &odczyt()
{
    static TOdczytajKarteFloty f;
    return f;
}

} // namespace

void SetOdczytajKarteFlotyFabryka(TOdczytajKarteFloty f)
{
    std::lock_guard lock(g_odczytLock);
    odczyt() = std::move(f);
}

TOdczytajKarteFloty OdczytajKarteFlotyProgramu()
{
    std::lock_guard lock(g_odczytLock);
    return odczyt();
}

} // namespace vask::devices
