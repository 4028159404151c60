#pragma once

// The daily report (D5) made without an operator, once a day after the
// station's hour (D5\GodzinaAutoD5, 23:55 by default): no dispenser
// fuelling, no fuelling waiting, a meter and tank reading, then the
// database's report in one transaction of the module's own session. A
// generation is marked in USERS\D5_AutoD5 (D5\TrwaWykonywanieD5) so other
// programs see it; everything goes to "AutoD5.log", nothing to a user.

#include "db/sql/connection.h"
#include "fuel/odczytylz.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

namespace vask {
class Clock;
struct ModuleRegistration;
class TRegAccess;
class TVASKlog;
} // namespace vask

namespace vask::db {
class TOraDBManager;
}

namespace vask::dailyreport {

using fuel::TOnProcessMessagesOdczytyLicznikowZbiornikow;

struct TAutoGenD5Env
{
    QSqlDatabase glowna;                        // the main session
    std::optional<db::ConnectionParams> params; // the own session's; none: the main session's parameters
    const Clock *clock = nullptr;               // the system's when null
    forecourt::TForecourt *forecourt = nullptr; // for the meter reading; forecourt::Forecourt() when null
    std::function<bool(int kod)> zlecOdczytSond;
    std::function<qint32()> uzytkownikID;
    QString stacjaPath;                         // the station's settings root; LocalRegAccess()'s when empty
    db::TOraDBManager *manager = nullptr;       // for the report lock; one on the own session when null
};

class TAutoGenD5
{
public:
    explicit TAutoGenD5(TAutoGenD5Env env);
    ~TAutoGenD5();
    TAutoGenD5(const TAutoGenD5 &) = delete;
    TAutoGenD5 &operator=(const TAutoGenD5 &) = delete;

    // D5\AutoD5 of the station, read once per process; false while there is
    // no station accessor.
    static bool IsON();
    // IsON and a generation started less than 60 whole minutes from now.
    static bool IsRunning(const Clock *clock = nullptr);
    // Forgets IsON's answer, as a new process does.
    static void ZapomnijIsON();

    // One call of the host: true when a report was made.
    bool Run();

    void SetOnProcessMessages(TOnProcessMessagesOdczytyLicznikowZbiornikow f);
    QTime D5Hour() const { return m_timeToRun; }
    QSqlDatabase MySession() const { return m_db; }
    bool OwnSession() const { return m_own; }
    qint32 NagOdczytyOdID() const { return m_odID; }
    qint32 NagOdczytyDoID() const { return m_doID; }

private:
    void readLastD5();
    qint32 odczyty();
    bool utworzRaport();
    void log(const QString &text);
    void setTrwa(const QDateTime &t);
    const Clock &clock() const;

    TAutoGenD5Env m_env;
    QSqlDatabase m_db;
    QString m_connName;
    bool m_own = false;
    std::unique_ptr<TVASKlog> m_log;
    std::unique_ptr<TRegAccess> m_regL, m_regG, m_regU;
    TOnProcessMessagesOdczytyLicznikowZbiornikow m_onProcess;
    QTime m_timeToRun;
    QDateTime m_lastDataDo;
    qint32 m_lastID = 0;
    qint32 m_odID = 0;
    qint32 m_doID = 0;
};

// The module: fills the terminal configuration's question whether a
// generation runs.
ModuleRegistration D5Module();

} // namespace vask::dailyreport
