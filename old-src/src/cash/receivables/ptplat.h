#pragma once

// The payments received in a period for invoices, per contractor, with the
// sums of cash-document (KP) and other payments (printout 142,
// "Platnosci"); the overdue payments with their interest (191,
// "PlatnosciOdsetki").

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace vask {
class Clock;
}

namespace vask::cash {

inline constexpr quint16 WydrukPlatnosci = 142;
inline constexpr quint16 WydrukPlatnosciOdsetki = 191;

// What the two printouts are given; Stopa is the annual rate in percent.
// A null session is the main one, a null clock the system's.
struct TPTSPlat
{
    QDateTime DataOd;
    QDateTime DataDo;
    qint32 KontrahID = 0;
    bool Zbiorczo = false;
    bool Przeterminowane = false;
    Currency Stopa;
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
};

struct TPlatRow
{
    qint32 KontrahID = 0;
    QString Nazwa;
    QString NIP;
    QDateTime Data;
    QString Opis;
    Currency Zaplacono;
    QString NrKP;
    QString NazwiskoImie;
    QString NrDok;
    QDateTime DataWystDokSprz;
    QDateTime DataTerminPlDokSprz;   // invalid without a credit form
    std::optional<qint32> Zwloka;
    Currency Odsetki;
};

class TdmPlat
{
public:
    explicit TdmPlat(const QSqlDatabase &db);

    QSqlDatabase Sesja() const { return m_db; }

    // The macros of oqPlat.
    bool Kontrahent = false;
    bool PrzeterminowaneZKP = false;
    bool PrzeterminowaneBezKP = false;

    // oqPlat: the period's payments by contractor and date; the rate a fraction.
    QList<TPlatRow> oqPlat(const QDateTime &od, const QDateTime &do_, Currency stopaOdsetek, qint32 kontrahID) const;

private:
    QSqlDatabase m_db;
};

// Registers printouts 142 and 191 (once).
void RegisterWydrukiPlat();

} // namespace vask::cash
