// The head office's station instructions join the program: the browser of
// price-change orders and the window of timed prices and margins.
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "goods/ui/frmprintlabel.h"
#include "headoffice/ui/fpricechangebrowser.h"
#include "headoffice/ui/frmcenyzcent.h"

namespace vask::headoffice {

namespace {

// Without the main data module the result is an invalid QSqlDatabase, not an error; callers pass
// it on as it is.
QSqlDatabase sesja()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// A missing registry object and a missing value both count as false.
bool ustawienie(const QString &sekcja, const QString &nazwa)
{
    TRegAccess *reg = GlobalRegAccess();
    return reg && reg->ReadBool(sekcja, nazwa, false);
}

// "Druk Etykiet" as its own action opens it.
void otworzEtykiety(ActionHost &host)
{
    // One key serves both the search for an open window and the showing of a new one, so a
    // repeated call raises the first window instead of building a second.
    const QString klucz = QStringLiteral("acEtykiety");
    if (host.bringToFront(klucz))
        return;
    auto dm = std::make_unique<goods::TdmPrintLabel>(sesja(), UzytkownikDesc().ID, StationVars().TerminalID);
    auto *w = new goods::TfrmPrintLabel(
        std::move(dm), ustawienie(QStringLiteral("Dokumenty\\Wydruki"), QStringLiteral("EtykietyCena30dni")),
        host.mainWindow());
    w->setWindowState(Qt::WindowMaximized);
    host.showWindow(w, klucz, true);
}

} // namespace

// Installing only registers the two openers. Session, user and settings are read when an action
// runs, so each newly built window gets the values of that moment.
ModuleRegistration HeadOfficeDataModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acZleceniaZmianyCeny"), [](ActionCall &call) {
            // The host's address is captured, not the call: the label callback is used long after
            // this ActionCall has ended. The host must therefore outlive the window.
            ActionHost *host = &call.host;
            OpenWindowOnce(call, [host](QWidget *parent) -> QObject * {
                auto dm = std::make_unique<TPriceChange>(sesja(), UzytkownikDesc().ID, StationVars().TerminalID);
                TFPriceChangeBrowser::Srodowisko env;
                env.OtworzEtykiety = [host] { otworzEtykiety(*host); };
                return new TFPriceChangeBrowser(std::move(dm), std::move(env), parent);
            });
        });
        s.openers.Register(QStringLiteral("acCenyZCentrali"), [](ActionCall &call) {
            // Read once and given to both the list and the window, so the rows and the warning
            // about fuel prices follow the same value.
            const bool autoPaliwa = ustawienie(QStringLiteral("DoCentrali"), QStringLiteral("AutomatycznaZmianaCenPaliw"));
            TfrmCenyZCent okno(std::make_unique<TCenyZCentrali>(sesja(), autoPaliwa), autoPaliwa,
                               call.host.mainWindow());
            // Modal and on the stack: exec() returns only after closing, so there is no window to
            // look up and raise as with the other action.
            okno.exec();
        });
    };
    return m;
}

} // namespace vask::headoffice
