/*
 * Drives the password recovery screen, reached from the launch chooser through "登录" and then
 * "忘记密码", against the fixture service set up by SignInTest. Tests fill the four fields by tags 1
 * to 4, tap the SMS code button by SmsCodeButton::kTag or submit by its title, wait for replies,
 * then read the service's recorded requests, the banners shown and the code button's title and
 * enabled state. The countdown moves only through the fixture's advance, and a controller pushed
 * over the screen stops its ticks until it is popped. The last test runs the chain serveChain
 * answers and expects the tab bar presented.
 */
#include "tests/support/ui/BannerPresenterTestApi.h"
#include "account/SmsCodeButton.h"
#include "account/TabBarEntry.h"
#include "account/searchPwdViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/account/SignInTest.h"
#include "platform/UsingPlatform.h"

namespace {

class searchPwdViewControllerTest : public SignInTest {
protected:
    // The sign-in screen is pushed first, as a plain ViewController, and its "忘记密码" button then
    // pushes the recovery screen on top.
    std::shared_ptr<searchPwdViewController> openRecovery() {
        showChoices();
        openFromChooser<ViewController>("登录");
        return openFromChooser<searchPwdViewController>("忘记密码");
    }
    void fill(const std::string& phone, const std::string& code, const std::string& password,
              const std::string& repeat) {
        // Tags 1 to 4 are phone, code, new password and repeat; text is set directly rather than
        // typed, and fields are found with Visibility::Any so covered or scrolled ones count too.
        for (auto [tag, text] : {std::pair{1, phone}, {2, code}, {3, password}, {4, repeat}}) {
            std::dynamic_pointer_cast<TextField>(driver.findTag(tag, Visibility::Any))->setText(text);
        }
    }
    std::string codeTitle() {
        // The cast yields null if the tag finds a view that is not a Button.
        return std::dynamic_pointer_cast<Button>(driver.findTag(SmsCodeButton::kTag))->currentTitle();
    }
    bool codeEnabled() { return std::dynamic_pointer_cast<Button>(driver.findTag(SmsCodeButton::kTag))->isEnabled(); }
    // The back arrow of the header that holds `title`.
    static std::shared_ptr<View> headerArrow(const std::shared_ptr<View>& title) {
        // Looks among the title's siblings for a Button and returns that button's first ImageView
        // child; null when no sibling button holds one.
        for (const auto& part : title->superview()->subviews()) {
            if (!std::dynamic_pointer_cast<Button>(part)) continue;
            for (const auto& inner : part->subviews())
                if (std::dynamic_pointer_cast<ImageView>(inner)) return inner;
        }
        return nullptr;
    }
};

TEST_F(searchPwdViewControllerTest, CodeButtonCountsSixtySecondsOnceForTwoQuickTaps) {
    service.reply("forget_password_verificationcode", FixtureReply::ok(Value()));
    openRecovery();
    // Though eleven digits long, this number is refused by the code button, so its check is more
    // than the length check the submit form uses; no request is sent, and the count below stays at
    // one.
    fill("12800138000", "", "", "");
    ASSERT_TRUE(driver.tapTag(SmsCodeButton::kTag).ok());
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"请填写正确的手机号"});

    fill("13800138000", "", "", "");
    ASSERT_TRUE(driver.tapTag(SmsCodeButton::kTag).ok());
    // The second tap comes before waitReplies, while the first request is still under way, so the
    // single request shows it was dropped.
    ASSERT_TRUE(driver.tapTag(SmsCodeButton::kTag).ok());
    waitReplies();
    EXPECT_EQ(service.requestCount("forget_password_verificationcode"), 1u);
    EXPECT_EQ(service.lastRequest("forget_password_verificationcode")->field("mobile"), "13800138000");
    EXPECT_EQ(codeTitle(), "请等待(60)");
    EXPECT_FALSE(codeEnabled());
    // 59 seconds after the accepted reply leave 1; one more second makes the button ready and
    // enabled again.
    advance(59);
    EXPECT_EQ(codeTitle(), "请等待(1)");
    EXPECT_FALSE(codeEnabled());
    advance(1);
    EXPECT_EQ(codeTitle(), "重新获取");
    EXPECT_TRUE(codeEnabled());
}

TEST_F(searchPwdViewControllerTest, ARefusedOrUnansweredCodeRequestLeavesTheButtonReady) {
    struct Case {
        const char* what;
        FixtureReply reply;
        const char* banner;  // raised on the form itself
    };
    // Both cases use the same endpoint; dropping the connection makes the client raise its own
    // offline message rather than a service refusal.
    const Case cases[] = {
        {"refused", FixtureReply::refusal("该手机号尚未注册"), "该手机号尚未注册"},
        {"no reply", FixtureReply::dropConnection(), "似乎已断开与互联网的连接"},
    };
    openRecovery();
    fill("13900139000", "", "", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.reply("forget_password_verificationcode", c.reply);
        // Counts are taken before each tap so each case checks only what its own tap adds.
        const std::size_t shown = bannerTitles().size();
        const std::size_t sent = service.requestCount("forget_password_verificationcode");
        ASSERT_TRUE(driver.tapTag(SmsCodeButton::kTag).ok());
        waitReplies();
        EXPECT_EQ(service.requestCount("forget_password_verificationcode"), sent + 1) << "the button took the tap";
        const std::vector<std::string> titles = bannerTitles();
        // The banners added since `shown` must be exactly this case's one message.
        EXPECT_EQ(std::vector<std::string>(titles.begin() + static_cast<std::ptrdiff_t>(shown), titles.end()),
                  std::vector<std::string>{c.banner});
        EXPECT_EQ(codeTitle(), "获取验证码");
    }
    // After both failures a third tap still sends, three requests in all.
    ASSERT_TRUE(driver.tapTag(SmsCodeButton::kTag).ok());
    waitReplies();
    EXPECT_EQ(service.requestCount("forget_password_verificationcode"), 3u);
}

TEST_F(searchPwdViewControllerTest, CountdownStopsWhileCoveredAndGoesOnWhenShownAgain) {
    service.reply("forget_password_verificationcode", FixtureReply::ok(Value()));
    auto screen = openRecovery();
    fill("13800138000", "", "", "");
    ASSERT_TRUE(driver.tapTag(SmsCodeButton::kTag).ok());
    waitReplies();
    advance(10);
    // The pushed controller covers the recovery screen for 30 seconds, none of which count: 60
    // less the 10 already run leaves 50.
    navigation->pushViewController(std::make_shared<ViewController>(), false);
    advance(30);
    EXPECT_EQ(screen->codeButton()->countdown().remaining(), 50) << "no ticks while covered";
    navigation->popViewController(false);
    // One second after popping gives 49 and 49 more reach ready, so covering neither lost nor
    // added ticks.
    advance(1);
    EXPECT_EQ(codeTitle(), "请等待(49)");
    advance(49);
    EXPECT_EQ(codeTitle(), "重新获取");
}

// The buttons' titles are bold 15; the header puts its title over the top 80 points and its arrow at
// x 20, where the sign-in header has them at (0, 20, W, 44) and x 16.
TEST_F(searchPwdViewControllerTest, ButtonsAndHeaderHaveTheRecoveryLook) {
    auto screen = openRecovery();
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(driver.findTag(SmsCodeButton::kTag))->titleLabel()->font(),
              Font::boldSystem(15));
    // Found with Visibility::Any, so its place on screen does not matter.
    auto submit = std::dynamic_pointer_cast<Button>(driver.find("提 交", Visibility::Any));
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->titleLabel()->font(), Font::boldSystem(15));

    const double width = screen->view()->bounds().size.width;
    auto title = driver.find("找回密码");
    ASSERT_NE(title, nullptr);
    // The recovery title spans the screen's full width over the top 80 points.
    EXPECT_EQ(title->frame(), Rect(0, 0, width, 80));
    auto arrow = headerArrow(title);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->frame(), Rect(20, 14, 12, 22));

    // Popping returns to the sign-in screen so its header and button can be compared with the
    // recovery ones.
    navigation->popViewController(false);
    advance(1);
    auto signInTitle = driver.find("用户登录");
    ASSERT_NE(signInTitle, nullptr);
    EXPECT_EQ(signInTitle->frame(), Rect(0, 20, width, 44));
    EXPECT_EQ(headerArrow(signInTitle)->frame(), Rect(16, 14, 12, 22));
    // The sign-in button's title is bold 16, where recovery's buttons use bold 15.
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(driver.find("登录", Visibility::Any))->titleLabel()->font(),
              Font::boldSystem(16));
}

TEST_F(searchPwdViewControllerTest, FormChecksInTheirOrder) {
    struct Case {
        const char* phone;
        const char* code;
        const char* password;
        const char* repeat;
        const char* banner;  // "" when the form is sent
    };
    // Each case passes every earlier check and fails the next, so the banner shows which check
    // comes in which order; the first phone has ten digits, and the last case passes every check.
    const Case cases[] = {
        {"1380013800", "123456", "a", "a", "请填写正确的手机号"},
        {"13800138000", "", "a", "a", "请填写验证码"},
        {"13800138000", "123456", "", "a", "请输入新密码"},
        {"13800138000", "123456", "a", "", "请重复新密码"},
        {"13800138000", "123456", "Secret", "secret", "两次密码不一致"},
        {"abcdefghijk", "123456", "a", "a", ""},  // only the length of the phone is checked here
    };
    // Every submission that reaches the service is refused, so a sent form shows the service's
    // message instead of leaving the screen.
    service.reply("forget_password_submit", FixtureReply::refusal("验证码错误或已过期"));
    openRecovery();
    for (const Case& c : cases) {
        // Banners and recorded requests are cleared per case so each case is compared alone.
        BannerPresenterTestApi::forgetAll();
        service.clearRequests();
        fill(c.phone, c.code, c.password, c.repeat);
        ASSERT_TRUE(driver.tap("提 交").ok());
        waitReplies();
        const bool sent = std::string(c.banner).empty();
        EXPECT_EQ(service.requestCount("forget_password_submit"), sent ? 1u : 0u) << c.phone;
        EXPECT_EQ(bannerTitles(), std::vector<std::string>{sent ? "验证码错误或已过期" : c.banner});
    }
}

TEST_F(searchPwdViewControllerTest, RecoverySignsInAndLeavesOnlyTheChooserUnderTheTabBar) {
    serveChain();
    openRecovery();
    // Taken before submitting, so only what this submission adds is counted; one entry is
    // expected.
    auto updatesub = record("updatesub");
    fill("13800138000", "461125", "newpass", "newpass");
    ASSERT_TRUE(driver.tap("提 交").ok());
    waitReplies();
    const auto sent = service.lastRequest("forget_password_submit");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->field("mobile"), "13800138000");
    EXPECT_EQ(sent->field("mobile_verificationcode"), "461125");
    EXPECT_EQ(sent->field("newpassword"), "newpass");
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(updatesub->size(), 1u);
    // Half a second past TabBarEntry::kReturnDelay the stack under the tab bar has dropped to the
    // chooser alone.
    advance(TabBarEntry::kReturnDelay + 0.5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
