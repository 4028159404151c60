// The SAP exports join the program: the openers of their menu actions, the
// daily report's export steps and the guard of the program's end.
#include "core/settings/configfile.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "core/ui/shellhooks.h"
#include "dailyreport/krokipod5.h"
#include "exports/sap/sapmag.h"
#include "exports/sap/saptr.h"
#include "exports/sap/zeltod5export.h"
#include "exports/sap/ui/sapmodule.h"
#include "exports/sap/ui/rapd1.h"
#include "exports/sap/ui/sapokna.h"

#include <QWidget>

namespace vask::exports::sap {

namespace {

// Builds an opener that keeps one window per action: an open one is raised, and only without one
// is a new Dialog made under the main window. The lambda holds its own copy of env, so it stays
// usable after the caller's env has gone.
template <class Dialog>
ActionOpener otworzZadanie(const TSAPSrodowisko &env)
{
    return [env](ActionCall &call) {
        if (!call.host.bringToFront(call.action))
            call.host.showWindow(new Dialog(env, call.host.mainWindow()), call.action, false);
    };
}

} // namespace

void WymusTransmisjeSAP(TConfigFile *config, QWidget *parent)
{
    QString folder;
    // Only the success of the read matters here; the folder text itself is not looked at.
    if (!config || !config->ReadStr(QStringLiteral("SAP"), QStringLiteral("SAPEventDir"), false, folder))
        return;
    if (prompt().message(parent, Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("  Czy wykonać wymuszenie transmisji do SAP ?  "), Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    // A failed write ends in an error box, so the exception does not travel on into the menu
    // action that called this.
    try {
        ZapiszReadyEve(config);
    } catch (const std::exception &e) {
        prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void ZarejestrujSAP(ActionOpeners &openers, const TSAPSrodowisko &env)
{
    openers.Register(QStringLiteral("acExSAPTr"), otworzZadanie<TdlgSAPTrReq>(env));
    openers.Register(QStringLiteral("acExpStanMag"), otworzZadanie<TdlgSAPMagReq>(env));
    // The settings are looked up at the click, not at registration, so the check works with what
    // Ustawienia gives at that time.
    openers.Register(QStringLiteral("acStanExpSAP"), [env](ActionCall &call) {
        PokazSprawdzanieEksportuSAP(Ustawienia(env), call.host.mainWindow());
    });
    openers.Register(QStringLiteral("acWymuszTransSAP"), [env](ActionCall &call) {
        WymusTransmisjeSAP(Ustawienia(env), call.host.mainWindow());
    });
    RegisterRapD1Opener(openers, env);
}

ModuleRegistration SapModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        TSAPSrodowisko env;
        env.db = s.db;
        ZarejestrujSAP(s.openers, env);
        dailyreport::TEksportyPoD5 &e = dailyreport::EksportyPoD5();
        // The hook's signature has two flags this export does not take; they stay unnamed but must
        // remain in place for the later arguments to line up.
        e.TransakcjeSAP = [env](bool ostatniDzien, bool, bool wymus, const QDateTime &od, const QDateTime &do_) {
            EksportujTransakcjeSAP(env, ostatniDzien, wymus, od, do_);
        };
        // The result code goes back to the caller, while an exception from the export passes
        // through to it.
        e.StanySAP = [env](qint32 rapID) {
            TExSapMag mag(env);
            mag.CreateSAPExportFile(rapID);
            return mag.Error;
        };
        e.PlikD5 = [env](qint32 rapID) {
            TZELTOD5Export d5(env);
            d5.Run(rapID);
            return d5.Error;
        };
        // Once a process: the hooks outlive a module session, and a second
        // guard would ask the same question twice at exit.
        static bool strazDodana = false;
        if (!strazDodana) {
            MainShellHooks().ExitGuards.push_back([] { return CzyMoznaZamknacEksportSAP(WorkstationConfig(), nullptr); });
            strazDodana = true;
        }
    };
    // The three hooks hold copies of env with the session's database, so they are emptied when the
    // session ends. The exit guard may stay, because it captures nothing of the session.
    m.done = [] {
        dailyreport::TEksportyPoD5 &e = dailyreport::EksportyPoD5();
        e.TransakcjeSAP = {};
        e.StanySAP = {};
        e.PlikD5 = {};
    };
    return m;
}

} // namespace vask::exports::sap
