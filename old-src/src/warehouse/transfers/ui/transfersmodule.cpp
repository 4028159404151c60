// The transfers join the program: one window per action, the action's
// argument is the mode.
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "warehouse/transfers/ui/fprzespoztow.h"

namespace vask::warehouse {

// The returned registration does nothing until its install step runs; that step files one shared
// opener under four action names, and the windows differ by the mode in the call's argument.
ModuleRegistration TransfersModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        // Copied out of the session because the openers can run after install has returned, when
        // the reference may no longer be valid.
        const QSqlDatabase db = s.db;
        const quint8 rodzaj = s.vars.Rodzaj;
        for (const char *akcja : {"acPrzesArtWydanie", "acPrzesArtPrzyjecie", "acArtMMPrzyjecie", "acArtMMWydanie"})
            s.openers.Register(QLatin1String(akcja), [db, rodzaj](ActionCall &call) {
                // Cast to the mode enum below without a range check, so the argument must already
                // be a valid mode.
                const int tryb = call.argument;
                OpenWindowOnce(call, [db, rodzaj, tryb](QWidget *parent) -> QObject * {
                    TKorStMagSrodowisko e;
                    e.Sesja = db;
                    auto modul = std::make_unique<TModPrzesPozTow>(TTrybPrzesuniecia(tryb), std::move(e));
                    modul->UruchomPrzesuniecie();
                    TRegAccess *g = GlobalRegAccess();
                    // Without a settings object the option counts as false.
                    const bool cenaJakoZakup =
                        g && g->ReadBool(QStringLiteral("Dokumenty"),
                                         QStringLiteral("DostawaElektronicznaMMCenaSprzedazyNettoJakoCenaZakupu"), false);
                    return new TfPrzesPozTow(std::move(modul), rodzaj, cenaJakoZakup, parent);
                });
            });
    };
    return m;
}

} // namespace vask::warehouse
