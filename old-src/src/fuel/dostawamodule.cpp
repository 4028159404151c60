// The automatic delivery at the start: the main form asks once whether it
// exists at this station, and only then polls for a running delivery.
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "fuel/dostpalautoreg.h"

#include <atomic>

namespace vask::fuel {

namespace {

std::atomic<bool> &flagaDostawy()
{
    static std::atomic<bool> f{false};
    return f;
}

} // namespace

void SprawdzDostaweAutomatPrzyStarcie()
{
    flagaDostawy() = CzyDostawaPaliwaAutomatON();
}

bool DostawaWTokuNaPasku()
{
    return flagaDostawy() && CzyTrwaDostawaPaliwaAutomat();
}

ModuleRegistration DostawaModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) { hooks.CheckAutomaticDelivery = [] { SprawdzDostaweAutomatPrzyStarcie(); }; };
    // Its settings object holds the main session, which closes after the modules.
    m.done = [] { ZwolnijDostPalAutomatReg(); };
    return m;
}

} // namespace vask::fuel
