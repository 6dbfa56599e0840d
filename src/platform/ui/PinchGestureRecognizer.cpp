/*
 * Turns two fingers' movement into a pinch. touchBegan records the spread when the second finger
 * lands. touchMoved compares each new spread with it to set the scale and velocity, stepping the
 * state from Possible to Began to Changed. touchEnded ends or fails the gesture, and reset
 * restores the rest values.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

namespace platform {

PinchGestureRecognizer::PinchGestureRecognizer(PinchAction action) {
    if (action)
        addAction(
            [action = std::move(action)](GestureRecognizer& r) { action(static_cast<PinchGestureRecognizer&>(r)); });
}

double PinchGestureRecognizer::spread() const {
    if (fingers().size() < 2) return 0;
    auto first = fingers().begin();
    auto second = std::next(first);
    return std::hypot(second->second.x - first->second.x, second->second.y - first->second.y);
}

void PinchGestureRecognizer::touchBegan(const Touch& touch) {
    if (numberOfTouches() != 2) return;
    startSpread_ = spread();
    lastTime_ = touch.timestamp;
}

void PinchGestureRecognizer::touchMoved(const Touch& touch) {
    if (numberOfTouches() < 2 || startSpread_ <= 0) return;
    const double now = spread();
    const double scale = now / startSpread_;
    const double elapsed = touch.timestamp - lastTime_;
    if (elapsed > 0) {
        // For example, scale 1.2 then 1.5 after 0.05 gives 6; a move with no elapsed time keeps
        // the old velocity.
        velocity_ = (scale - scale_) / elapsed;
        lastTime_ = touch.timestamp;
    }
    if (state() == GestureState::Possible) {
        // Until the spread has moved by kMinimumDistance, the scale stays 1 and the state stays
        // Possible.
        if (std::fabs(now - startSpread_) < kMinimumDistance) return;
        scale_ = scale;
        setState(GestureState::Began);
    } else {
        scale_ = scale;
        setState(GestureState::Changed);
    }
}

void PinchGestureRecognizer::touchEnded(const Touch&) {
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        velocity_ = 0;
        setState(GestureState::Ended);
    } else if (numberOfTouches() == 1) {
        setState(GestureState::Failed);
    }
}

void PinchGestureRecognizer::reset() {
    startSpread_ = 0;
    scale_ = 1;
    velocity_ = 0;
    lastTime_ = 0;
}

}  // namespace platform
