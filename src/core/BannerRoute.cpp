/*
 * The banner host is found afresh on each call: the screen itself if it implements BannerHost,
 * else its current tab bar controller if that does. That tab bar is kept weakly in shownIn_, so
 * banners reach it after the screen leaves without keeping either object alive.
 */
#include "core/BannerRoute.h"

#include "core/BannerHost.h"
#include "platform/ui/TabBarController.h"
#include "platform/UsingPlatform.h"

BannerRoute::BannerRoute(const std::shared_ptr<ViewController>& screen) : screen_(screen) { host(); }

std::shared_ptr<BannerHost> BannerRoute::host() const {
    const std::shared_ptr<ViewController> screen = screen_.lock();
    if (auto own = std::dynamic_pointer_cast<BannerHost>(screen)) return own;
    if (screen) {
        if (auto tabBar = std::dynamic_pointer_cast<BannerHost>(screen->tabBarController())) {
            shownIn_ = tabBar;
            return tabBar;
        }
    }
    return shownIn_.lock();
}

void BannerRoute::showError(const std::string& text) const {
    if (const auto target = host()) target->showErrorMessage(text);
}

void BannerRoute::showSuccess(const std::string& text) const {
    if (const auto target = host()) target->showSuccessMessage(text);
}
