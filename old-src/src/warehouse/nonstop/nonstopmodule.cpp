// The non-stop stocktaking joins the engines at the start (their
// program-wide stock-movement hook) and opens its run from the menu.
#include "admin/stationsettings.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/util/uzytkownikdesc.h"
#include "corrections/dokprzych.h"
#include "db/storage/managerstorageaccess.h"
#include "seams/warehouse/modiloscoczekiwana.h"
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/ui/farkuszremanentu.h"

#include <QCoreApplication>
#include <QWidget>

namespace vask::warehouse {

namespace {

db::TStorageAccess &pula()
{
    // One pool for every receipt engine made below; it must outlive them, as they get only its
    // address.
    static db::TManagerStorageAccess pool;
    return pool;
}

} // namespace

ModuleRegistration NonStopModule()
{
    ModuleRegistration m;
    // Set at the start, not when the run is opened, so stock movements reach the hook even if
    // nobody uses the menu entry. The done step clears it again.
    m.startup = [](StartupHooks &) { SetModIloscOczekiwanaRem(ModIloscOczekiwanaRemProgramu); };
    m.install = [](ModuleSession &s) {
        // Copied because the opener runs later, from the menu, when the session reference may be
        // gone. The settings object is copied as a pointer only and has to live on.
        const QSqlDatabase db = s.db;
        TRegAccess *global = s.global;
        const TStationVars vars = s.vars;
        s.openers.Register(QStringLiteral("acInwentaryzacjaNonStop"), [db, global, vars](ActionCall &call) {
            QWidget *okno = call.host.mainWindow();
            const QString tytul = okno ? okno->windowTitle() : QString();
            TRemanentNonStopSrodowisko env;
            env.Sesja = db;
            // A function, so the user is read at each call, whereas the workstation is fixed when
            // the run opens.
            env.UzytkownikID = [] { return UzytkownikDesc().ID; };
            env.WorkstationID = vars.TerminalID;
            env.WorkstationName = vars.WorkstationName;
            env.Dokumenty.UzytkownikID = env.UzytkownikID;
            // Without local settings the reader keeps its default field widths.
            if (TRegAccess *stanowisko = LocalRegAccess()) {
                const ReaderSettings c = ReadReaderSettings(*stanowisko);
                env.Czytnik = {c.nameWidth, c.eanWidth, c.quantityWidth, c.priceWidth};
            }
            // Replaces the default factory of TRemDoc, which leaves Globalne unset.
            env.Dokumenty.NowyDokPrzych = [global](const QSqlDatabase &s) -> std::unique_ptr<purchases::TdmDokPrzych> {
                corrections::TDokPrzychSrodowisko e;
                e.Pool = &pula();
                e.Globalne = global;
                return std::make_unique<corrections::TdmDokPrzychEngine>(s, e);
            };
            env.Dokumenty.UstawTytul = [okno](const QString &t) {
                // Lets the window repaint during a long pass. Other event handlers can therefore
                // run while the documents' transaction is open.
                QCoreApplication::processEvents();
                if (okno)
                    okno->setWindowTitle(t);
            };
            TWidokiRemanentuOkna widoki(okno, env);
            RemanentNonStop(env, widoki);
            // The progress texts have overwritten the title, so the one saved before the run is
            // put back.
            if (okno)
                okno->setWindowTitle(tytul);
        });
    };
    m.done = [] { SetModIloscOczekiwanaRem({}); };
    return m;
}

} // namespace vask::warehouse
