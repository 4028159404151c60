// The returns to the supplier and the price corrections join the program:
// the actions' openers and the engines' windows.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "purchases/receiptcorrections/ui/fkorektacenypz.h"
#include "purchases/receiptcorrections/ui/fkorpz.h"
#include "purchases/receiptcorrections/ui/fprzegdokprzych.h"
#include "purchases/receipts/fakzak.h"
#include "devices/forecourt/forecourt.h"
#include "sales/pzliczniki.h"

namespace vask::purchases {

// Installing registers three openers that share one pattern: each first asks the host to bring an
// open window forward and builds a new one only when that fails.
ModuleRegistration ReceiptCorrectionsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        // The openers run later than install, so they capture copies of the connection and the
        // pointer, not the session reference. The pointed-to object has to stay alive as long as
        // an opener can run.
        const QSqlDatabase db = s.db;
        TRegAccess *global = s.global;
        s.openers.Register(QStringLiteral("acKorektaPZ"), [db, global](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            ActionHost *host = &call.host;
            // The hook has to be in place before WybierzPZ starts the flow below. It captures the
            // host pointer because the reference to the call ends with this opener. Passing
            // windowFlags() again matters, since setParent with a parent alone would reset them.
            ZainstalujOknaKorektyPZ([host](QWidget *w, const QString &key) {
                w->setParent(host->mainWindow(), w->windowFlags());
                host->showWindow(w, key, true);
            });
            TKorPZSrodowisko srodowisko;
            srodowisko.Globalne = global;
            // Ownership of the logic object moves into WybierzPZ; this opener keeps nothing and
            // shows no window itself.
            TKorPZ::WybierzPZ(std::make_unique<TKorPZ>(db, std::move(srodowisko)));
        });
        s.openers.Register(QStringLiteral("acKorektaCenyZakupu"), [db, global](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            TKorektaCenyPZSrodowisko srodowisko;
            srodowisko.Globalne = global;
            call.host.showWindow(new TfKorPZ(db, std::move(srodowisko), call.host.mainWindow()), call.action, true);
        });
        s.openers.Register(QStringLiteral("acPrzegladDokPrzych"), [db, global](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            TPrzegDokPrzychSrodowisko srodowisko;
            srodowisko.Globalne = global;
            // A fresh TdmFakZak serves each request, and korekta selects the variant for a
            // correction of a correction. The message comes back through msg.
            srodowisko.FakturaZakupu = [db](qint32 id, bool korekta, QString &msg) {
                TdmFakZak f(db);
                return korekta ? f.CreateFakturaZakupuKorektaKorektyOddzielnie(id, msg)
                               : f.CreateFakturaZakupuKorektyOddzielnie(id, msg);
            };
            srodowisko.WartoscBrutto = [db](qint32 id, const QString &wartosc) {
                TdmFakZak(db).InsertWartSprzBrutto(id, wartosc);
            };
            // Each call makes a new object that belongs to the caller.
            srodowisko.Liczniki = [db] { return std::make_unique<sales::TPZLiczniki>(db, forecourt::Forecourt()); };
            call.host.showWindow(new TfPrzegDokPrzych(db, std::move(srodowisko), call.host.mainWindow()), call.action,
                                 true);
        });
    };
    // Assigning empty values drops the stored window callbacks, so nothing they captured is used
    // after the module is done.
    m.done = [] {
        TKorPZ::OknoWyboru() = {};
        TKorPZ::OknoKorekty() = {};
        TKorPZ::OknoPrzyczyny() = {};
    };
    return m;
}

} // namespace vask::purchases
