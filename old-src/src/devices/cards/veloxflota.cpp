/*
 * Answers the fleet-card switches from one cached copy of the settings, so a change there shows
 * only after WyczyscPrzelacznikiVeloxFlota.
 */
#include "devices/cards/veloxflota.h"

#include "core/settings/regaccess.h"

#include <optional>

namespace vask::devices {

namespace {

struct Przelaczniki
{
    bool wlaczona = false;
    bool fakturujNaStacji = false;
    bool wzTylkoFlota = false;
};

std::optional<Przelaczniki> &cache()
{
    static std::optional<Przelaczniki> c;
    return c;
}

Przelaczniki przelaczniki()
{
    if (cache())
        return *cache();
    TRegAccess *reg = GlobalRegAccess();
    // The defaults are returned without being cached, so a later call reads the real values once
    // the settings are open.
    if (!reg)
        return {};
    const QString s = QStringLiteral("VeloxFlota");
    Przelaczniki p;
    p.wlaczona = reg->ReadBool(s, QStringLiteral("VeloxFlotaON"), false);
    p.fakturujNaStacji = reg->ReadBool(s, QStringLiteral("FakturujNaStacji"), false);
    p.wzTylkoFlota = reg->ReadBool(s, QStringLiteral("DoCentraliWZTylkoKontrahVeloxFlota"), false);
    // Stored after all three reads, so an exception from one of them leaves no half-filled copy.
    cache() = p;
    return p;
}

} // namespace

bool CzyVeloxFlotaWlaczona() { return przelaczniki().wlaczona; }
bool CzyFakturowacNaStacji() { return przelaczniki().fakturujNaStacji; }
bool CzyDoCentraliWZTylkoKontrahVeloxFlota() { return przelaczniki().wzTylkoFlota; }
void WyczyscPrzelacznikiVeloxFlota() { cache().reset(); }

} // namespace vask::devices
