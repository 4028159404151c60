#pragma once

// The current raw-material stock (templates 153 and 154, the built-in
// StanMagAktSur.IMA and StanMagAktSurCZ.IMA with StanMagAktSur.TOK unless
// the templates folder has its own): one row per raw-material card, or with
// purchase prices one row per card and distinct price, with the total value.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::warehouse {

inline constexpr quint16 kSzablonStanMagAktSur = 153;
inline constexpr quint16 kSzablonStanMagAktSurCZ = 154;

// The print-source record of both templates.
struct TPTStanMagAktSur
{
    bool ZCenami = false;     // "Zestawienie z cenami zakupu": 154
    bool StanyZerowe = false; // "Stany zerowe": active cards without stock too
    QSqlDatabase Sesja{};     // the main session when not valid
    const Clock *Zegar = nullptr;
};

// One row: the stock in the issue unit, its value at the purchase price per
// issue unit, and (listed by price only) that price.
struct TStanSurowca
{
    QString Nazwa{};
    QString IndTow{};
    QString JMNazwa{};
    Currency Ilosc{};
    Currency WartZak{};
    Currency CenaZak{};
};

class TStanMagAktSur
{
public:
    explicit TStanMagAktSur(QSqlDatabase db) : m_db(std::move(db)) {}

    // Active cards and inactive ones in stock, by name, then index; with
    // UsunStanyZerowe only the cards in stock.
    QList<TStanSurowca> StanMagAkt() const;
    // The same once per card and purchase price per issue unit (4 decimals).
    QList<TStanSurowca> StanMagAktCZ() const;

    bool UsunStanyZerowe = false;

private:
    QList<TStanSurowca> czytaj(bool poCenach) const;
    QSqlDatabase m_db;
};

// The template the dialog's choice prints with.
inline quint16 SzablonStanMagAktSur(bool zCenami)
{
    return zCenami ? kSzablonStanMagAktSurCZ : kSzablonStanMagAktSur;
}

// Registers 153 and 154 with the template registry (once).
void RegisterStanMagAktSurPrint();

} // namespace vask::warehouse
