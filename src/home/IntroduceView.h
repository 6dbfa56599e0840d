#pragma once
// The full-screen overlay of paged pictures laid over everything on the key window: the first-launch
// guide (bundle pictures, the last with "GO NOW") or a scheduled intro (server pages whose buttons close
// the overlay or open a web page in the popup). Closing it sets the user default `Guide` and, when the
// guide had not been seen yet, posts one "loadsuccess", which the launch chooser counts.
// The window keeps the overlay alive until it removes itself at the end of its fade.

#include <memory>

#include "core/IntroPages.h"
#include "platform/foundation/TimerGroup.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class PageControl;
class ScrollView;
}  // namespace platform

class IntroduceView : public View, public ScrollViewDelegate, public IntroPages {
public:
    static constexpr double kFadeDuration = 0.7;
    static constexpr double kLastPageFadeDuration = 0.1;
    static constexpr double kWebPageCloseDelay = 0.1;

    // Transparent, over the main screen.
    static std::shared_ptr<IntroduceView> create();
    IntroduceView();

    // Builds the pages and shows the overlay at once. `whetherLocation` true: `pages` names bundle
    // pictures; false: `pages` holds a template's page records ({img, btn}).
    void needShowPageWithArray(const Value& pages, bool whetherLocation) override;

    // Where a server button sits: its anchor (getVerticalLocation) moved by x, y, sized width × height.
    static Rect getButtonFrameWithData(const Value& button);
    // "A1".."C3": A/B/C top, middle, bottom; 1/2/3 left, centre, right of the main screen; else (0, 0).
    static Point getVerticalLocation(const Value& position);

    // A server button that is not "home": opens its page in the popup, then closes the overlay.
    void showWebView(const std::shared_ptr<Button>& button);
    void show();
    void hidden();
    void hiddenByTime(double seconds);

    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

    int currentPhotoNum() const { return currentPhotoNum_; }
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    // Null when there is a single page.
    const std::shared_ptr<PageControl>& pageControl() const { return pageControl_; }

    std::string typeName() const override { return "IntroduceView"; }

private:
    void addLocalPage(int index, int count, const std::shared_ptr<View>& page);
    void addServerPage(int index, const std::shared_ptr<View>& page);
    void tearDown();

    Value pages_;
    int currentPhotoNum_ = 0;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<PageControl> pageControl_;
    TimerGroup timers_;  // the close after a web page opened
};
