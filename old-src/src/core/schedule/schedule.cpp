#include "core/schedule/schedule.h"

#include "core/log/debugut.h"
#include "core/log/stacktrace.h"

#include <QMutexLocker>

#include <exception>
#include <limits>

namespace vask {

namespace {

QString cut255(const QString &s)
{
    return s.left(255);
}

QString messageOf(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

std::vector<TRecStat> &stats()
{
    static std::vector<TRecStat> table;
    return table;
}

} // namespace

const std::vector<TRecStat> &SchedulerStats()
{
    return stats();
}

void ClearSchedulerStats()
{
    stats().clear();
}

// --- TSTask -----------------------------------------------------------------

TSTask::TSTask(quint16 id, const QString &name)
    : ID(id), Name(cut255(name))
{
}

// --- TTaskCollection --------------------------------------------------------

TTaskCollection::TTaskCollection(int aLimit, int aDelta)
    : TSortedPtrCollection(aLimit, aDelta)
{
    SetDuplicates(false);
}

int TTaskCollection::Compare(void *key1, void *key2) const
{
    const quint16 a = *static_cast<const quint16 *>(key1);
    const quint16 b = *static_cast<const quint16 *>(key2);
    return a == b ? 0 : (a > b ? 1 : -1);
}

void *TTaskCollection::ItemKey(void *item) const
{
    return &Task(item)->ID;
}

bool TTaskCollection::AddTask(TSTask *task)
{
    if (!task)
        return false;
    int index = 0;
    if (FindKey(&task->ID, index))
        return false;
    InsertAt(index, Item(task));
    return true;
}

TSTask *TTaskCollection::TaskAt(int index) const
{
    return Task(ItemAt(index));
}

// --- TCycleStrategy ---------------------------------------------------------

TCycleStrategy::TCycleStrategy(TTaskCollection *aTasks)
    : Tasks(aTasks)
{
}

PSTask TCycleStrategy::GetNext(PSTask current)
{
    try {
        if (!Tasks || Tasks->Count() == 0)
            return nullptr;
        if (!current)
            return Tasks->TaskAt(0);
        int index = 0;
        if (!Tasks->FindKey(&current->ID, index))
            return nullptr;
        return Tasks->TaskAt((index + 1) % Tasks->Count());
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("TCycleStrategy.GetNext ") + messageOf(e));
    }
}

int TCycleStrategy::TaskCount() const
{
    return Tasks ? Tasks->Count() : 0;
}

// --- TScheduler -------------------------------------------------------------

TScheduler::TScheduler(TCycleStrategy *aStrategy, const Clock &clock)
    : Strategy(aStrategy), m_clock(clock)
{
    Tasks = new TTaskCollection(64, 8);
    if (Strategy)
        Strategy->Tasks = Tasks;
}

TScheduler::~TScheduler()
{
    // A scheduler on the stack or deleted directly still owns its parts.
    if (Tasks || Strategy)
        Done();
}

void TScheduler::Done()
{
    try {
        if (Tasks)
            Tasks->Free();
        Tasks = nullptr;
        if (Strategy)
            Strategy->Free();
        Strategy = nullptr;
        Current = nullptr;
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TScheduler"), QStringLiteral("Done"), nullptr);
        Current = nullptr;
    }
    TOldObject::Done();
}

void TScheduler::Fail(const QString &line, const QString &message)
{
    LastError = cut255(message);
    AppendLogLine(line + message, QStringLiteral("Scheduler_EX.log"));
}

void TScheduler::RecordStat(PSTask task, quint32 ms)
{
    try {
        auto &table = stats();
        TRecStat *entry = nullptr;
        for (auto &e : table)
            if (e.Task == task) {
                entry = &e;
                break;
            }
        if (!entry) {
            if (int(table.size()) >= MaxSchedulerStats)
                return;
            table.push_back(TRecStat{task, 0, {}});
            entry = &table.back();
        }
        entry->Opis = task->Name;
        entry->workTime = ms;
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TScheduler"), QStringLiteral("RecordStat"), nullptr);
    }
}

void TScheduler::Schedule()
{
    if (Strategy) {
        try {
            Current = Strategy->GetNext(Current);
        } catch (const std::exception &e) {
            Current = nullptr;
            Fail(QStringLiteral("Scheduler.Schedule - GetNext - "), messageOf(e));
        }
    } else {
        Current = nullptr;
    }
    try {
        if (!Current)
            return;
        while (Current->State == TaskState::Finished) {
            PSTask next = Strategy->GetNext(Current);
            if (!next) {
                Current = nullptr;
                return;
            }
            if (next == Current) {
                RemoveTask(Current->ID);
                Current = nullptr;
                return;
            }
            RemoveTask(Current->ID);
            Current = next;
        }
        if (Current->State != TaskState::Ready1 && Current->State != TaskState::Ready2)
            return;
        {
            QMutexLocker lock(&Lock);
            try {
                CurrentName = Current->Name;
                // Wraps round; -1 is skipped.
                RunCount = qint32(quint32(RunCount) + 1u);
                if (RunCount == -1)
                    RunCount = 0;
            } catch (...) {
                TStackTrace::LogException(nullptr, QStringLiteral("TScheduler"), QStringLiteral("Schedule: nazwa zadania"), nullptr);
                CurrentName = QStringLiteral("Ex");
                RunCount = 0;
            }
        }
        PSTask task = Current;
        const qint64 start = m_clock.monotonicMs();
        task->Run();
        const qint64 took = m_clock.monotonicMs() - start;
        task->Runs = task->Runs >= std::numeric_limits<qint32>::max() - 1 ? 1 : task->Runs + 1;
        RecordStat(task, quint32(qBound<qint64>(0, took, std::numeric_limits<quint32>::max())));
    } catch (const std::exception &e) {
        TStackTrace::LogException(this, QStringLiteral("TScheduler"), QStringLiteral("Schedule"), &e);
        Fail(QStringLiteral("Scheduler.Schedule - "), messageOf(e));
    } catch (...) {
        const std::runtime_error unknown("unknown exception");
        TStackTrace::LogException(this, QStringLiteral("TScheduler"), QStringLiteral("Schedule"), &unknown);
        Fail(QStringLiteral("Scheduler.Schedule - "), QStringLiteral("unknown exception"));
    }
}

void TScheduler::RemoveTask(quint16 id)
{
    if (!Tasks)
        return;
    int index = 0;
    if (!Tasks->FindKey(&id, index))
        return;
    if (Current == Tasks->TaskAt(index))
        Current = nullptr;
    Tasks->FreeAt(index);
}

int TScheduler::TaskCount() const
{
    return Strategy ? Strategy->TaskCount() : 0;
}

void TScheduler::RunInfo(QString &name, qint32 &runCount) const
{
    QMutexLocker lock(&Lock);
    name = CurrentName;
    runCount = RunCount;
}

} // namespace vask
