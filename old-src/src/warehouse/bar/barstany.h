#pragma once

// The bar stock snapshots (BARNAGLSTANY, BARPOZSTANY, written by
// ZAPISZBARSTANY): the window's list of snapshots and its positions, and
// template 161 (the built-in BarStany.IMA with BarStany.TOK unless the
// templates folder has its own). Either part, goods or raw materials, may
// be left out.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::warehouse {

inline constexpr quint16 kSzablonBarStany = 161;

struct TPTBarStany
{
    qint32 ID = 0;          // the snapshot
    bool Surowce = true;    // raw materials wanted
    bool Towary = true;     // the other goods wanted
    QSqlDatabase Sesja{};   // the main session when not valid
    const Clock *Zegar = nullptr;
};

struct TNaglStanyBar
{
    qint32 ID = 0;
    QDateTime Data{};
};

// The window's row: one per goods item and pair of prices.
struct TPozStanyBar
{
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    Currency IloscJS{}, CenaZJS{}, IloscJZ{}, CenaZJZ{};
};

// The printout's row: the goods with the short names of both units.
struct TStanBarowy
{
    QDateTime Data{};
    QString Nazwa{}, JMS{}, JMZ{};
    Currency IloscJS{}, CenaZJS{}, IloscJZ{}, CenaZJZ{};
};

class TBarStany
{
public:
    explicit TBarStany(QSqlDatabase db) : m_db(std::move(db)) {}

    // Each leaves its part out (the macros Surowce and Towary of the lists);
    // both leave nothing.
    bool BezSurowcow = false;
    bool BezTowarow = false;

    // Newest first.
    QList<TNaglStanyBar> NaglStanyBar() const;
    QList<TPozStanyBar> PozStanyBar(qint32 naglID) const;
    QList<TStanBarowy> Stany(qint32 naglID) const;

private:
    QSqlDatabase m_db;
};

// Registers 161 with the template registry (once).
void RegisterBarStanyPrint();

} // namespace vask::warehouse
