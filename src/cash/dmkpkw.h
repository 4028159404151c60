#pragma once

// The cash document (KP cash receipt, KW cash payout) as the other modules
// drive it. The cash engine implements it; until then a module that needs it
// is given one. Failures are raised as exceptions.

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>

namespace vask::cash {

inline constexpr qint32 TypDokKW = 8;
inline constexpr qint32 TypDokKP = 9;

class TdmKPKW
{
public:
    virtual ~TdmKPKW() = default;

    // A new document in memory.
    virtual void Nowy() = 0;
    virtual void SetData(const QDateTime &Data) = 0;
    // 8 or 9 only.
    virtual void SetTypDok(qint32 TypDok) = 0;
    virtual void SetTypTransakcji(const QString &TypTransakcji) = 0;
    virtual void SetUzytkownikID(qint32 UzytkownikID) = 0;
    // Copies the contractor into the header; 0 is accepted for transaction
    // type "K" only ("Kontrahent o podanym identyfikatorze nie istnieje!").
    virtual void UstawKontrah(qint32 KontrahID) = 0;
    // Appends a position; answers its number.
    virtual qint32 DodajPoz(const QString &Opis, Currency Kwota, qint32 DotyczyDokID, qint32 DotyczyTypDokID) = 0;
    // Numbers the document unless told not to, and saves it.
    virtual void Zapisz(bool NieNumeruj) = 0;
};

} // namespace vask::cash
