#pragma once

// Template 221, the own cost of the WZ sent in a period ("KWSWZSend.IMA"
// with "KWSWZSend.TOK"): the purchase value (net, VAT, gross) of the stock
// the sent WZ took, lowered by the receipts made from their sent
// corrections.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>

namespace vask::reports {

inline constexpr quint16 kKWSWZSend = 221;

struct TPTSKWSWZSend
{
    QDateTime DataOd;
    QDateTime DataDo;
};

struct TKosztWZ
{
    Currency ZakupNetto, VATWartZak;
};

class TKWSWZSend
{
public:
    explicit TKWSWZSend(QSqlDatabase db);
    // Raises DbException when the query fails.
    TKosztWZ Koszt(const TPTSKWSWZSend &p) const;

private:
    QSqlDatabase m_db;
};

// Adds 221 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterKWSWZSend();

} // namespace vask::reports
