#pragma once

// Markups: the markup of an item (POZTOW.MARZA, hundredths of a percent) set
// for a goods group or one item, and the sales prices of the items' stock
// batches recomputed from their purchase prices, the markup and the VAT rate,
// every changed batch recorded in one markdown document of kind 3.
//
// A recomputation (batch prices and document) is one transaction, the
// caller's when one is open. Fuels keep their batch prices. A batch whose
// purchase line gives no unit cost (no line, or a line quantity of 0) keeps
// its price and is written to the log "Narzut.log". The document's
// quantities are the batches' own, with their four decimals. Database errors
// come as db::DbException.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::goods {

class TNarzut
{
public:
    explicit TNarzut(QSqlDatabase session, const Clock *clock = nullptr);

    // 'Narzut' a percentage (25 for 25 %), four decimals; stored × 100.
    void ZmienGrupaPTNarzut(qint32 GrupaID, Currency Narzut);
    void ZmienPTNarzut(qint32 PozTowID, Currency Narzut);
    void ZmienGrupaPTCenaSprzWgNarzutu(qint32 GrupaID);
    void ZmienPTCenaSprzWgNarzutu(qint32 PozTowID);

    // The new gross price in hundredths: unit cost × (1 + markup) × (1 +
    // VAT), rounded to the hundredth with the program's upward bias (a
    // positive value gets 0.5001 of the last place before it is cut).
    // Markup and VAT in hundredths of a percent.
    static qint64 CenaWgNarzutu(Currency ZakupNetto, Currency IloscPoKSprz, qint32 Marza, qint32 VAT);

    // What the last recomputation left alone for want of a unit cost.
    const QStringList &Pominiete() const { return m_pominiete; }
    // The markdown document the last recomputation saved (0: none).
    qint32 PrzecenaID() const { return m_przecenaID; }

private:
    void przelicz(bool grupa, qint32 id);

    QSqlDatabase m_db;
    const Clock *m_clock;
    QStringList m_pominiete;
    qint32 m_przecenaID = 0;
};

} // namespace vask::goods
