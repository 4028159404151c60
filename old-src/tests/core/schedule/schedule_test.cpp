/*
 * Drives the cooperative scheduler call by call and checks which task ran, which was disposed and
 * what was counted or logged. Each Schedule() call gives at most one task its turn, the one with
 * the next higher ID, and starts again from the smallest after the last. The first half tests a
 * single TScheduler; the second tests the thread code that serves the general, dispenser and
 * serial schedulers in turn, each after its own sleep. Manual clocks take the place of real time,
 * so durations and sleeps can be compared exactly.
 */
#include "core/schedule/schedulerthread.h"
#include "core/schedule/schedule.h"

#include "../log/logtestsupport.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vask {
namespace {

// What the test tasks did, in order.
struct Trace
{
    std::vector<int> runs;
    std::vector<int> disposed;
    test::ManualClock clock; // the scheduler's; a run moves it by what the task takes
};

// A task that notes its ID in the shared Trace when run and when disposed. It keeps a reference,
// so the Trace has to outlive the scheduler holding the task.
class TestTask : public TSTask
{
public:
    TestTask(Trace &trace, quint16 id, qint64 takesMs = 0, bool raises = false)
        : TSTask(id, QStringLiteral("Zadanie %1").arg(id)), m_trace(trace), m_takes(takesMs), m_raises(raises) {}
    void Run() override
    {
        m_trace.runs.push_back(ID);
        m_trace.clock.advanceMs(m_takes);
        // Thrown after the run is noted and the time has passed, so a raising task still shows in
        // the trace.
        if (m_raises)
            throw std::runtime_error("brak połączenia");
    }
    void Done() override
    {
        // Noted before the base class takes over, so nothing of this object is touched after
        // TSTask::Done().
        m_trace.disposed.push_back(ID);
        TSTask::Done();
    }

private:
    Trace &m_trace;
    qint64 m_takes;
    bool m_raises;
};

class SchedulerTest : public test::LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // The statistics are shared by the whole process and would otherwise still hold tasks of
        // an earlier test.
        ClearSchedulerStats();
        sched = std::make_unique<TScheduler>(new TCycleStrategy(nullptr), trace.clock);
    }
    void TearDown() override
    {
        // The scheduler goes first: its destruction calls Done() on the tasks it still holds.
        sched.reset();
        LogTest::TearDown();
    }

    TestTask *add(quint16 id, qint64 takesMs = 0, bool raises = false)
    {
        // The scheduler disposes of the task, so the returned pointer is good only while the task
        // is held there.
        auto *t = new TestTask(trace, id, takesMs, raises);
        EXPECT_TRUE(sched->Tasks->AddTask(t));
        return t;
    }
    void schedule(int times)
    {
        for (int i = 0; i < times; ++i)
            sched->Schedule();
    }
    QString exLog() const { return QString::fromUtf8(read(folder() + QStringLiteral("Scheduler_EX.log"))); }

    // Declared before sched so that it is destroyed after it; tasks write to it while they are
    // being disposed.
    Trace trace;
    std::unique_ptr<TScheduler> sched;
};

TEST_F(SchedulerTest, RunsOneTaskPerCallInIDOrderWrappingRound)
{
    add(9);
    add(3);
    add(7);
    EXPECT_EQ(sched->TaskCount(), 3);
    schedule(4);
    EXPECT_EQ(trace.runs, (std::vector<int>{3, 7, 9, 3}));

    // A task added after 3 has run comes next.
    add(5);
    // The last run was 3, and the next is the smallest ID above it. That is 5, although it was
    // added last.
    schedule(3);
    EXPECT_EQ(trace.runs, (std::vector<int>{3, 7, 9, 3, 5, 7, 9}));
    EXPECT_EQ(sched->RunCount, 7);
    EXPECT_EQ(sched->CurrentName, QStringLiteral("Zadanie 9"));
}

TEST_F(SchedulerTest, EmptySchedulerDoesNothingAndLogsNothing)
{
    schedule(3);
    EXPECT_TRUE(trace.runs.empty());
    EXPECT_EQ(sched->Current, nullptr);
    EXPECT_EQ(sched->RunCount, 0);
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("Scheduler_EX.log")));

    // A scheduler without a strategy must put up with being called as well.
    TScheduler noStrategy(nullptr);
    noStrategy.Schedule();
    EXPECT_EQ(noStrategy.TaskCount(), 0);
}

TEST_F(SchedulerTest, FinishedTasksAreRemovedAndDisposedByTheNextCall)
{
    struct Row
    {
        const char *name;
        std::vector<quint16> ids;
        std::vector<quint16> finished;
        std::vector<int> runs;     // after one call
        std::vector<int> disposed; // after that call
        int left;
    };
    const Row rows[] = {
        {"the only task", {4}, {4}, {}, {4}, 0},
        {"first of two", {1, 2}, {1}, {2}, {1}, 1},
        {"two in a row", {1, 2, 3}, {1, 2}, {3}, {1, 2}, 1},
        {"all of them", {1, 2}, {1, 2}, {}, {1, 2}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Before the trace is cleared, because destroying the old scheduler disposes of the
        // previous row's remaining tasks and would note them in this row.
        sched.reset();
        trace.runs.clear();
        trace.disposed.clear();
        sched = std::make_unique<TScheduler>(new TCycleStrategy(nullptr), trace.clock);
        for (quint16 id : row.ids) {
            TestTask *t = add(id);
            for (quint16 f : row.finished)
                if (f == id)
                    t->State = TaskState::Finished;
        }
        // One call removes finished tasks until it meets one that can run, and runs that one: with
        // 1 and 2 finished, both are disposed and 3 still gets its turn.
        sched->Schedule();
        EXPECT_EQ(trace.runs, row.runs);
        EXPECT_EQ(trace.disposed, row.disposed);
        EXPECT_EQ(sched->TaskCount(), row.left);
    }
}

TEST_F(SchedulerTest, TaskNotReadyIsSkippedForThatCall)
{
    // A task that is not ready uses up the call instead of passing it on, so four calls give two
    // runs.
    add(1)->State = 3;
    add(2);
    schedule(4); // 1 skipped, 2, 1 skipped, 2
    EXPECT_EQ(trace.runs, (std::vector<int>{2, 2}));
}

TEST_F(SchedulerTest, RaisingTaskIsLoggedAndTheNextCallMovesOn)
{
    add(1, 0, true);
    add(2);
    schedule(2);
    EXPECT_EQ(trace.runs, (std::vector<int>{1, 2}));
    EXPECT_EQ(sched->LastError, QStringLiteral("brak połączenia"));
    EXPECT_EQ(exLog(), QStringLiteral("2024-03-05  14:07 - Scheduler.Schedule - brak połączenia\r\n"));
    // Raising does not remove a task; it will get its turn again.
    EXPECT_EQ(sched->TaskCount(), 2);
    // The exception log has its record too.
    EXPECT_TRUE(files().filter(QStringLiteral("AWARIE")).size() == 1) << files().join(',').toStdString();
}

TEST_F(SchedulerTest, DuplicateIDIsRefusedAndRemovedCurrentRestartsFromSmallest)
{
    add(2);
    add(6);
    // On the stack because a refused task stays with the caller; the scheduler neither keeps nor
    // disposes of it.
    TestTask dup(trace, 6);
    EXPECT_FALSE(sched->Tasks->AddTask(&dup));
    EXPECT_EQ(sched->TaskCount(), 2);

    schedule(2); // 2, 6
    // 6 was the current task. Removing it disposes of it at once and leaves no position to go on
    // from, so the next call starts at the smallest ID, 2, and then takes 4.
    sched->RemoveTask(6);
    EXPECT_EQ(sched->Current, nullptr);
    EXPECT_EQ(trace.disposed, (std::vector<int>{6}));
    add(4);
    schedule(2);
    EXPECT_EQ(trace.runs, (std::vector<int>{2, 6, 2, 4}));
    sched->RemoveTask(99); // not there: nothing happens
    EXPECT_EQ(sched->TaskCount(), 2);
}

TEST_F(SchedulerTest, StatisticsKeepEachTasksLastRunAndRunsWrap)
{
    TestTask *a = add(1, 25);
    TestTask *b = add(2, 3);
    // One run below the largest 32-bit number; the run that follows brings the count to 1.
    b->Runs = 2147483646;
    schedule(2);
    a->Name = QStringLiteral("Nowa nazwa");
    schedule(1);
    const auto &stats = SchedulerStats();
    // Three runs but two entries: a task has one record, overwritten by its latest run, which is
    // how the new name gets there.
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].Task, a);
    EXPECT_EQ(stats[0].workTime, 25u);
    EXPECT_EQ(stats[0].Opis, QStringLiteral("Nowa nazwa"));
    EXPECT_EQ(stats[1].workTime, 3u);
    EXPECT_EQ(a->Runs, 2);
    EXPECT_EQ(b->Runs, 1);

    QString name;
    qint32 count = 0;
    sched->RunInfo(name, count);
    EXPECT_EQ(name, QStringLiteral("Nowa nazwa"));
    EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, RunCountWrapsSkippingMinusOne)
{
    add(1);
    // The next count would be -1, which is left out, so -2 is followed by 0.
    sched->RunCount = -2;
    schedule(1);
    EXPECT_EQ(sched->RunCount, 0);
    sched->RunCount = 2147483647;
    schedule(1);
    // The smallest 32-bit number, written as a subtraction because 2147483648 itself does not fit
    // an int.
    EXPECT_EQ(sched->RunCount, -2147483647 - 1);
}

TEST_F(SchedulerTest, DoneDisposesTasksStillHeld)
{
    add(1);
    add(2);
    sched.reset();
    EXPECT_EQ(trace.disposed, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace vask

namespace vask {
namespace {

class SchedulerThreadTest : public test::LogTest
{
protected:
    // Notes the length of each sleep on the clock.
    void noteSleeps()
    {
        // The clock gives the total time slept, so the length of one sleep is the difference from
        // the total noted last.
        clock.onSleep = [this](int) {
            sleeps.push_back(int(clock.sleptMs() - m_sleptBefore));
            m_sleptBefore = clock.sleptMs();
        };
    }
    void TearDown() override
    {
        FreeGeneralScheduler();
        // These pointers are global. They are cleared so that the next test does not meet a dead
        // scheduler, and freed while the Trace their tasks refer to still exists.
        for (TScheduler **s : {&DispenserScheduler, &SerialScheduler}) {
            delete *s;
            *s = nullptr;
        }
        LogTest::TearDown();
    }
    TScheduler *withTask(Trace &trace, quint16 id)
    {
        auto *s = new TScheduler(new TCycleStrategy(nullptr));
        s->Tasks->AddTask(new TestTask(trace, id));
        return s;
    }
    Trace trace;
    test::ManualClock clock; // sleeps return at once and move it on
    std::vector<int> sleeps;

private:
    qint64 m_sleptBefore = 0;
};

TEST_F(SchedulerThreadTest, PassSchedulesEachExistingSchedulerAfterItsSleep)
{
    noteSleeps();
    TSchedulerThread thread(clock);
    thread.Pass(); // nothing made yet
    // The first sleep of 50 ms is taken even when there is no scheduler to serve.
    EXPECT_EQ(sleeps, (std::vector<int>{50}));

    CreateGeneralScheduler()->Tasks->AddTask(new TestTask(trace, 1));
    EXPECT_EQ(CreateGeneralScheduler(), GeneralScheduler); // made once
    DispenserScheduler = withTask(trace, 2);
    SerialScheduler = withTask(trace, 3);
    sleeps.clear();
    thread.Pass();
    // 50 ms before the general scheduler, 1 before the dispenser's and 5 before the serial one.
    EXPECT_EQ(sleeps, (std::vector<int>{50, 1, 5}));
    EXPECT_EQ(trace.runs, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerThreadTest, TheSerialSchedulerWaitsForItsOwnTenMillisecondTimer)
{
    noteSleeps();
    CreateGeneralScheduler()->Tasks->AddTask(new TestTask(trace, 1));
    DispenserScheduler = withTask(trace, 2);
    SerialScheduler = withTask(trace, 3);
    TWinTimer serialTimer(clock);
    clock.advanceMs(2); // a new timer has run out after a millisecond
    // A round has no 50 ms sleep of its own; that one belongs to Pass(). The timer has run out, so
    // all three schedulers are served.
    ScheduleRound(clock, serialTimer);
    EXPECT_EQ(sleeps, (std::vector<int>{1, 5}));
    sleeps.clear();
    ScheduleRound(clock, serialTimer); // 1 ms of its 10 gone
    EXPECT_EQ(sleeps, (std::vector<int>{1}));
    clock.advanceMs(9); // past the end of its 10 ms with the next round's sleep
    // 1 ms from the round before, 9 added here and 1 slept in this round make 11, so the serial
    // scheduler is due again.
    ScheduleRound(clock, serialTimer);
    EXPECT_EQ(sleeps, (std::vector<int>{1, 1, 5}));
    EXPECT_EQ(trace.runs, (std::vector<int>{1, 2, 3, 1, 2, 1, 2, 3}));
}

TEST_F(SchedulerThreadTest, LoopRunsTheGeneralSchedulerUntilStopped)
{
    CreateGeneralScheduler();
    TSchedulerThread thread(clock);
    thread.StartLoop();
    thread.Stop();
    // Checked straight after Stop(), which therefore has to wait for the thread to end.
    EXPECT_TRUE(thread.isFinished());
}

} // namespace
} // namespace vask
