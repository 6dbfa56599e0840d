// Whole launches: the application delegate, the start-up chain over loopback HTTP to the fixture
// service, and the launch chooser with its intro pages, no-network view and tab bar, on the manual clock.

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "home/CustomViewController.h"
#include "home/IntroduceView.h"
#include "platform/foundation/Log.h"
#include "platform/services/LocationService.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarItem.h"
#include "tests/account/ChooserTest.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// Each test launches one or more processes in turn over one app home. Whatever a launch writes
// there is what the next launch of the same test starts from.
class LaunchTest : public ChooserTest {
protected:
    // One process: a fresh one over the same app home, the screens registered, the launch run until
    // nothing is in flight. `prepare` runs on the fresh state, before the launch.
    void launch(const std::function<void()>& prepare = nullptr) {
        // The previous launch's delegate and screens are released before the process state is
        // restarted, so nothing from that launch is still held when the fresh one begins.
        delegate.reset();
        window.reset();
        chooser.reset();
        navigation.reset();
        environment.restartProcess();
        if (prepare) prepare();
        registerHomeScreens();
        registerAccountScreens();
        AppSettings settings;
        // The API host is the fixture service's root, so every request of the start-up chain is
        // answered by the replies set with serve or serviceDown.
        settings.set(AppSettings::kApiHost, service.rootPath());
        delegate = std::make_shared<AppDelegate>(settings);
        Application::shared().setDelegate(delegate);
        Application::shared().sendLaunch();
        window = delegate->window();
        // The chooser is the bottom controller of the root navigation stack. The assertion fails
        // the launch if that controller is of another kind.
        chooser = std::dynamic_pointer_cast<ChooseLoginVC>(
            std::dynamic_pointer_cast<NavigationController>(window->rootViewController())->viewControllers().at(0));
        ASSERT_NE(chooser, nullptr);
        // A launch is only done once the driver reports no request in flight within the test
        // deadline, so checks after it see the whole chain's outcome.
        ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    }

    // Sets a working reply for each of the five start-up requests, with `userInfo` as the user
    // record. get_baseinfo brings an empty exam structure and guide category, and the intro-page
    // template request is refused.
    void serve(const Value& userInfo) {
        service.reply("get_commoninfo", FixtureReply::updated(service.commonInfo()));
        service.reply("get_userinfo", FixtureReply::ok(userInfo));
        service.reply("get_baseinfo", FixtureReply::updated(Value::dictionary(
                                          {{"exam_structure", Value::array()}, {"guide_category", Value::array()}})));
        service.reply("get_user_baseinfo", FixtureReply::ok(Value::dictionary({{"uid", "7"}})));
        service.reply("get_intropage_templates", FixtureReply::refusal("无"));
    }
    // Makes every start-up request fail at the connection, as if no network were reachable.
    void serviceDown() {
        for (const char* name :
             {"get_commoninfo", "get_userinfo", "get_baseinfo", "get_user_baseinfo", "get_intropage_templates"}) {
            service.reply(name, FixtureReply::dropConnection());
        }
    }
    // A visitor record, with registered "0", so the launch stops at the sign-in choices and not at
    // the tab bar.
    static Value visitor() {
        return Value::dictionary({{"city", "1101"}, {"city_name", "北京"}, {"registered", "0"}, {"bool", "0"}});
    }

    // Collects the image names of the pages inside each IntroduceView on the window. Pages that
    // are not ImageViews, or have no image, are skipped, so the list is empty when no guide is up.
    std::vector<std::string> guidePages() const {
        std::vector<std::string> names;
        for (const auto& overlay : onWindow<IntroduceView>()) {
            for (const auto& page : overlay->scrollView()->subviews()) {
                auto picture = std::dynamic_pointer_cast<ImageView>(page);
                if (picture && picture->image()) names.push_back(picture->image()->name());
            }
        }
        return names;
    }

    FixtureService service;
    std::shared_ptr<AppDelegate> delegate;
};

TEST_F(LaunchTest, FirstLaunchShowsTheGuideThenTheChoicesAndTheSecondLaunchNoGuide) {
    serve(visitor());
    launch();
    EXPECT_EQ(guidePages(), (std::vector<std::string>{"1", "2", "3", "4"}));
    // The dump names the full-screen picture on top: the first page, not the splash under it.
    EXPECT_NE(driver.dump().find("\n[ImageView] 1\n"), std::string::npos) << driver.dump();
    EXPECT_EQ(driver.dump().find("log_bg"), std::string::npos);
    // The chain finishes under the guide pages, yet the choices stay hidden until the pages are
    // closed.
    settle();
    EXPECT_EQ(chooser->buttonView(), nullptr) << "the chain is in, but the pages are still up";

    closeGuidePages();
    settle();
    EXPECT_TRUE(showsChoices());
    EXPECT_NE(driver.dump().find("\n[ImageView] log_bg\n"), std::string::npos);

    // Same app home, new process: the guide is not shown a second time.
    launch();
    EXPECT_TRUE(guidePages().empty());
    settle();
    EXPECT_TRUE(showsChoices());
}

TEST_F(LaunchTest, ServiceDownOnAFreshHomeShowsTheNoNetworkViewAndRetryReachesTheChoices) {
    serviceDown();
    launch();
    closeGuidePages();

    ASSERT_FALSE(driver.banners().empty());
    EXPECT_EQ(driver.banners().front().title, "数据加载失败，请检查网络状态");
    // The first request of the chain is the one reported as failed.
    EXPECT_EQ(chooser->failedMethod(), "get_commoninfo");
    EXPECT_TRUE(driver.shows("似乎已断开与互联网的连接"));

    // Working replies are set before the retry tap, so the retried chain succeeds.
    serve(visitor());
    auto result = driver.tap("点击重试");
    ASSERT_TRUE(result.ok()) << result.message();
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    settle();
    EXPECT_FALSE(driver.shows("似乎已断开与互联网的连接"));
    EXPECT_TRUE(showsChoices());
}

TEST_F(LaunchTest, WithTheFilesOfAnEarlierRunTheChoicesComeWhileTheServiceIsDown) {
    serve(visitor());
    launch();
    closeGuidePages();

    // The first launch stored its records. With every request now failing, the second launch still
    // reaches the choices with no banner and no load-state view.
    serviceDown();
    launch();
    settle();
    EXPECT_TRUE(driver.banners().empty());
    EXPECT_EQ(chooser->loadStateView(), nullptr);
    EXPECT_TRUE(showsChoices());
}

TEST_F(LaunchTest, RegisteredUserGoesStraightToTheTabBarWithTheGuidesBadge) {
    // Guide is set before the launch; this test never closes guide pages and still expects the tab
    // bar.
    UserDefaults::standard().setObject("Guide", true);
    UserDefaults::standard().setObject("showLeft", Value("YES"));  // not home's first visit: no side menu
    // An empty city and registered "1": the user goes to the tab bar, and no exam structure is
    // fetched for a city.
    serve(Value::dictionary({{"city", ""}, {"city_name", "北京"}, {"registered", "1"}, {"new_msg", "4"}}));
    launch();

    auto tabs = std::dynamic_pointer_cast<CustomViewController>(chooser->presentedViewController());
    ASSERT_NE(tabs, nullptr);
    for (const char* title : {"练习", "测验", "指南", "个人"}) EXPECT_TRUE(driver.shows(title)) << title;
    // new_msg "4" from the user record becomes the badge text of the tab at index 2.
    EXPECT_EQ(tabs->viewControllers().at(2)->tabBarItem()->badgeValue(), std::optional<std::string>("4"));
    EXPECT_EQ(service.requestCount("get_baseinfo"), 0u) << "no exam city yet";
}

// The launch decides from the records it holds, not from files read back: with nothing writable in
// Documents, a registered user still reaches the tab bar, and each failed write is logged.
TEST_F(LaunchTest, ARegisteredUserReachesTheTabBarWhenNoRecordCanBeWritten) {
    // Documents is replaced by a plain file, so every record written under it fails.
    std::filesystem::remove_all(home.path() + "/Documents");
    std::ofstream(home.path() + "/Documents") << "in the way of every record";
    UserDefaults::standard().setObject("Guide", true);
    serve(Value::dictionary(
        {{"city", "1101"}, {"city_name", "北京"}, {"registered", "1"}, {"new_msg", "4"}, {"mobile", "13800000000"}}));
    std::vector<std::string> logged;
    // The log sink is installed inside `prepare`, on the fresh state, so it catches every line of
    // this launch.
    launch([&logged] { Log::setSink([&logged](const std::string& line) { logged.push_back(line); }); });

    auto tabs = std::dynamic_pointer_cast<CustomViewController>(chooser->presentedViewController());
    ASSERT_NE(tabs, nullptr) << "sent to the sign-in choices";
    EXPECT_EQ(tabs->viewControllers().at(2)->tabBarItem()->badgeValue(), std::optional<std::string>("4"));
    EXPECT_EQ(AppUtils::sharedAppUtils().chooseLocation(), Value("北京"));
    std::string all;
    for (const std::string& line : logged) all += line + "\n";
    for (const char* record : {"baseData", "userInfo", "mainInfo", "baseUserInfo"})
        EXPECT_NE(all.find("the " + std::string(record) + " record could not be written"), std::string::npos) << all;
    // The log may name which record failed, but it must not contain the record's data, such as the
    // phone number.
    EXPECT_EQ(all.find("13800000000"), std::string::npos) << "no record's content in the log";
    // The sink captures `logged` by reference, so it is reset before that vector goes out of
    // scope.
    Log::reset();
}

}  // namespace
