#pragma once
// Screens of the home shell and the account part on the manual clock, in a fresh app home, each case in a
// fresh process: the home screens registered, a key window and the screen driver.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "core/ScreenRegistry.h"
#include "home/HomeScreens.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PushClient.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Screen.h"
#include "platform/ui/URLCache.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/TestEnvironment.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/UsingPlatform.h"

class ShellScreenTest : public ::testing::Test {
protected:
    TestEnvironment environment;

    void SetUp() override { registerHomeScreens(); }

    // A visible key window (made key before its root loads, as the launch does), optionally with a root.
    std::shared_ptr<Window> showWindow(const std::shared_ptr<ViewController>& root = nullptr) {
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        if (root) window->setRootViewController(root);
        RunLoop::main().runPending();
        return window;
    }

    // Counts the posts of a notification from now on; each post's object text is kept.
    std::shared_ptr<std::vector<std::string>> record(const std::string& name) {
        auto posts = std::make_shared<std::vector<std::string>>();
        tokens.push_back(NotificationCenter::defaultCenter().addObserver(
            name, [posts](const Notification& n) { posts->push_back(n.object.isMissing() ? "" : n.object.text()); }));
        return posts;
    }

    // Top-level views of a kind laid straight on the window (overlays, menus, the popup).
    template <typename T>
    std::vector<std::shared_ptr<T>> onWindow() const {
        std::vector<std::shared_ptr<T>> found;
        if (!window) return found;
        for (const auto& view : window->subviews()) {
            if (auto typed = std::dynamic_pointer_cast<T>(view)) found.push_back(typed);
        }
        return found;
    }

    static void advance(double seconds) { RunLoop::main().advance(seconds); }
    static bool guideSeen() { return UserDefaults::standard().boolForKey("Guide"); }

    TemporaryHome home;
    // This process's; a restart ends it.
    AppUtils& utils = AppUtils::sharedAppUtils();
    ScreenDriver driver;
    std::shared_ptr<Window> window;
    std::vector<ObserverToken> tokens;
};
