#pragma once

// Template 165, the RW register ("RWRap.IMA" with "RWRap.TOK"): a line per
// internal issue of a period with its purchase cost (net, VAT, gross) from
// the batches it took, composite goods from their raw materials, and its
// own gross; the totals. Limited to one RW kind when the station tells
// them apart.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

inline constexpr quint16 kRejRW = 165;

struct TPTSRejRW
{
    QDateTime DataOd;
    QDateTime DataDo;
    int TypRW = 0; // 0 all, 1 awards, 2 consumption, 3 destruction, 4 gift vouchers
};

// The transaction kind of an RW kind (empty for all) and its caption.
QString TypTransakcjiRW(int typRW);
QString OpisTypuRW(int typRW);

struct TWierszRejRW
{
    QString NrDok, Opis, KontrahNazwa;
    QDateTime Data;
    Currency NettoZak, VATZak, BruttoSprz;
};

class TRejRW
{
public:
    explicit TRejRW(QSqlDatabase db);
    ~TRejRW();

    void Otworz(const TPTSRejRW &p);
    bool Nastepny(TWierszRejRW &w);
    static QString SQL(bool wgTypu);

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_q;
};

// Adds 165 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterRejRW();

} // namespace vask::reports
