// The payment-terminal configuration joins the program: the window behind
// its action, and the list dialog for the choice of a terminal.
#include "core/ui/formutils.h"
#include "core/ui/moduleregistration.h"
#include "devices/fiscal/ui/fpaytermbrowser.h"
#include "devices/fiscal/ui/fpaytermconfiguration.h"

namespace vask::devices {

ModuleRegistration PayTermConfigModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterPayTermConfigurationOpener(s.openers, s.db, s.vars.TerminalID);
        SetPayTermBrowser([](const QStringList &names) {
            TfrmPayTermBrowser dlg(names, MainForm());
            return dlg.Wybierz();
        });
    };
    m.done = [] { SetPayTermBrowser({}); };
    return m;
}

} // namespace vask::devices
