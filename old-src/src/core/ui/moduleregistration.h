#pragma once

// How a module joins the program. Each module library defines one
// registration object, returned by a function of its own, and names the
// library and the function in its CMake file:
//
//     vask_module(vask_goods_prices_ui vask::goods::PricesModule)
//
//     vask::ModuleRegistration vask::goods::PricesModule()
//     {
//         vask::ModuleRegistration m;
//         m.install = [](vask::ModuleSession &s) { RegisterPrzecenyOpeners(s.openers); };
//         return m;
//     }
//
// The program's table of modules is generated from those entries, so a new
// module edits nothing of the program itself. The table is walked in the
// order the folders are built; no module may rely on another's step having
// run before its own in the same phase.

#include "core/settings/stationvars.h"

#include <QSqlDatabase>

#include <functional>

namespace vask {

class ActionOpeners;
class TRegAccess;
struct StartupHooks;

// What the program gives a module once the start has connected and read the
// station variables, before the main window is made.
struct ModuleSession
{
    QSqlDatabase db;              // the main session
    TRegAccess *global = nullptr; // the global settings
    TStationVars vars;
    ActionOpeners &openers;       // where the module's action openers go
};

struct ModuleRegistration
{
    // Before the start: the module's steps of the start (its start-up hooks)
    // and the seams it fills that need no database.
    std::function<void(StartupHooks &hooks)> startup;
    // After the start: its action openers and the seams on the main session.
    std::function<void(ModuleSession &session)> install;
    // After the main loop: lets go of what the module holds.
    std::function<void()> done;
};

// One row of the program's table of modules.
struct ProgramModule
{
    const char *library;                 // "vask_goods_prices_ui"
    ModuleRegistration (*registration)();
};

} // namespace vask
