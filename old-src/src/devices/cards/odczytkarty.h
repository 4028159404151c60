#pragma once

// Reading a fleet card and its PIN on the workstation's reader (section
// "VeloxFlota" of the workstation's settings):
//   "SYM"     two input boxes (the number, then the PIN);
//   "HCC950"  the serial keypad terminal on NumerPortuRS: card, then PIN;
//   "OMNI"    the PC/SC reader of marked cards: the number only, no PIN;
//   "SCR", and any other text: the PC/SC reader's contact card or the
//             contactless card on NumerPortuRS, the PIN on the PC/SC keypad.
// The cashier follows in a small info window; each routine polls its reader
// on the given clock, serving window messages between polls, and gives up
// after CzasNaOdczytIWpisaniePINuSEK + 1 s (the card, then the PIN).

#include "core/util/clock.h"
#include "devices/cards/hcc950.h"
#include "devices/cards/omnikey.h"
#include "devices/cards/omnikeyrfid.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class TRegAccess;
}

namespace vask::devices {

struct TUstawieniaOdczytuKarty
{
    QString RodajCzytnikaAutoryzacji = QStringLiteral("OMNI");
    int NumerPortuRS = 0;
    int CzasNaOdczytIWpisaniePINuSEK = 30;
};
// The workstation's settings (the defaults without an accessor).
TUstawieniaOdczytuKarty CzytajUstawieniaOdczytuKarty(TRegAccess *lokalne);

// The info window: each message stays readable for a second.
class IOknoInfo
{
public:
    virtual ~IOknoInfo() = default;
    virtual void SetInfo(const QString &info) = 0;
};

struct TOdczytKartySrodowisko
{
    TUstawieniaOdczytuKarty Ustawienia;
    const Clock *Zegar = nullptr; // the polls' waits (the system's when null)
    std::function<std::unique_ptr<IOknoInfo>()> OknoInfo;
    // The "SYM" input box: the text when confirmed, none when cancelled.
    std::function<std::optional<QString>(const QString &caption, const QString &prompt, const QString &text,
                                         bool password)>
        InputBox;
    std::function<void()> HideWaitingWin;
    // The readers (their own kinds when not given).
    std::function<std::unique_ptr<THCC950Velox>(int port)> HCC950;
    std::function<std::unique_ptr<TOmniKey>()> OmniKey;
    std::function<std::unique_ptr<TOmniKeyRFIDVelox>()> OmniRFID;
};

// Card is emptied first; true when a card (and the PIN where the kind asks
// for one) was read. Any failure inside is raised again as "Błąd odczytu "
// followed by its message; the waiting window is hidden at the end.
bool OdczytajKarteFloty(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin);

bool OdczytajKarteSymulator(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin);
bool OdczytajKarteHCC950(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin);
bool OdczytajKarteOmniKey(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin);
bool OdczytajKarteOmniRFID(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin);
inline bool OdczytajKarteSCR(const TOdczytKartySrodowisko &e, QString &Card, QString &Pin)
{
    return OdczytajKarteOmniRFID(e, Card, Pin);
}

} // namespace vask::devices
