#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "practice/TestClock.h"
#include "practice/TestSession.h"
#include "tests/practice/TestSuiteFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class TestClockTest : public ::testing::Test {
protected:
    TestClockTest() {
        loop.setClock(std::make_shared<ManualClock>(1000.0));
        clock.emplace(loop);
    }

    RunLoop loop;
    std::optional<TestClock> clock;
};

TEST_F(TestClockTest, StartsPausedAndCountsWholeMinutesFromTheFirstSecond) {
    loop.advance(30);
    EXPECT_EQ(clock->totalTime(), 0);

    clock->run();  // counts at once, then once a second
    loop.advance(58);
    EXPECT_EQ(clock->totalTime(), 59);
    EXPECT_EQ(clock->usedMinutes(), "0");
    loop.advance(1);
    EXPECT_EQ(clock->totalTime(), 60);
    EXPECT_EQ(clock->usedMinutes(), "1");
}

TEST_F(TestClockTest, RunningARunningClockKeepsItsRhythm) {
    clock->run();
    loop.advance(0.5);
    EXPECT_EQ(clock->totalTime(), 1);
    // Arriving on page after page asks it to run each time: no second is added that did not pass.
    for (int page = 0; page < 100; ++page) {
        clock->run();
        loop.runPending();
    }
    loop.advance(0.4);
    EXPECT_EQ(clock->totalTime(), 1);
    loop.advance(0.1);
    EXPECT_EQ(clock->totalTime(), 2);
}

TEST_F(TestClockTest, ResumingFromAPauseCountsAtOnce) {
    clock->run();
    loop.advance(2.5);
    EXPECT_EQ(clock->totalTime(), 3);
    clock->pause();
    EXPECT_FALSE(clock->isRunning());
    loop.advance(100);
    EXPECT_EQ(clock->totalTime(), 3);
    clock->run();
    loop.runPending();
    EXPECT_EQ(clock->totalTime(), 4);
    loop.advance(1);
    EXPECT_EQ(clock->totalTime(), 5);
}

TEST_F(TestClockTest, AFailedHandInCountsAgainAndOnlySuccessStopsItForGood) {
    clock->run();
    loop.advance(9.5);
    ASSERT_EQ(clock->totalTime(), 10);

    clock->pause();    // the hand-in is confirmed
    loop.advance(20);  // the hand-in fails
    EXPECT_EQ(clock->totalTime(), 10);
    clock->run();  // back on a question page
    loop.advance(4.5);
    EXPECT_EQ(clock->totalTime(), 15);

    clock->pause();  // confirmed again, and this time it succeeds
    clock->stop();
    EXPECT_TRUE(clock->isStopped());
    clock->run();
    loop.advance(10);
    EXPECT_FALSE(clock->isRunning());
    EXPECT_EQ(clock->totalTime(), 15);
    EXPECT_EQ(clock->usedMinutes(), "0");
}

TEST_F(TestClockTest, AClockThatGoesAwayLeavesNoTimerBehind) {
    clock->run();
    EXPECT_LT(loop.nextFireDate(), RunLoop::distantFuture());
    clock.reset();
    EXPECT_EQ(loop.nextFireDate(), RunLoop::distantFuture());
    loop.advance(5);
}

// The clock as the test screen drives it: it counts while a question is shown, and every answer is sent
// with the minutes counted so far.
TEST_F(TestClockTest, CountsOnlyOnQuestionPagesNeverOnIntroEndOrPausePages) {
    TestSession session(testSuiteFixture(), nullptr);
    std::vector<std::string> usedTimes;
    session.setOnAnswer([&](const std::string&, const std::string&) { usedTimes.push_back(clock->usedMinutes()); });
    const auto follow = [&] { session.isQuestionShown() ? clock->run() : clock->pause(); };

    loop.advance(30);  // the first intro page
    session.centerBtnAction();
    follow();
    loop.advance(58.5);  // 59 seconds counted on question 1
    session.chooseOption("1", "A");
    session.centerBtnAction();
    follow();
    loop.advance(0.5);  // the 60th second, on question 2
    session.chooseOption("2", "B");
    EXPECT_EQ(usedTimes, (std::vector<std::string>{"0", "1"}));

    session.centerBtnAction();  // the second intro page
    follow();
    loop.advance(40);
    EXPECT_EQ(clock->totalTime(), 60);

    session.centerBtnAction();  // question 3, then the pause screen
    follow();
    loop.runPending();
    clock->pause();
    loop.advance(300);
    EXPECT_EQ(clock->totalTime(), 61);
    clock->run();  // resumed
    loop.runPending();
    EXPECT_EQ(clock->totalTime(), 62);

    session.showEndPage();
    follow();
    loop.advance(120);
    EXPECT_EQ(clock->totalTime(), 62);
}

}  // namespace
