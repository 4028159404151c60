// The terminal's windows join the main form's actions; template 135 joins
// the print engine at the start.
#include "core/settings/dmwslist.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "devices/forecourt/terminal/tankrap.h"
#include "devices/forecourt/terminal/ui/fprzegtanktr.h"
#include "devices/forecourt/terminal/ui/frapterminala.h"
#include "devices/forecourt/terminal/ui/ftankkonfui.h"

namespace vask::forecourt {

namespace {

// Okno must have a constructor taking the session, a workstation list, a clock and a parent. Each
// window made gets a TdmWsList of its own. The session is captured by value, which is cheap
// because copies of QSqlDatabase refer to the same connection.
template <class Okno>
void rejestruj(ActionOpeners &openers, const char *akcja, QSqlDatabase session)
{
    openers.Register(QString::fromLatin1(akcja), [session](ActionCall &call) {
        OpenWindowOnce(call, [session](QWidget *parent) -> QObject * {
            return new Okno(session, std::make_unique<TdmWsList>(), systemClock(), parent);
        });
    });
}

} // namespace

void RegisterTerminalOpeners(ActionOpeners &openers, QSqlDatabase session)
{
    rejestruj<TFRapTankUzgSald>(openers, "acRaprozoReraroru", session);
    rejestruj<TFRapMonetnika>(openers, "AcRapMonetnikTerminal", session);
    rejestruj<TFRapAnulowanychParag>(openers, "acRapAnulParagTerminal", session);
    rejestruj<TFTankKonfUI>(openers, "acRozoReraroru", session);
    // This window takes no workstation list, so it does not fit the rejestruj template and is
    // registered by hand.
    openers.Register(QStringLiteral("acListaTankowan"), [session](ActionCall &call) {
        OpenWindowOnce(call, [session](QWidget *parent) -> QObject * {
            return new TFPrzegTankRozoReraroru(session, systemClock(), parent);
        });
    });
}

ModuleRegistration TerminalModule()
{
    ModuleRegistration m;
    // The print template needs no session, so it is registered at startup, while the openers wait
    // for install, where the database is available.
    m.startup = [](StartupHooks &) { RejestrujWydrukRapAnulPar(); };
    m.install = [](ModuleSession &s) { RegisterTerminalOpeners(s.openers, s.db); };
    return m;
}

} // namespace vask::forecourt
