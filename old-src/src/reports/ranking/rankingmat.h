#pragma once

// Template 162, the sales ranking: the articles sold in a period (invoices,
// their corrections and cancellations, till receipts, cancelled receipts)
// by quantity or by mark-up, with their net sales, their batches' purchase
// cost, the margin and the mark-up, and the totals.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "print/printsource.h"
#include "reports/common/polawspolne.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <memory>
#include <optional>

namespace vask::reports {

inline constexpr quint16 kRankingMat = 162;

struct TPTSRankingSprzMat
{
    QDateTime DataOd;
    QDateTime DataDo;
    int Sort = 0; // 0 by quantity, 1 by mark-up
};

// One ranking line; NettoZak is none when no batch lies under its sales.
struct TWierszRankingu
{
    QString Nazwa;
    Currency Ilosc;
    Currency NettoSprz;
    std::optional<Currency> NettoZak;
    QString JMS;
};

// The ranking query, read a row at a time.
class TRankingMat
{
public:
    explicit TRankingMat(QSqlDatabase db);
    // ORDERBYNARZUT for 1, else ORDERBYILOSC.
    void Otworz(const QDateTime &od, const QDateTime &do_, int sort);
    // The next row; false at the end.
    bool Nastepny(TWierszRankingu &w);

    static QString SQL(int sort);

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_q;
};

// The session, clock and common-field sources of the ranking (the program's
// when unset).
struct TRankingEnv
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
};
TRankingEnv &RankingEnv();

void RegisterRankingMat();

} // namespace vask::reports
