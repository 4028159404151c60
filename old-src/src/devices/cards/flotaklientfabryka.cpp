/*
 * Keeps the program's one factory function behind a mutex; the getter returns a copy, so callers
 * run the factory outside the lock.
 */
#include "devices/cards/flotaklientfabryka.h"

#include <mutex>

namespace vask::devices {

namespace {

std::mutex g_klientLock;
TFlotaKlientFabryka g_klientFabryka;

} // namespace

void SetFlotaKlientFabryka(TFlotaKlientFabryka fabryka)
{
    std::lock_guard lock(g_klientLock);
    g_klientFabryka = std::move(fabryka);
}

TFlotaKlientFabryka FlotaKlientFabryka()
{
    std::lock_guard lock(g_klientLock);
    return g_klientFabryka;
}

} // namespace vask::devices
