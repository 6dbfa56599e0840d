// Each case runs in a fresh process: what one case leaves in the process-wide objects is gone in the next,
// without any list of objects to put back.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/AppUtils.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

// Counts what the first case's leftovers do in the second.
int timerFirings = 0;
int observerCalls = 0;
// Kept past the first case on purpose, as a screen that leaked its token would keep it.
std::optional<ObserverToken> leakedToken;

class TestEnvironmentTest : public ::testing::Test {
protected:
    TestEnvironment environment;
};

TEST_F(TestEnvironmentTest, ACaseLeavesATimerAnObserverAndSharedStateBehind) {
    RunLoop::main().after(5, [] { ++timerFirings; });
    leakedToken =
        NotificationCenter::defaultCenter().addObserver("loadsuccess", [](const Notification&) { ++observerCalls; });
    // The product key is process state; the records are files of the app home, which carry over.
    AppUtils::sharedAppUtils().setKAPI_KEY("left over");
    NotificationCenter::defaultCenter().post("loadsuccess");
    EXPECT_EQ(observerCalls, 1);
}

TEST_F(TestEnvironmentTest, TheNextCaseSeesNoneOfThem) {
    if (!leakedToken) GTEST_SKIP() << "shows what the case above left, so it runs after it";
    RunLoop::main().advance(10);
    NotificationCenter::defaultCenter().post("loadsuccess");
    EXPECT_EQ(timerFirings, 0);
    EXPECT_EQ(observerCalls, 1);
    EXPECT_FALSE(AppUtils::sharedAppUtils().kAPI_KEY().exists());
    leakedToken.reset();
}

TEST_F(TestEnvironmentTest, ARestartIsANewProcessStillOnTheManualClock) {
    AppUtils::sharedAppUtils().setKAPI_KEY("first");
    environment.restartProcess();
    EXPECT_FALSE(AppUtils::sharedAppUtils().kAPI_KEY().exists());
    EXPECT_EQ(RunLoop::main().manualClock(), &environment.clock()) << "time still moves only when a test advances it";
}

}  // namespace
