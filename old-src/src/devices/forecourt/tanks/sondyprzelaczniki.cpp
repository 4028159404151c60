/*
 * Answers two yes/no questions about the probes from the settings, each with a version that passes
 * the global accessor to the one taking a pointer.
 */
#include "devices/forecourt/tanks/sondyprzelaczniki.h"

#include "core/settings/regaccess.h"

namespace vask::forecourt {

bool CzySondyPodlaczone(TRegAccess *global)
{
    return global && global->ReadBool(QStringLiteral("DServ"), QStringLiteral("SondyPodlaczone"), false);
}

bool CzySondyPodlaczone()
{
    return CzySondyPodlaczone(GlobalRegAccess());
}

bool CzyIlosciPalWgWysokosci(TRegAccess *global)
{
    if (!global)
        return true;
    // Case and outer spaces don't matter: " temp " gives false, a missing value true.
    return global->ReadString(QStringLiteral("DServ"), QStringLiteral("PrzeliczIlosciPalWzg"), QString()).trimmed().toUpper()
           != QLatin1String("TEMP");
}

bool CzyIlosciPalWgWysokosci()
{
    return CzyIlosciPalWgWysokosci(GlobalRegAccess());
}

} // namespace vask::forecourt
