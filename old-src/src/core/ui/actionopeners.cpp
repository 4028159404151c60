#include "core/ui/actionopeners.h"

#include "core/ui/controlobj.h"
#include "core/ui/prompt.h"

#include <QObject>

#include <exception>

namespace vask {

void LaunchModule(ActionCall &call, const ModuleFactory &factory)
{
    if (call.host.bringToFront(call.action))
        return;
    OldObjectPtr<TControlObj> module;
    try {
        module.reset(factory(call.argument));
        if (!module)
            return;
        module->Init(true, true);
    } catch (const std::exception &e) {
        // One window that cannot open (its tables unreachable, say) must not
        // end the program: the user is told and the module goes.
        prompt().message(PromptParent(), Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Nie można otworzyć okna.\r\n\r\n") + QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    QObject *window = module->Window();
    if (!window)
        return; // done at once: Done runs Zamknij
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
