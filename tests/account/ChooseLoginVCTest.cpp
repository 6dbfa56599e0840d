/*
 * Drives the launch chooser through the ChooserTest fixture: each test launches it, posts load
 * notifications, settles the run loop and checks the screen. The chooser waits for three chain
 * successes, plus the guide pages' closing on a first launch, before it acts. It then enters the
 * tab bar for a registered or guest record, or otherwise fades in the register, sign-in and guest
 * choices. A loadfail notification shows a retry view, and acting loads a hidden device-binding
 * page.
 */
#include "account/AreaListViewController.h"
#include "account/ChooseLoginVC.h"

#include <fstream>

#include "core/LoadView.h"
#include "home/CustomViewController.h"
#include "home/IntroduceView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/WebView.h"
#include "tests/account/ChooserTest.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

class ChooseLoginVCTest : public ChooserTest {
protected:
    // Marks the guide as seen, which makes a launch count as a later one.
    static void seeGuide() { UserDefaults::standard().setObject("Guide", true); }
    bool introShown() const { return !onWindow<IntroduceView>().empty(); }
    // Acting shows either as the choices view existing or as a screen presented over the chooser.
    bool acted() const { return chooser->buttonView() || chooser->presentedViewController(); }
};

// A first launch shows the preparing text, a spinner and the intro with notificationNum −1; once
// the guide is seen, the text changes, no intro opens and the number is 0.
TEST_F(ChooseLoginVCTest, WaitingTextTellsAFirstLaunchFromALaterOne) {
    launchChooser();
    EXPECT_EQ(chooser->statuslab()->text(), "正在准备数据，请稍后...");
    EXPECT_TRUE(chooser->activity()->isAnimating());
    EXPECT_TRUE(introShown());
    EXPECT_EQ(chooser->notificationNum(), -1);

    seeGuide();
    launchChooser();
    EXPECT_EQ(chooser->statuslab()->text(), "精彩即将呈现");
    EXPECT_TRUE(driver.shows("精彩即将呈现"));
    EXPECT_FALSE(introShown());  // a second launch shows no intro pages
    EXPECT_EQ(chooser->notificationNum(), 0);
}

TEST_F(ChooseLoginVCTest, NormalLaunchActsOnTheThirdLoadSuccessAndFadesTheChoicesIn) {
    seeGuide();
    utils.setBaseDic(Value::dictionary({{"api_rootpath", "http://127.0.0.1:9"},
                                        {"api_functions", Value::dictionary({{"get_userinfo", "<rootpath>/u"}})},
                                        {"app_key", "key9"}}));
    launchChooser();

    // Two successes are not enough: nothing happens and the API key is still missing.
    postSuccess(2);
    settle();
    EXPECT_FALSE(acted());
    EXPECT_TRUE(utils.kAPI_KEY().isMissing());

    // The third success copies the API root, functions and key at once, but the choices only show
    // after settling, at full alpha, with the status label gone.
    postSuccess();
    EXPECT_EQ(utils.kAPI_BASE_URL(), Value("http://127.0.0.1:9"));
    EXPECT_EQ(utils.kAPI_METHOD()["get_userinfo"], Value("<rootpath>/u"));
    EXPECT_EQ(utils.kAPI_KEY(), Value("key9"));
    EXPECT_FALSE(showsChoices());
    settle();
    EXPECT_TRUE(showsChoices());
    EXPECT_EQ(chooser->buttonView()->alpha(), 1);
    EXPECT_FALSE(driver.shows("精彩即将呈现"));
    EXPECT_EQ(chooser->statuslab(), nullptr);
    EXPECT_EQ(chooser->presentedViewController(), nullptr);
}

TEST_F(ChooseLoginVCTest, FirstLaunchActsOnlyOnceThePagesClosedAndThreeChainNotificationsCame) {
    // The pages' closing and the chain's notifications may come in any order; the last one acts.
    struct Case {
        int before;  // chain notifications before the pages close
        int after;
    };
    // Zero, all three or two notifications come before the pages close; each case removes the
    // Guide flag so the launch is a first one.
    for (const Case& c : {Case{0, 3}, Case{3, 0}, Case{2, 1}}) {
        SCOPED_TRACE(std::to_string(c.before) + " before the pages close");
        UserDefaults::standard().removeObject("Guide");
        launchChooser();
        postSuccess(c.before);
        settle();
        EXPECT_FALSE(acted());
        closeGuidePages();
        EXPECT_TRUE(guideSeen());
        if (c.after > 0) {
            EXPECT_FALSE(acted());
            // One short of the total still does nothing; the last one acts.
            postSuccess(c.after - 1);
            settle();
            EXPECT_FALSE(acted());
            postSuccess();
        }
        settle();
        EXPECT_TRUE(showsChoices());
    }
}

TEST_F(ChooseLoginVCTest, RegisteredOrGuestUserEntersTheTabBarAndTheChoicesWaitBehindIt) {
    struct Case {
        Value userInfo;  // missing: no userInfo file
        bool tabBar;
    };
    // A registered "1" or a bool "1" enters the tab bar whichever value the other has; a record
    // with neither, or no record, shows the choices.
    const Case cases[] = {
        {Value::dictionary({{"registered", "1"}, {"bool", "0"}, {"new_msg", 3}, {"city_name", "上海"}}), true},
        {Value::dictionary({{"registered", false}, {"bool", "1"}, {"new_msg", "0"}, {"city_name", "广州"}}), true},
        {Value::dictionary({{"registered", "0"}, {"bool", "0"}}), false},
        {Value(), false},
    };
    seeGuide();
    // Not home's first visit, whose side menu would cover the tab bar.
    UserDefaults::standard().setObject("showLeft", Value("YES"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userInfo.toJson());
        AppUtils::removeConfigureWithName("userInfo");
        if (c.userInfo.exists()) AppUtils::setConfigure("userInfo", c.userInfo);
        launchChooser();
        postSuccess(3);

        // The tab bar is the CustomViewController the chooser presents; its absence means the
        // choices case.
        auto tabs = std::dynamic_pointer_cast<CustomViewController>(chooser->presentedViewController());
        ASSERT_EQ(tabs != nullptr, c.tabBar);
        if (!c.tabBar) {
            settle();
            EXPECT_TRUE(showsChoices());
            continue;
        }
        EXPECT_EQ(utils.chooseLocation(), c.userInfo["city_name"]);
        EXPECT_FALSE(Application::shared().isStatusBarHidden());
        for (const char* title : {"练习", "测验", "指南", "个人"}) EXPECT_TRUE(driver.shows(title)) << title;
        const auto badge = tabs->viewControllers().at(2)->tabBarItem()->badgeValue();
        // The third tab's badge shows new_msg only when above zero: 3 gives "3", while "0" gives
        // none.
        EXPECT_EQ(badge, c.userInfo["new_msg"].intValue() > 0 ? std::optional<std::string>(c.userInfo["new_msg"].text())
                                                              : std::nullopt);
        EXPECT_FALSE(driver.shows("注册"));

        // After this delay the choices are built behind the tab bar, so dismissing it reveals them
        // at once.
        advance(ChooseLoginVC::kChoicesBehindTabBarDelay);
        settle();
        ASSERT_NE(chooser->buttonView(), nullptr);  // ready behind the tab bar
        tabs->dismissViewController(false);         // as logout does
        RunLoop::main().runPending();
        EXPECT_TRUE(showsChoices());
    }
}

TEST_F(ChooseLoginVCTest, FailedStepShowsTheNoNetworkViewAndRetryResumesAtThatStep) {
    seeGuide();
    launchChooser();
    auto reloads = record("appreloadData");
    postSuccess();
    // The posted object names the failing step, which is what each retry reloads.
    NotificationCenter::defaultCenter().post("loadfail", "get_userinfo");
    settle();

    ASSERT_NE(chooser->loadStateView(), nullptr);
    EXPECT_TRUE(driver.shows("似乎已断开与互联网的连接"));
    // The background image is hidden while the no-network view is up and shown again on retry.
    EXPECT_EQ(chooser->backImage()->alpha(), 0);
    EXPECT_FALSE(driver.shows("精彩即将呈现"));

    // Retry as often as the step keeps failing; the one view is kept.
    auto first = chooser->loadStateView();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        auto result = driver.tap("点击重试");
        ASSERT_TRUE(result.ok()) << result.message();
        // Each tap posts appreloadData for get_userinfo once more, so the second tap leaves two
        // recorded.
        EXPECT_EQ(*reloads, std::vector<std::string>(attempt, "get_userinfo"));
        EXPECT_FALSE(driver.shows("似乎已断开与互联网的连接"));
        EXPECT_EQ(chooser->backImage()->alpha(), 1);
        EXPECT_TRUE(driver.shows("精彩即将呈现"));
        if (attempt == 1) NotificationCenter::defaultCenter().post("loadfail", "get_userinfo");
        EXPECT_EQ(chooser->loadStateView(), first);
    }

    // One success came before the failure, so two more make the three.
    postSuccess(2);  // the chain goes on from the retried step
    settle();
    EXPECT_TRUE(showsChoices());
}

TEST_F(ChooseLoginVCTest, TheThreeChoicesOpenTheirScreens) {
    seeGuide();
    launchChooser();
    postSuccess(3);
    settle();

    auto openScreen = [this](const std::string& button) -> std::shared_ptr<ViewController> {
        auto result = driver.tap(button);
        EXPECT_TRUE(result.ok()) << result.message();
        advance(ViewController::kTransitionDuration);
        auto top = navigation->topViewController();
        navigation->popViewController(false);
        return top;
    };
    auto regist = openScreen("注册");
    ASSERT_NE(regist, nullptr);
    EXPECT_EQ(regist->typeName(), "GuideRegisterViewController");

    auto login = openScreen("登录");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->typeName(), "LoginViewController");
    // Sign-in returns the same screen each time and registration a new one; the guest screen is
    // marked temporary.
    EXPECT_EQ(openScreen("登录"), login);  // the sign-in screen is kept for later taps
    EXPECT_NE(openScreen("注册"), regist);

    auto guest = std::dynamic_pointer_cast<AreaListViewController>(openScreen("游客访问"));
    ASSERT_NE(guest, nullptr);
    EXPECT_TRUE(guest->isTemp());
}

TEST_F(ChooseLoginVCTest, ActingLoadsTheDeviceBindingPageWithTheClientCode) {
    TestServer pages;
    pages.handlers().Get("/绑定.html", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html><title>bind</title><body>设备绑定</body></html>", "text/html");
    });
    pages.start();
    AppUtils::setConfigure(
        "baseData", Value::dictionary({{"webview_url", Value::dictionary({{"match_url", pages.url("/绑定.html")}})}}));
    seeGuide();
    launchChooser();
    postSuccess(3);
    ASSERT_NE(chooser->swebView(), nullptr);
    // The page loads in a 1×1 web view. The Chinese path goes out percent-encoded with the device
    // UUID as clientcode, and the server sees one request.
    EXPECT_EQ(chooser->swebView()->frame(), Rect(0, 0, 1, 1));
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    EXPECT_EQ(chooser->swebView()->currentURL(),
              pages.url("/%E7%BB%91%E5%AE%9A.html?clientcode=") + AppUtils::getUUID());
    EXPECT_EQ(pages.paths().size(), 1u);
    EXPECT_FALSE(driver.shows("设备绑定"));  // a 1×1 page shows nothing of itself
}

// A file: address is not loaded and no web view is made.
TEST_F(ChooseLoginVCTest, ABindingAddressThatIsNoWebPageIsNotLoaded) {
    std::ofstream(home.path() + "/bind.html") << "<html><body>设备绑定</body></html>";
    AppUtils::setConfigure(
        "baseData", Value::dictionary(
                        {{"webview_url", Value::dictionary({{"match_url", "file://" + home.path() + "/bind.html"}})}}));
    seeGuide();
    launchChooser();
    postSuccess(3);
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    EXPECT_EQ(chooser->swebView(), nullptr);
}

TEST_F(ChooseLoginVCTest, DayAndSecondCountsAreSignedWholeUnits) {
    launchChooser();
    struct Case {
        std::string to, from;
        bool second;
        std::optional<long long> count;
    };
    // Counts are whole days or seconds of to minus from. 2024/03/01 − 2024/02/28 is 2 because 2024
    // has a 29 February, and one day plus five seconds is 86405. Month 13 or an empty date gives
    // nullopt.
    const Case cases[] = {
        {"2024/03/01", "2024/02/28", false, 2},
        {"2024/01/01", "2024/01/02", false, -1},
        {"2023/12/31", "2023/12/31", false, 0},
        {"2024-01-02 00:00:05", "2024-01-01 00:00:00", true, 86405},
        {"2024-01-01 00:00:00", "2024-01-01 00:10:00", true, -600},
        {"2024-13-01", "2024/01/01", false, std::nullopt},
        {"", "2024/01/01", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to + " - " + c.from);
        EXPECT_EQ(chooser->getDaysWithToDate(c.to, c.from, c.second), c.count);
    }
}

}  // namespace
