#pragma once

// The sales report joins the program: the UI object that opens the dialog
// of its kind (43 TFZZDR, 52 TFSZDS), the preview window and the
// please-wait window, and the openers of the two menu actions.

#include "statements/ui/fszds.h"
#include "statements/ui/fzzdr.h"
#include "statements/ui/uizestawienia.h"

#include <functional>

namespace vask {
class ActionOpeners;
class TControlObj;
} // namespace vask

namespace vask::statements {

// Where the two dialogs take the program from.
struct TSrodowiskaRapSprz
{
    std::function<TSrodowiskoSZDS()> SZDS = &SrodowiskoProgramuSZDS;
    std::function<TSrodowiskoZZDR()> ZZDR = &SrodowiskoProgramuZZDR;
};

class TUIRapSprz : public TUIZestawienOkna
{
public:
    TUIRapSprz(TModZestawienia &modul, TSrodowiskaRapSprz srodowiska);
    void OtworzDialog() override;

    QWidget *Dialog() const { return m_dialog; }

private:
    TSrodowiskaRapSprz m_srodowiska;
    QWidget *m_dialog = nullptr;
};

// The module object of kind 43 or 52 with its dialog.
TControlObj *UtworzModRapSprz(quint16 rodzaj, TSrodowiskaRapSprz srodowiska = {});
// The openers of "acSzczZestSprz" (52) and "acRapSprz" (43), both installed
// with the module.
void ZarejestrujRapSprz(ActionOpeners &openers, TSrodowiskaRapSprz srodowiska = {});
void ZarejestrujRapSprzRozchody(ActionOpeners &openers, TSrodowiskaRapSprz srodowiska = {});

} // namespace vask::statements
