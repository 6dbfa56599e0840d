#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

GestureRecognizer::GestureRecognizer(Action action) { addAction(std::move(action)); }

void GestureRecognizer::addAction(Action action) {
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled && (state_ == GestureState::Began || state_ == GestureState::Changed))
        setState(GestureState::Cancelled);
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    requiredToFail_ = other;
}

Point GestureRecognizer::locationInView(const View* view) const {
    if (!view) return locationInWindow_;
    return view->convertPointFrom(locationInWindow_, nullptr);
}

bool GestureRecognizer::mayBegin() {
    auto v = view();
    if (!enabled_ || !v || !v->isUserInteractionEnabled()) return false;
    if (auto d = delegate_.lock(); d && !d->gestureRecognizerShouldBegin(*this)) return false;
    return true;
}

void GestureRecognizer::setState(GestureState state) {
    state_ = state;
    if (state == GestureState::Possible || state == GestureState::Failed) return;
    auto keep = shared_from_this();
    auto copy = actions_;
    for (const auto& action : copy) action(*this);
    // A finished gesture is ready for the next one.
    if (state == GestureState::Ended || state == GestureState::Cancelled) state_ = GestureState::Possible;
}

void GestureRecognizer::setLocationInOwnView(Point point) {
    auto v = view();
    locationInWindow_ = v ? v->convertPointTo(point, nullptr) : point;
}

void GestureRecognizer::setLocationInOwnViewCenter() {
    auto v = view();
    if (!v) return;
    Rect b = v->bounds();
    setLocationInOwnView(Point{b.midX(), b.midY()});
}
