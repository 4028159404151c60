#pragma once

// What a menu action does after the main window's checks: its opener. A
// module gives its openers, by action name, to the ActionOpeners it is handed
// when it is installed (the program's action table, or a test's record):
//
//     openers.Register(QStringLiteral("acKonfWaluty"), [](vask::ActionCall &call) {
//         vask::OpenWindowOnce(call, [](QWidget *parent) { return new TfWaluty(parent); });
//     });
//     openers.RegisterModule<TModRapD5>(QStringLiteral("acNowyRaport")); // new TModRapD5(argument)
//
// The main window has made the rights check (and the row's other checks)
// before it calls an opener; an opener never checks them again.

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace vask {

class TControlObj;

// The main window's services an opener uses.
class ActionHost
{
public:
    virtual ~ActionHost() = default;
    virtual QWidget *mainWindow() = 0;
    // Brings the open window known by 'key' (an action's name) to the front;
    // false when none is open.
    virtual bool bringToFront(const QString &key) = 0;
    // Shows 'window' (a QWidget, passed as its QObject) known by 'key': as an
    // MDI child of the main window, or as a window of its own in front. Either
    // is deleted when closed; an MDI child's frame closes with it
    // (core/ui/mdiframe.h), so a window need not know that it has a frame.
    virtual void showWindow(QObject *window, const QString &key, bool mdiChild) = 0;
};

// One call of an action: its name (the key of its window), the argument of its
// row (a module's kind or mode number) and the host.
struct ActionCall
{
    QString action;
    int argument = 0;
    ActionHost &host;
};

using ActionOpener = std::function<void(ActionCall &call)>;

// Module objects: the factory makes the object for the row's argument.
using ModuleFactory = std::function<TControlObj *(int argument)>;

// The launcher: the window of the action already open comes to the front;
// otherwise the module is made and Init(true, true) runs. A module that bound
// a window is freed when the window is destroyed, any other at once.
void LaunchModule(ActionCall &call, const ModuleFactory &factory);

// A window opened at most once: the open one comes to the front, else
// 'create' makes it (parent: the main window) and it is shown as an MDI child.
void OpenWindowOnce(ActionCall &call, const std::function<QObject *(QWidget *parent)> &create);

// Where a module's openers go.
class ActionOpeners
{
public:
    virtual ~ActionOpeners() = default;
    // Registers (or replaces) the opener of an action; false, and nothing
    // registered, for a name the action table lacks or an empty opener.
    virtual bool Register(const QString &action, ActionOpener opener) = 0;

    // An opener that launches the module 'factory' makes.
    bool RegisterModule(const QString &action, ModuleFactory factory);
    template <class Module>
    bool RegisterModule(const QString &action)
    {
        return RegisterModule(action, [](int argument) -> TControlObj * { return new Module(argument); });
    }
};

} // namespace vask
