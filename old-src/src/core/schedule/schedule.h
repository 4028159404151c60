#pragma once

// A cooperative round-robin runner of short tasks. Each Schedule call runs at
// most one ready task: the one after the task it ran last, in ID order,
// wrapping round. A task does one short step of work per Run and returns; it
// marks itself finished with state 5 and the next Schedule that meets it
// removes and disposes it. The scheduler never sleeps: its owner calls
// Schedule (the scheduler thread of the program every 50 ms).
//
//   TScheduler sched(new TCycleStrategy(nullptr));
//   sched.Tasks->AddTask(task);        // the scheduler owns it from now on
//   sched.Schedule();                  // runs one task
//
// Failures of a step never leave Schedule: they go to the exception log and
// to "Scheduler_EX.log" as "Scheduler.Schedule - <message>".

#include "core/util/clock.h"
#include "core/util/oldobject.h"
#include "core/util/ptrcollection.h"

#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace vask {

namespace TaskState {
inline constexpr quint16 Ready1 = 1;
inline constexpr quint16 Ready2 = 2;
inline constexpr quint16 Finished = 5; // removed by the next Schedule that meets it
} // namespace TaskState

// A task. Subsystems derive their task kinds and implement Run; the other
// states than 1, 2 and 5 are theirs to give meaning.
class TSTask : public TOldObject
{
public:
    TSTask(quint16 id, const QString &name);
    virtual void Run() = 0;

    quint16 State = TaskState::Ready1;
    quint16 ID = 0;
    QString Name; // at most 255 characters
    qint32 Runs = 0;
};
using PSTask = TSTask *;

// The tasks of one scheduler in ID order, no two with one ID. Items are
// TSTask pointers stored as TOldObject pointers (see Item/Task); disposing an
// item disposes the task.
class TTaskCollection : public TSortedPtrCollection
{
public:
    TTaskCollection(int aLimit = 64, int aDelta = 8);
    int Compare(void *key1, void *key2) const override;
    void *ItemKey(void *item) const override;

    // Adds a task unless one with its ID is present; true when added (the
    // caller keeps a refused one).
    bool AddTask(TSTask *task);
    TSTask *TaskAt(int index) const;
    static void *Item(TSTask *task) { return static_cast<TOldObject *>(task); }
    static TSTask *Task(void *item) { return static_cast<TSTask *>(static_cast<TOldObject *>(item)); }
};

// Chooses the next task: the one after Current in ID order, wrapping round.
class TCycleStrategy : public TOldObject
{
public:
    explicit TCycleStrategy(TTaskCollection *aTasks = nullptr);
    // nil without tasks; the first task for a nil Current; nil when Current
    // is no longer among the tasks. Failures raise vask::Exception
    // "TCycleStrategy.GetNext <message>".
    virtual PSTask GetNext(PSTask current);
    virtual int TaskCount() const;

    TTaskCollection *Tasks = nullptr; // not owned
};

// One entry of the run statistics: a task's last run.
struct TRecStat
{
    PSTask Task = nullptr;
    quint32 workTime = 0; // milliseconds
    QString Opis;         // the task's name at that run
};

inline constexpr int MaxSchedulerStats = 4096;

// The process-wide statistics, one entry per task object that ever ran (at
// most MaxSchedulerStats). Written by the scheduling thread without a lock.
const std::vector<TRecStat> &SchedulerStats();
void ClearSchedulerStats();

class TScheduler : public TOldObject
{
public:
    // Takes ownership of the strategy (nil allowed: nothing ever runs). The
    // clock times the runs of the tasks.
    explicit TScheduler(TCycleStrategy *aStrategy, const Clock &clock = systemClock());
    ~TScheduler() override;

    // Disposes the tasks still held and the strategy.
    void Done() override;

    // One scheduling step; never raises.
    void Schedule();
    // Removes and disposes the task with this ID, if there is one.
    void RemoveTask(quint16 id);
    int TaskCount() const;

    // The pair guarded by the lock, read consistently.
    void RunInfo(QString &name, qint32 &runCount) const;

    TTaskCollection *Tasks = nullptr;
    TCycleStrategy *Strategy = nullptr;
    PSTask Current = nullptr;
    QString LastError;   // at most 255 characters
    qint32 RunCount = 0;
    QString CurrentName; // "Ex" when taking the name failed
    mutable QMutex Lock;

private:
    void Fail(const QString &line, const QString &message);
    void RecordStat(PSTask task, quint32 ms);

    const Clock &m_clock;
};

} // namespace vask
