// The SMS code button's countdown on a manual clock: 60 one-second ticks, one request and one
// countdown at a time, and a pause while its screen is hidden.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/SmsCodeCountdown.h"
#include "platform/foundation/RunLoop.h"
#include "platform/UsingPlatform.h"

namespace {

// Each test drives a real RunLoop whose clock is a ManualClock, so time moves only through
// loop.advance and each tick lands on an exact second from the accepted reply.
class SmsCodeCountdownTest : public ::testing::Test {
protected:
    // The clock is set here, before any test body builds a SmsCodeCountdown on the loop.
    SmsCodeCountdownTest() { loop.setClock(std::make_shared<ManualClock>()); }

    // Taps, has the request accepted and records every title shown from then on.
    void startCountdown(SmsCodeCountdown& button) {
        // The callback is set before requestAccepted, so `shown` also records the "请等待(60)" that
        // the accepted reply sets at once.
        button.setOnChange([this, &button] { shown.push_back(button.title()); });
        ASSERT_TRUE(button.beginRequest());
        button.requestAccepted();
    }

    // A scheduled timer shows as a next fire date other than distantFuture, which the loop reports
    // when nothing is pending.
    bool ticking() const { return loop.nextFireDate() != RunLoop::distantFuture(); }

    RunLoop loop;
    std::vector<std::string> shown;
};

TEST_F(SmsCodeCountdownTest, SixtyTicksFromWaitingSixtyToReadyAgain) {
    SmsCodeCountdown button(loop);
    EXPECT_EQ(button.title(), "获取验证码");
    EXPECT_TRUE(button.isEnabled());
    startCountdown(button);
    EXPECT_EQ(button.title(), "请等待(60)") << "at once on the accepted reply";
    EXPECT_FALSE(button.isEnabled());

    // 61 titles in all: 60 from the accepted reply, one per tick from 59 down to 1, then "重新获取" on
    // the 60th tick.
    std::vector<std::string> expected = {"请等待(60)"};
    for (int n = 59; n >= 1; --n) expected.push_back("请等待(" + std::to_string(n) + ")");
    expected.push_back("重新获取");

    // By 59.5 s the ticks at 1 to 59 s have fired, leaving 1; the half second shows the last tick
    // does not come early.
    loop.advance(59.5);
    EXPECT_EQ(button.title(), "请等待(1)");
    EXPECT_FALSE(button.isEnabled());
    loop.advance(0.5);
    EXPECT_EQ(button.title(), "重新获取") << "the 60th tick, 60 seconds after the start";
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.remaining(), 0);
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(ticking()) << "the timer ends with the countdown";

    // Five more seconds add no titles, so nothing keeps firing once the count reaches 0.
    loop.advance(5);
    EXPECT_EQ(shown.size(), expected.size());
}

TEST_F(SmsCodeCountdownTest, OneRequestAndOneCountdownPerButton) {
    SmsCodeCountdown button(loop);
    ASSERT_TRUE(button.beginRequest());
    EXPECT_FALSE(button.beginRequest()) << "a second quick tap sends nothing";
    EXPECT_TRUE(button.isEnabled()) << "the button stays enabled while the request is under way";
    EXPECT_EQ(button.title(), "获取验证码");

    button.requestFailed();
    EXPECT_EQ(button.title(), "获取验证码") << "a refusal leaves the button as it was";
    ASSERT_TRUE(button.beginRequest()) << "and it can be tapped again at once";

    button.requestAccepted();
    button.requestAccepted();  // a stray second reply starts nothing
    EXPECT_FALSE(button.beginRequest()) << "no request while the countdown runs";
    // A second timer from the duplicate reply would make this read 58 after one second.
    loop.advance(1);
    EXPECT_EQ(button.title(), "请等待(59)") << "one countdown: one tick a second";

    loop.advance(59);
    EXPECT_EQ(button.title(), "重新获取");
    EXPECT_TRUE(button.beginRequest());
    button.requestFailed();
    EXPECT_EQ(button.title(), "重新获取");
}

TEST_F(SmsCodeCountdownTest, PausesWhileHiddenAndGoesOnFromTheRemainingCount) {
    SmsCodeCountdown button(loop);
    startCountdown(button);
    loop.advance(15);
    ASSERT_EQ(button.title(), "请等待(45)");

    button.pause();
    EXPECT_FALSE(ticking());
    // A hundred seconds while paused leave the count at 45.
    loop.advance(100);
    EXPECT_EQ(button.title(), "请等待(45)") << "no ticks while the screen is hidden";
    EXPECT_FALSE(button.isEnabled());

    button.resume();
    button.resume();  // a second appearance starts no second timer
    loop.advance(1);
    EXPECT_EQ(button.title(), "请等待(44)");
    // 43 ticks take 44 down to 1; the next ends the countdown, 45 ticks after resume in all.
    loop.advance(43);
    EXPECT_EQ(button.title(), "请等待(1)");
    loop.advance(1);
    EXPECT_EQ(button.title(), "重新获取");
    EXPECT_TRUE(button.isEnabled());
}

TEST_F(SmsCodeCountdownTest, AReplyWhileHiddenWaitsForTheScreenToTick) {
    SmsCodeCountdown button(loop);
    ASSERT_TRUE(button.beginRequest());
    button.pause();
    // The accepted reply sets the title to 60 at once even while paused, but no timer is scheduled
    // until resume.
    button.requestAccepted();
    EXPECT_EQ(button.title(), "请等待(60)");
    EXPECT_FALSE(ticking());
    button.resume();
    loop.advance(1);
    EXPECT_EQ(button.title(), "请等待(59)");
}

TEST_F(SmsCodeCountdownTest, StoppingEndsTheCountdownAndDestroyingEndsTheTimer) {
    {
        SmsCodeCountdown button(loop);
        startCountdown(button);
        loop.advance(10);
        // stop goes straight to "重新获取", not back to "获取验证码".
        button.stop();
        EXPECT_EQ(button.title(), "重新获取");
        EXPECT_TRUE(button.isEnabled());
        EXPECT_FALSE(ticking());
    }
    // Cleared so the count below holds only the second button's titles.
    shown.clear();
    {
        auto button = std::make_unique<SmsCodeCountdown>(loop);
        startCountdown(*button);
        loop.advance(3);
        button.reset();
    }
    EXPECT_FALSE(ticking()) << "a button that went away leaves no timer behind";
    loop.advance(5);
    // Four titles: 60 from the accepted reply and 59, 58, 57 from the three seconds before reset;
    // the five seconds after add none.
    EXPECT_EQ(shown.size(), 4u);
}

}  // namespace
