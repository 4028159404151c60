#pragma once

// The documents with which currency was taken in or paid out in a period
// (printout 112, "WalDok"), their movements side by side and the sums per
// currency; the short variant (146, "WalDokSkr") lists only the cash
// documents and sums the others per document kind, currency and rate.

#include "cash/receivables/doklookup.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

#include <map>
#include <tuple>

namespace vask {
class Clock;
}

namespace vask::cash {

inline constexpr quint16 WydrukWalDok = 112;
inline constexpr quint16 WydrukWalDokSkr = 146;

// What printouts 112 and 146 are given: the period and the user whose
// movements are listed (0 all); a null session is the main one, a null
// clock the system's.
struct TPTSDokWal
{
    QDateTime DataOd;
    QDateTime DataDo;
    qint32 KasjerID = 0;
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
};

// A row of a currency stream (in or out): identical movements are one row,
// the quantity of one of them and the value of all.
struct TWalRuchRow
{
    QDateTime Data;
    qint32 DokID = 0;
    qint32 TypDokID = 0;
    qint32 WalutaID = 0;
    QString Skrot;
    Currency Kurs;
    Currency Ilosc;
    Currency Wartosc;
};

struct TWalutaZb
{
    QString Skrot;
    Currency IloscPrzych, WartPrzych, IloscRozch, WartRozch;
};

// A document of the short report's per-kind summary.
struct TDokOkresu
{
    qint32 TypDok = 0;
    qint32 DokID = 0;
    qint32 TypDokID = 0;
};

class TDokWal
{
public:
    explicit TDokWal(const QSqlDatabase &db);

    QSqlDatabase Sesja() const { return m_db; }

    // oqPrzych / oqRozch: the period's movements, of one user when kasjerID
    // is not 0, of cash documents only with tylkoKP.
    QList<TWalRuchRow> Strumien(bool przych, const QDateTime &od, const QDateTime &do_, qint32 kasjerID,
                                bool tylkoKP) const;
    // oqDokWal: the period's till receipts and sales documents that moved currency.
    QList<TDokOkresu> DokumentyOkresu(const QDateTime &od, const QDateTime &do_, qint32 kasjerID) const;
    // oqDokPrzych / oqDokRozch: one document's movements by moment, currency
    // and rate, quantities and values summed.
    QList<TWalRuchRow> WalutyDokumentu(bool przych, qint32 dokID, qint32 typDokID) const;
    TDokWalInfo Dokument(qint32 dokID, qint32 typDokID) const;

    // vtWalutyZb by WalutaID, vtDokWalutyZb by kind, currency and the rate's
    // text, vtDokWart (the documents' values) by kind.
    using TKluczDokWaluty = std::tuple<qint32, qint32, QString>;
    std::map<qint32, TWalutaZb> vtWalutyZb;
    std::map<TKluczDokWaluty, TWalutaZb> vtDokWalutyZb;
    std::map<qint32, Currency> vtDokWart;

    void DodajWaluty(qint32 walutaID, const QString &skrot, const TWalutaZb &kwoty);
    void DodajDokWaluty(qint32 typDok, qint32 walutaID, const QString &skrot, Currency kurs, const TWalutaZb &kwoty);

private:
    QSqlDatabase m_db;
};

// Registers printouts 112 and 146 (once).
void RegisterWydrukiDokWal();

} // namespace vask::cash
