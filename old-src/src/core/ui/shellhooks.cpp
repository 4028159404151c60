/*
 * Holds the one shared ShellHooks and asks its exit guards until one refuses.
 */
#include "core/ui/shellhooks.h"

namespace vask {

ShellHooks &MainShellHooks()
{
    static ShellHooks hooks;
    return hooks;
}

bool ExitAllowed(const ShellHooks &hooks)
{
    for (const auto &guard : hooks.ExitGuards)
        if (guard && !guard())
            return false;
    return true;
}

} // namespace vask
