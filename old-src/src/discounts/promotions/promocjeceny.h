#pragma once

// Timed promotional prices (PROMOCJECENY, written by the head office): a
// gross price, a margin or a base price of an item, a goods group or a
// department from DATAOD, and the value after it (CENAPO) from DATADO. The
// data module applies a due promotion to the goods it covers, records the
// re-priced batches as markdown documents of kind 3, re-splits the prices of
// set components and moves the promotion through its statuses:
//
//   0 waiting  1 running  2 finished  3 after-value due now
//   4 fuel promotion handed to the automatic fuel price change
//   5 ended fuel promotion whose after-value that change applies
//
// One ZmienCene is one transaction (the caller's when one is open): prices,
// documents and the status go together or not at all. Database errors come
// as db::DbException. A DATADO before 1900 (or none) means no end.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QSqlDatabase>

namespace vask::discounts {

class TPromocjeCeny
{
public:
    // AutomatycznaZmianaCenPaliw: DoCentrali\AutomatycznaZmianaCenPaliw.
    explicit TPromocjeCeny(QSqlDatabase session, bool AutomatycznaZmianaCenPaliw = false,
                           const Clock *clock = nullptr);

    // Applies the promotion to every goods item it covers, when it is due
    // (and its priority is not below a running one's of the same target);
    // then moves its status and finishes the older ended promotions of the
    // same target. False when it was not due (nothing changed).
    bool ZmienCene(qint32 ID);
    // Removes finished promotions (statuses 2 and 3, running ones ended or
    // without an end, waiting ones whose end lies ahead), committed at once.
    void DelPromocje();
    bool CzekaNaZmianeCeny() const;
    bool CzekaNaZmianeCenyPaliw() const;
    // True when a base price is due; with Zmien each is applied (POZTOW.OBROT
    // = round(CENA x 1000)) and its promotion deleted, one transaction each.
    bool CzyCenyBazoweDoZmiany(bool Zmien);

    // The price of a set component: the applied value spread over the
    // components so they add up to it exactly (exposed for its rule).
    static std::vector<Currency> RozlozNaSkladniki(Currency wartosc, size_t ile);

private:
    QDateTime teraz() const;
    int ileDozmiany(bool paliwa) const;

    QSqlDatabase m_db;
    bool m_autoPaliwa;
    const Clock *m_clock;
};

} // namespace vask::discounts
