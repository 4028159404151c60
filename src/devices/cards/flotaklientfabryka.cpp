#include "devices/cards/flotaklientfabryka.h"

#include <mutex>

namespace vask::devices {

namespace {

std::mutex g_lock;
TFlotaKlientFabryka g_fabryka;

} // namespace

void SetFlotaKlientFabryka(TFlotaKlientFabryka fabryka)
{
    std::lock_guard lock(g_lock);
    g_fabryka = std::move(fabryka);
}

TFlotaKlientFabryka FlotaKlientFabryka()
{
    std::lock_guard lock(g_lock);
    return g_fabryka;
}

} // namespace vask::devices
