/*
 * Drives the sign-in screen opened from the chooser against the fixture service. It covers form
 * checks that stop before any request, and the chain bind_user, then get_baseinfo, then
 * get_user_baseinfo, which ends at the tab bar. It also covers what the fields keep after going
 * back or after a logout, and a failure at each step of that chain. serveChain sets the replies
 * for the whole chain, and enqueue puts one failing reply in front of them. signIn types both
 * fields, taps the button and waits for the replies, so every check after it sees the finished
 * chain.
 */
#include "tests/support/ui/BannerPresenterTestApi.h"
#include "account/LoginBootstrap.h"
#include "account/TabBarEntry.h"
#include "account/LoginViewController.h"
#include "platform/ui/TextField.h"
#include "tests/account/SignInTest.h"
#include "platform/UsingPlatform.h"

namespace {

class LoginViewControllerTest : public SignInTest {
protected:
    // Opens the sign-in screen through the chooser's button, after the choices are showing.
    std::shared_ptr<LoginViewController> openLogin() {
        showChoices();
        return openFromChooser<LoginViewController>("登录");
    }
    // The ASSERTs here end only this helper on failure, and the calling test carries on.
    void signIn(const std::string& phone, const std::string& password) {
        ASSERT_TRUE(typeInto(kPhoneHint, phone).ok());
        ASSERT_TRUE(typeInto(kPasswordHint, password).ok());
        ASSERT_TRUE(driver.tap("登录").ok());
        waitReplies();
    }
};

TEST_F(LoginViewControllerTest, FormChecksRaiseTheirBannerAndSendNothing) {
    struct Case {
        const char* phone;
        const char* password;
        const char* banner;
    };
    // The first phone has eleven digits and is still refused, and the second has ten. A
    // five-character password gets the at-least-six banner.
    const Case cases[] = {
        {"12800138000", "secret1", "请填写正确的手机号"},
        {"1380013800", "secret1", "请填写正确的手机号"},
        {"13800138000", "", "请填写密码"},
        {"13800138000", "12345", "密码至少为6位"},
    };
    auto screen = openLogin();
    for (const Case& c : cases) {
        // The fields are set directly rather than typed, so each case starts from exactly these
        // values.
        screen->telText()->setText(c.phone);
        screen->valCodeText()->setText(c.password);
        // Earlier banners are forgotten so that bannerTitles holds only this tap's banner.
        BannerPresenterTestApi::forgetAll();
        ASSERT_TRUE(driver.tap("登录").ok());
        EXPECT_EQ(bannerTitles(), std::vector<std::string>{c.banner}) << c.phone << " / " << c.password;
        // No HUD means no request was started; the final count of bind_user confirms nothing was
        // sent.
        EXPECT_FALSE(driver.hudVisible());
    }
    EXPECT_EQ(service.requestCount("bind_user"), 0u);
}

TEST_F(LoginViewControllerTest, SignInReachesTheTabBarAndClearsOnlyThePassword) {
    serveChain();
    openLogin();
    auto updatesub = record("updatesub");
    signIn("13800138000", "123456");

    const auto sent = service.lastRequest("bind_user");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->field("mobile"), "13800138000");
    EXPECT_EQ(sent->field("password"), "123456");
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("city"), "1101");
    // The first exam-structure fetch sends an empty updatetime.
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("updatetime"), "");
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(updatesub->size(), 1u);
    EXPECT_EQ(utils.chooseLocation().text(), "北京");
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo)["uid"].text(), "7");
    EXPECT_EQ(utils.subjectsArray().count(), 1u);
    EXPECT_FALSE(driver.hudVisible());

    // Once the return delay has passed, the navigation stack under the tab bar is cut back to the
    // chooser.
    advance(TabBarEntry::kReturnDelay + 0.5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the chooser alone under the tab bar";

    // After a logout the kept screen shows the phone but not the password.
    chooser->navigationController()->presentedViewController()->dismissViewController(false);
    RunLoop::main().runPending();
    ASSERT_TRUE(driver.tap("登录").ok());
    advance(1);
    EXPECT_TRUE(driver.shows("13800138000"));
    // The password hint shows because the password field is empty again.
    EXPECT_TRUE(driver.shows(kPasswordHint));
}

TEST_F(LoginViewControllerTest, GoingBackKeepsBothFields) {
    auto screen = openLogin();
    ASSERT_TRUE(typeInto(kPhoneHint, "13800138000").ok());
    ASSERT_TRUE(typeInto(kPasswordHint, "123456").ok());
    screen->pop();
    advance(1);
    ASSERT_TRUE(driver.tap("登录").ok());
    advance(1);
    // Reopening gives the same screen instance, which is why both typed values are still there.
    EXPECT_EQ(navigation->topViewController(), screen) << "the chooser keeps one sign-in screen";
    EXPECT_EQ(screen->telText()->text(), "13800138000");
    EXPECT_EQ(screen->valCodeText()->text(), "123456");
}

// A failure at each step: its banner, the records written until then, and a retry that starts again with
// `bind_user`.
struct FailureCase {
    const char* function;
    FixtureReply reply;
    const char* banner;
    bool userInfoWritten;
    bool mainInfoWritten;
};

// Each FailureCase fails one step. The two flags say whether the user record and the main record
// exist after that failure.
class LoginFailureTest : public LoginViewControllerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoginFailureTest, ShowsItsBannerKeepsWhatWasWrittenAndRetriesFromTheStart) {
    const FailureCase& c = GetParam();
    serveChain();
    // The enqueued reply answers only the first request of that name. The retry then gets
    // serveChain's replies and reaches the tab bar.
    service.enqueue(c.function, c.reply);
    openLogin();
    signIn("13800138000", "123456");
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{c.banner});
    EXPECT_FALSE(driver.hudVisible());
    EXPECT_FALSE(tabBarShown());
    EXPECT_EQ(stored(RecordStore::kUserInfo), c.userInfoWritten);
    EXPECT_EQ(stored(RecordStore::kMainInfo), c.mainInfoWritten);
    // The base user record is written only by a fully successful chain, so no case leaves it.
    EXPECT_FALSE(stored(RecordStore::kBaseUserInfo));

    ASSERT_TRUE(driver.tap("登录").ok());
    waitReplies();
    EXPECT_EQ(service.requestCount("bind_user"), 2u) << "a retry starts with the sign-in request";
    EXPECT_TRUE(tabBarShown());
}

// A bind_user success whose userinfo is empty expects a single banner with an empty title.
// get_baseinfo failures leave only the user record. get_user_baseinfo failures leave both the user
// record and the main record.
INSTANTIATE_TEST_SUITE_P(
    EachStep, LoginFailureTest,
    ::testing::Values(
        FailureCase{"bind_user", FixtureReply::refusal("手机号或密码错误"), "手机号或密码错误", false, false},
        FailureCase{"bind_user", FixtureReply::dropConnection(), "似乎已断开与互联网的连接", false, false},
        // A success without a user record must not replace the stored one.
        FailureCase{"bind_user", FixtureReply::ok(Value::dictionary({{"userinfo", ""}})), "", false, false},
        // Only "updated" brings an exam structure.
        FailureCase{
            "get_baseinfo",
            FixtureReply::envelope(Value::dictionary({{"status", true},
                                                      {"data", Value::dictionary()},
                                                      {"error", Value::dictionary({{"error_msg", "无更新"}})}})),
            "无更新", true, false},
        FailureCase{"get_baseinfo", FixtureReply::dropConnection(), "似乎已断开与互联网的连接", true, false},
        FailureCase{"get_user_baseinfo", FixtureReply::refusal("稍后再试"), "稍后再试", true, true},
        FailureCase{"get_user_baseinfo", FixtureReply::dropConnection(), LoginBootstrap::kBaseInfoNoNetwork, true,
                    true}));

// With the city emptied, the chain skips get_baseinfo and goes from bind_user straight to
// get_user_baseinfo.
TEST_F(LoginViewControllerTest, ARecordWithoutCityGoesStraightToTheBaseInformation) {
    Value record = signedIn();
    record.set("city", "");
    serveChain(record);
    openLogin();
    signIn("13800138000", "123456");
    EXPECT_EQ(service.requestCount("get_baseinfo"), 0u);
    EXPECT_EQ(service.requestCount("get_user_baseinfo"), 1u);
    EXPECT_TRUE(tabBarShown());
}

}  // namespace
