/*
 * Drives the pull-to-refresh strip from the scroll view's observer calls. followPull turns the
 * pull into alpha and the Idle/Pulling switch, and letting go while Pulling starts the refresh.
 * stateDidChange adds the strip's height to the top inset while refreshing and takes it back
 * afterwards.
 */
#include "platform/ui/RefreshHeader.h"

#include <algorithm>

namespace platform {

RefreshHeader::RefreshHeader(Action action) : RefreshControl(std::move(action), kHeight) {
    setTitle(kIdleText, RefreshState::Idle);
    setTitle(kPullingText, RefreshState::Pulling);
    setTitle(kRefreshingText, RefreshState::Refreshing);
}

std::shared_ptr<RefreshHeader> RefreshHeader::create(Action action) {
    // The constructor is private, so create builds with new; the strip starts fully transparent
    // until pulled.
    std::shared_ptr<RefreshHeader> header(new RefreshHeader(std::move(action)));
    header->buildParts();
    header->setAlpha(0);
    return header;
}

void RefreshHeader::buildParts() {
    arrowView_ = std::make_shared<ImageView>(Image::named("refresh_arrow"));
    addSubview(arrowView_);
    RefreshControl::buildParts();
}

void RefreshHeader::layoutSubviews() {
    RefreshControl::layoutSubviews();
    if (!arrowView_) return;
    Point centre = indicatorCentre();
    arrowView_->setFrame(Rect(centre.x - 7.5, centre.y - 20, 15, 40));
}

void RefreshHeader::didAttach(ScrollView& scrollView) {
    setFrame(Rect(0, -kHeight, scrollView.bounds().width(), kHeight));
    // A short or empty list can still be pulled.
    scrollView.setAlwaysBounceVertical(true);
    followPull(scrollView);
}

void RefreshHeader::willDetach(ScrollView& scrollView) {
    // Gives back only the inset this header added, so detaching mid-refresh leaves the scroll
    // view's own inset in place.
    if (insetAdded_ == 0) return;
    EdgeInsets inset = scrollView.contentInset();
    inset.top -= insetAdded_;
    insetAdded_ = 0;
    scrollView.setContentInset(inset);
}

void RefreshHeader::scrollViewDidChangeFrame(ScrollView& scrollView) {
    setFrame(Rect(0, -kHeight, scrollView.bounds().width(), kHeight));
}

void RefreshHeader::followPull(ScrollView& scrollView) {
    // While refreshing, the strip stays fully visible and its state stays put.
    if (isRefreshing()) return;
    // For example, a top inset of 0 and an offset of -81 give a pull of 81, a percent of 1.5 and
    // alpha 1; dragging past 54 then turns Idle into Pulling.
    double pulled = -scrollView.contentOffset().y - scrollView.contentInset().top;
    pullingPercent_ = std::max(0.0, pulled / kHeight);
    setAlpha(std::min(1.0, pullingPercent_));
    // Without a finger on the list, only the alpha follows the offset.
    if (!scrollView.isDragging()) return;
    if (state() == RefreshState::Idle && pulled > kHeight) setState(RefreshState::Pulling);
    else if (state() == RefreshState::Pulling && pulled <= kHeight) setState(RefreshState::Idle);
}

void RefreshHeader::scrollViewDidChangeContentOffset(ScrollView& scrollView) { followPull(scrollView); }

void RefreshHeader::scrollViewDidEndDragging(ScrollView&) {
    if (state() == RefreshState::Pulling) beginRefreshing();
}

void RefreshHeader::stateDidChange(RefreshState previous) {
    if (arrowView_) arrowView_->setHidden(state() == RefreshState::Refreshing);
    auto scroll = scrollView();
    if (!scroll) return;
    // insetAdded_ keeps the height from being added twice. A top inset of 20 becomes 74 and, when
    // the refresh is started from code, the offset becomes -74.
    if (state() == RefreshState::Refreshing && insetAdded_ == 0) {
        // Keep the strip in view above the content while refreshing.
        setAlpha(1);
        pullingPercent_ = 1;
        EdgeInsets inset = scroll->contentInset();
        inset.top += kHeight;
        insetAdded_ = kHeight;
        scroll->setContentInset(inset);
        // Started by code: bring the strip into view; a released pull settles there by itself.
        if (!scroll->isDragging()) scroll->setContentOffset(Point{scroll->contentOffset().x, -inset.top});
    } else if (previous == RefreshState::Refreshing && insetAdded_ != 0) {
        EdgeInsets inset = scroll->contentInset();
        inset.top -= insetAdded_;
        insetAdded_ = 0;
        scroll->setContentInset(inset);
        // Brings the strip's alpha and state back in line with where the list now is.
        followPull(*scroll);
    }
}

}  // namespace platform
