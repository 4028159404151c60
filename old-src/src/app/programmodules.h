#pragma once

// The program's modules: the table made from the folders' vask_module entries
// (compiled into whatever links vask_modules) and the three steps main runs
// over it. A new module is its folder, its vask_module entry and its
// registration object; nothing here changes.

#include "core/ui/moduleregistration.h"

#include <vector>

namespace vask::app {

// Every module of the program, in the order the folders are built.
const std::vector<ProgramModule> &ProgramModules();

// The registration objects of 'modules', in their order.
std::vector<ModuleRegistration> RegistrationsOf(const std::vector<ProgramModule> &modules);

// Before the start: each module's start-up steps and seams.
void StartModules(const std::vector<ModuleRegistration> &modules, StartupHooks &hooks);
// After the start: each module's openers (into 'session.openers') and its
// seams on the main session.
void InstallModules(const std::vector<ModuleRegistration> &modules, ModuleSession &session);
// After the main loop: each module lets go, the last first.
void DoneModules(const std::vector<ModuleRegistration> &modules);

} // namespace vask::app
