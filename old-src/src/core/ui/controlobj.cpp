/*
 * Runs the start and end of a module object around its overridable operations, and follows its
 * window without owning it.
 */
#include "core/ui/controlobj.h"

namespace vask {

namespace {

void emptyDoneHook(TControlObj *)
{
}

} // namespace

TControlObjDoneHook ControlObjDoneHook()
{
    return &emptyDoneHook;
}

void TControlObj::Init(bool AutoRun, bool Option)
{
    FStatus = 0;
    FAutoRun = AutoRun;
    FOption = Option;
    FNotify = true;
    if (FAutoRun)
        Uruchom();
}

void TControlObj::Done()
{
    // Set before Zamknij and the hook run, so both already see the finished status.
    FStatus = 999;
    if (FAutoRun)
        Zamknij();
    if (FNotify)
        ControlObjDoneHook()(this);
    TOldObject::Done();
}

void TControlObj::BindWindow(QObject *window, bool mdiChild)
{
    FWindow = window;
    FMdiChild = mdiChild;
}

QObject *TControlObj::Window() const
{
    return FWindow.data();
}

} // namespace vask
