/*
 * Drives the timers and the message delay with a ManualClock, so deadlines are checked to the
 * nanosecond or tick without waiting. TWinTimer and TWinTimerCmpnt keep a start and an end in
 * nanoseconds, while the tick functions work on an EventTimer owned by the caller and count ticks
 * of 55 ms. Both kinds run out when the time has passed the end, not on reaching it. One test uses
 * the system clock.
 */
#include "core/util/wintimers.h"

#include "support/manualclock.h"

#include <gtest/gtest.h>

using namespace vask;
using vask::test::ManualClock;

namespace {

// Moves the clock on to the monotonic millisecond 'ms' (ahead of where it is).
void moveToMs(const ManualClock &clock, qint64 ms)
{
    // The clock moves forward only. Subtracting the nanoseconds lands exactly on the start of the
    // millisecond, whatever fraction had passed.
    ASSERT_GE(ms, clock.monotonicMs());
    clock.advanceNs(ms * 1000000 - clock.monotonicNs());
}

} // namespace

TEST(WinTimer, ANewTimerRunsOutAfterOneMillisecond)
{
    ManualClock clock;
    TWinTimer t(clock);
    // The constructor arms the timer for 1 ms, which is 1000000 ns.
    EXPECT_EQ(t.tEnd() - t.tStart(), 1000000);
    EXPECT_FALSE(t.Expired());
    clock.advanceNs(1000000);
    EXPECT_FALSE(t.Expired()); // only past the end
    clock.advanceNs(1);
    EXPECT_TRUE(t.Expired());
}

TEST(WinTimer, ArmsInMillisecondsOrSeconds)
{
    ManualClock clock;
    TWinTimer t(clock);
    // Kind 0 calls Start and kind 1 StartSecs; counts are nanoseconds. Zero or less becomes 1 ms
    // even when given in seconds, and a year still fits in 64 bits.
    const struct { const char *what; int kind; qint64 value; qint64 counts; } rows[] = {
        {"Start(250)", 0, 250, 250000000},
        {"Start(0) as Start(1)", 0, 0, 1000000},
        {"Start(-5) as Start(1)", 0, -5, 1000000},
        {"StartSecs(3)", 1, 3, 3000000000},
        {"StartSecs(0) as Start(1)", 1, 0, 1000000},
        {"StartSecs(-1) as Start(1)", 1, -1, 1000000},
        {"a year", 1, 31536000, 31536000000000000},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // An odd step shows that each start is taken afresh from the clock and not rounded to
        // milliseconds.
        clock.advanceNs(77);
        if (r.kind == 0)
            t.Start(r.value);
        else
            t.StartSecs(r.value);
        EXPECT_EQ(t.tStart(), clock.monotonicNs());
        EXPECT_EQ(t.tEnd() - t.tStart(), r.counts);
        EXPECT_FALSE(t.Expired());
    }
}

TEST(WinTimer, IsUsedThroughItsInterface)
{
    ManualClock clock;
    std::unique_ptr<IWinTimer> t = std::make_unique<TWinTimer>(clock);
    t->Start(10);
    clock.advanceNs(10000001);
    EXPECT_TRUE(t->Expired());
    t->StartSecs(1);
    EXPECT_FALSE(t->Expired());
}

TEST(WinTimer, ComponentArmedForZeroOrLessRunsOutAtTheNextCallInsteadOfNever)
{
    ManualClock clock;
    QObject owner;
    // The owner deletes the component. The clock is declared before the owner and so outlives
    // both.
    auto *c = new TWinTimerCmpnt(&owner, clock);
    EXPECT_EQ(c->parent(), &owner);
    for (qint64 msec : {0, -10}) {
        SCOPED_TRACE(msec);
        // Unlike TWinTimer, zero is not raised to 1 ms: the timer has run out although the clock
        // has not moved.
        c->Start(msec);
        EXPECT_TRUE(c->Expired());
    }
    c->StartSecs(0);
    EXPECT_TRUE(c->Expired());
    c->StartSecs(-3);
    EXPECT_TRUE(c->Expired());

    c->Start(5);
    EXPECT_EQ(c->tEnd() - c->tStart(), 5000000);
    clock.advanceNs(5000000);
    EXPECT_FALSE(c->Expired());
    clock.advanceNs(1);
    EXPECT_TRUE(c->Expired());
    c->StartSecs(2);
    EXPECT_EQ(c->tEnd() - c->tStart(), 2000000000);
}

TEST(TickTimer, ConvertsSecondsToTicks)
{
    ManualClock clock;
    moveToMs(clock, 55 * 20000);
    // The rate is about 18.2 ticks a second, cut to a whole number at the end: 10 seconds give
    // 182, not 10 * 18. An hour gives 65543 ticks, which at 55 ms last about 3605 seconds, so such
    // a timer runs slightly long.
    const struct { int secs; qint64 ticks; } rows[] = {
        {1, 18}, {10, 182}, {0, 0}, {60, 1092}, {3600, 65543}, {86400, TicksPerDay},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.secs);
        EventTimer t;
        TickTimerStartSecs(t, r.secs, clock);
        EXPECT_EQ(t.StartTics, 20000);
        EXPECT_EQ(t.ExpireTics - t.StartTics, r.ticks);
    }
}

TEST(TickTimer, LongSecondIntervalsReachTheDayCapInsteadOfWrapping)
{
    ManualClock clock;
    EventTimer t;
    // The product is 3350000000, above the signed 32-bit limit of 2147483647.
    TickTimerStartSecs(t, 2000000, clock); // secs * 1675 passes 32 bits
    EXPECT_EQ(t.ExpireTics - t.StartTics, TicksPerDay);
    EXPECT_FALSE(TickTimerExpired(t, clock));
}

TEST(TickTimer, TwoTicksRunOutAfter110To165Milliseconds)
{
    // Arming cuts the time down to its tick, and the timer runs out at the third tick boundary
    // after that. Started on a boundary it lasts 3 * 55 = 165 ms; started 54 ms later it lasts 111
    // ms.
    for (qint64 phase = 0; phase < MsPerTick; ++phase) {
        SCOPED_TRACE(phase);
        ManualClock clock;
        moveToMs(clock, 55 * 20000 + phase);
        const qint64 started = clock.monotonicMs();
        EventTimer t;
        TickTimerStart(t, 2, clock);
        while (!TickTimerExpired(t, clock))
            clock.advanceMs(1);
        EXPECT_GE(clock.monotonicMs() - started, 110);
        EXPECT_LE(clock.monotonicMs() - started, 165);
    }
}

TEST(TickTimer, LongerThanADayIsCut)
{
    ManualClock clock;
    EventTimer t;
    TickTimerStart(t, 2000000, clock);
    EXPECT_EQ(t.ExpireTics - t.StartTics, TicksPerDay);
    // This lands on the deadline tick itself, which has not yet run out; one more tick passes it.
    clock.advanceMs(qint64(TicksPerDay) * MsPerTick); // about 24 hours
    EXPECT_FALSE(TickTimerExpired(t, clock));
    clock.advanceMs(MsPerTick);
    EXPECT_TRUE(TickTimerExpired(t, clock));

    TickTimerStart(t, -3, clock);
    EXPECT_TRUE(TickTimerExpired(t, clock));
}

TEST(TickTimer, TickDeadlinesAreSixtyFourBitAndMonotonicNotSubjectToTheDailyWrap)
{
    // Starting points where a 32-bit or a daily count would wrap.
    const qint64 starts[] = {
        (qint64(1) << 32) - 110,                  // the 32-bit millisecond count
        qint64(TicksPerDay) * MsPerTick - 30,     // a day's worth of ticks
        (qint64(1) << 31) * MsPerTick - 30,       // the 32-bit tick count
        qint64(1) << 42,                          // 139 years, half the nanosecond count
    };
    for (qint64 start : starts) {
        SCOPED_TRACE(start);
        ManualClock clock;
        moveToMs(clock, start);
        EventTimer t;
        TickTimerStart(t, 10, clock);
        EXPECT_EQ(t.StartTics, start / MsPerTick);
        // Ten ticks are 550 ms, so at 540 ms the timer still runs wherever in a tick it began. The
        // later check at 12 ticks, 660 ms, is past the end for any such beginning.
        for (qint64 elapsed : {0, 60, 200, 540}) {
            moveToMs(clock, start + elapsed);
            EXPECT_FALSE(TickTimerExpired(t, clock)) << "after " << elapsed << " ms";
        }
        moveToMs(clock, start + 11 * MsPerTick + MsPerTick);
        EXPECT_TRUE(TickTimerExpired(t, clock));
    }
}

TEST(TickTimer, TheSystemCountMovesForward)
{
    const qint64 a = TickCount();
    EventTimer t;
    // Without a clock argument the system clock is used. The long intervals keep a slow machine
    // from running them out.
    TickTimerStart(t, 1000);
    EXPECT_GE(t.StartTics, a);
    EXPECT_FALSE(TickTimerExpired(t));
    TWinTimer w;
    w.StartSecs(60);
    EXPECT_FALSE(w.Expired());
}

TEST(DelayWithMessages, SleepsAtLeastOnceAndUntilTheTimeHasPassed)
{
    // A sleep takes 1 ms itself and the hook adds the rest of the step. With a step of 3, a delay
    // of 5 ends at 6 ms after two sleeps, 6 also ends after two, and 7 needs a third. A delay of 0
    // still sleeps once.
    const struct { quint32 ms; qint64 step; int sleeps; } rows[] = {
        {0, 1, 1}, {1, 1, 1}, {5, 1, 5}, {5, 3, 2}, {6, 3, 2}, {7, 3, 3},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.ms) + " ms, step " + std::to_string(r.step));
        ManualClock clock;
        // Each sleep of 1 ms takes 'step' ms.
        clock.onSleep = [&](int) { clock.advanceMs(r.step - 1); };
        const qint64 start = clock.monotonicMs();
        DelayWithMessages(r.ms, clock);
        EXPECT_EQ(clock.sleeps(), r.sleeps);
        EXPECT_EQ(clock.sleptMs(), r.sleeps); // 1 ms at a time
        EXPECT_GE(clock.monotonicMs() - start, qint64(r.ms));
    }
}
