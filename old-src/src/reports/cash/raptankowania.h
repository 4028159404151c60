#pragma once

// Template 219, the fuellings report ("RapTankowania.IMA" with
// "RapTankowania.TOK"): every archived fuelling of a period, of one
// dispenser, hose and fuel when chosen, and the sum of their litres.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

inline constexpr quint16 kRapTankowania = 219;

struct TPSRapTankowania
{
    QDateTime DataOd;
    QDateTime DataDo;
    int DispenserID = 0; // 0: all
    int WazID = 0;
    int PaliwoID = 0;
};

struct TWierszRapTankowania
{
    QDateTime Data;
    int NrDystr = 0;
    int WazId = 0;
    QString Paliwo;
    Currency Ilosc;
    bool Reczne = false;
};

class TdmRapTankowania
{
public:
    explicit TdmRapTankowania(QSqlDatabase db);
    ~TdmRapTankowania();

    void Otworz(const TPSRapTankowania &p);
    bool Nastepny(TWierszRapTankowania &w);
    // The statement with the conditions of the filters chosen.
    static QString SQL(const TPSRapTankowania &p);

    // The pickers' lists, id and text, the entry 0 first: the dispensers by
    // their number, the hoses of one dispenser by number, the active fuels.
    static QList<QPair<int, QString>> Dystrybutory(const QSqlDatabase &db);
    static QList<QPair<int, QString>> Weze(const QSqlDatabase &db, int dispenserID);
    static QList<QPair<int, QString>> Paliwa(const QSqlDatabase &db);
    // "Filtr: " and the fuel's name, or all fuels.
    static QString Filtr(const QSqlDatabase &db, int paliwoID);

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_q;
};

// Adds 219 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterRapTankowania();

} // namespace vask::reports
