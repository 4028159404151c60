#pragma once

// The cash report RK of a daily report's period: the cash takings of the
// receipts, returns and invoices paid at once in cash, the period's KP less
// its KW, the cash left by the previous RK and the cash at the end. It is
// made unapproved with its number reserved (kind 33) and approved by
// confirming the number. Periods are (DataOd, DataDo], as the daily report's.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class Clock;
namespace db {
class TDokNrGen;
}
} // namespace vask

namespace vask::dailyreport {

inline constexpr quint16 kRodzajNumeruRK = 33;

struct TKwotyRK
{
    Currency Utarg;     // cash takings
    Currency KPKW;      // KP less KW
};

class TRK
{
public:
    TRK(QSqlDatabase db, qint32 uzytkownikID, const Clock *clock = nullptr);
    ~TRK();
    TRK(const TRK &) = delete;
    TRK &operator=(const TRK &) = delete;

    // From the daily report's header; false when it is missing or its
    // period is not set.
    bool CreateRKzD5(qint32 d5ID, int typRap);
    // Makes the row; a kind 1 report reserves its number first. A failing
    // query or insert gives the reservation back and raises.
    void CreateRK(int typRap, const QDateTime &dataDo, const QDateTime &dataOd);
    // Confirms the reserved number into the row; raises when it cannot.
    void Zatwierdz();
    // Gives the reservation back and deletes the row made.
    void Anuluj();
    void UsunRap(qint32 id);

    // Prints the RK of the daily report's period on the report printer: the
    // engine's answer, 0 when there is none to print.
    int DrukujRKzD5(qint32 d5ID) const;
    // The RK of the daily report's period, 0 when none.
    qint32 RKID4D5ID(qint32 d5ID) const;
    TKwotyRK Kwoty(const QDateTime &dataOd, const QDateTime &dataDo) const;
    // The cash at the end of the newest daily RK, 0 without one.
    Currency GotowkaPoprzednia() const;

    qint32 NrID() const { return m_nrID; }
    QString Nr() const { return m_nr; }
    qint32 RapID() const { return m_rapID; }

private:
    QSqlDatabase m_db;
    qint32 m_uzytkownikID;
    const Clock *m_clock;
    std::unique_ptr<db::TDokNrGen> m_nrGen;
    qint32 m_nrID = 0;
    QString m_nr;
    qint32 m_rapID = 0;
};

// Removes the RKs of exactly that period (deleting the daily report).
void UsunRKOkresu(const QSqlDatabase &db, const QDateTime &dataOd, const QDateTime &dataDo);

} // namespace vask::dailyreport
