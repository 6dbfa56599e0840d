// The main run loop inside GLib's main loop: how long GLib may sleep, timers firing on time without
// earlier wake-ups, and a post from another thread waking the sleeping loop at once.

#include "platform/window/RunLoopSource.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/foundation/RunLoop.h"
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
    int idleWakeUps = 0;
    while (!fired && secondsSince(start) < 5) {
        if (!g_main_context_iteration(nullptr, TRUE)) ++idleWakeUps;
    }
    EXPECT_TRUE(fired);
    EXPECT_GE(firedAfter, 0.15);
    EXPECT_LT(firedAfter, 2.0) << "fired when due, not at the 5 s give-up";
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
    const auto start = Clock::now();
    while (!ran && secondsSince(start) < 5) g_main_context_iteration(nullptr, TRUE);
    poster.join();
    EXPECT_TRUE(ran);
    EXPECT_LT(secondsSince(start), 2) << "woken by the post, not by a time-out";
    RunLoop::main().reset();
}

}  // namespace
