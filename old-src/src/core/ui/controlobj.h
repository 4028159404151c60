#pragma once

#include "core/util/oldobject.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>


namespace vask {

// The base of the older module objects that the module launcher starts for a
// menu action. The module type is the C++ class: its constructor takes the
// action's argument (a kind or mode number), then Init(AutoRun, option) runs.
//
//   status 0 after Init, 999 once Done has run (the module's mode word);
//   Init with AutoRun runs Uruchom at once;
//   Done runs Zamknij when AutoRun was set, then the done hook (notify is
//   always set by Init; the hook is empty), then the base Done.
//
// A module that opens a window binds it (BindWindow); the launcher then keeps
// the object until the window is destroyed and frees it then. A module with no
// window is freed as soon as Init returns.
class TControlObj : public TOldObject
{
public:
    TControlObj() = default;

    // Sets the status to 0, keeps the flags, sets the notify flag and, with
    // AutoRun, runs Uruchom.
    void Init(bool AutoRun, bool Option);
    void Done() override;

    // The first operation; the base does nothing.
    virtual void Uruchom() {}
    // The close operation; the base does nothing and answers the object.
    virtual TControlObj *Zamknij() { return this; }
    // A code read by the scanner while the module is in front (the stock
    // modules take it); the base ignores it.
    virtual void KodZeSkanera(const QString &code) { Q_UNUSED(code); }

    quint16 Status() const { return FStatus; }
    bool AutoRun() const { return FAutoRun; }
    bool Notify() const { return FNotify; }
    bool Option() const { return FOption; }

    // The module's window: an MDI child of the main window, or a window of its
    // own brought to the front.
    // A QWidget, passed as its QObject so that module logic links no widgets.
    void BindWindow(QObject *window, bool mdiChild = true);
    QObject *Window() const;
    bool WindowIsMdiChild() const { return FMdiChild; }

protected:
    quint16 FStatus = 0;

private:
    bool FAutoRun = false;
    bool FNotify = false;
    bool FOption = false;
    bool FMdiChild = true;
    QPointer<QObject> FWindow;
};

// The unit-wide done hook of the module objects: set to an empty routine and
// never replaced, so Done's call of it changes nothing.
using TControlObjDoneHook = void (*)(TControlObj *);
TControlObjDoneHook ControlObjDoneHook();

} // namespace vask
