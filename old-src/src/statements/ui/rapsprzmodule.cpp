// The menu actions start the sales report's module object of their kind,
// which opens the options dialog; the dialog keeps it until it closes.
#include "statements/ui/rapsprzmodule.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::statements {

TUIRapSprz::TUIRapSprz(TModZestawienia &modul, TSrodowiskaRapSprz srodowiska)
    : TUIZestawienOkna(modul), m_srodowiska(std::move(srodowiska))
{
}

void TUIRapSprz::OtworzDialog()
{
    // The launcher puts the window into the main window's MDI area.
    auto *modul = static_cast<TModRapSprz *>(&Modul());
    if (modul->Rodzaj == kRapSprzRozchody) {
        auto *d = new TFZZDR(m_srodowiska.ZZDR());
        d->SetControl(modul);
        m_dialog = d;
    } else {
        auto *d = new TFSZDS(m_srodowiska.SZDS());
        d->SetControl(modul);
        m_dialog = d;
    }
    PrzyjmijDialog(m_dialog);
}

TControlObj *UtworzModRapSprz(quint16 rodzaj, TSrodowiskaRapSprz srodowiska)
{
    return new TModRapSprz(rodzaj, [srodowiska = std::move(srodowiska)](TModZestawienia &m) {
        return std::make_unique<TUIRapSprz>(m, srodowiska);
    });
}

void ZarejestrujRapSprzRozchody(ActionOpeners &openers, TSrodowiskaRapSprz srodowiska)
{
    openers.RegisterModule(QStringLiteral("acRapSprz"),
                           [srodowiska](int) { return UtworzModRapSprz(kRapSprzRozchody, srodowiska); });
}

void ZarejestrujRapSprz(ActionOpeners &openers, TSrodowiskaRapSprz srodowiska)
{
    openers.RegisterModule(QStringLiteral("acSzczZestSprz"),
                           [srodowiska](int) { return UtworzModRapSprz(kRapSprzSzczegolowe, srodowiska); });
}

ModuleRegistration RapSprzUIModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        ZarejestrujRapSprzRozchody(s.openers);
        ZarejestrujRapSprz(s.openers);
    };
    return m;
}

} // namespace vask::statements
