/*
 * Registers the openers of the delivery assistant and of the archive list, both working on the
 * session that install stores in sesja. The assistant and the PZ and MM windows started from it
 * share the one engine held by modul, while each archive list gets an engine of its own. Until
 * install has supplied a valid session, ModulDostawyAutomat answers null.
 */
#include "fuel/ui/dostawaautomatmodule.h"

#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "fuel/dostawaautomat.h"
#include "fuel/rapdostawy.h"
#include "fuel/ui/brdostawapaliwaautomat.h"
#include "fuel/ui/dostawapaliwamodule.h"
#include "fuel/ui/fdostpal.h"
#include "fuel/ui/fdostpalautomat.h"
#include "fuel/ui/fprzespal.h"
#include "print/ui/txtprnpreview.h"

#include <QSqlDatabase>

namespace vask::fuel {

namespace {

// Held in a function so that it is created at the first call; it is an invalid connection until
// install assigns one.
QSqlDatabase &sesja()
{
    static QSqlDatabase db;
    return db;
}

std::unique_ptr<TdmDostPalAutomat> &modul()
{
    static std::unique_ptr<TdmDostPalAutomat> m;
    return m;
}

TRapDostawyEnv srodowiskoRaportu()
{
    TRapDostawyEnv e;
    e.ostrzezenie = [](const QString &t) {
        prompt().message(PromptParent(), Prompt::Warning, QStringLiteral("Ostrzeżenie"), t, Prompt::Ok);
    };
    return e;
}

void podglad(const QString &plik)
{
    // The title as the operators know it, trailing blank included.
    ShowTxtPrnPreview(QStringLiteral("Przegląd dostawy "), plik);
}

// The automatic PZ: the plain delivery window filled from the report.
void uruchomPZ(ActionHost *host, TdmDostPalAutomat &dm)
{
    // The launched module receives only the address of the engine, so the engine has to outlive
    // it.
    ActionCall call{QStringLiteral("acDostPalAutomatPZ"), 0, *host};
    LaunchModule(call, [host, &dm](int) -> TControlObj * {
        TDostawaPaliwaSrodowisko e = ProgramoweSrodowiskoDostawy();
        auto widok = std::make_unique<TWidokDostawyPaliwa>(host->mainWindow(), e.Sesja, e.Globalne);
        return new TModDostawaPaliwaAutomat(e, std::move(widok), &dm);
    });
}

// The MM+ receipt with a position per tank of the report.
void uruchomMM(ActionHost *host, TdmDostPalAutomat &dm)
{
    TKorStPalSrodowisko e;
    e.Sesja = sesja();
    auto m = std::make_unique<TModPrzesPalZDostawy>(&dm, std::move(e));
    // The plain pointer is taken before ownership moves into the window, as StartAutomat is called
    // only after that.
    TModPrzesPalZDostawy *mm = m.get();
    TRegAccess *g = GlobalRegAccess();
    const bool magazyn = g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("MMWymagaWyboruMagazynu"), false);
    auto *w = new TfPrzesPal(std::move(m), StationVars().Rodzaj == 0, magazyn, host->mainWindow());
    // The window is shown only after a successful start. On failure the message is fetched before
    // the window, which was given the module, is deleted.
    if (!mm->StartAutomat()) {
        prompt().message(host->mainWindow(), Prompt::Information, QStringLiteral("Informacja"), mm->OstatniKomunikat(),
                         Prompt::Ok);
        delete w;
        return;
    }
    host->showWindow(w, QStringLiteral("acPalMMPrzyjecie"), true);
}

} // namespace

TdmDostPalAutomat *ModulDostawyAutomat()
{
    // A missing session or run settings is not remembered: the next call tries again.
    if (!modul() && sesja().isValid()) {
        if (TdmDostPalAutomatReg *reg = DostPalAutomatReg())
            modul() = std::make_unique<TdmDostPalAutomat>(sesja(), reg, srodowiskoRaportu());
    }
    return modul().get();
}

ModuleRegistration DostawaAutomatModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        sesja() = s.db;
        // Copied, because the opener runs long after the ModuleSession passed to install may be
        // gone.
        const QString komputer = s.vars.ComputerName;
        s.openers.Register(QStringLiteral("acDostPalAutomat"), [komputer](ActionCall &call) {
            // An assistant that is already open is brought forward and nothing new is built.
            if (TFDostPalAutomat::Zarejestrowany() && call.host.bringToFront(call.action))
                return;
            ActionHost *host = &call.host;
            TAsystentDostawySrodowisko e;
            e.Komputer = komputer;
            // Passed as a function, so the engine is looked up, and if need be made, when the
            // assistant asks for it.
            e.Silnik = [] { return ModulDostawyAutomat(); };
            e.UruchomPZ = [host](TdmDostPalAutomat &dm) { uruchomPZ(host, dm); };
            e.UruchomMM = [host](TdmDostPalAutomat &dm) { uruchomMM(host, dm); };
            e.Podglad = podglad;
            bool nowy = false;
            TFDostPalAutomat *w = PokazAsystentaDostawy(std::move(e), call.host.mainWindow(), &nowy);
            // Only a newly made window is handed to the host for showing.
            if (nowy)
                call.host.showWindow(w, call.action, true);
        });
        s.openers.Register(QStringLiteral("acDostPalAutomatLista"), [](ActionCall &call) {
            TdmDostPalAutomatReg *reg = DostPalAutomatReg();
            if (!reg)
                return;
            // With its own engine, a reprint from the list does not change the report parameters
            // of the assistant's engine.
            auto *w = new TBrDostawaPaliwaAutomat(
                sesja(), std::make_unique<TdmDostPalAutomat>(sesja(), reg, srodowiskoRaportu()), call.host.mainWindow());
            w->Podglad = podglad;
            // A new list each time: several may be open.
            call.host.showWindow(w, call.action, true);
        });
    };
    m.done = [] {
        // The engine was built on the session, so it goes first and the session handle after it.
        modul().reset();
        sesja() = QSqlDatabase();
    };
    return m;
}

} // namespace vask::fuel
