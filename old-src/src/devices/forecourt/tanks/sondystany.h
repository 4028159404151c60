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

// The probe-state printout's data (template 92): per tank its warehouse,
// fuel and latest inventory; per fuel and reading time the summed volume;
// the time of the latest inventory. Quantities in hundredths.
struct TStanSondyWydruk
{
    QString ZbNazwa, ZbNr, ZbSymbol, PozTowNazwa, PozTowNazwaSkr;
    QDateTime Data;
    qint64 Temperature = 0, Height = 0, Water = 0, Volume = 0, TCVolume = 0, WaterVol = 0, Ullage = 0;
};
struct TStanSondyZbiorczo
{
    QString PozTowNazwa, PozTowNazwaSkr;
    QDateTime Data;
    qint64 Volume = 0;
};
class TdmStanySond
{
public:
    explicit TdmStanySond(QSqlDatabase db) : m_db(std::move(db)) {}
    std::vector<TStanSondyWydruk> squStanySond();
    std::vector<TStanSondyZbiorczo> oqStanySondZbiorczo();
    QDateTime qGetDate(); // invalid without inventory

private:
    QSqlDatabase m_db;
};

// A field of template 92 for the current rows (null past the end): the
// town line and the agent and user lines come from the caller. A number not
// listed gives an empty text.
struct TNaglowekStanowSond
{
    QString DaneAjenta, MiastoData, Uzytkownik;
    QDateTime OstatniOdczyt;
    bool NazwaSkrocona = false;
};
QString PoleStanowSond(int field, const TNaglowekStanowSond &n, const TStanSondyWydruk *zb,
                       const TStanSondyZbiorczo *suma);
inline constexpr quint16 kWydrukStanowSond = 92;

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
