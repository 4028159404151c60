#pragma once

// The daily emission of the dBase export: once a day at most a new number,
// its EMISJE row from the last emission's day to today 00:00, and the run
// into Kontur1\OutputDir. Settings of section Kontur1 (ExpPrzyBoRozch,
// OutputDir, NrEmisji, DataOstatniejEmisji), written at the service level.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::exports::accounting {

class TdmAutoEmisjeKon1
{
public:
    explicit TdmAutoEmisjeKon1(const QSqlDatabase &db) : m_db(db) {}
    // The latest DATA_DO of all emissions; invalid when there is none.
    QDateTime sqGetLastEmisje();
    // Inserts an emission and locks its row (the caller's transaction);
    // answers its EMISJE_ID. Raises db::DbException.
    qint32 DodajEmisje(const QString &nr, const QDateTime &od, const QDateTime &do_);

private:
    QSqlDatabase m_db;
};

struct TAutoEmisjaSrodowisko
{
    QSqlDatabase db;
    TRegAccess *reg = nullptr;     // GlobalRegAccess() when null
    const Clock *clock = nullptr;  // systemClock() when null
};

// True when a new emission was opened (its export may still have failed,
// which is logged). A failed insert, an empty OutputDir: logged, nothing moves.
bool AutoEmisjaKon1(const TAutoEmisjaSrodowisko &env);

} // namespace vask::exports::accounting
