#pragma once

// The fiscal module: one menu action of the fiscal printer, run at once and
// ended. The operation code is the action's (and its right's mask in rights
// word 80, which the main window has checked):
//
//   1 daily report (the VAT totalizers stored first), 2 periodic report,
//   4 shift report, 8 fiscal-memory report (not built: a box says so),
//   16 the printer's clock, 32 the station's VAT rates sent, 64, 128 and 256
//   nothing.
//
// Every printer call waits for its task; a status other than 10 is shown in
// an information box with the facade's text.

#include "core/ui/controlobj.h"
#include "devices/fiscal/ui/fiskutildialogs.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vask {
class ActionOpeners;
class Clock;
} // namespace vask

namespace vask::devices {

class TFiskRestManager;

class TFiskCtrlObj : public TControlObj
{
public:
    // The codes of the operations.
    enum : quint16 {
        RaportDobowy = 1,
        RaportOkresowy = 2,
        RaportZmianowy = 4,
        RaportPamieciFiskalnej = 8,
        ZmianaCzasu = 16,
        ZmianaStawekVAT = 32,
        PrzeslanieBazyTowarow = 64,
        PrzeslaniePaliw = 128,
        PrzeslanieFormPlatnosci = 256,
    };

    // 'session' the main session (the store of the daily report, the VAT
    // rates, the users, the facade's); 'parent' the window the dialogs stand
    // over.
    TFiskCtrlObj(quint16 kod, QSqlDatabase session, QWidget *parent = nullptr);
    ~TFiskCtrlObj() override;

    // A fresh facade per operation; by default on the session.
    std::function<std::unique_ptr<TFiskRestManager>()> UtworzFasade;
    // The clock of today's date and the report's time (the system's when null).
    const Clock *Zegar = nullptr;
    // The workstation's fiscal printer number and the logged-in user (the
    // station variables and the user record by default).
    std::function<QString()> NumerDrukFisk;
    std::function<qint32()> Uzytkownik;

    quint16 Kod() const { return FKod; }
    bool Tryb() const { return FTryb; }
    TFiskUtilDialogs &Dialogi() { return *FDialogi; }

    void Uruchom() override;
    void Done() override;

private:
    void WykonajRaportDobowy();
    void WykonajRaportOkresowy();
    void WykonajRaportZmianowy();
    void WykonajZmianeCzasu();
    void WykonajZmianeStawekVAT();
    const Clock &zegar() const;

    quint16 FKod;
    QSqlDatabase FSession;
    QWidget *FParent;
    std::unique_ptr<TFiskUtilDialogs> FDialogi;
    bool FTryb = false;
};

// The openers of the rows acFiskRapDob to acFiskSetCredits: the module with
// the row's code, on the main session.
void RegisterFiskCtrlOpeners(ActionOpeners &openers, QSqlDatabase session);

} // namespace vask::devices
