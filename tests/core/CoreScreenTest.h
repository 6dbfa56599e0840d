#pragma once
// Screens of the core on the manual clock, talking over loopback HTTP to the fixture service, in a
// fresh app home: a key window holding a tab bar that hosts banners (or a bare navigation stack), the
// screen driver, each case in a fresh process.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/AppUtils.h"
#include "core/BannerHost.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Localization.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/TestEnvironment.h"
#include "platform/automation/ScreenDriver.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

// The tab bar as the home shell makes it, reduced to what the core asks of it: the banners.
class BannerTabBarController : public TabBarController, public BannerHost {
public:
    void showErrorMessage(const std::string& text) override {
        BannerPresenter::showError(text, "", shared_from_this());
    }
    void showSuccessMessage(const std::string& text) override {
        BannerPresenter::showSuccess(text, "", shared_from_this());
    }
};

class CoreScreenTest : public ::testing::Test {
protected:
    TestEnvironment environment;

    void SetUp() override {
        Localization::setTable({});
        utils.setKAPI_BASE_URL(service.rootPath());
        utils.setKAPI_METHOD(service.apiFunctions());
        utils.setKAPI_KEY("pylox");
    }

    // A key window whose tab bar holds one navigation stack over a plain root screen titled "根".
    std::shared_ptr<NavigationController> showInTabBar() {
        auto tabBar = std::make_shared<BannerTabBarController>();
        navigation = NavigationController::create(rootScreen());
        tabBar->setViewControllers({navigation});
        showWindow(tabBar);
        return navigation;
    }
    // The same stack straight on the window, outside any tab bar.
    std::shared_ptr<NavigationController> showInNavigation() {
        navigation = NavigationController::create(rootScreen());
        showWindow(navigation);
        return navigation;
    }
    void push(const std::shared_ptr<ViewController>& screen) {
        navigation->pushViewController(screen, false);
        RunLoop::main().runPending();
    }

    // Waits (real time, bounded) for the replies in flight and runs what is due.
    void settle() { ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds)); }
    // Runs the main loop until `done` holds; the real-time bound is only a safety net.
    static bool runUntil(const std::function<bool()>& done) { return TestEnvironment::runUntil(done); }
    // Counts the posts of a notification from now on.
    std::shared_ptr<int> count(const std::string& name) {
        auto posts = std::make_shared<int>(0);
        tokens.push_back(
            NotificationCenter::defaultCenter().addObserver(name, [posts](const Notification&) { ++*posts; }));
        return posts;
    }
    std::vector<std::string> bannerTitles() const {
        std::vector<std::string> titles;
        for (const auto& record : driver.banners()) titles.push_back(record.title);
        return titles;
    }

    TemporaryHome home;
    FixtureService service;
    AppUtils& utils = AppUtils::sharedAppUtils();
    ScreenDriver driver;
    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;
    std::vector<ObserverToken> tokens;

private:
    static std::shared_ptr<ViewController> rootScreen() {
        auto root = std::make_shared<ViewController>();
        root->setTitle("根");
        return root;
    }
    void showWindow(const std::shared_ptr<ViewController>& root) {
        window = std::make_shared<Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        RunLoop::main().runPending();
    }
};
