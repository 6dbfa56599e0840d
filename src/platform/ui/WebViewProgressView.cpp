/*
 * Keeps a coloured subview, made on first use, whose width is the progress share of this view's
 * width. Both setProgress and setFrame lay it out again. A complete load schedules a fade through
 * fade_, and every setProgress cancels that first.
 */
#include "platform/ui/WebViewProgressView.h"

#include <algorithm>

namespace platform {

WebViewProgressView::WebViewProgressView() : WebViewProgressView(Rect()) {}

WebViewProgressView::WebViewProgressView(Rect frame) : View(frame), barColor_(Color::rgb(22, 126, 251)) {
    setUserInteractionEnabled(false);
}

std::shared_ptr<View> WebViewProgressView::bar() {
    if (!bar_) {
        bar_ = std::make_shared<View>(Rect(0, 0, 0, frame().height()));
        bar_->setBackgroundColor(barColor_);
        addSubview(bar_);
    }
    return bar_;
}

void WebViewProgressView::setBarColor(Color color) {
    barColor_ = color;
    bar()->setBackgroundColor(color);
}

void WebViewProgressView::setProgress(double progress, bool animated) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    fade_.cancel();
    layoutBar();
    // Below 1 the bar is made opaque again, so a new load shows a bar that had already faded.
    if (progress_ < 1) {
        bar()->setAlpha(1);
        return;
    }
    // Complete: fade the bar out, unless a new load has moved it again by then.
    View::animate(
        animated ? kBarAnimationDuration : 0, [] {}, fade_.bind(this, [](WebViewProgressView& view) {
            View::animate(kFadeAnimationDuration, kFadeOutDelay, [bar = view.bar()] { bar->setAlpha(0); });
        }));
}

void WebViewProgressView::setFrame(Rect frame) {
    View::setFrame(frame);
    layoutBar();
}

// Width is progress_ times the view's width: 0.25 on a 320-point view gives an 80-point bar, at
// the view's full height.
void WebViewProgressView::layoutBar() { bar()->setFrame(Rect(0, 0, progress_ * frame().width(), frame().height())); }

}  // namespace platform
