#pragma once

// What the article, fuel and service price changes share: the price input in
// integer hundredths, the item's price lock, the goods record's record lock
// with its wait-and-confirm loop, and the messages and questions, which the
// dialogs answer through the prompt and tests answer themselves.

#include "core/util/currency.h"

#include <QString>

#include <functional>
#include <optional>

namespace vask::db {
class TOraDBManager;
}

namespace vask::goods {

// Bit of POZTOW.OPCJE: the item's price may not be changed.
inline constexpr qint32 OpcjaCenaZablokowana = 1024;

inline bool CenaZablokowana(qint64 opcje)
{
    return (opcje & OpcjaCenaZablokowana) != 0;
}

// The largest price the 32-bit hundredths hold, as a price in złoty.
inline const Currency MaxCenaZl = Currency::fromHundredths(2147483647);

// A price typed in złoty as the price columns store it, in hundredths (half
// away from zero); nothing when it is below 0 or above 21474836.47, which
// they cannot hold.
std::optional<qint32> CenaDoZapisu(Currency cena);

// A stored price (hundredths) as the lists show it: ",0.00".
QString TekstCeny(qint64 cena);

struct TKomunikatyCen
{
    // A Yes/No (or Yes/No/Cancel) question: true only for Yes.
    std::function<bool(const QString &caption, const QString &text)> Pytaj;
    // A message with one OK button.
    std::function<void(const QString &caption, const QString &text)> Pokaz;
};

// "Jedna lub kilka artykułów ... potwierdzić."
QString TekstArtykulZablokowany();

// Holds the record lock of a goods record in the name of a workstation's
// terminal number for its lifetime. While another workstation holds it, the
// message is shown (with 'caption') and the lock asked again after each
// confirmation, for as long as it takes.
class TBlokadaPozTow
{
public:
    TBlokadaPozTow(db::TOraDBManager &manager, qint32 PozTowID, qint32 TerminalID, const TKomunikatyCen &k,
                   const QString &caption);
    ~TBlokadaPozTow();
    TBlokadaPozTow(const TBlokadaPozTow &) = delete;
    TBlokadaPozTow &operator=(const TBlokadaPozTow &) = delete;

    // Waits until no other workstation holds the record (without locking).
    static void CzekajNaZwolnienie(db::TOraDBManager &manager, qint32 PozTowID, qint32 TerminalID,
                                   const TKomunikatyCen &k, const QString &caption);

private:
    db::TOraDBManager &m_manager;
    qint32 m_pozTowID;
    qint32 m_terminalID;
};

} // namespace vask::goods
