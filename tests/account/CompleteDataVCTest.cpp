// Guest completion: its request, the user record stored before "oldlogin", `reloaduser` only when its
// link is hidden, failures that keep the guest's record, the status bar of the guest prompt, and the
// code button that counts on after the in-app sign-in covered the screen.

#include "account/CompleteDataVC.h"
#include "account/OldLoginVC.h"
#include "account/SmsCodeButton.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/account/GuestCompletionTest.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// Form field tags on this screen: 1 phone, 2 code, 3 password, 4 repeated password.
class CompleteDataVCTest : public GuestCompletionTest {
protected:
    // Null whenever the personal stack's top is not the completion screen, which `EXPECT_EQ(top(),
    // screen)` relies on.
    std::shared_ptr<CompleteDataVC> top() const { return GuestCompletionTest::top<CompleteDataVC>(); }
    static void fill(const std::shared_ptr<ViewController>& screen, const std::string& phone, const std::string& code,
                     const std::string& password, const std::string& repeat) {
        GuestCompletionTest::fill(screen, {{1, phone}, {2, code}, {3, password}, {4, repeat}});
    }
    std::shared_ptr<Button> codeButton(const std::shared_ptr<ViewController>& screen) const {
        return std::dynamic_pointer_cast<Button>(screen->view()->viewWithTag(SmsCodeButton::kTag));
    }
    // Same uid 3 as the guest, but with a phone number filled in; this is what a successful
    // completion replies with.
    static Value completed() {
        Value record = registered();
        record.set("uid", "3");
        record.set("mobile", "13900139000");
        return record;
    }
};

// Opened from the personal centre, the link shows for a guest whose record says `is_login`; with the link
// hidden a completion also asks the user-record readers to reload.
TEST_F(CompleteDataVCTest, CompletionStoresTheRecordBeforeOldloginAndReloadsOnlyWithTheLinkHidden) {
    // Both link states run in one test. Each round ends by dismissing what the chooser presents,
    // so the next round opens a fresh personal centre.
    for (const int isLogin : {1, 0}) {
        SCOPED_TRACE(isLogin);
        service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", completed()}})));
        auto screen = openCompletion(guest(isLogin));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->title(), "完善资料");
        const bool linkShown = isLogin == 1;
        EXPECT_EQ(driver.shows(CompleteDataVC::kLoginLink), linkShown);
        // The first subview is taken to be the scroll view. Its content reaches 515 with the link
        // and 445 without. A taller frame gets content one point taller than itself (a 600 frame
        // gives 601); otherwise the content is the form end plus 20 (a 400 frame with the link
        // gives 535).
        const auto scroll = std::dynamic_pointer_cast<ScrollView>(screen->view()->subviews().front());
        const double scrollHeight = scroll->frame().size.height;
        const double formEnd = linkShown ? 515 : 445;
        EXPECT_EQ(scroll->contentSize().height, scrollHeight > formEnd ? scrollHeight + 1 : formEnd + 20);

        std::string mobileAtOldLogin;
        // Reading the stored record inside the "oldlogin" observer proves the new mobile was saved
        // before the notification went out.
        tokens.push_back(NotificationCenter::defaultCenter().addObserver("oldlogin", [&](const Notification&) {
            mobileAtOldLogin = AppUtils::getConfigureWithName(RecordStore::kUserInfo)["mobile"].text();
        }));
        auto reloads = record("reloaduser");
        fill(screen, "13900139000", "461125", "a", "a");
        tapAndWait("提 交");
        const auto sent = service.lastRequest("update_userinfo");
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->field("mobile"), "13900139000");
        EXPECT_EQ(sent->field("mobile_verificationcode"), "461125");
        EXPECT_EQ(sent->field("bool"), "0");
        EXPECT_EQ(sent->field("password"), "a");
        EXPECT_EQ(mobileAtOldLogin, "13900139000");
        // "reloaduser" is posted once without the link and never with it.
        EXPECT_EQ(reloads->size(), linkShown ? 0u : 1u);
        EXPECT_EQ(lastBanner(), CompleteDataVC::kDoneText);
        EXPECT_FALSE(driver.hudVisible());
        // One second after the banner the personal stack is back at its root.
        advance(1);
        EXPECT_EQ(personalStack()->viewControllers().size(), 1u);

        // runPending lets the dismissal finish before the next round; clearing `tokens` ends this
        // round's observer so it cannot write into the next round's variable.
        chooser->dismissViewController(false);
        RunLoop::main().runPending();
        tokens.clear();
    }
}

// Refusal shows the server's text, a dropped connection shows the offline text, and a success with
// an empty userinfo counts as a failure with an empty banner. Each keeps uid 3 and an empty mobile
// in the stored record.
TEST_F(CompleteDataVCTest, FailuresKeepTheGuestsRecordAndTheScreen) {
    struct Case {
        FixtureReply reply;
        const char* banner;
    };
    const Case cases[] = {
        {FixtureReply::refusal("验证码错误或已过期"), "验证码错误或已过期"},
        {FixtureReply::dropConnection(), "似乎已断开与互联网的连接"},
        {FixtureReply::ok(Value::dictionary({{"userinfo", ""}})), ""},
    };
    // The form is filled once and resubmitted for every case, so the fields survive a failure.
    auto screen = openCompletion(guest(1));
    auto oldlogin = record("oldlogin");
    fill(screen, "13900139000", "461125", "a", "a");
    for (const Case& c : cases) {
        service.enqueue("update_userinfo", c.reply);
        tapAndWait("提 交");
        EXPECT_EQ(lastBanner(), c.banner);
        EXPECT_FALSE(driver.hudVisible());
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo)["uid"].text(), "3");
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo)["mobile"].text(), "");
        EXPECT_EQ(top(), screen);
    }
    EXPECT_TRUE(oldlogin->empty());
}

// The code button needs a mobile number, while the completion itself takes any phone text of 11.
TEST_F(CompleteDataVCTest, CodeButtonChecksThePatternAndTheFormOnlyTheLength) {
    // An 11-letter phone fails the code button's pattern check and sends nothing, yet the submit
    // sends it, since submission only checks the length. The server's refusal then keeps the
    // screen open.
    service.reply("update_userinfo", FixtureReply::refusal("手机号格式不正确"));
    auto screen = openCompletion(guest(1));
    fill(screen, "abcdefghijk", "461125", "a", "a");
    ASSERT_TRUE(driver.tapView(codeButton(screen)).ok());
    EXPECT_EQ(lastBanner(), "请填写正确的手机号");
    EXPECT_EQ(service.requestCount("send_mobile_verificationcode"), 0u);
    tapAndWait("提 交");
    EXPECT_EQ(service.requestCount("update_userinfo"), 1u);

    // A 10-digit phone fails before the password comparison runs. "a" against "A" counts as a
    // mismatch, so the comparison is case-sensitive. Neither sends a second request.
    fill(screen, "1390013900", "461125", "a", "b");
    ASSERT_TRUE(driver.tap("提 交").ok());
    EXPECT_EQ(lastBanner(), "请填写正确的手机号");
    fill(screen, "13900139000", "461125", "a", "A");
    ASSERT_TRUE(driver.tap("提 交").ok());
    EXPECT_EQ(lastBanner(), "两次密码不一致");
    EXPECT_EQ(service.requestCount("update_userinfo"), 1u);
}

// The button shows 50 after 10 seconds. It then reads 1 after only 49 more seconds (1 + 48), so
// the 20 seconds under the sign-in screen were not counted. The button stays disabled until the
// title becomes "重新获取".
TEST_F(CompleteDataVCTest, CountdownGoesOnAfterTheInAppSignInWasClosed) {
    service.reply("send_mobile_verificationcode", FixtureReply::ok(Value()));
    auto screen = openCompletion(guest(1));
    fill(screen, "13900139000", "", "", "");
    ASSERT_TRUE(driver.tapView(codeButton(screen)).ok());
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    EXPECT_EQ(lastBanner(), SmsCodeButton::kSentText);
    EXPECT_EQ(service.lastRequest("send_mobile_verificationcode")->field("mobile"), "13900139000");
    advance(10);
    EXPECT_EQ(codeButton(screen)->currentTitle(), "请等待(50)");

    tapAndWait(CompleteDataVC::kLoginLink);
    advance(20);
    ASSERT_NE(std::dynamic_pointer_cast<OldLoginVC>(personalStack()->topViewController()), nullptr);
    personalStack()->popViewController(false);
    advance(1);
    EXPECT_FALSE(codeButton(screen)->isEnabled());
    advance(48);
    EXPECT_EQ(codeButton(screen)->currentTitle(), "请等待(1)");
    advance(1);
    EXPECT_EQ(codeButton(screen)->currentTitle(), "重新获取");
    EXPECT_TRUE(codeButton(screen)->isEnabled());
}

// The guest prompt opens the screen with the light status bar and gives the style back when it goes.
TEST_F(CompleteDataVCTest, GuestPromptTogglesTheStatusBarBackOnLeaving) {
    // The style is set to Default first, so the restored value can be told apart from
    // LightContent. Opened from the guest prompt, the screen hides the sign-in link.
    openPersonalCentre(guest(1));
    Application::shared().setStatusBarStyle(StatusBarStyle::Default);
    AppUtils::ykShowLogin(personalStack()->topViewController());
    advance(1);
    auto screen = top();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_FALSE(driver.shows(CompleteDataVC::kLoginLink));
    screen->pop();
    advance(1);
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::Default);
}

}  // namespace
