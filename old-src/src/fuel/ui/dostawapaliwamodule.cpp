/*
 * Gathers the program's shared services into the environment that a fuel delivery module works
 * with, and registers the openers that start such modules. ProgramoweSrodowiskoDostawy builds a
 * fresh environment at each call, but the storage pool, the readings module and the head-office
 * link behind it are shared. Installing also gives TfDostPal its probe and SENT hooks, which done
 * takes away again.
 */
#include "fuel/ui/dostawapaliwamodule.h"

#include "core/settings/regaccess.h"
#include "core/settings/stationvalues.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/checktime4documents.h"
#include "db/session/mainodac.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "devices/forecourt/forecourt.h"
#include "devices/forecourt/tanks/sondyprzelaczniki.h"
#include "devices/forecourt/tanks/ui/sondyokna.h"
#include "fuel/sentlog.h"
#include "fuel/tesselsqlsupport.h"
#include "fuel/ui/fdostpal.h"
#include "platform/machinesettings.h"
#include "print/printers.h"
#include "print/printsource.h"
#include "print/vorbenk.h"
#include "printouts/pz.h"
#include "sales/pzliczniki.h"

#include <QCoreApplication>

namespace vask::fuel {

namespace {

// One pool for all deliveries, made at the first call and kept until the program ends.
db::TStorageAccess &pula()
{
    static db::TManagerStorageAccess pool;
    return pool;
}

// The readings module of the deliveries, one for the program's session.
sales::TPZLiczniki *liczniki(const QSqlDatabase &db)
{
    // Made at the first call with a valid session and bound to it; later calls return the same
    // object whatever db they pass. Before that the result is null.
    static std::unique_ptr<sales::TPZLiczniki> l;
    if (!l && db.isValid())
        l = std::make_unique<sales::TPZLiczniki>(db, forecourt::Forecourt());
    return l.get();
}

} // namespace

TDostawaPaliwaSrodowisko ProgramoweSrodowiskoDostawy()
{
    TDostawaPaliwaSrodowisko e;
    e.Manager = db::DBManager;
    e.Pool = &pula();
    // Set before Liczniki, which is built from it, just as Globalne has to precede Centrala.
    // Without the main data module the session is an invalid one.
    e.Sesja = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
    e.Globalne = GlobalRegAccess();
    e.Zegar = &systemClock();
    e.NrGen = db::DokNrGen();
    e.Liczniki = liczniki(e.Sesja);
    e.Centrala = CentralaProgramu(e.Globalne);
    e.TerminalID = WorkstationNumber();
    e.UzytkownikID = UzytkownikDesc().ID;
    e.RodzajStacji = StationVars().Rodzaj;
    // These functions ask when they are called, not when the environment is built, so a printer or
    // probe connected later is noticed.
    e.SprawdzCzas = [](const QDateTime &t) { return CheckTime4Documents(t); };
    e.Przetwarzaj = [] { QCoreApplication::processEvents(); };
    e.CzySondyPodlaczone = [] { return forecourt::CzySondyPodlaczone(); };
    e.JestDrukarka = [] { return TemplatePrinter() != nullptr; };
    e.Drukuj = [](quint16 szablon, qint32 id) {
        TTemplatePrinter *tp = TemplatePrinter();
        TVaskPrinters *p = VaskPrinters();
        // The receipt printouts take the id with the duplicate flag and the template.
        return tp ? printouts::DrukujPZ(*tp, szablon, id, p ? p->ReportPrinterName() : QString()) : 0;
    };
    e.LogSENT = [](const QString &t) { LogSENT(t); };
    return e;
}

// The caller takes over the returned module, which in turn owns its view. Both work on the same
// session and settings because they come from one environment.
TModDostawaPaliwa *UtworzModulDostawyPaliwa(QWidget *mainWindow, quint8 rodzaj, bool zSond)
{
    TDostawaPaliwaSrodowisko e = ProgramoweSrodowiskoDostawy();
    auto widok = std::make_unique<TWidokDostawyPaliwa>(mainWindow, e.Sesja, e.Globalne);
    return new TModDostawaPaliwa(e, std::move(widok), rodzaj, zSond);
}

void RegisterDostawaPaliwaOpeners(ActionOpeners &openers)
{
    // Both actions share one opener; what sets them apart is the rodzaj that LaunchModule passes
    // to the factory.
    for (const QString &akcja : {QStringLiteral("acDostPaliwa"), QStringLiteral("acDostLPG")}) {
        openers.Register(akcja, [](ActionCall &call) {
            QWidget *parent = call.host.mainWindow();
            // The launcher shows the window the module binds.
            LaunchModule(call, [parent](int rodzaj) -> TControlObj * {
                return UtworzModulDostawyPaliwa(parent, quint8(rodzaj));
            });
        });
    }
}

ModuleRegistration DostawaPaliwaModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterDostawaPaliwaOpeners(s.openers);
        // The probe deliveries window answers hundredths of a litre, the fills' unit.
        TfDostPal::SetWybierzDostaweZSond([](QWidget *, qint32 &zbId, Currency &ilosc, Currency &ilosc15) {
            // The quantities go through local integers and reach the caller only when a delivery
            // was chosen. They are not rescaled: 123456 stays 123456, meaning 1234.56 litres.
            qint32 i = 0, i15 = 0;
            if (!forecourt::WybierzDostaweZSond(zbId, i, i15))
                return false;
            ilosc = Currency::fromInt(i);
            ilosc15 = Currency::fromInt(i15);
            return true;
        });
        // The service account's name only from the installation's values.
        TfDostPal::SetSENTFabryka([] {
            // Read each time the factory is called, so a changed login applies from the next SENT
            // service made.
            const platform::MachineSettings m(platform::MachineSettings::defaultFilePath());
            return std::make_unique<TSENTSerwis>(
                GlobalRegAccess(), nullptr,
                m.readString(QStringLiteral("\\Software\\Velox\\Defaults"), QStringLiteral("SentLogin")));
        });
    };
    m.done = [] {
        // The hooks are static and would outlast the module; empty functions undo what install
        // set.
        TfDostPal::SetWybierzDostaweZSond({});
        TfDostPal::SetSENTFabryka({});
    };
    return m;
}

} // namespace vask::fuel
