#pragma once

// The second channel to the dispenser server: its automation interface. The
// office holds one link object that connects on demand, paced by a tick
// timer, and wraps the server's calls. No such interface exists on this
// system: the program registers no implementation, so creating the server
// object fails with our reason and the tables of the state module stay the
// one channel (CzyPolaczenieDB). A station's own bridge, or a test, registers
// one with SetDServComFactory.

#include "core/util/clock.h"
#include "core/util/wintimers.h"
#include "devices/forecourt/dmdispstru.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

namespace vask::forecourt {

class TDispState;

// A call that did not succeed: the server's message and error number.
class DServComError : public std::runtime_error
{
public:
    DServComError(const QString &message, qint32 number)
        : std::runtime_error(message.toStdString()), m_message(message), m_number(number)
    {
    }
    QString message() const { return m_message; }
    qint32 number() const { return m_number; }

private:
    QString m_message;
    qint32 m_number;
};

// The out values of a state call (position 2), in the server's order.
struct TDServComStan
{
    qint32 DispID = 0; // in and out: 0 back when the server has no such dispenser
    qint32 State = 0;
    qint32 Blokada = 0;
    qint32 SposobWyd = 0;
    qint32 DefTrybPracy = 0;
    qint32 Wylaczony = 0;
    qint32 Ilosc = 0;
    qint32 Kwota = 0;
    qint32 LiczSumIlosc = 0;
    qint32 LiczSumZl = 0;
    qint32 PozTowID = 0;
    qint32 WazID = 0;
    qint32 Programowanie = 0;
    qint32 KIdTankowanie = 0;
    qint32 KTankowanie = 0;
    qint32 KPozTowID = 0;
    qint32 KKwota = 0;
    qint32 KCenaJedn = 0;
    qint32 KWazID = 0;
    std::array<qint32, 16> Paliwa{};
    std::array<qint32, 16> FuelType{};
    std::array<qint32, 16> Ceny{};
    qint32 Error = 0;
    qint32 Commands = 0;
};

struct TCzas
{
    quint8 Hundrets = 0;
    quint8 Second = 0;
    quint8 Minute = 0;
    quint8 Hour = 0;
};

struct TRecHTank
{
    TCzas Czas;
    qint32 PaliwoID = 0;
    qint32 Kwota = 0;
    qint32 Ilosc = 0;
};

// The calls of the server's interface the office makes. A call that fails
// raises DServComError.
class IDServCom
{
public:
    virtual ~IDServCom() = default;
    // 1
    virtual void PutCommand(qint32 CommandID, qint32 DispID, qint32 UserID, qint32 CommandCode, qint32 Param1,
                            qint32 Param2, qint32 Param3, qint32 Reserved) = 0;
    // 2
    virtual void GetState(TDServComStan &stan) = 0;
    // 3: hour, minute, second, product, amount and quantity of an entry
    virtual void GetHistTank(qint32 &DispID, qint32 &HistID, qint32 &Hour, qint32 &Minute, qint32 &Second,
                             qint32 &PaliwoID, qint32 &Kwota, qint32 &Ilosc) = 0;
    // 4
    virtual void SetPrice(qint32 IDPaliwa, qint32 Price) = 0;
    // 5: non-zero while the server is still starting
    virtual qint32 Busy() = 0;
    // 6: the server writes them to TMPTOTAL
    virtual void GetTotals() = 0;
    // 7
    virtual void CreateTankowanie(qint32 DispID, qint32 WazID, qint32 Ilosc) = 0;
    // 12
    virtual void GetStateOnLine(qint32 &DispID, qint32 &OnLine, qint32 &ErrorNO) = 0;
};

// Makes the server object on this machine (an empty name) or on the named
// one; raises DServComError when it cannot.
using DServComFactory = std::function<std::shared_ptr<IDServCom>(const QString &machineName)>;

// Registers the implementation (null: none, the program's state) and answers
// the previous one.
DServComFactory SetDServComFactory(DServComFactory factory);
bool DServComRegistered();

// The reason creation gives while nothing is registered.
QString BrakInterfejsuCom();

class CoDServCom
{
public:
    static std::shared_ptr<IDServCom> Create();
    static std::shared_ptr<IDServCom> CreateRemote(const QString &MachineName);
};

class TDServComConnect
{
public:
    explicit TDServComConnect(const Clock &clock = systemClock());
    ~TDServComConnect();
    TDServComConnect(const TDServComConnect &) = delete;
    TDServComConnect &operator=(const TDServComConnect &) = delete;

    bool DservConnect();
    void DservDisConnect();
    bool PutCommand(const TRecDispCommand &rec);
    bool GetState(TDispState &state);
    // Server errors reach the caller.
    bool GethistTank(qint32 &DispID, qint32 HistID, TRecHTank &rec);
    bool SetPrice(qint32 IDPaliwa, qint32 Price, bool DisconnectAfterDoCommand);
    bool GetTotals();
    // Server errors reach the caller.
    void CreateTankowanie(qint32 DispID, qint32 WazID, qint32 Ilosc);
    bool GetStateOnLine(qint32 DispID, bool &IsOnLine, qint32 &ErrorNO);

    bool Connected() const { return FINTDserv != nullptr; }

    EventTimer ConnectTryTimer;
    int ErrorCount = 0;
    std::shared_ptr<IDServCom> FINTDserv;

private:
    void showError(const QString &text);
    const Clock &m_clock;
};

// The process-wide link object, made on the first call of a routine.
bool DServUtworz(std::unique_ptr<TDServComConnect> &Object, bool Connect);
bool DServPolacz();
void DServRozlacz();
bool DServPutCommand(const TRecDispCommand &rec);
bool DServGetState(TDispState &state);
bool DServGethistTank(qint32 &DispID, qint32 HistID, TRecHTank &rec);
void DServCreateTankowanie(qint32 DispID, qint32 WazID, qint32 Ilosc);
bool DServGetStateOnLine(qint32 DispID, bool &IsOnLine, qint32 &ErrorNO);
// The process-wide link object; null until a routine made it.
TDServComConnect *DServComConnect();
// The clock the process-wide link object is made with (tests).
void SetDServComClock(const Clock *clock);

// True: commands and states go through the tables. Without a registered
// interface always true (the tables reach the same server), whatever the
// workstation's PolaczenieDB says; otherwise that value.
bool CzyPolaczenieDB();

} // namespace vask::forecourt
