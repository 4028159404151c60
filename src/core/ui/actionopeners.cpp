/*
 * Opens the window of an action at most once: an open one is brought to the front, otherwise a
 * factory makes it and the host shows it.
 */
#include "core/ui/actionopeners.h"

#include "core/ui/controlobj.h"

#include <QObject>

namespace vask {

void LaunchModule(ActionCall &call, const ModuleFactory &factory)
{
    if (call.host.bringToFront(call.action))
        return;
    OldObjectPtr<TControlObj> module(factory(call.argument));
    if (!module)
        return;
    module->Init(true, true);
    QObject *window = module->Window();
    if (!window)
        return; // done at once: Done runs Zamknij
    // From here the window's destruction frees the module; until release() the smart pointer does,
    // also on the early returns. The connection precedes showWindow so that it already holds while
    // the window is being shown.
    TControlObj *kept = module.release();
    QObject::connect(window, &QObject::destroyed, window, [kept] { kept->Free(); });
    call.host.showWindow(window, call.action, kept->WindowIsMdiChild());
}

void OpenWindowOnce(ActionCall &call, const std::function<QObject *(QWidget *parent)> &create)
{
    if (call.host.bringToFront(call.action))
        return;
    if (QObject *window = create(call.host.mainWindow()))
        call.host.showWindow(window, call.action, true);
}

bool ActionOpeners::RegisterModule(const QString &action, ModuleFactory factory)
{
    if (!factory)
        return false;
    return Register(action, [factory = std::move(factory)](ActionCall &call) { LaunchModule(call, factory); });
}

} // namespace vask
