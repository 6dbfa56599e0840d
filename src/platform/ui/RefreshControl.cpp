/*
 * Base of the refresh strips. A subclass builds it, create calls buildParts to make the label and
 * spinner, and attachTo puts it into a scroll view whose changes reach the subclass as observer
 * calls. Every state change goes through setState, which shows the state's title and spinner
 * before calling stateDidChange.
 */
#include "platform/ui/RefreshControl.h"

#include <limits>

namespace platform {

RefreshControl::RefreshControl(Action action, double height)
    : View(Rect(0, 0, 320, height)), action_(std::move(action)), height_(height) {}

RefreshControl::~RefreshControl() = default;

void RefreshControl::buildParts() {
    stateLabel_ = std::make_shared<Label>();
    stateLabel_->setFont(Font::system(14));
    stateLabel_->setTextColor(Color::gray(0.5));
    stateLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(stateLabel_);
    activityIndicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    activityIndicator_->setHidesWhenStopped(true);
    addSubview(activityIndicator_);
    // Titles set before the label existed appear here; before buildParts, the null checks keep
    // setTitle and setTitleFont from changing anything visible.
    showState();
}

std::string RefreshControl::title(RefreshState state) const {
    auto found = titles_.find(state);
    return found == titles_.end() ? std::string() : found->second;
}

void RefreshControl::setTitle(std::string title, RefreshState state) {
    titles_[state] = std::move(title);
    if (state == state_) showState();
}

void RefreshControl::setTitleFont(Font font) {
    if (!stateLabel_) return;
    stateLabel_->setFont(std::move(font));
    layoutSubviews();
}

void RefreshControl::attachTo(const std::shared_ptr<ScrollView>& scrollView) {
    auto previous = scrollView_.lock();
    if (previous == scrollView) return;
    // Holds the control while removeFromSuperview may drop the scroll view's reference; it needs
    // the control to be owned by a shared_ptr.
    auto keepAlive = shared_from_this();
    if (previous) {
        // willDetach runs while the control is still in the old scroll view, so the subclass can
        // undo its changes there.
        willDetach(*previous);
        previous->removeObserver(this);
        removeFromSuperview();
    }
    scrollView_ = scrollView;
    if (!scrollView) return;
    scrollView->addSubview(keepAlive);
    scrollView->addObserver(std::weak_ptr<ScrollViewObserver>(std::static_pointer_cast<RefreshControl>(keepAlive)));
    didAttach(*scrollView);
}

void RefreshControl::beginRefreshing() {
    if (state_ == RefreshState::Refreshing) return;
    // Keeps the control alive through the action even if the action lets go of it; null when no
    // shared_ptr owns the control.
    auto keepAlive = weak_from_this().lock();
    setState(RefreshState::Refreshing);
    // A copy: the action may replace it, or end the refresh before it returns.
    Action action = action_;
    if (action) action();
}

void RefreshControl::endRefreshing() {
    if (state_ == RefreshState::Refreshing) setState(RefreshState::Idle);
}

void RefreshControl::setState(RefreshState state) {
    // Repeating the current state is ignored, so stateDidChange sees only real changes, after the
    // label and spinner already show the new state.
    if (state == state_) return;
    RefreshState previous = state_;
    state_ = state;
    showState();
    stateDidChange(previous);
}

void RefreshControl::showState() {
    if (stateLabel_) stateLabel_->setText(title(state_));
    if (activityIndicator_) {
        if (state_ == RefreshState::Refreshing) activityIndicator_->startAnimating();
        else activityIndicator_->stopAnimating();
    }
    layoutSubviews();
}

Point RefreshControl::indicatorCentre() const {
    Size size = bounds().size;
    double text = 0;
    if (stateLabel_ && !stateLabel_->text().empty())
        text = stateLabel_->sizeThatFits(Size{std::numeric_limits<double>::infinity(), size.height}).width;
    // Puts the spinner 25 points left of the text's left edge: a 320×54 strip with 100-wide text
    // gives (85, 27).
    return Point{size.width / 2 - text / 2 - 25, size.height / 2};
}

void RefreshControl::layoutSubviews() {
    Size size = bounds().size;
    if (stateLabel_) stateLabel_->setFrame(Rect(Point{}, size));
    if (activityIndicator_) {
        Point centre = indicatorCentre();
        activityIndicator_->setFrame(Rect(centre.x - 10, centre.y - 10, 20, 20));
    }
}

}  // namespace platform
