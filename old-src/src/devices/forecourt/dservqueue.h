#pragma once

// Between the dispenser objects and the dispenser server: a cache of states
// read at most every 330 ms per dispenser (TStatesList) and a queue of
// commands (TCommandsQueue) that a timer object (TCQFromSprztoDServ) sends,
// at most 5 per 100 ms, into the chosen channel: DISPCOMMAND or the COM
// link. The office's operations never wait for the server.

#include "core/util/clock.h"
#include "core/util/wintimers.h"
#include "devices/forecourt/dmdispstru.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

namespace vask::forecourt {

class TDispState
{
public:
    // evDBRead runs out after one tick, so a new entry is read again soon.
    explicit TDispState(const TRecDispState &rec, const Clock &clock = systemClock());
    void GetState(TRecDispState &rec) const { rec = recState; }
    void SetState(const TRecDispState &rec) { recState = rec; }
    qint32 GetDispID() const { return recState.ID; }

    TRecDispState recState;
    EventTimer evDBRead;
};

class TStatesList
{
public:
    TStatesList(bool Remote, bool RunOnServer, const Clock &clock = systemClock());
    int GetCount() const;
    const std::vector<std::unique_ptr<TDispState>> &Getstates() const { return List; }

    bool SetState(const TDispState *state, bool OnlyTimerOnLineIsChanged = false);
    // A new state owned by the caller, or null.
    std::unique_ptr<TDispState> GetState(qint32 DispID);

    bool Remote = false;
    bool RunOnServer = false;
    bool CS_Enabled = true;
    std::vector<std::unique_ptr<TDispState>> List; // sorted by dispenser id

    // How often the server was asked (tests of the pacing).
    int ServerReads() const { return m_reads; }

private:
    std::unique_ptr<TDispState> readTables(std::unique_ptr<TDispState> st, qint32 DispID);
    std::unique_ptr<TDispState> readCom(std::unique_ptr<TDispState> st, qint32 DispID);
    const Clock &m_clock;
    int m_reads = 0;
};

class PDispCommand
{
public:
    explicit PDispCommand(const TRecDispCommand &rec) : RecCommand(rec) {}
    std::unique_ptr<PDispCommand> Clone() const { return std::make_unique<PDispCommand>(RecCommand); }
    TRecDispCommand RecCommand;
};

class TCommandsQueue
{
public:
    explicit TCommandsQueue(const Clock &clock = systemClock());
    void SetCommand(const TRecDispCommand &rec);
    // The first command, still queued; null when none.
    PDispCommand *GetCommandToDo();
    PDispCommand *GetCommandForDisp(qint32 DispID);
    void DeleteCommand(qint32 CommandID);
    int Count() const;

    std::vector<std::unique_ptr<PDispCommand>> List; // in execution order
    TWinTimer TimerReadFromDB;
};

// Sends the queue into the channel. The timer counts on the clock: the
// first event 1000 ms after the queue is bound, then every 100 ms; Poll()
// runs a due event (the window timer calls it in the program, a test after
// moving its clock).
class TCQFromSprztoDServ : public QObject
{
public:
    explicit TCQFromSprztoDServ(const Clock &clock = systemClock());
    ~TCQFromSprztoDServ() override;

    void SetQueueCommand(TCommandsQueue *Queue);
    void Refresh();
    bool CheckSendCommand();
    // Runs the timer event when it is due; true when it ran.
    bool Poll();

    bool TimerEnabled() const { return m_enabled; }
    void SetTimerEnabled(bool on);
    qint64 Interval() const { return m_interval; }

    TCommandsQueue *CQ = nullptr; // not owned

private:
    const Clock &m_clock;
    QTimer m_window;
    bool m_enabled = false;
    qint64 m_interval = 1000;
    qint64 m_dueMs = 0;
};

// Sends up to four commands at once through the current forwarder, when it
// runs.
void WyslijRozkazyDoDS();
// The forwarder of the program's link (set by TDServer).
TCQFromSprztoDServ *CurrentForwarder();
void SetCurrentForwarder(TCQFromSprztoDServ *f);

// The command counter (tests of the wrap).
void SetCommandCounter(quint16 value);

} // namespace vask::forecourt
