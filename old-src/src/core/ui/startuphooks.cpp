/*
 * Hands out one shared StartupHooks, made on the first call.
 */
#include "core/ui/startuphooks.h"

namespace vask {

StartupHooks &ProgramStartupHooks()
{
    static StartupHooks hooks;
    return hooks;
}

} // namespace vask
