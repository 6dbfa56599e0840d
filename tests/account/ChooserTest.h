#pragma once
// The launch chooser as the root of the window's navigation stack, in a fresh app home on the manual
// clock, with the home and account screens registered.

#include <memory>

#include "account/AccountScreens.h"
#include "account/ChooseLoginVC.h"
#include "platform/ui/NavigationController.h"
#include "tests/home/ShellScreenTest.h"
#include "platform/UsingPlatform.h"

class ChooserTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        registerAccountScreens();
    }

    // A launch: the key window first, then the chooser as the root of its navigation stack.
    std::shared_ptr<ChooseLoginVC> launchChooser() {
        showWindow();
        chooser = std::dynamic_pointer_cast<ChooseLoginVC>(ScreenRegistry::shared().makeScreen("ChooseLoginVC"));
        navigation = NavigationController::create(chooser);
        window->setRootViewController(navigation);
        RunLoop::main().runPending();
        return chooser;
    }
    static void postSuccess(int times = 1) {
        for (int i = 0; i < times; ++i) NotificationCenter::defaultCenter().post("loadsuccess");
    }
    // Long enough for every fade of the chooser to end.
    static void settle() { RunLoop::main().advance(2 * ChooseLoginVC::kFadeDuration + 0.01); }
    bool showsChoices() { return driver.shows("注册") && driver.shows("登录") && driver.shows("游客访问"); }
    // Swipes through the first-launch pages and taps "GO NOW".
    void closeGuidePages() {
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(driver.swipe(SwipeDirection::Left).ok());
        auto result = driver.tap("GO NOW");
        EXPECT_TRUE(result.ok()) << result.message();
        advance(0.8);
    }

    std::shared_ptr<ChooseLoginVC> chooser;
    std::shared_ptr<NavigationController> navigation;
};
