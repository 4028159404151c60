#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "fuel/rapstate.h"

#include <QCoreApplication>

namespace vask::fuel {

namespace {
// Owned by the application; the pointer forgets it if the application goes
// first.
QPointer<TdmRapState> g_rapState;
} // namespace

TdmRapState *ProgramRapState()
{
    return g_rapState.data();
}

// The start's "Tester raportów": the process's reminder, owned by the
// application.
ModuleRegistration RapStateModule()
{
    ModuleRegistration r;
    r.startup = [](StartupHooks &hooks) {
        hooks.InitRapStateCheck = [] {
            if (!g_rapState)
                g_rapState = new TdmRapState(QCoreApplication::instance());
            return !g_rapState.isNull();
        };
    };
    r.done = [] { delete g_rapState.data(); };
    return r;
}

} // namespace vask::fuel
