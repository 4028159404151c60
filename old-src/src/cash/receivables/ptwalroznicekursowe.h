#pragma once

// The exchange-rate differences of a period (printout 110, "WalRozK"): each
// currency issue at its own rate beside the receipt batches it took from at
// theirs, and the difference between the two values.

#include "cash/receivables/doklookup.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

namespace vask {
class Clock;
}

namespace vask::cash {

inline constexpr quint16 WydrukWalRozK = 110;

// What printout 110 is given: the period; a null session is the main one,
// a null clock the system's (the date of the printout's head).
struct TPTSRozK
{
    QDateTime DataOd;
    QDateTime DataDo;
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
};

struct TWalRozchRow
{
    qint32 WalutaRozchID = 0;
    QDateTime Data;
    Currency Kurs;
    Currency Ilosc;
    qint32 DokID = 0;
    qint32 TypDokID = 0;
    qint32 WalutaID = 0;
    QString WalutaNazwa;
    Currency Wartosc;   // Ilosc x Kurs to four decimals
};

// A batch an issue took from: the batch's date, rate and document, the
// quantity taken.
struct TWalPrzychRozchRow
{
    qint32 WalutaPrzychID = 0;
    QDateTime Data;
    Currency Kurs;
    Currency Ilosc;
    qint32 DokID = 0;
    qint32 TypDokID = 0;
    Currency Wartosc;
};

class TWalRozK
{
public:
    explicit TWalRozK(const QSqlDatabase &db);

    QList<TWalRozchRow> Rozchody(const QDateTime &od, const QDateTime &do_) const;
    QList<TWalPrzychRozchRow> Przychody(qint32 walutaRozchID) const;
    TDokWalInfo Dokument(qint32 dokID, qint32 typDokID) const;
    QSqlDatabase Sesja() const { return m_db; }

private:
    QSqlDatabase m_db;
};

// Registers printout 110 (once).
void RegisterWydrukWalRozK();

} // namespace vask::cash
