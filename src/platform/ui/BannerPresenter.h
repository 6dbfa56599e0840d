#pragma once
// Raises error and success banners. The text is first looked up in the localisation table (a text without
// an entry is shown unchanged). A banner goes to the top of its host: the given screen's view, else the
// default host (the tab bar controller makes itself that), else the key window. Banners show one at a
// time, in the order raised: each stays kDisplayDuration after sliding in (kAnimationDuration), slides
// out and is removed, all on the main run loop's clock; then the next one shows.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Banner.h"

namespace platform {

class ViewController;
class View;

class BannerPresenter {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kDisplayDuration = 1.5;

    struct Record {
        BannerKind kind;
        std::string title;
        std::string subtitle;
    };

    static void showError(const std::string& title, const std::string& subtitle = "",
                          const std::shared_ptr<ViewController>& host = nullptr);
    static void showSuccess(const std::string& title, const std::string& subtitle = "",
                            const std::shared_ptr<ViewController>& host = nullptr);
    static void show(BannerKind kind, const std::string& title, const std::string& subtitle,
                     const std::shared_ptr<ViewController>& host);

    // Held weakly; a host whose view is not in a window is passed over.
    static void setDefaultHost(const std::shared_ptr<ViewController>& host);
    static std::shared_ptr<ViewController> defaultHost();

    // The banner on screen now (null when none), and those waiting their turn.
    static std::shared_ptr<Banner> currentBanner();
    static std::size_t queuedCount();
    // Every banner raised in this process, in order, with its shown (looked-up) text.
    static const std::vector<Record>& history();

private:
    friend class BannerPresenterTestApi;
    // Takes every banner off the screen and forgets the queue, the history and the default host.
    static void forgetAll();
};

}  // namespace platform
