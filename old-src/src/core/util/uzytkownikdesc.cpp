#include "core/util/uzytkownikdesc.h"

#include <mutex>

namespace vask {

namespace {
std::mutex g_mutex;
TRecUzytkownikDesc g_desc;
} // namespace

TRecUzytkownikDesc UzytkownikDesc()
{
    std::lock_guard lock(g_mutex);
    return g_desc;
}

void SetUzytkownikDesc(const TRecUzytkownikDesc &desc)
{
    std::lock_guard lock(g_mutex);
    g_desc = desc;
}

void ClearUzytkownikDesc()
{
    SetUzytkownikDesc(TRecUzytkownikDesc{});
}

} // namespace vask
