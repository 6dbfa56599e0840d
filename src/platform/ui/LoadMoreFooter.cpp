/*
 * A RefreshControl subclass that sits at the bottom of a scroll view's content, at y =
 * contentSize.height, and is kHeight tall. On attach it adds kHeight to the bottom inset and
 * remembers the amount; on detach it removes only that amount. Changes to content size and frame
 * move it again. Changes to the content offset start a load once the strip is fully in view, and a
 * tap on its state label does the same. Both happen only while the footer is idle.
 */
#include "platform/ui/LoadMoreFooter.h"

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform {

LoadMoreFooter::LoadMoreFooter(Action action) : RefreshControl(std::move(action), kHeight) {
    setTitle(kIdleText, RefreshState::Idle);
    setTitle(kRefreshingText, RefreshState::Refreshing);
    setTitle(kNoMoreDataText, RefreshState::NoMoreData);
}

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::create(Action action) {
    // buildParts runs only after the footer is owned by a shared_ptr, so instances are made
    // through create.
    std::shared_ptr<LoadMoreFooter> footer(new LoadMoreFooter(std::move(action)));
    footer->buildParts();
    return footer;
}

void LoadMoreFooter::buildParts() {
    RefreshControl::buildParts();
    tap_ = std::make_shared<TapGestureRecognizer>(bindWeak(this, [](LoadMoreFooter& footer) {
        // The tap starts a load only when idle, so taps while loading or after no more data do
        // nothing.
        if (footer.state() == RefreshState::Idle) footer.beginRefreshing();
    }));
    // Labels take no touches by default, so the state label must be enabled to receive the tap.
    stateLabel()->setUserInteractionEnabled(true);
    stateLabel()->addGestureRecognizer(tap_);
}

void LoadMoreFooter::endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }

void LoadMoreFooter::resetNoMoreData() { setState(RefreshState::Idle); }

void LoadMoreFooter::place(ScrollView& scrollView) {
    setFrame(Rect(0, scrollView.contentSize().height, scrollView.bounds().width(), kHeight));
}

void LoadMoreFooter::didAttach(ScrollView& scrollView) {
    place(scrollView);
    // Room below the content, so that the strip can be scrolled into view.
    EdgeInsets inset = scrollView.contentInset();
    inset.bottom += kHeight;
    // Remembering the amount lets willDetach take back only this footer's share, even if the app
    // has changed the inset since.
    insetAdded_ = kHeight;
    scrollView.setContentInset(inset);
}

void LoadMoreFooter::willDetach(ScrollView& scrollView) {
    // Zero means the footer was never attached or is already detached, so a second detach
    // subtracts nothing.
    if (insetAdded_ == 0) return;
    EdgeInsets inset = scrollView.contentInset();
    inset.bottom -= insetAdded_;
    insetAdded_ = 0;
    scrollView.setContentInset(inset);
}

void LoadMoreFooter::scrollViewDidChangeContentSize(ScrollView& scrollView) { place(scrollView); }

void LoadMoreFooter::scrollViewDidChangeFrame(ScrollView& scrollView) { place(scrollView); }

void LoadMoreFooter::scrollViewDidChangeContentOffset(ScrollView& scrollView) {
    if (state() != RefreshState::Idle || isHidden()) return;
    EdgeInsets inset = scrollView.contentInset();
    double content = scrollView.contentSize().height;
    double height = scrollView.bounds().height();
    // With inset top 64, content 500 and view height 667, 564 ≤ 667, so a short list never loads
    // by itself.
    if (inset.top + content <= height) return;  // the list is not taller than its view
    double bottomInsetOfItsOwn = inset.bottom - insetAdded_;
    // With view height 667, content 1000 and no bottom inset of the view's own, a load starts at
    // offset y ≥ 1000 + 44 − 667 = 377, that is, when the strip's bottom edge reaches the view's
    // bottom.
    if (scrollView.contentOffset().y + height - bottomInsetOfItsOwn >= content + kHeight) beginRefreshing();
}

}  // namespace platform
