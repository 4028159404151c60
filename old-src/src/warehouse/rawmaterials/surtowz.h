#pragma once

// The raw materials in composite goods: the window's lists (the active raw
// materials of a group and department, the composites whose recipe names
// one) and template 157 (the built-in SurTowZ.IMA with SurTowZ.TOK unless
// the templates folder has its own).

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::warehouse {

inline constexpr quint16 kSzablonSurTowZ = 157;

struct TPTSurTowZ
{
    qint32 ID = 0;   // the raw material
    int Sort = 0;    // 0 by the composite's name, 1 by its index
    QSqlDatabase Sesja{};
    const Clock *Zegar = nullptr;
};

struct TSurowiecListy
{
    qint32 ID = 0;
    QString Nazwa{};
    QString IndTow{};
};

// A recipe row naming the raw material: the composite's ID, name and index,
// the quantity per unit and the full name of the raw material's issue unit.
struct TTowarZSurowcem
{
    qint32 ID = 0;
    qint32 KomponentID = 0;
    QString NazwaS{};
    QString Nazwa{};
    QString IndTow{};
    Currency Ilosc{};
    QString JMS{};
};

class TdmSurTowZ
{
public:
    explicit TdmSurTowZ(QSqlDatabase db) : m_db(std::move(db)) {}

    // Active raw materials; grupa and dzial 0 take all; sort 0 by name, 1 by index.
    QList<TSurowiecListy> Surowce(int sort, qint32 grupaID, qint32 dzialID) const;
    QList<TTowarZSurowcem> SurTowZ(qint32 surowiecID, int sort) const;

private:
    QSqlDatabase m_db;
};

// Registers 157 with the template registry (once).
void RegisterSurTowZPrint();

} // namespace vask::warehouse
