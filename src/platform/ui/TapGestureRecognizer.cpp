/*
 * Counts taps for a recognizer. A touch that strays more than kAllowableMovement from where its
 * finger started fails the gesture. Each lift of the last finger counts one tap, and reaching the
 * required count ends the gesture. Between taps, a one-shot timer on the main run loop fails the
 * gesture if no next tap comes in time. A new touch, a reset or destruction cancels that timer.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakBinding.h"

namespace platform {

TapGestureRecognizer::TapGestureRecognizer(TapAction action) {
    if (action)
        addAction(
            [action = std::move(action)](GestureRecognizer& r) { action(static_cast<TapGestureRecognizer&>(r)); });
}

TapGestureRecognizer::~TapGestureRecognizer() { stopWaiting(); }

void TapGestureRecognizer::touchBegan(const Touch&) { stopWaiting(); }

void TapGestureRecognizer::touchMoved(const Touch& touch) {
    auto start = startOf(touch.finger);
    if (!start) return;
    if (std::hypot(touch.location.x - start->x, touch.location.y - start->y) > kAllowableMovement)
        setState(GestureState::Failed);
}

void TapGestureRecognizer::touchEnded(const Touch&) {
    if (numberOfTouches() > 1) return;  // a tap ends when its last finger lifts
    // With two taps required, the first lift makes taps_ 1 and starts the deadline. The second
    // touch cancels the deadline, and its lift makes taps_ 2 and ends the gesture.
    if (++taps_ >= tapsRequired_) {
        setState(GestureState::Ended);
        return;
    }
    nextTapDeadline_ = RunLoop::main().after(kMaximumTapInterval, bindWeak(this, [](TapGestureRecognizer& tap) {
                                                 tap.nextTapDeadline_.reset();
                                                 if (tap.state() == GestureState::Possible)
                                                     tap.setState(GestureState::Failed);
                                             }));
}

void TapGestureRecognizer::reset() {
    taps_ = 0;
    stopWaiting();
}

void TapGestureRecognizer::stopWaiting() {
    if (nextTapDeadline_) nextTapDeadline_->invalidate();
    nextTapDeadline_.reset();
}

}  // namespace platform
