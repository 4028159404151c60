// The currency reports join the program: their dialogs behind the actions.
#include "cash/receivables/ui/dlgwalrozk.h"
#include "cash/receivables/ui/drapdokwal.h"
#include "cash/receivables/ptnalez.h"
#include "cash/receivables/ptplat.h"
#include "cash/receivables/ui/dlgzobowiazania.h"
#include "cash/receivables/ui/fnalez.h"
#include "cash/receivables/ui/fprzelewy.h"
#include "cash/receivables/ui/wybkontrahcash.h"
#include "contractors/ui/fwybkontrah.h"
#include "core/settings/regaccess.h"
#include "core/util/uzytkownikdesc.h"
#include "db/storage/managerstorageaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::cash {

namespace {

// The one receivables window: the open one comes to the front.
void PokazRegulowanieNaleznosci(ActionCall &call, const QSqlDatabase &db, TRegAccess *global)
{
    // The function builds the window only when one is needed. It captures the connection by value
    // and the settings as a plain pointer, which must outlive the opener.
    OpenWindowOnce(call, [db, global](QWidget *parent) -> QObject * {
        TfNalez::Opcje o;
        o.Pula = std::make_shared<db::TManagerStorageAccess>();
        o.Sesja = db;
        o.Globalne = global;
        o.Lokalne = LocalRegAccess();
        // The data part has a session field of its own; it is given the same connection as the
        // window.
        o.Dane.Sesja = db;
        auto *w = new TfNalez(o, parent);
        // Each call builds a new import window on the stack and runs it modally. The user ID and
        // local settings are read at that moment, not when the receivables window opens.
        w->PokazPrzelewy = [db](QWidget *p) {
            TFPrzelewy okno(p, db, UzytkownikDesc().ID, LocalRegAccess());
            okno.exec();
        };
        return w;
    });
}

} // namespace

ModuleRegistration ReceivablesModule()
{
    ModuleRegistration m;
    // Only stores the function; printouts, picker and openers are registered when it is called
    // with a session.
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        RegisterWydrukiNalez();
        RegisterWydrukiPlat();
        // The picker of the receivables and payables windows.
        cash::SetWybierzKontrahentaCash([](QWidget *parent, const QSqlDatabase &db, int rodzKontr)
                                            -> std::optional<qint32> {
            contractors::TFWybKontrah w(parent, db);
            w.SetRodzKontr(rodzKontr, 0, false);
            // Cancel has to stay distinct from a picked ID, hence nullopt.
            if (w.exec() != QDialog::Accepted)
                return std::nullopt;
            return w.KontrahID();
        });

        // Copied out of the session because the openers run after install has returned and must
        // not hold a reference to s.
        TRegAccess *global = s.global;
        s.openers.Register(QStringLiteral("acNaleznosci"),
                           [db, global](ActionCall &call) { PokazRegulowanieNaleznosci(call, db, global); });
        s.openers.Register(QStringLiteral("acWalRapRoznKurs"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TdRapRozK(db, parent); });
        });
        s.openers.Register(QStringLiteral("acWalRapDokWal"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TdRapDokWaluta(db, parent); });
        });
        s.openers.Register(QStringLiteral("AcZobowiazania"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                auto *w = new TFZaplataZaPZ(db, parent);
                w->setWindowState(Qt::WindowMaximized);
                return w;
            });
        });
    };
    return m;
}

} // namespace vask::cash
