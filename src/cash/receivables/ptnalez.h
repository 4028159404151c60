#pragma once

// The balance confirmation ("SALDO", printout 140) and the payment demand
// ("WEZWANIEDOZAP", 139) of one contractor: its unpaid invoices at a day,
// with days of delay and interest on late payment.

#include "core/util/currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class Clock;
}

namespace vask::cash {

inline constexpr quint16 WydrukWezwanieDoZap = 139;
inline constexpr quint16 WydrukSaldo = 140;

// What the printouts are given. Data is turned into the last second of its
// day; Stopa is the annual rate in percent; Sortowanie 0 short name, 1 NIP,
// 2 logo, any other the full name. A null session is the main one.
struct TPTSNalez
{
    qint32 KontrahID = 0;
    bool Zbiorczo = false;
    bool ZZaplatami = false;
    QDateTime Data;
    qint32 Sortowanie = 0;
    Currency Stopa;
    bool Zalegle = false;
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
};

// One unpaid invoice at the as-of moment: valued at its latest correction
// dated before it, less the payments up to it; owned by the correction's buyer.
struct TNalezWiersz
{
    qint32 ID = 0;
    Currency Wartosc;
    Currency Zaplacono;
    Currency DoZaplaty;
    QString NrDok;
    QDate DataWyst;
    QDate TerminPl;
    qint32 KontrahID = 0;
    qint32 Zwloka = 0;      // days past the due day, 0 or less when not due
    Currency OdsetkiProc;   // Stopa x round(Zwloka / 365, 4)
    Currency Odsetki;       // round(Stopa x Zwloka x DoZaplaty / 365, 2)
};

// The last second of the day of 'data'.
QDateTime KoniecDnia(const QDateTime &data);

// The unpaid invoices at p.Data of p.KontrahID (0: all), by p.Sortowanie and
// due date; with p.Zalegle only those overdue.
QList<TNalezWiersz> Naleznosci(const TPTSNalez &p);

// Registers printouts 139 and 140 (once).
void RegisterWydrukiSaldo();

} // namespace vask::cash
