// The second generation's cards join the program: the card review behind
// "Lista kart", the top-up and transfer window behind its action.
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "loyalty/ui/fkartypkt2.h"

#include <QTimer>

namespace vask::loyalty {

namespace {

// An engine in station mode works on the local session alone and rebuilds a card's balance from
// its ledger rows. It is connected before it is handed over.
std::unique_ptr<TVxlPkt2dm> silnikLokalny()
{
    auto dm = std::make_unique<TVxlPkt2dm>();
    dm->SetSposobPracy(spStacja);
    dm->PolaczDoLocalDB = true;
    dm->PolaczDoDB();
    return dm;
}

} // namespace

ModuleRegistration KartyModule()
{
    ModuleRegistration m;
    // The openers run long after install returns, so they capture a copy of the database handle
    // and not the session reference.
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        s.openers.Register(QStringLiteral("acListaKart"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                return new TFVxlPkt2Przeglad(db, StanVxlPkt2().CentAdmin, silnikLokalny, nullptr, parent);
            });
        });
        s.openers.Register(QStringLiteral("acPrzeniesieniePunktow"), [](ActionCall &call) {
            OpenWindowOnce(call, [](QWidget *parent) -> QObject * {
                std::unique_ptr<TVxlPkt2dm> dm = UtworzVxlPkt2dm();
                dm->PolaczDoLocalDB = true;
                // The head office matters just when it administers the cards and the last contact
                // with it is too old.
                const bool centrala = StanVxlPkt2().CentAdmin &&
                                      !CzyDaneCentraliAktualne(GlobalRegAccess(), systemClock().now());
                // Has to be asked before the engine is moved into the window.
                const bool brak = centrala && !dm->CheckCentralaConnected();
                auto *w = new TDodaniePrzeniesieniePunktow(std::move(dm), parent);
                // One bit for each operation, in the order of SetRigths: top-up, transfer,
                // reduction.
                const quint32 prawa = UzytkownikDesc().Uprawnienia[18];
                w->SetRigths(prawa & 32768, prawa & 65536, prawa & 131072);
                if (brak) {
                    w->btnWykonaj->setEnabled(false);
                    prompt().message(w, Prompt::Critical, QStringLiteral("Błąd"),
                                     QStringLiteral("Brak połączenia z centralą"), Prompt::Ok);
                    // The close waits for the event loop, so that the opener first gets the window
                    // it is about to be given.
                    QTimer::singleShot(0, w, &QWidget::close);
                }
                return w;
            });
        });
    };
    return m;
}

} // namespace vask::loyalty
