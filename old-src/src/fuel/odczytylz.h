#pragma once

// Meter and tank readings taken without an operator, for the automatic
// delivery and the automatic daily report: each stored under a new reading
// header, plus the probes' level-rise test. Totalizers, volumes and stocks
// in hundredths of a litre. Runs on the main thread; every wait goes through
// OnProcessMessages.

#include "db/records/odaodczyty.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace vask {
class Clock;
}

namespace vask::forecourt {
class TForecourt;
}

namespace vask::fuel {

enum class TRezultatOdczytu {
    osNone = 0,
    osPobieranie = 1,
    osOK = 2,
    osBlad = 3,
    osOdczytanoZeroweLiczniki = 4,
    osTakieSameliczniki = 5,
};
// The run log's text of a result.
QString OpisWynikuOdczytu(TRezultatOdczytu r);

// What a reading asks of the automatic delivery's run state (none: no
// delivery store in this process).
class IStanDostawyOdczytow
{
public:
    virtual ~IStanDostawyOdczytow() = default;
    virtual bool ZerowerLicznikiDozwolone() = 0;
    virtual bool DrukowacRaportSond() = 0;
    virtual qint32 GetOstStabZB(qint32 sondaNr) = 0;
    virtual void SetOstStanZB(qint32 sondaNr, qint32 volume) = 0;
};

// Where the readings find the station; tests put their own in place.
struct TOdczytyDostawEnv
{
    const Clock *clock = nullptr;               // the system's when null
    forecourt::TForecourt *forecourt = nullptr; // forecourt::Forecourt() when null
    // The probe order (201 inventories, 202 deliveries); ZlecOdczytSond by
    // default, paced by OnProcessMessages.
    std::function<bool(int kod)> zlecOdczytSond;
    std::function<qint32()> uzytkownikID;       // the logged-in user
    // The probe report (template 92) on the report printer; none: not printed.
    std::function<void()> drukujRaportSond;
};

// A method with one argument, the milliseconds to wait.
using TOnProcessMessagesOdczytyLicznikowZbiornikow = std::function<void(int WaitMSec)>;

// Fuel sold between two meter readings, per tank and fuel.
struct TWydanoWgLicz
{
    qint32 ZbiornikID = 0;
    QString ZbiornikNazwa, ZbiornikSymbol, ZbiornikNr;
    qint32 PaliwoID = 0;
    QString PaliwoNazwa;
    qint64 Wydano = 0;
};

class TdmOdczytyLicznikowZbiornikow
{
public:
    explicit TdmOdczytyLicznikowZbiornikow(QSqlDatabase db, TOdczytyDostawEnv env = {});

    static constexpr int GetNextCounterkTimeOutSecs = 15;

    qint32 NaglOdczytyLicznikowID() const { return m_naglLicz; }
    qint32 NaglOdczytyZbiornikowID() const { return m_naglZb; }
    void SetNaglOdczytyLicznikowID(qint32 id) { m_naglLicz = id; }
    void SetNaglOdczytyZbiornikowID(qint32 id) { m_naglZb = id; }

    // An empty method restores the default: a wait with window messages served.
    void SetOnProcessMessages(TOnProcessMessagesOdczytyLicznikowZbiornikow f);
    void ProcessMessages(int waitMSec) const { m_onProcess(waitMSec); }

    // Not owned; null: no delivery store.
    void SetStanDostawy(IStanDostawyOdczytow *stan) { m_stan = stan; }

    TRezultatOdczytu OdczytLicznikow();
    // Into 'naglowek', or a new header when 0; the probe order's result.
    bool OdczytZbiornikow(qint32 naglowek);
    bool CzyBylWzrostPozPaliwaWZB();
    bool OdczytajDostawy();

    bool OpenLiczniki();
    bool OpenZbiorniki();
    void CloseQueries();
    const std::vector<db::TRecOdczytyLiczniki> &oqLiczniki() const { return m_liczniki; }
    const std::vector<db::TRecOdczytyZbiorniki> &oqZbiorniki() const { return m_zbiorniki; }

    bool RaportWydanWgLicz(qint32 OdczytOD, qint32 OdczytDO);
    const std::vector<TWydanoWgLicz> &oqRapWydanoWgLicz() const { return m_wydano; }

    QSqlDatabase Session() const { return m_db; }
    void SetOraSession(QSqlDatabase db) { m_db = std::move(db); }

private:
    TRezultatOdczytu jednaProba();
    TRezultatOdczytu zbierzLiczniki();
    void nowyNaglowek(qint32 &id);
    void wstawLicznikiZTotals();
    void dodajWezeBezTot();
    bool zlec(int kod);
    const Clock &clock() const;
    forecourt::TForecourt &forecourt() const;

    QSqlDatabase m_db;
    TOdczytyDostawEnv m_env;
    TOnProcessMessagesOdczytyLicznikowZbiornikow m_onProcess;
    IStanDostawyOdczytow *m_stan = nullptr;
    qint32 m_naglLicz = 0;
    qint32 m_naglZb = 0;
    std::vector<db::TRecOdczytyLiczniki> m_liczniki;
    std::vector<db::TRecOdczytyZbiorniki> m_zbiorniki;
    std::vector<TWydanoWgLicz> m_wydano;
};

} // namespace vask::fuel
