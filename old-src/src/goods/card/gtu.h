#pragma once

// The tax office's goods and services groups of an item (GTU_1 to GTU_13),
// one GTU row per item. Columns GTU14 to GTU20 belong to other programs and
// are never read or written here.

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <array>

namespace vask::goods {

inline constexpr int LiczbaGrupGTU = 13;

// The list texts in list order (position = group number - 1).
const QStringList &TekstyGTU();

class TGTU
{
public:
    explicit TGTU(QSqlDatabase session) : m_db(std::move(session)) {}

    qint32 PozTowID = 0;
    std::array<qint32, LiczbaGrupGTU> GTU{}; // GTU[0] is GTU1; 1 member, 0 not

    // Reads the item's row; without one the groups stay as they are.
    // Database errors raise db::DbException, as in WriteGTU.
    void ReadGTU();
    // Updates the item's row, or inserts it when there is none.
    void WriteGTU();

    void SetSession(QSqlDatabase session) { m_db = std::move(session); }
    QSqlDatabase GetSession() const { return m_db; }

private:
    QSqlDatabase m_db;
};

// What the card writes after the item is saved: every group, ticked or not,
// so a saved item always has its row.
void ZapiszGTU(QSqlDatabase session, qint32 pozTowId, const std::array<bool, LiczbaGrupGTU> &zaznaczone);

// The browser's mass change: for each item the ticked groups become members
// ('dodaj') or not; the unticked keep what the item had.
void ZmienGTU(QSqlDatabase session, const QList<qint32> &pozTowIds, const std::array<bool, LiczbaGrupGTU> &zaznaczone,
              bool dodaj);

} // namespace vask::goods
