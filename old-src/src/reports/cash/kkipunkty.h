#pragma once

// The summary of loyalty points given on KKI cards (printout 75
// "KKIPunktyZb", built in; a station's template file replaces it): every
// points entry, or the points per day, or the period's sum, read from
// PUNKTYKKI. Every variant covers whole days: from the start date 00:00 up
// to, not including, the day after the end date.

#include <QDateTime>
#include <QSqlDatabase>

#include <memory>

namespace vask {
class Clock;
namespace db {
class SqlQuery;
}
} // namespace vask

namespace vask::reports {

inline constexpr quint16 WydrukKKIPunkty = 75;

struct TPTSKKIPunkty
{
    QDateTime DataOd;
    QDateTime DataDo;
    bool Szczegolowe = false; // exactly one of the three
    bool Dzienne = false;
    bool Suma = false;
    // The session and clock of the fill; null ones are the program's.
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
};

class TdmPTKKIPunkty
{
public:
    TdmPTKKIPunkty(const QSqlDatabase &db, const QDateTime &od, const QDateTime &doo);

    // nrkarty, data, nrtranskasa, nrtransterminal, kwota, punkty,
    // punktypromocyjne, opis, uzytkownikid by date.
    std::unique_ptr<db::SqlQuery> qryPunktyKKI();
    // dzien, punkty by day.
    std::unique_ptr<db::SqlQuery> qryPunktyKKIII();
    // One row: punkty.
    std::unique_ptr<db::SqlQuery> qryPunktyKKIIII();

private:
    std::unique_ptr<db::SqlQuery> otworz(const QString &sql);

    QSqlDatabase m_db;
    QDateTime m_od;
    QDateTime m_do; // the day after the end, 00:00
};

// Registers printout 75 with the print engine (once).
void RegisterWydrukKKIPunkty();

} // namespace vask::reports
