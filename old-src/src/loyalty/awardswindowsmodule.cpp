// The award windows of the second generation join the main menu.
#include "admin/uprawnienia.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "loyalty/fvxlpkt2nagrody.h"
#include "loyalty/fpktprzegwydnagr.h"
#include "loyalty/fvxlpkt2wydanie.h"
#include "loyalty/fvxlpktlistanagrod.h"
#include "loyalty/fvxlpktpunktacja.h"

namespace vask::loyalty {

// Ties each menu action's name to a function that builds its window. The functions run when an
// action is called, long after install has returned, so they capture their own copy of the
// database handle and not the session reference.
ModuleRegistration AwardsWindowsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acListaNagrod2"), [](ActionCall &call) {
            OpenWindowOnce(call, [](QWidget *parent) { return new TFAPkt2ListaNagrod(parent); });
        });
        s.openers.Register(QStringLiteral("acWydanieNagrody2"), [](ActionCall &call) {
            // The return type is spelled out because the two paths return different types, a
            // window pointer and nullptr, from which a lambda can't deduce one.
            OpenWindowOnce(call, [](QWidget *parent) -> QObject * {
                auto *w = new TFPkt2WydEdit(parent);
                if (w->Otworz())
                    return w;
                // A window that Otworz refuses is deleted here, and nullptr tells the opener that
                // there is none.
                delete w;
                return nullptr;
            });
        });
        s.openers.Register(QStringLiteral("acListaNagrod"), [db = s.db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) { return new TFVxlListaNag(db, parent); });
        });
        s.openers.Register(QStringLiteral("acWydanieNagrody"), [db = s.db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) {
                // The right is checked while the window is being built, so it reflects the user at
                // that moment and not the one present at registration.
                return new TFPktWydNagr(db, parent, nullptr, nullptr, true,
                                        SprawdzUprawnienia(Right::all(18, 128)));
            });
        });
        s.openers.Register(QStringLiteral("acKonfPunktow"), [db = s.db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) { return new TFVxlPunktacja(db, parent); });
        });
        s.openers.Register(QStringLiteral("acKonfPunktow2"), [db = s.db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) { return new TFVxlPkt2Punkty(db, parent); });
        });
        s.openers.Register(QStringLiteral("acPrzegladWydanNagrod"), [db = s.db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) { return new TFPktPrzegWydNagr(db, parent); });
        });
    };
    return m;
}

} // namespace vask::loyalty
