#pragma once

// Template 177, the fuel over-consumption statement ("ZestPrzepal.IMA" with
// "ZestPrzepal.TOK"): each fuelling of a fleet vehicle beside what its norm
// allows for the kilometres since the vehicle's previous reading of that
// fuel, grouped by vehicle and fuel, then by driver and fuel.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

inline constexpr quint16 kZestPrzepal = 177;

struct TPTSPrzepaly
{
    QDateTime DataOD;
    QDateTime DataDo;
};

struct TWierszPrzepalu
{
    qint32 IDAuto = 0, IDKier = 0;
    QDateTime Data;
    qint64 Roznica = 0;
    QString Imie, Nazwisko, NrRej, NrInw, PozTowNazwa;
    Currency Litry, Przepal;
};

// OqPrzepaly in one of its two orders, a row at a time.
class TDrukPrzepal
{
public:
    explicit TDrukPrzepal(QSqlDatabase db);
    ~TDrukPrzepal();
    void Otworz(const TPTSPrzepaly &p, bool wgKierowcow);
    bool Nastepny(TWierszPrzepalu &w);
    static QString SQL(bool wgKierowcow);

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_q;
};

// Adds 177 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterZestPrzepal();

} // namespace vask::reports
