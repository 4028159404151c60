#include "devices/forecourt/dystrybutory.h"

namespace vask::devices {

namespace {
TBrakDystrybutorow g_brak;
IDystrybutory *g_current = &g_brak;
} // namespace

bool CzyDystrybutorMaAutomatTotal(const TDystrybutor &d)
{
    return !d.Parametry.contains(QLatin1String("Total=N"), Qt::CaseInsensitive);
}

IDystrybutory &dystrybutory()
{
    return *g_current;
}

IDystrybutory *setDystrybutory(IDystrybutory *replacement)
{
    IDystrybutory *old = g_current == &g_brak ? nullptr : g_current;
    g_current = replacement ? replacement : &g_brak;
    return old;
}

} // namespace vask::devices
