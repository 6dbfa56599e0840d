#pragma once
// Where a screen's error and success banners go: to the screen itself when it hosts banners (the tab
// bar controller does), else to the tab bar controller it is shown in. The route remembers that tab
// bar, so banners raised after the screen has left it (a reply handled after a pop) still show there; a
// screen never shown inside one raises none.

#include <memory>
#include <string>
#include "platform/UsingPlatform.h"

class BannerHost;
namespace platform {
class ViewController;
}

class BannerRoute {
public:
    // Leads nowhere.
    BannerRoute() = default;
    // Takes note of the tab bar the screen is in now, if any.
    explicit BannerRoute(const std::shared_ptr<ViewController>& screen);

    // The host for a banner now; remembers the screen's tab bar while it is inside one.
    std::shared_ptr<BannerHost> host() const;
    void showError(const std::string& text) const;
    void showSuccess(const std::string& text) const;

private:
    std::weak_ptr<ViewController> screen_;
    mutable std::weak_ptr<BannerHost> shownIn_;
};
