/*
 * Drives each recognizer through one touch sequence. handleTouch records the fingers and their
 * centroid, then passes the touch to the subclass hooks, which call setState. A recognition must
 * pass mayBegin. It is held in waiting_ while the required recognizer is still Possible, and
 * otherwise wins the arena before apply runs the actions. finishIfIdle goes back to Possible only
 * once no fingers remain, the state is final and nothing is held.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/GestureArena.h"
#include "platform/ui/View.h"

namespace platform {

GestureRecognizer::GestureRecognizer(Action action) { addAction(std::move(action)); }

void GestureRecognizer::addAction(Action action) {
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // There is nothing to undo when enabling, when no sequence is in play, or when the gesture has
    // already ended.
    if (enabled || !inPlay_ || isFinal()) return;
    waiting_.reset();
    // A gesture in progress is cancelled, so its actions hear of it, while an undecided one fails
    // without running them.
    apply(state_ == GestureState::Began || state_ == GestureState::Changed ? GestureState::Cancelled
                                                                           : GestureState::Failed);
    finishIfIdle();
}

void GestureRecognizer::detachFromView() {
    if (inPlay_ && !isFinal()) {
        waiting_.reset();
        apply(state_ == GestureState::Possible ? GestureState::Failed : GestureState::Cancelled);
    }
    view_.reset();
    // Dropping the fingers lets finishIfIdle reset at once, even in the middle of a sequence.
    fingers_.clear();
    starts_.clear();
    finishIfIdle();
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    requiredToFail_ = other;
}

Point GestureRecognizer::locationInView(const View* view) const {
    if (!view) return locationInWindow_;
    return view->convertPointFrom(locationInWindow_, nullptr);
}

std::optional<Point> GestureRecognizer::startOf(int finger) const {
    auto found = starts_.find(finger);
    if (found == starts_.end()) return std::nullopt;
    return found->second;
}

void GestureRecognizer::handleTouch(const Touch& touch, const std::shared_ptr<GestureArena>& arena) {
    // The reference keeps this recognizer alive through the call, even if an action releases its
    // owner.
    auto keep = shared_from_this();
    if (touch.phase == TouchPhase::Began) {
        // Decided and waiting for another to fail: the next touches are not its.
        if (waiting_) return;
        inPlay_ = true;
        arena_ = arena;
        fingers_[touch.finger] = touch.location;
        starts_[touch.finger] = touch.location;
    } else {
        // Fingers it never saw begin are ignored, such as those that went down while it was
        // waiting.
        if (!fingers_.count(touch.finger)) return;
        fingers_[touch.finger] = touch.location;
    }
    Point sum;
    for (const auto& [finger, at] : fingers_) {
        sum.x += at.x;
        sum.y += at.y;
    }
    // This is never zero, since the finger was stored above. For example, fingers at (0,0) and
    // (10,20) give (5,10).
    const double count = static_cast<double>(fingers_.size());
    locationInWindow_ = Point{sum.x / count, sum.y / count};

    if (enabled_ && !isFinal() && !waiting_) {
        switch (touch.phase) {
        case TouchPhase::Began: touchBegan(touch); break;
        case TouchPhase::Moved: touchMoved(touch); break;
        case TouchPhase::Ended: touchEnded(touch); break;
        case TouchPhase::Cancelled: touchCancelled(touch); break;
        }
    }
    // The finger is forgotten only after the hooks ran, so they can still read its position and
    // start.
    if (touch.isFinal()) {
        fingers_.erase(touch.finger);
        starts_.erase(touch.finger);
    }
    finishIfIdle();
}

void GestureRecognizer::touchCancelled(const Touch&) {
    if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Cancelled);
    else if (state_ == GestureState::Possible) setState(GestureState::Failed);
}

void GestureRecognizer::loseTo(GestureRecognizer& winner) {
    if (&winner == this || !inPlay_ || isFinal()) return;
    if (state_ == GestureState::Began || state_ == GestureState::Changed) return;  // won an earlier sequence
    waiting_.reset();
    apply(GestureState::Failed);
    finishIfIdle();
}

bool GestureRecognizer::mayBegin() {
    auto v = view();
    if (!enabled_ || !v || !v->isUserInteractionEnabled()) return false;
    if (on_shouldBegin && !on_shouldBegin(*this)) return false;
    if (auto d = delegate_.lock(); d && !d->gestureRecognizerShouldBegin(*this)) return false;
    return true;
}

void GestureRecognizer::setState(GestureState state) {
    auto keep = shared_from_this();
    // Only leaving Possible for Began or Ended counts as recognizing. Every other change, such as
    // Began to Changed, is applied directly.
    const bool recognizing =
        state_ == GestureState::Possible && (state == GestureState::Began || state == GestureState::Ended);
    if (!recognizing) {
        apply(state);
        finishIfIdle();
        return;
    }
    if (!mayBegin()) {
        apply(GestureState::Failed);
        finishIfIdle();
        return;
    }
    // A required recognizer that is gone, disabled or this one itself imposes no wait.
    if (auto other = requiredToFail_.lock(); other && other.get() != this && other->isEnabled()) {
        // If the other has already begun, it has recognized, so this one fails.
        if (other->state_ == GestureState::Began || other->state_ == GestureState::Changed) {
            apply(GestureState::Failed);
            finishIfIdle();
            return;
        }
        // The requested state is held, and this recognizer is queued to be resolved when the other
        // leaves Possible.
        if (other->inPlay_ && other->state_ == GestureState::Possible) {
            waiting_ = state;
            other->waiters_.push_back(weak_from_this());
            return;
        }
    }
    // The arena is won before applying, so the others fail before this one's actions run.
    if (arena_) arena_->recognized(*this);
    apply(state);
    finishIfIdle();
}

void GestureRecognizer::apply(GestureState state) {
    auto keep = shared_from_this();
    // Waiters learn the outcome only when this one leaves Possible, never on later changes.
    const bool decided = state_ == GestureState::Possible && state != GestureState::Possible;
    state_ = state;
    if (state != GestureState::Possible && state != GestureState::Failed) {
        auto copy = actions_;
        for (const auto& action : copy) action(*this);
    }
    if (!decided) return;
    // The waiters are taken out first, because resolving one can run code that reaches waiters_
    // again.
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (const auto& weak : waiters)
        if (auto waiter = weak.lock()) waiter->resolveWaiting(state == GestureState::Failed);
}

void GestureRecognizer::resolveWaiting(bool otherFailed) {
    if (!waiting_) return;
    const GestureState held = *waiting_;
    waiting_.reset();
    // The held state is applied only if the other failed and this one is still enabled; if the
    // other recognized, this one fails.
    if (otherFailed && enabled_) {
        if (arena_) arena_->recognized(*this);
        apply(held);
    } else {
        apply(GestureState::Failed);
    }
    finishIfIdle();
}

bool GestureRecognizer::isFinal() const {
    return state_ == GestureState::Ended || state_ == GestureState::Cancelled || state_ == GestureState::Failed;
}

void GestureRecognizer::finishIfIdle() {
    // A finished gesture is ready for the next one once its fingers have lifted.
    if (!fingers_.empty() || !isFinal() || waiting_) return;
    state_ = GestureState::Possible;
    inPlay_ = false;
    arena_.reset();
    reset();
}

}  // namespace platform
