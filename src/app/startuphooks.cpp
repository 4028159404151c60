#include "app/startuphooks.h"

namespace vask::app {

StartupHooks &ProgramStartupHooks()
{
    static StartupHooks hooks;
    return hooks;
}

} // namespace vask::app
