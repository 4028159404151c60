#pragma once

// The cash document (KP cash receipt, KW cash payout) as the other modules
// drive it. The cash engine implements it; until then a module that needs it
// is given one. Failures are raised as exceptions.

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace vask::cash {

inline constexpr qint32 TypDokKW = 8;
inline constexpr qint32 TypDokKP = 9;

// The table codes of cash documents as other rows name them (TypDokID of the
// currency rows): the station's and the owner's.
inline constexpr qint32 TabelaNaglDokKasa = 59;
inline constexpr qint32 TabelaNaglDokKasaCPN = 61;

enum TDokKPKWCode {
    dkcBrakPoz = 0,    // numbering without a header
    dkcZlyTypDok = 1,  // a document type other than 8 and 9
    dkcZlyKontrah = 2, // an unknown contractor outside transaction type "K"
    dkcInny = 3,       // no session
};

// A refusal of the cash-document engine; what() is the Polish message in UTF-8.
class EDokKPKW : public std::runtime_error
{
public:
    EDokKPKW(TDokKPKWCode code, const QString &message)
        : std::runtime_error(message.toStdString()), Code(code)
    {
    }
    QString Message() const { return QString::fromUtf8(what()); }
    TDokKPKWCode Code;
};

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
