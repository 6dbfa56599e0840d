#pragma once
// The way into the app's tab bar once the user records are stored: the chosen city is the record's
// `city_name`, the status bar slides in, and a new tab bar is presented without animation over the
// launch chooser's stack. The chooser and every sign-in road end here.

#include <memory>
#include "platform/UsingPlatform.h"

namespace platform {
class ViewController;
}

class TabBarEntry {
public:
    static constexpr const char* kTabBar = "CustomViewController";
    // How long after presenting the tab bar a sign-in road clears its screens from under it.
    static constexpr double kReturnDelay = 1.0;

    // Presents the tab bar from `from` (its topmost ancestor presents it).
    static void present(const std::shared_ptr<ViewController>& from);
    // The end of a sign-in road: "updatesub" posted when asked, and the tab bar presented. The road's
    // screen clears itself away from under the tab bar kReturnDelay later, on its own timers.
    static void enterAfterSignIn(const std::shared_ptr<ViewController>& from, bool postUpdateSub = true);
};
