#pragma once

// What the probe windows show: the tanks' probe states (SONDAINVENTORY) and
// the deliveries the probes detected (SONDADELIVERY), with the deliveries
// window's memory of its last order. Quantities of the rows in litres.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace vask::forecourt {

struct TStanSondy
{
    qint32 SondaNR = 0, ZBState = 0, ZbID = 0;
    QDateTime Data;
    qint64 Volume = 0, TCVolume = 0, MaxPojZb = 0, Height = 0; // whole litres, millimetres
    Currency Water, Temperature, WaterVol;
    QString Nazwa, NazwaSkr, Symbol;
};

struct TDostawaSondy
{
    qint32 SondaNR = 0, ZBID = 0;
    qint64 IloscDostawy = 0, TCIloscDostawy = 0; // whole litres
    QDateTime StartData, EndData;
    qint64 StartVolume = 0, StartTCvolume = 0, EndVolume = 0, EndTCvolume = 0, StartHeight = 0, EndHeight = 0;
    Currency StartWater, StartTemp, EndWater, EndTemp;
    QString Nazwa, NazwaSkr, Symbol;
};

std::vector<TStanSondy> StanySond(const QSqlDatabase &db);
// Deliveries that started within [beginD, endD], newest first.
std::vector<TDostawaSondy> DostawySond(const QSqlDatabase &db, const QDateTime &beginD, const QDateTime &endD);

// The deliveries window's default period: yesterday 00:00 to today
// 23:59:59.999; the query runs to a day after "Do".
struct TOkresDostaw
{
    QDateTime Od, Do;
};
TOkresDostaw DomyslnyOkresDostaw(const Clock &clock);

// The order of a deliveries reading (202) when the window opens: once a
// minute within the process; the time is remembered also when the order
// failed. 'zlec' is the order; answers whether it was placed.
bool ZlecOdczytDostawRazNaMinute(const Clock &clock, const std::function<bool()> &zlec, bool *wynik = nullptr);
// A new process: no order for a day.
void ResetOdczytDostaw(const Clock &clock);

} // namespace vask::forecourt
