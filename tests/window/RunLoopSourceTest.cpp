// The main run loop inside GLib's main loop: how long GLib may sleep, timers firing on time without
// earlier wake-ups, and a post from another thread waking the sleeping loop at once.

#include "platform/window/RunLoopSource.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(RunLoopSourceTest, WaitsUntilTheNextTimerRoundedUpAndNotAtAllWithNothingDue) {
    RunLoop loop;
    EXPECT_EQ(RunLoopSource::waitMilliseconds(loop), -1) << "nothing scheduled: sleep until woken";

    auto far = loop.after(RunLoop::distantFuture(), [] {});
    EXPECT_EQ(RunLoopSource::waitMilliseconds(loop), -1) << "a paused timer";
    auto soon = loop.after(0.0101, [] {});
    const int wait = RunLoopSource::waitMilliseconds(loop);
    EXPECT_GE(wait, 10);
    EXPECT_LE(wait, 11) << "rounded up, never before the timer is due";
    loop.post([] {});
    EXPECT_EQ(RunLoopSource::waitMilliseconds(loop), 0);
    loop.runPending();

    loop.setClock(std::make_shared<ManualClock>());
    loop.after(1, [] {});
    EXPECT_EQ(RunLoopSource::waitMilliseconds(loop), -1) << "a manual clock moves only when told";
}

TEST(RunLoopSourceTest, TimersFireOnTimeWithoutWakingGLibBefore) {
    RunLoop::main().reset();
    // What windows of earlier tests in this process left for GLib is not this loop's wake-up.
    while (g_main_context_iteration(nullptr, FALSE)) {}
    int turns = 0;
    RunLoopSource source(RunLoop::main(), [&] { ++turns; });
    bool fired = false;
    const auto start = Clock::now();
    double firedAfter = 0;
    RunLoop::main().after(0.15, [&] {
        fired = true;
        firedAfter = secondsSince(start);
    });
    // Wake-ups that ran nothing: GLib's sleep ended before anything was ready. Those that ran something
    // belong to sources earlier windows in this process left, more of them on a loaded machine.
    // How long GLib is told to wait is checked above; here, that it waits that long and no less.
    int idleWakeUps = 0;
    while (!fired && secondsSince(start) < TestDeadline::kSeconds) {
        if (!g_main_context_iteration(nullptr, TRUE)) ++idleWakeUps;
    }
    EXPECT_TRUE(fired);
    EXPECT_GE(firedAfter, 0.15);
    // A loop that polled would wake thousands of times for nothing.
    EXPECT_LE(idleWakeUps, 3) << "GLib slept until the timer was due";
    EXPECT_EQ(turns, 1);
    RunLoop::main().reset();
}

TEST(RunLoopSourceTest, APostFromAnotherThreadWakesTheSleepingLoop) {
    RunLoop::main().reset();
    RunLoopSource source(RunLoop::main(), [] {});
    bool ran = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        RunLoop::main().post([&] { ran = true; });
    });
    // Nothing else is due: GLib sleeps until the post wakes it, however late the poster comes; a loop that
    // woke on a time-out to look would turn many times first.
    int wakeUps = 0;
    const auto start = Clock::now();
    while (!ran && secondsSince(start) < TestDeadline::kSeconds) {
        g_main_context_iteration(nullptr, TRUE);
        ++wakeUps;
    }
    poster.join();
    EXPECT_TRUE(ran);
    EXPECT_LE(wakeUps, 3) << "woken by the post, not by a time-out";
    RunLoop::main().reset();
}

}  // namespace
