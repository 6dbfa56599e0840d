/*
 * Tests RunLoop timers against a ManualClock, so time moves only when a test advances or sets it,
 * and firing times can be compared exactly. The fixture starts the clock at 1000 and installs it
 * in SetUp, before any test schedules a timer. The cases cover the repeating rhythm, moving fire
 * dates, catching up after a clock jump, invalidating from inside an action, firing by hand, a
 * zero interval, and timers built by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/UsingPlatform.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { loop.setClock(clock); }

    // Seconds since the start of the test.
    double elapsed() const { return loop.now() - 1000.0; }

    RunLoop loop;
    // The start of 1000 matches the offset that elapsed() and the fire-date cases subtract.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1000.0);
};

// Firing at 1.5, 3.0 and 4.5 rather than at the ends of the advance steps shows two things:
// advance stops the clock at each due date, and each next date is the previous date plus 1.5, not
// the time it ran plus 1.5. So after 4.5 the date is 6.0.
TEST_F(TimerTest, RepeatingTimerFiresEveryIntervalWithoutDrift) {
    std::vector<double> firedAt;
    auto timer = loop.scheduleTimer(1.5, true, [&](Timer&) { firedAt.push_back(elapsed()); });
    loop.advance(4);
    loop.advance(0.25);
    loop.advance(0.25);
    EXPECT_EQ(firedAt, (std::vector<double>{1.5, 3.0, 4.5}));
    EXPECT_DOUBLE_EQ(timer->fireDate() - 1000.0, 6.0);
}

// Each case schedules a repeating one-second timer, sets its fire date after `before` seconds, then
// advances `after` seconds more.
struct FireDateCase {
    const char* what;
    double before;
    double fireDate;  // relative to the start; or a far date
    double after;
    std::vector<double> expectedFirings;
};

class TimerFireDateTest : public TimerTest, public ::testing::WithParamInterface<FireDateCase> {};

// Example: "a later date, then the rhythm resumes" moves the date to 3.25 at 0.5 and then runs to
// 3.5. It fires at 3.25, and its next date, 4.25, lies beyond the end of the run.
TEST_P(TimerFireDateTest, FiresWhenItsDateSays) {
    const auto& c = GetParam();
    std::vector<double> firedAt;
    auto timer = loop.scheduleTimer(1, true, [&](Timer&) { firedAt.push_back(elapsed()); });
    loop.advance(c.before);
    // Firings from the lead-in are not part of what the case checks.
    firedAt.clear();
    // The far dates are absolute values and are passed as they are; other dates are relative and
    // are shifted by the clock's start of 1000.
    const bool farDate = c.fireDate == RunLoop::distantFuture() || c.fireDate == RunLoop::distantPast();
    timer->setFireDate(farDate ? c.fireDate : 1000.0 + c.fireDate);
    loop.advance(c.after);
    EXPECT_EQ(firedAt, c.expectedFirings) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFireDateTest,
    ::testing::Values(FireDateCase{"far future pauses it", 0.5, RunLoop::distantFuture(), 100, {}},
                      FireDateCase{"far past fires on the next turn, then every interval from then",
                                   2.5,
                                   RunLoop::distantPast(),
                                   2,
                                   {2.5, 3.5, 4.5}},
                      FireDateCase{"a later date postpones it", 0.5, 3.25, 2, {}},
                      FireDateCase{"a later date, then the rhythm resumes", 0.5, 3.25, 3, {3.25}},
                      FireDateCase{"an earlier date brings it forward", 0, 0.25, 1.3, {0.25, 1.25}},
                      FireDateCase{"now fires on the next turn", 1.5, 1.5, 0, {1.5}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A date in the past is picked up only by the next runPending. The next date then counts from the
// firing, not from the far past.
TEST_F(TimerTest, APausedTimerResumedFromTheFarPastFiresOnTheNextTurnWithoutAdvancing) {
    int fired = 0;
    auto timer = loop.scheduleTimer(1, true, [&](Timer&) { ++fired; });
    timer->setFireDate(RunLoop::distantFuture());
    loop.advance(10);
    timer->setFireDate(RunLoop::distantPast());
    EXPECT_EQ(fired, 0);  // never inside the call
    loop.runPending();
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(timer->fireDate(), loop.now() + 1);
}

// A jump of 100.5 seconds gives one firing, not a hundred, and the rhythm restarts one interval
// after now.
TEST_F(TimerTest, ATimerFarBehindFiresOnceForTheGapNotInABurst) {
    int fired = 0;
    auto timer = loop.scheduleTimer(1, true, [&](Timer&) { ++fired; });
    clock->set(clock->now() + 100.5);  // the clock jumped
    loop.runPending();
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(timer->fireDate(), loop.now() + 1);
}

TEST_F(TimerTest, InvalidateFromInsideItsOwnActionStopsItAndReleasesTheAction) {
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owner;
    int fired = 0;
    auto timer = loop.scheduleTimer(1, true, [&fired, owner](Timer& self) {
        if (++fired == 2) {
            self.invalidate();
            self.invalidate();     // idempotent
            EXPECT_EQ(*owner, 0);  // still alive while the action runs
        }
    });
    // From here the lambda's capture holds the only reference, so the watch expiring shows that
    // the action itself was released.
    owner.reset();
    loop.advance(5);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(watch.expired());
    timer->invalidate();
}

TEST_F(TimerTest, AnActionThatDropsTheLastReferenceToItsTimerIsSafe) {
    // Only the loop holds the timer; the action invalidates it, which drops the loop's reference.
    int fired = 0;
    // Only a weak reference is kept here, so the loop's reference is the last one; invalidating
    // from the action drops it while the action is running.
    std::weak_ptr<Timer> weak = loop.scheduleTimer(1, true, [&](Timer& self) {
        ++fired;
        self.invalidate();
    });
    loop.advance(3);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, ATimerInvalidatedByAnotherDueAtTheSameTimeDoesNotFire) {
    std::shared_ptr<Timer> second;
    int secondFired = 0;
    // Both timers are due at 1. The first one's action reaches the second through the by-reference
    // capture, which is assigned by the time it runs, and invalidates it before its turn in the
    // same pass.
    auto first = loop.after(1, [&] { second->invalidate(); });
    second = loop.after(1, [&] { ++secondFired; });
    loop.advance(2);
    EXPECT_EQ(secondFired, 0);
}

TEST_F(TimerTest, OneShotTimerIsInvalidAfterFiringAndFireRunsItByHand) {
    int fired = 0;
    auto oneShot = loop.scheduleTimer(5, false, [&](Timer&) { ++fired; });
    oneShot->fire();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(oneShot->isValid());
    loop.advance(10);
    EXPECT_EQ(fired, 1);

    auto repeating = loop.scheduleTimer(5, true, [&](Timer&) { ++fired; });
    const double date = repeating->fireDate();
    // On a repeating timer, fire() runs the action but leaves the scheduled date as it was.
    repeating->fire();
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(repeating->isValid());
    EXPECT_DOUBLE_EQ(repeating->fireDate(), date);
}

TEST_F(TimerTest, AZeroIntervalRepeatingTimerCannotHangTheLoop) {
    int fired = 0;
    auto timer = loop.scheduleTimer(0, true, [&](Timer&) { ++fired; });
    // A zero interval gives one firing per runPending pass instead of spinning. Advancing a
    // millisecond still fires it more than once, within a loose upper bound.
    EXPECT_EQ(loop.runPending(), 1);
    loop.advance(0.001);
    EXPECT_GT(fired, 1);
    EXPECT_LE(fired, 12);
}

TEST_F(TimerTest, AHandMadeTimerRunsOnceAddedAndMayOutliveItsLoop) {
    int fired = 0;
    std::shared_ptr<Timer> timer;
    {
        RunLoop local;
        local.setClock(std::make_shared<ManualClock>(0));
        timer = std::make_shared<Timer>(
            local, 1, true, [&](Timer&) { ++fired; }, 2.0);
        local.advance(3);
        EXPECT_EQ(fired, 0);
        local.addTimer(timer);
        local.addTimer(timer);  // twice is once
        local.runPending();     // its date has passed
        EXPECT_EQ(fired, 1);
    }
    // Destroying the loop invalidates the timer, and its methods stay callable afterwards.
    EXPECT_FALSE(timer->isValid());
    timer->setFireDate(0);
    timer->invalidate();
}

}  // namespace
