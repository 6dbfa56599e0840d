/*
 * Drives the city list screen on the sign-in fixture. SetUp seeds three cities and one hot city
 * with 杭州 as the located city. Each test opens the screen as a guest from the chooser or from an
 * opener, then checks the requests, alerts, location row and where navigation ends. The guest path
 * goes through update_userinfo, get_baseinfo and get_user_baseinfo, and a failed step is retried
 * alone.
 */
#include "account/AreaListViewController.h"
#include "platform/ui/TableView.h"
#include "tests/account/SignInTest.h"
#include "platform/UsingPlatform.h"

namespace {

class AreaListViewControllerTest : public SignInTest {
protected:
    // The base data is copied, given its citys entry and stored back, so whatever
    // SignInTest::SetUp put in it is kept.
    void SetUp() override {
        SignInTest::SetUp();
        Value base = utils.baseDic();
        base.set("citys", citys());
        utils.setBaseDic(base);
        utils.setCurrenLocation("杭州");
        utils.setLocationFailed("");
    }
    // k is the code a chosen city is sent as: 上海 goes out as "3101".
    static Value city(const char* n, const char* k, const char* py, const char* sz) {
        return Value::dictionary({{"n", n}, {"k", k}, {"py", py}, {"sz", sz}});
    }
    static Value citys() {
        return Value::dictionary(
            {{"allcity", Value::array({city("北京", "1101", "beijing", "bj"), city("上海", "3101", "shanghai", "sh"),
                                       city("杭州", "3301", "hangzhou", "hz")})},
             {"hotcity", Value::array({city("北京", "1101", "beijing", "bj")})}});
    }
    std::shared_ptr<AreaListViewController> openGuest() {
        showChoices();
        return openFromChooser<AreaListViewController>("游客访问");
    }
    // Returns the top alert's message after checking its title and single 确定 button, or nullopt
    // when no alert is up.
    std::optional<std::string> alertText() {
        const auto alert = driver.topAlert();
        if (!alert) return std::nullopt;
        EXPECT_EQ(alert->title, "提示");
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
        return alert->message;
    }
    // The ASSERTs only return from this helper, so a caller goes on after a failed step and its
    // own expectations report it.
    void chooseBySearch(const std::string& text, const std::string& name) {
        auto tapped = driver.tap(AreaListViewController::kSearchPlaceholder);
        ASSERT_TRUE(tapped.ok()) << tapped.message();
        ASSERT_TRUE(driver.typeText(text).ok());
        ASSERT_TRUE(driver.tap(name).ok());
        waitReplies();
    }
};

// Typing "SH" is expected to find 上海. Its code goes out with bool 1, and base info is asked for
// that city. One updatesub notification is posted, and 1.5 seconds later the stack is back to one
// screen.
TEST_F(AreaListViewControllerTest, GuestAccessBySearchReachesTheTabBar) {
    serveChain();
    openGuest();
    auto updatesub = record("updatesub");
    chooseBySearch("SH", "上海");
    const auto sent = service.lastRequest("update_userinfo");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->field("city"), "3101");
    EXPECT_EQ(sent->field("bool"), "1");
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("city"), "3101") << "the city just chosen";
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(updatesub->size(), 1u);
    advance(1.5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// A located city absent from allcity is refused before any request is sent.
TEST_F(AreaListViewControllerTest, ALocatedCityMissingFromTheListIsRefusedWithAnAlert) {
    utils.setCurrenLocation("拉萨");
    openGuest();
    ASSERT_TRUE(driver.tap("拉萨").ok());
    EXPECT_EQ(alertText(), AreaListViewController::kUnknownCityText);
    EXPECT_EQ(service.requestCount("update_userinfo"), 0u);
}

// The row goes failed, locating, located; a tap while locating shows no alert, and updateCity with
// the failure cleared brings back 杭州.
TEST_F(AreaListViewControllerTest, TheLocationRowShowsItsStateAndRetriesAfterAFailure) {
    utils.setLocationFailed("定位失败");
    auto screen = openGuest();
    EXPECT_TRUE(driver.shows("定位失败  点击重试"));
    ASSERT_TRUE(driver.tap("定位失败  点击重试").ok());
    EXPECT_TRUE(driver.shows("正在定位..."));
    ASSERT_TRUE(driver.tap("正在定位...").ok());
    EXPECT_FALSE(driver.topAlert().has_value()) << "a tap while locating does nothing";

    utils.setLocationFailed("");
    NotificationCenter::defaultCenter().post("updateCity");
    RunLoop::main().runPending();
    EXPECT_TRUE(driver.shows("杭州 GPS定位"));
}

// One failing step: the function whose reply is replaced, that reply, and the alert text expected.
struct GuestFailure {
    const char* function;
    FixtureReply reply;
    const char* alert;
};

class GuestFailureTest : public AreaListViewControllerTest, public ::testing::WithParamInterface<GuestFailure> {};

// Each failure shows its alert; choosing the same city again sends only the step that failed.
TEST_P(GuestFailureTest, ShowsItsAlertAndRetriesOnlyWhatFailed) {
    const GuestFailure& c = GetParam();
    serveChain();
    service.enqueue(c.function, c.reply);
    openGuest();
    chooseBySearch("hz", "杭州");
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_FALSE(driver.hudVisible());
    EXPECT_FALSE(tabBarShown());
    ASSERT_TRUE(driver.answerAlert("确定").ok());

    service.clearRequests();
    ASSERT_TRUE(driver.tap("杭州").ok());
    waitReplies();
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(service.requests().front().function, c.function) << "the retry starts at the failed step";
    // update_userinfo is sent again only when it was the failed step; after a later failure the
    // retry starts past it.
    EXPECT_EQ(service.requestCount("update_userinfo"), std::string(c.function) == "update_userinfo" ? 1u : 0u);
}

// A refusal's message is shown as given, and a dropped connection shows the no-connection text at
// any step.
INSTANTIATE_TEST_SUITE_P(
    EachStep, GuestFailureTest,
    ::testing::Values(GuestFailure{"update_userinfo", FixtureReply::refusal("暂不支持该城市"), "暂不支持该城市"},
                      GuestFailure{"update_userinfo", FixtureReply::dropConnection(), "似乎已断开与互联网的连接"},
                      GuestFailure{"get_baseinfo", FixtureReply::refusal("无数据"), "无数据"},
                      GuestFailure{"get_user_baseinfo", FixtureReply::refusal("稍后再试"), "稍后再试"},
                      GuestFailure{"get_user_baseinfo", FixtureReply::dropConnection(), "似乎已断开与互联网的连接"}));

// With a cityBlock callback, the choice is stored and handed back once, no request is made, and
// one second later the screen has been popped.
TEST_F(AreaListViewControllerTest, ForAnOpenerTheChosenCityIsHandedBackWithoutARequest) {
    showChoices();
    auto calls = std::make_shared<int>(0);
    ScreenInputs inputs;
    inputs.callbacks["cityBlock"] = [calls](const Value&) { ++*calls; };
    navigation->pushViewController(ScreenRegistry::shared().makeScreen("AreaListViewController", inputs), false);
    RunLoop::main().runPending();
    ASSERT_TRUE(driver.tap("上海").ok());
    EXPECT_EQ(utils.chooseLocation().text(), "上海");
    EXPECT_EQ(*calls, 1);
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(service.requests().size(), 0u);
}

}  // namespace
