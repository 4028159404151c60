// The currency reports join the program: their dialogs behind the actions.
#include "cash/receivables/ui/dlgwalrozk.h"
#include "cash/receivables/ui/drapdokwal.h"
#include "cash/receivables/ptnalez.h"
#include "cash/receivables/ptplat.h"
#include "cash/receivables/ui/dlgzobowiazania.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::cash {

ModuleRegistration ReceivablesModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        RegisterWydrukiNalez();
        RegisterWydrukiPlat();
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
