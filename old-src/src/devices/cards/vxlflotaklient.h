#pragma once

// What the program asks of the head office's fleet-card system: the fleet
// client (the card's funds and flags, the cash-payout authorisation and its
// record against the cash document), the card reader and the fleet-limit
// raise. The fleet subsystem fills them; until then a caller is given one.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QString>

#include <functional>
#include <optional>

namespace vask::devices {

// The card's cash-document flags as the head office keeps them.
struct TKartaFlotyDokKas
{
    qint32 RecID = 0;   // the card's barcode record
    qint32 TableID = 0; // the table that record belongs to
    qint32 DokKas = 0;  // 1: cash documents allowed
    QString Odbiorca;   // the recipient named on the card
};

// The authorisation's results: 1 granted, 0 and below a refusal or fault.
inline constexpr int AutoryzacjaOK = 1;
// The longest wait for the head office's answer.
inline constexpr int AutoryzacjaCzekajSek = 120;

class TdmVxlFlotaKlient
{
public:
    virtual ~TdmVxlFlotaKlient() = default;

    // Connects to the head-office database; false with the reason.
    virtual bool PolaczZCentrala(QString &blad) = 0;
    // The card's funds; true when the head office answered. 'FlotaON': the
    // customer's fleet authorisation is on and not blocked.
    virtual bool SprawdzSrodkiKarty(const QString &NumerKarty, bool &FlotaON) = 0;
    // The card's cash-document flags; true when the head office answered.
    virtual bool SprawdzKarteDokKas(const QString &NumerKarty, TKartaFlotyDokKas &karta) = 0;
    // Queues a cash-payout authorisation; false when it could not be queued.
    virtual bool Autoryzacja_Start(const QString &NumerKarty, const QString &Pin, Currency Kwota, qint32 &AutID) = 0;
    // The head office's result so far; none while it has not answered.
    virtual std::optional<int> Autoryzacja_Wynik(qint32 AutID) = 0;
    // Records the saved cash document against the authorisation.
    virtual void Autoryzacja_ZapiszInfoODokKPKW(const QString &NumerKarty, qint32 KontrahIDC, const QString &Osoba,
                                                qint32 UzytkownikID, Currency Kwota, const QString &NrDok,
                                                qint32 TypDok) = 0;

    // Asks for the result every half second until it comes or 120 s have
    // passed on 'clock' (0 then: no answer is a fault). 'idle' runs between
    // the asks (window messages).
    int Autoryzacja_Czekaj(qint32 AutID, const Clock &clock, const std::function<void()> &idle = {});
};

// The fleet card as the reader gave it.
struct TOdczytKartyFloty
{
    QString NumerKarty;
    QString Pin;
};
// Reads a card and its PIN; none when the read failed or was cancelled.
using TOdczytajKarteFloty = std::function<std::optional<TOdczytKartyFloty>()>;

// The head office's fleet-limit raise from a cash receipt.
class TKPStacjaRest
{
public:
    virtual ~TKPStacjaRest() = default;
    // The answer's text for the user; failures raise.
    virtual QString PowiekszLimit(qint32 KontrahIDC, const QString &Opis, const QString &KodPlatnosci,
                                  qint32 StacjaID, Currency Kwota) = 0;
};

} // namespace vask::devices
