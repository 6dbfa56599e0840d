#pragma once
// The thin bar that shows a web page's load progress (under a navigation bar, typically 2 points high).
// The bar grows with the progress and fades away once a load is complete; a new load brings it back.
// Drawn as a plain coloured subview, so the painter needs nothing special.

#include <memory>

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/View.h"

namespace platform {

class WebViewProgressView : public View {
public:
    static constexpr double kBarAnimationDuration = 0.27;
    static constexpr double kFadeOutDelay = 0.1;
    static constexpr double kFadeAnimationDuration = 0.27;

    WebViewProgressView();
    explicit WebViewProgressView(Rect frame);

    double progress() const { return progress_; }
    // Clamped to 0...1. Animated or not, the bar takes its width at once (animations end at once here).
    void setProgress(double progress, bool animated = false);

    // The bar's colour (a blue by default).
    Color barColor() const { return barColor_; }
    void setBarColor(Color color);
    // The coloured part, for the painter and tests.
    std::shared_ptr<View> bar();

    void setFrame(Rect frame) override;
    std::string typeName() const override { return "WebViewProgressView"; }

private:
    void layoutBar();

    double progress_ = 0;
    Color barColor_;
    std::shared_ptr<View> bar_;
    LatestCall fade_;  // a newer progress stops an earlier fade
};

}  // namespace platform
