/*
 * Exercises a single-threaded event loop: post queues tasks, after and scheduleTimer add timers,
 * runPending runs what is due, and advance moves a ManualClock forward, firing timers at their own
 * dates. External work is counted under generations, so runUntilIdle can wait for results arriving
 * from other threads. reset drops tasks, timers, the clock, the task observer and stale work. Most
 * tests drive the fixture's manual clock from 1000.0 so dates are exact; the last uses the real
 * clock with run and quit.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    // Set before any scheduling so timers use the manual clock; reset() removes it, which is why
    // the observer test sets it again.
    void SetUp() override { loop.setClock(clock); }

    RunLoop loop;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1000.0);
    std::vector<std::string> log;
};

TEST_F(RunLoopTest, PostedTasksRunInOrderOnALaterTurnNeverInsideTheCall) {
    loop.post([&] {
        log.push_back("a");
        loop.post([&] { log.push_back("c"); });
        // Posted while running: not run inside this turn, before "b".
    });
    loop.post([&] { log.push_back("b"); });
    loop.after(0, [&] { log.push_back("timer"); });
    EXPECT_TRUE(log.empty());

    // The count is four: a and b in post order, then the due zero-delay timer, then c, which was
    // posted during a and waits behind them.
    EXPECT_EQ(loop.runPending(), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "timer", "c"}));
    // Nothing is left, so a second call runs nothing.
    EXPECT_EQ(loop.runPending(), 0);
}

TEST_F(RunLoopTest, AdvanceFiresInTimeOrderAndMovesTheClockToEachFireDate) {
    std::vector<double> firedAt;
    auto record = [&](const std::string& name) {
        return [&, name] {
            log.push_back(name);
            firedAt.push_back(loop.now() - 1000.0);
        };
    };
    loop.after(3, record("three"));
    loop.after(1, record("one-first"));
    loop.after(1, record("one-second"));  // same date: scheduling order
    loop.after(2, [&, record] {
        record("two")();
        // Scheduled on the way: fires within this advance at its own time.
        loop.after(0.5, record("two-and-a-half"));
        loop.post(record("posted-at-two"));
    });
    loop.after(10, record("ten"));

    // Moves the clock from 1000 to 1005, stopping at each fire date on the way; ten, due at 1010,
    // is left scheduled.
    loop.advance(5);

    EXPECT_EQ(log,
              (std::vector<std::string>{"one-first", "one-second", "two", "posted-at-two", "two-and-a-half", "three"}));
    // posted-at-two runs at 2, before two-and-a-half, because a task posted at a date runs before
    // the clock moves on to the next timer.
    EXPECT_EQ(firedAt, (std::vector<double>{1, 1, 2, 2, 2.5, 3}));
    EXPECT_DOUBLE_EQ(loop.now(), 1005.0);
    EXPECT_DOUBLE_EQ(loop.nextFireDate(), 1010.0);
}

TEST_F(RunLoopTest, AdvanceBeyondTheFarFutureEndsThereAndOddAmountsMoveNothing) {
    int ran = 0;
    auto paused = loop.scheduleTimer(1, true, [&](Timer&) { ++ran; });
    // Moving the fire date to the far future pauses a repeating timer without invalidating it.
    paused->setFireDate(RunLoop::distantFuture());
    // The clock stops at distantFuture even though 1e11 seconds reach beyond it, and the paused
    // timer does not fire on arriving at that date.
    loop.advance(1e11);  // once looped for ever at the far future's date
    EXPECT_EQ(ran, 0);
    EXPECT_DOUBLE_EQ(loop.now(), RunLoop::distantFuture());

    clock->set(1000.0);
    // A negative or NaN amount leaves the clock at 1000.
    for (double odd : {-5.0, std::nan("")}) {
        loop.advance(odd);
        EXPECT_DOUBLE_EQ(loop.now(), 1000.0) << odd;
    }
}

TEST_F(RunLoopTest, ACancelledDelayedCallNeverRuns) {
    int ran = 0;
    auto call = loop.after(1, [&] { ++ran; });
    call->invalidate();
    loop.advance(2);
    EXPECT_EQ(ran, 0);
    // With no live timer, the next fire date is reported as distantFuture.
    EXPECT_DOUBLE_EQ(loop.nextFireDate(), RunLoop::distantFuture());
}

TEST_F(RunLoopTest, PostIsSafeFromManyThreads) {
    std::atomic<int> ran = 0;
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) loop.post([&] { ++ran; });
        });
    for (auto& thread : threads) thread.join();
    loop.runPending();
    // 4 threads times 200 posts gives 800; the joins come first, so every post is queued before
    // runPending.
    EXPECT_EQ(ran, 800);
}

TEST_F(RunLoopTest, RunUntilIdleWaitsForExternalWorkAndItsResult) {
    bool delivered = false;
    // The generation returned here identifies this work to completeExternalWork.
    const auto generation = loop.beginExternalWork();
    std::thread worker([&] { loop.completeExternalWork(generation, [&] { delivered = true; }); });
    // Returns true only once the count is zero and the delivered callback has run on the loop.
    EXPECT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    worker.join();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(loop.externalWorkCount(), 0);
}

TEST_F(RunLoopTest, RunUntilIdleTimesOutWhileExternalWorkIsPending) {
    loop.beginExternalWork();
    EXPECT_FALSE(loop.runUntilIdle(0.02));
    // endExternalWork ends the work without a generation, letting the loop go idle.
    loop.endExternalWork();
    EXPECT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
}

TEST_F(RunLoopTest, ResetDropsTasksTimersAndResultsOfEarlierWork) {
    int ran = 0;
    auto timer = loop.scheduleTimer(1, true, [&](Timer&) { ++ran; });
    loop.post([&] { ++ran; });
    const auto staleWork = loop.beginExternalWork();

    loop.reset();

    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop.manualClock(), nullptr);
    EXPECT_EQ(loop.externalWorkCount(), 0);

    // Work begun after the reset must not be ended by the earlier work finishing.
    const auto freshWork = loop.beginExternalWork();
    EXPECT_NE(staleWork, freshWork);
    // The stale generation is ignored: the count stays at one and its result is never queued.
    loop.completeExternalWork(staleWork, [&] { ++ran; });
    EXPECT_EQ(loop.externalWorkCount(), 1);
    EXPECT_EQ(loop.runPending(), 0);
    EXPECT_EQ(ran, 0);
    // An empty result function still ends the work.
    loop.completeExternalWork(freshWork, {});
    EXPECT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
}

TEST_F(RunLoopTest, ATaskThatResetsTheLoopDropsTheRestOfItsTurn) {
    loop.post([&] { loop.reset(); });
    loop.post([&] { log.push_back("after reset"); });
    loop.runPending();
    // A reset() from inside a task drops the tasks behind it in the same runPending call.
    EXPECT_TRUE(log.empty());
}

TEST_F(RunLoopTest, TheTaskObserverIsToldEachTaskAndTimerFiringAfterItRanWithItsWallTime) {
    std::vector<double> reported;
    std::vector<std::chrono::steady_clock::time_point> observedAt;
    loop.setTaskObserver([&](double seconds) {
        observedAt.push_back(std::chrono::steady_clock::now());
        log.push_back("observed");
        reported.push_back(seconds);
    });
    std::chrono::steady_clock::time_point slowEnded;
    loop.post([&] {
        log.push_back("slow task");
        // Busy: the figure is wall time, whatever the thread does meanwhile.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        while (std::chrono::steady_clock::now() < until) {}
        slowEnded = std::chrono::steady_clock::now();
    });
    loop.after(1, [&] { log.push_back("delayed call"); });
    auto repeating = loop.scheduleTimer(2, true, [&](Timer&) { log.push_back("timer"); });
    loop.advance(4);

    EXPECT_EQ(log, (std::vector<std::string>{"slow task", "observed", "delayed call", "observed", "timer", "observed",
                                             "timer", "observed"}));
    ASSERT_EQ(reported.size(), 4u);
    // The busy-wait lasts at least 20 ms, so the first figure is at least 0.020.
    EXPECT_GE(reported[0], 0.020);
    // Each figure is its own task's: the delayed call's span lies between the slow task's end and the
    // observer's call, however long the machine took over either.
    EXPECT_LE(reported[1], std::chrono::duration<double>(observedAt[1] - slowEnded).count());

    // Unset, and dropped by reset(): nothing more is told.
    loop.setTaskObserver(nullptr);
    loop.post([] {});
    loop.advance(2);
    loop.setTaskObserver([&](double seconds) { reported.push_back(seconds); });
    loop.reset();
    // reset() removed the clock, so it is set again before scheduling.
    loop.setClock(clock);
    loop.post([] {});
    loop.after(0, [] {});
    EXPECT_EQ(loop.runPending(), 2);
    // Two ran, but neither reached an observer: the one set before the reset was dropped by it.
    EXPECT_EQ(reported.size(), 4u);
    repeating->invalidate();
}

TEST(RunLoopRealClockTest, RunReturnsOnQuitFromATaskOrAnotherThread) {
    RunLoop loop;
    int ran = 0;
    loop.after(0, [&] {
        ++ran;
        loop.quit();
    });
    loop.run();
    EXPECT_EQ(ran, 1);

    // The quit is posted from another thread and runs on the loop, ending the second run.
    std::thread other([&] { loop.post([&] { loop.quit(); }); });
    loop.run();
    other.join();
}

}  // namespace
