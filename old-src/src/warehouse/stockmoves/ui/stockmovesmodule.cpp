// The stock movements join the program: the stock correction, the immediate
// issues, the re-booking between articles, the tanks' stock and the stock
// listing behind their actions.
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "warehouse/stockmoves/ui/fkorstmag.h"
#include "warehouse/stockmoves/ui/fpozmagrozch.h"
#include "warehouse/stockmoves/ui/fprzek.h"
#include "warehouse/stockmoves/ui/fremanent.h"
#include "warehouse/stockmoves/ui/fstanyzb.h"

namespace vask::warehouse {

// Hands back a registration whose install step binds the action names to window openers; nothing
// is registered until install runs with a session. Each opener captures its own copy of the
// QSqlDatabase handle, because s is a reference that is only good for the length of the install
// call, while actions are triggered later.
ModuleRegistration StockMovesModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        RegisterStanyMagazynowePrint();
        s.openers.Register(QStringLiteral("acKorStMag"), [db](ActionCall &call) {
            // The window and its module are made inside the inner factory, so registering the
            // action costs no query and no widget.
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                TKorStMagSrodowisko e;
                e.Sesja = db;
                auto modul = std::make_unique<TModKorStMag>(std::move(e));
                // The module is started before std::move hands it to the window; after the move
                // modul is empty and could no longer be called.
                modul->Uruchom();
                TRegAccess *g = GlobalRegAccess();
                // The setting is read at each opening, so a change applies to the next window
                // made. Without registry access, or without the value, it counts as false.
                const bool slowniki =
                    g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), false);
                return new TfKorStMag(std::move(modul), slowniki, parent);
            });
        });
        s.openers.Register(QStringLiteral("acPozMagRozch"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TFPozMagRozch(db, {}, parent); });
        });
        s.openers.Register(QStringLiteral("acPrzeklasyfikowanie"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                TKorStMagSrodowisko e;
                e.Sesja = db;
                auto modul = std::make_unique<TModPrzeklasyfikowanie>(std::move(e));
                // This module is started through UruchomPrzek, not through Uruchom as the
                // correction above, although both take the same environment type.
                modul->UruchomPrzek();
                return new TFPrzek(std::move(modul), parent);
            });
        });
        s.openers.Register(QStringLiteral("acStanyZbiornikow"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                auto modul = std::make_unique<TModStanyZbiornikow>(db);
                modul->Uruchom();
                return new TFormStanyZb(std::move(modul), parent);
            });
        });
        // Taken once at install and copied into the opener, so a later change of s.vars does not
        // reach the action; the registry flag below is read anew at each opening.
        const bool bezMagazynow = s.vars.Rodzaj == 2;
        s.openers.Register(QStringLiteral("acStanyMagazynowe"), [db, bezMagazynow](ActionCall &call) {
            OpenWindowOnce(call, [db, bezMagazynow](QWidget *parent) -> QObject * {
                TModRemanentSrodowisko e;
                TRegAccess *g = GlobalRegAccess();
                e.MagazynPaliwaKontrahenta =
                    g && g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("MagazynPaliwaKontrahenta"), false);
                e.UkryjMagazyny = bezMagazynow;
                return new TfRemanent(db, std::make_unique<TModRemanent>(std::move(e)), parent);
            });
        });
    };
    return m;
}

} // namespace vask::warehouse
