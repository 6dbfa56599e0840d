/*
 * Enters the tab bar. It sets the chosen city from the stored record, shows the status bar, then
 * asks the registry for a tab bar screen and presents it from the given screen. enterAfterSignIn()
 * optionally posts the update notice first.
 */
#include "account/TabBarEntry.h"

#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

void TabBarEntry::present(const std::shared_ptr<ViewController>& from) {
    AppUtils::sharedAppUtils().setChooseLocation(RecordStore::shared().userInfo()["city_name"]);
    Application::shared().setStatusBarHidden(false, StatusBarAnimation::Slide);
    // With no `from`, the city and status bar still change, but nothing is presented.
    if (!from) return;
    // If the registry makes no screen under this name, nothing is presented.
    if (auto tabBar = ScreenRegistry::shared().makeScreen(kTabBar)) from->presentViewController(tabBar, false);
}

void TabBarEntry::enterAfterSignIn(const std::shared_ptr<ViewController>& from, bool postUpdateSub) {
    if (postUpdateSub) NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    present(from);
}
