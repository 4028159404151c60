/*
 * Runs the start, install and release steps over one list of registrations; a module may leave a
 * step empty, and it is then skipped.
 */
#include "app/programmodules.h"

namespace vask::app {

std::vector<ModuleRegistration> RegistrationsOf(const std::vector<ProgramModule> &modules)
{
    std::vector<ModuleRegistration> registrations;
    registrations.reserve(modules.size());
    for (const ProgramModule &module : modules)
        registrations.push_back(module.registration());
    return registrations;
}

void StartModules(const std::vector<ModuleRegistration> &modules, StartupHooks &hooks)
{
    for (const ModuleRegistration &module : modules)
        if (module.startup)
            module.startup(hooks);
}

void InstallModules(const std::vector<ModuleRegistration> &modules, ModuleSession &session)
{
    for (const ModuleRegistration &module : modules)
        if (module.install)
            module.install(session);
}

void DoneModules(const std::vector<ModuleRegistration> &modules)
{
    // Reverse order: modules installed as A, B, C are released as C, B, A, so a later module can
    // let go while the earlier ones it may build on are still there.
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        if (it->done)
            it->done();
}

} // namespace vask::app
