/*
 * Builds scrolling and zooming on View's bounds origin: the content offset is the bounds origin,
 * and every move goes through setBoundsOrigin, which tells the hook, the observers and the
 * delegate in that order. A pan recognizer drags the offset from where the drag started by the
 * finger's translation. On release the offset jumps at once to a clamped, paged resting offset,
 * and a timer reports the end of deceleration. A pinch, setZoomScale or zoomToRect resizes the
 * delegate's zooming view and the content size together and keeps the visible centre over the same
 * content. The timers only mark the ends of animations, and the destructor invalidates them.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakBinding.h"

namespace platform {

namespace {

// NaN or infinity from callers or gestures is replaced here, so it never reaches offsets or sizes.
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

ScrollView::ScrollView() : ScrollView(Rect()) {}

ScrollView::ScrollView(Rect frame)
    : View(frame), pan_(std::make_shared<PanGestureRecognizer>()), pinch_(std::make_shared<PinchGestureRecognizer>()) {
    // Content outside a scroll view is never seen, as on the phone.
    setClipsToBounds(true);
    // The recognizers reach the scroll view through their view, which they hold weakly.
    pan_->on_shouldBegin = [](GestureRecognizer& r) {
        // The lambdas capture nothing, so a recognizer never owns its scroll view. If there is no
        // view, or the view is not a ScrollView, the gesture never begins.
        auto scroll = std::dynamic_pointer_cast<ScrollView>(r.view());
        return scroll && scroll->panMayBegin(*scroll->pan_);
    };
    pan_->addAction([](GestureRecognizer& r) {
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(r.view())) scroll->panned(*scroll->pan_);
    });
    pinch_->on_shouldBegin = [](GestureRecognizer& r) {
        auto scroll = std::dynamic_pointer_cast<ScrollView>(r.view());
        return scroll && scroll->pinchMayBegin();
    };
    pinch_->addAction([](GestureRecognizer& r) {
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(r.view())) scroll->pinched(*scroll->pinch_);
    });
}

// Invalidates any pending end timer so that none of them fires after the view is destroyed.
ScrollView::~ScrollView() {
    for (const auto& timer : {scrollAnimationEnd_, zoomAnimationEnd_, decelerationEnd_})
        if (timer) timer->invalidate();
}

void ScrollView::didMoveToWindow() {
    // A view joins its recognizers once it is shared, which it is by the time it is in a window.
    if (!window()) return;
    // The view() checks stop a later move into a window from adding the same recognizer twice.
    if (!pan_->view()) addGestureRecognizer(pan_);
    if (!pinch_->view()) addGestureRecognizer(pinch_);
}

void ScrollView::setContentSize(Size size) {
    // Each side is made finite and non-negative before the comparison, so a width of NaN or -5
    // becomes 0, and a size equal to the current one sends no notification.
    size.width = std::max(0.0, finiteOr(size.width, 0));
    size.height = std::max(0.0, finiteOr(size.height, 0));
    if (size == contentSize_) return;
    contentSize_ = size;
    // Keeps this view alive while an observer that drops its last owner is still being told. The
    // pointer is null if the view was never shared.
    auto keepAlive = weak_from_this().lock();
    notifyObservers([this](ScrollViewObserver& o) { o.scrollViewDidChangeContentSize(*this); });
}

// Written as a difference so that no inset gives 0, not -0, in offsets and their text.
Point ScrollView::minimumContentOffset() const { return Point{0.0 - contentInset_.left, 0.0 - contentInset_.top}; }

// The far edge is the content plus its trailing inset, less the visible size, and is never below
// the minimum. Content 1000 high with a bottom inset of 20 in bounds 500 high gives a maximum y of
// 520. Content 300 high gives -200, which is raised to the minimum.
Point ScrollView::maximumContentOffset() const {
    Point min = minimumContentOffset();
    Size size = bounds().size;
    return Point{std::max(min.x, contentSize_.width + contentInset_.right - size.width),
                 std::max(min.y, contentSize_.height + contentInset_.bottom - size.height)};
}

Point ScrollView::clampedOffset(Point offset) const {
    Point min = minimumContentOffset();
    Point max = maximumContentOffset();
    // A non-finite component goes to the minimum before clamping.
    return Point{std::clamp(finiteOr(offset.x, min.x), min.x, max.x),
                 std::clamp(finiteOr(offset.y, min.y), min.y, max.y)};
}

void ScrollView::setContentInset(EdgeInsets inset) {
    if (inset == contentInset_) return;
    contentInset_ = inset;
    // While a finger drags, an offset left out of range by the new inset stays as it is; otherwise
    // it is pulled back into range at once.
    if (!dragging_ && !tracking_) {
        Point offset = contentOffset();
        Point clamped = clampedOffset(offset);
        if (clamped != offset) setBoundsOrigin(clamped);
    }
}

void ScrollView::setBoundsOrigin(Point origin) {
    // Non-finite or unchanged origins do nothing, so observers and the delegate hear only real
    // moves.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
    if (origin == bounds().origin) return;
    auto keepAlive = weak_from_this().lock();
    View::setBoundsOrigin(origin);
    contentOffsetDidChange();
    notifyObservers([this](ScrollViewObserver& o) { o.scrollViewDidChangeContentOffset(*this); });
    if (auto delegate = liveDelegate()) delegate->scrollViewDidScroll(*this);
}

void ScrollView::setFrame(Rect frame) {
    Size old = this->frame().size;
    View::setFrame(frame);
    // Only a change of size is reported; moving the frame alone does nothing beyond
    // View::setFrame.
    if (this->frame().size == old) return;
    auto keepAlive = weak_from_this().lock();
    frameSizeDidChange();
    notifyObservers([this](ScrollViewObserver& o) { o.scrollViewDidChangeFrame(*this); });
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (offset == contentOffset()) return;
    auto keepAlive = weak_from_this().lock();
    setBoundsOrigin(offset);
    // The offset jumps at once even when animated; only the end callback waits kAnimationDuration.
    if (animated) scheduleScrollingAnimationEnd();
}

void ScrollView::scheduleScrollingAnimationEnd() {
    // A newer animated scroll cancels the earlier end timer, so overlapping scrolls report one
    // end.
    if (scrollAnimationEnd_) scrollAnimationEnd_->invalidate();
    scrollAnimationEnd_ = RunLoop::main().after(kAnimationDuration, bindWeak(this, [](ScrollView& view) {
                                                    view.scrollAnimationEnd_.reset();
                                                    if (auto delegate = view.liveDelegate())
                                                        delegate->scrollViewDidEndScrollingAnimation(view);
                                                }));
}

// Scrolls the least that shows the rect. The min checks run after the max checks, so the top-left
// edge wins when the rect is larger than the bounds. With visible x from 0 to 320 and a rect from
// 400 to 500, offset.x becomes 180.
void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
    Rect visible = bounds();
    Point offset = visible.origin;
    if (rect.maxX() > visible.maxX()) offset.x = rect.maxX() - visible.width();
    if (rect.minX() < offset.x) offset.x = rect.minX();
    if (rect.maxY() > visible.maxY()) offset.y = rect.maxY() - visible.height();
    if (rect.minY() < offset.y) offset.y = rect.minY();
    setContentOffset(clampedOffset(offset), animated);
}

void ScrollView::addObserver(const std::weak_ptr<ScrollViewObserver>& observer) { observers_.push_back(observer); }

void ScrollView::removeObserver(const ScrollViewObserver* observer) {
    // Also drops every expired observer on the way.
    std::erase_if(observers_, [observer](const std::weak_ptr<ScrollViewObserver>& weak) {
        auto live = weak.lock();
        return !live || live.get() == observer;
    });
}

template <typename Call>
void ScrollView::notifyObservers(Call call) {
    std::erase_if(observers_, [](const std::weak_ptr<ScrollViewObserver>& weak) { return weak.expired(); });
    // A copy: an observer may attach or detach others while it is told.
    auto observers = observers_;
    for (const auto& weak : observers) {
        if (auto observer = weak.lock()) call(*observer);
    }
}

bool ScrollView::canScrollHorizontally() const {
    double extent = contentSize_.width + contentInset_.left + contentInset_.right;
    // Scrollable when the content with its insets is larger than the bounds, or when bouncing is
    // on and asked for along that axis.
    return extent > bounds().width() || (bounces_ && alwaysBounceHorizontal_);
}

bool ScrollView::canScrollVertically() const {
    double extent = contentSize_.height + contentInset_.top + contentInset_.bottom;
    return extent > bounds().height() || (bounces_ && alwaysBounceVertical_);
}

namespace {

// The page a paging drag settles on along one axis: the nearest page, or one page on in the drag's
// direction when the drag was a swipe that did not reach half a page.
double pagedOffset(double start, double current, double pageSize, double threshold) {
    // With 320-point pages and a threshold of 50: start 0 and current 100 round to page 0, but the
    // drag passed the threshold, so it settles on page 1 at 320. Current 200 rounds to page 1
    // directly, and current 30 stays at 0. A page size of zero or less skips paging.
    if (pageSize <= 0) return current;
    double startPage = std::round(start / pageSize);
    double page = std::round(current / pageSize);
    double delta = current - start;
    if (page == startPage) {
        if (delta > threshold) page = startPage + 1;
        else if (delta < -threshold) page = startPage - 1;
    }
    return page * pageSize;
}

}  // namespace

Point ScrollView::restingOffset(Point start, Point current) const {
    Point rest = current;
    if (pagingEnabled_) {
        Size page = bounds().size;
        // Paging applies only along axes that can scroll.
        if (canScrollHorizontally()) rest.x = pagedOffset(start.x, current.x, page.width, kPagingSwipeThreshold);
        if (canScrollVertically()) rest.y = pagedOffset(start.y, current.y, page.height, kPagingSwipeThreshold);
    }
    // The offset is clamped before settledOffset sees it and again after, so whatever that returns
    // lands in range.
    return clampedOffset(settledOffset(clampedOffset(rest)));
}

bool ScrollView::panMayBegin(PanGestureRecognizer& pan) const {
    // There is no drag while scrolling is off or a pinch is running.
    if (!scrollEnabled_ || zooming_) return false;
    const auto start = pan.locationInView(this);
    const Point moved = pan.translationInView(this);
    // The location less the translation is where the finger first went down, which is what
    // dragMayStartAt judges.
    if (!dragMayStartAt(Point{start.x - moved.x, start.y - moved.y})) return false;
    // Along the axis the finger mostly moves: a vertical list lets a sideways swipe go to its ancestors.
    const bool horizontal = std::fabs(moved.x) > std::fabs(moved.y);
    if (!(horizontal ? canScrollHorizontally() : canScrollVertically())) return false;
    // Content already at its edge the way the finger pulls it hands the drag to an enclosing scroll view
    // that scrolls that way (a zoomed picture inside a pager turns the page).
    const double pull = horizontal ? moved.x : moved.y;
    const double offset = horizontal ? contentOffset().x : contentOffset().y;
    const double edge = pull > 0 ? (horizontal ? minimumContentOffset().x : minimumContentOffset().y)
                                 : (horizontal ? maximumContentOffset().x : maximumContentOffset().y);
    // A pull to the right (pull > 0) at the minimum x means the content can move no further that
    // way.
    const bool atEdge = pull > 0 ? offset <= edge : offset >= edge;
    if (!atEdge) return true;
    // Only an ancestor that scrolls along the same axis takes the drag. With no such ancestor,
    // this view drags anyway and may go past its edge if it bounces.
    for (auto view = superview(); view; view = view->superview()) {
        const auto* outer = dynamic_cast<const ScrollView*>(view.get());
        if (outer && outer->isScrollEnabled() &&
            (horizontal ? outer->canScrollHorizontally() : outer->canScrollVertically()))
            return false;
    }
    return true;
}

void ScrollView::panned(PanGestureRecognizer& pan) {
    auto keepAlive = weak_from_this().lock();
    switch (pan.state()) {
    case GestureState::Began:
        // A finger on content still settling stops it where it is.
        if (decelerating_) {
            // The pending end timer is cancelled first, so the deceleration ends now and is not
            // reported again later.
            if (decelerationEnd_) decelerationEnd_->invalidate();
            endDecelerating();
        }
        // The start is read after deceleration stops, so translations are measured from where the
        // content came to rest.
        dragStart_ = contentOffset();
        tracking_ = true;
        dragging_ = true;
        if (auto delegate = liveDelegate()) delegate->scrollViewWillBeginDragging(*this);
        dragTo(pan.translationInView(this));
        break;
    case GestureState::Changed: dragTo(pan.translationInView(this)); break;
    case GestureState::Ended:
    case GestureState::Cancelled: endDragging(); break;
    default: break;
    }
}

void ScrollView::dragTo(Point translation) {
    Point moved = dragStart_;
    // The offset moves against the finger: a y translation of +50 from a start of 200 gives 150.
    // An axis that cannot scroll stays at its start.
    if (canScrollHorizontally()) moved.x = dragStart_.x - finiteOr(translation.x, 0);
    if (canScrollVertically()) moved.y = dragStart_.y - finiteOr(translation.y, 0);
    // Without bouncing the offset stays in range; with bouncing it may pass an edge until the
    // finger lifts.
    if (!bounces_) moved = clampedOffset(moved);
    setBoundsOrigin(moved);
}

void ScrollView::endDragging() {
    // Ignores an end that has no drag.
    if (!dragging_) return;
    tracking_ = false;
    const Point start = dragStart_;
    const Point current = contentOffset();
    // Attached controls react to the release first (a pulled refresh header widens the top inset).
    notifyObservers([this](ScrollViewObserver& o) { o.scrollViewDidEndDragging(*this); });
    const Point rest = restingOffset(start, current);
    // No deceleration only when the finger ended where it started and that spot is already a
    // resting offset.
    const bool decelerate = current != start || rest != current;
    if (auto delegate = liveDelegate()) delegate->scrollViewDidEndDragging(*this, decelerate);
    dragging_ = false;
    if (!decelerate) {
        dragDidEnd();
        return;
    }

    decelerating_ = true;
    if (auto delegate = liveDelegate()) delegate->scrollViewWillBeginDecelerating(*this);
    // The insets may have changed again in the callbacks; settle against the latest ones, at once, and
    // report the end when the settling is over.
    const Point settled = restingOffset(start, contentOffset());
    const bool moves = settled != contentOffset();
    setBoundsOrigin(settled);
    if (decelerationEnd_) decelerationEnd_->invalidate();
    decelerationEnd_ =
        RunLoop::main().after(moves ? kAnimationDuration : 0, bindWeak(this, &ScrollView::endDecelerating));
    dragDidEnd();
}

bool ScrollView::scrollByWheel(Point delta) {
    const Point from = contentOffset();
    // A wheel never overshoots because the target is clamped. False means the view could take none
    // of the delta.
    const Point to = clampedOffset(Point{from.x + finiteOr(delta.x, 0), from.y + finiteOr(delta.y, 0)});
    if (to == from) return false;
    setContentOffset(to);
    return true;
}

void ScrollView::endDecelerating() {
    decelerationEnd_.reset();
    // A second call, such as the timer firing after a new drag already stopped the deceleration,
    // only clears the timer.
    if (!decelerating_) return;
    decelerating_ = false;
    if (auto delegate = liveDelegate()) delegate->scrollViewDidEndDecelerating(*this);
}

void ScrollView::setMinimumZoomScale(double scale) {
    // Non-positive and non-finite scales are ignored and the previous limit is kept.
    if (std::isfinite(scale) && scale > 0) minimumZoomScale_ = scale;
}

void ScrollView::setMaximumZoomScale(double scale) {
    if (std::isfinite(scale) && scale > 0) maximumZoomScale_ = scale;
}

void ScrollView::applyZoomScale(double scale, View& view, std::optional<Size> unzoomed) {
    double old = zoomScale_ > 0 ? zoomScale_ : 1;
    // Without a given unzoomed size, it is the view's frame divided by the current scale.
    Size base = unzoomed.value_or(Size{view.frame().width() / old, view.frame().height() / old});
    Size size = bounds().size;
    Point centre{contentOffset().x + size.width / 2, contentOffset().y + size.height / 2};
    zoomScale_ = scale;
    Size zoomed{base.width * scale, base.height * scale};
    view.setFrame(Rect(Point{0, 0}, zoomed));
    setContentSize(zoomed);
    double ratio = scale / old;
    // The visible centre is scaled by new over old scale so it stays over the same content. Going
    // from 1 to 2 in 320-wide bounds at offset 0 moves the centre x from 160 to 320, giving offset
    // 160 before clamping.
    setBoundsOrigin(clampedOffset(Point{centre.x * ratio - size.width / 2, centre.y * ratio - size.height / 2}));
    if (auto delegate = liveDelegate()) delegate->scrollViewDidZoom(*this);
}

void ScrollView::scheduleZoomEnd(const std::shared_ptr<View>& view) {
    if (zoomAnimationEnd_) zoomAnimationEnd_->invalidate();
    zoomAnimationEnd_ = RunLoop::main().after(
        kAnimationDuration, bindWeak(this, [weakZoomed = std::weak_ptr<View>(view)](ScrollView& scroll) {
            scroll.zoomAnimationEnd_.reset();
            auto zoomed = weakZoomed.lock();
            if (auto delegate = scroll.liveDelegate())
                delegate->scrollViewDidEndZooming(scroll, zoomed.get(), scroll.zoomScale_);
        }));
}

void ScrollView::setZoomScale(double scale, bool animated) {
    auto keepAlive = weak_from_this().lock();
    auto delegate = liveDelegate();
    auto view = delegate ? delegate->viewForZooming(*this) : nullptr;
    if (!view || !std::isfinite(scale)) return;
    // If the limits were set inverted, the upper bound is raised to the minimum so the clamp range
    // stays valid.
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    if (scale == zoomScale_) return;
    applyZoomScale(scale, *view);
    if (animated) scheduleZoomEnd(view);
}

void ScrollView::zoomToRect(Rect rect, bool animated) {
    auto keepAlive = weak_from_this().lock();
    auto delegate = liveDelegate();
    auto view = delegate ? delegate->viewForZooming(*this) : nullptr;
    if (!view) return;
    Size size = bounds().size;
    double maxScale = std::max(minimumZoomScale_, maximumZoomScale_);
    double scale = maxScale;
    // The scale that fits the whole rect in the bounds on both axes: bounds 320×480 and a 160×160
    // rect give min(2, 3) = 2. An empty rect zooms to the maximum.
    if (rect.width() > 0 && rect.height() > 0) scale = std::min(size.width / rect.width(), size.height / rect.height());
    scale = std::clamp(finiteOr(scale, maxScale), minimumZoomScale_, maxScale);
    bool changed = scale != zoomScale_;
    if (changed) applyZoomScale(scale, *view);
    // The view is centred on the rect at the resulting scale, even when the scale did not change.
    setBoundsOrigin(
        clampedOffset(Point{rect.midX() * zoomScale_ - size.width / 2, rect.midY() * zoomScale_ - size.height / 2}));
    if (changed && animated) scheduleZoomEnd(view);
}

bool ScrollView::pinchMayBegin() {
    auto delegate = liveDelegate();
    // Pinching needs a zooming view and a range of scales to move in.
    return delegate && delegate->viewForZooming(*this) && maximumZoomScale_ > minimumZoomScale_;
}

void ScrollView::pinched(PinchGestureRecognizer& pinch) {
    auto keepAlive = weak_from_this().lock();
    auto delegate = liveDelegate();
    auto view = delegate ? delegate->viewForZooming(*this) : nullptr;
    if (pinch.state() == GestureState::Began) {
        zooming_ = true;
        // The start scale and unzoomed size are kept, so each update is the start scale times the
        // pinch scale and never compounds on the last update.
        zoomStart_ = zoomScale_ > 0 ? zoomScale_ : 1;
        if (view) zoomBase_ = Size{view->frame().width() / zoomStart_, view->frame().height() / zoomStart_};
        if (delegate) delegate->scrollViewWillBeginZooming(*this, view.get());
    }
    // Updates of a pinch whose Began this view did not handle are ignored.
    if (!zooming_) return;
    if (view && (pinch.state() == GestureState::Began || pinch.state() == GestureState::Changed)) {
        const double scale =
            std::clamp(finiteOr(zoomStart_ * pinch.scale(), zoomScale_), minimumZoomScale_, maximumZoomScale_);
        if (scale != zoomScale_) applyZoomScale(scale, *view, zoomBase_);
    }
    if (pinch.state() == GestureState::Ended || pinch.state() == GestureState::Cancelled) {
        zooming_ = false;
        // A pinch reports its end straight away, with no animation delay.
        if (auto live = liveDelegate()) live->scrollViewDidEndZooming(*this, view.get(), zoomScale_);
    }
}

}  // namespace platform
