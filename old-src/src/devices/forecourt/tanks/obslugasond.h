#pragma once

// The probe runner: the dispenser server's side of the probe handshake. It
// runs probe commands on its driver and keeps the handshake values under the
// user DSERV that the ordering end (sondyorder.h) waits on. The office never
// makes one.

#include "core/util/clock.h"
#include "devices/forecourt/tanks/dmsondy.h"

#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace vask {
class TRegAccess;
}

namespace vask::forecourt {

// The probe driver: runs a command code, true on success.
class ISondyDriver
{
public:
    virtual ~ISondyDriver() = default;
    virtual bool WykonajKomende(int Kod) = 0;
};

class TObslugaSond
{
public:
    // 'rejestr' makes an accessor rooted at \USERS\DSERV on the runner's
    // session.
    TObslugaSond(QSqlDatabase sesja, std::function<std::unique_ptr<TRegAccess>()> rejestr,
                 const Clock &clock = systemClock());
    ~TObslugaSond();

    ISondyDriver *Driver = nullptr;
    bool Wylaczona = false;
    std::atomic<int> StanKomendy{0}; // 0 idle, 1 running, 2 finished well, 3 failed
    int TypSterownika = 0;           // 0 none; 2 and 5 store their data themselves
    std::vector<PSInventory> Inwentarz;
    std::vector<PSDelivery> Dostawy;
    bool DostawyZmienione = false;
    int OkresMonitorowania = 0;      // seconds of the periodic 201; 0 none

    TdmSondy &dmSondy() { return m_dm; }

    bool WykonajKomende(quint8 Kod);
    void DaneZapisane();
    bool CzekaNaDane();
    bool JestAktywna() const { return Driver && TypSterownika > 0; }
    PSInventory *DajInwentarz(int ZbNr);
    PSInventory *DajInwentarzZbiornika(int ZbiornikID);
    void WyczyscDostawy();
    void Czekaj(quint32 ms);
    void Loguj(const QString &text);
    void LogujHarmonogram(const QString &text);
    // What was logged, in order (the log file gets the same lines).
    QStringList Log() const;

private:
    std::unique_ptr<TRegAccess> m_reg;
    std::function<std::unique_ptr<TRegAccess>()> m_makeReg;
    const Clock &m_clock;
    TdmSondy m_dm;
    mutable std::mutex m_logLock;
    std::recursive_mutex m_handshake;
    QStringList m_log;
};

// The runner's scheduler: queued commands in order, else the periodic 201.
// Execute runs the steps, 2 s apart, on the host's thread (the one the
// runner's session belongs to) until 'terminated' answers true.
class TSondyScheduler
{
public:
    TSondyScheduler(TObslugaSond &runner, const Clock &clock = systemClock());
    ~TSondyScheduler();

    void DodajRozkazDoKolejki(int Commenda);
    // One step: a queued command or the periodic reading when it is due.
    void WykonajKrok();
    QString CoRobie() const;

    void Execute(const std::function<bool()> &terminated);

private:
    void restartTimer(int seconds);

    TObslugaSond &m_runner;
    const Clock &m_clock;
    mutable std::mutex m_queueLock;
    std::deque<int> m_queue;
    qint64 m_invDueMs = 0;
    QString m_coRobie;
};

} // namespace vask::forecourt
