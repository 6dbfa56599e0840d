#pragma once
// What tests need of the banner presenter beyond raising banners: a clean slate between the cases of
// one table, with the same screens on the window.

#include "platform/ui/BannerPresenter.h"
#include "platform/UsingPlatform.h"

namespace platform {

class BannerPresenterTestApi {
public:
    // Takes every banner off the screen and forgets the queue, the history and the default host.
    static void forgetAll() { BannerPresenter::forgetAll(); }
};

}  // namespace platform
