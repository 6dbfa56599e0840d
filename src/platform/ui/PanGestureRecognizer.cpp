/*
 * Tracks a drag as the offset of the touch location from a start point, kept in window
 * coordinates. Moves update the translation and velocity and drive the state through Possible,
 * Began and Changed. The last finger lifting ends the gesture, or fails it if it never began, and
 * reset clears everything for the next drag.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

namespace platform {

PanGestureRecognizer::PanGestureRecognizer(PanAction action) {
    if (action)
        addAction(
            [action = std::move(action)](GestureRecognizer& r) { action(static_cast<PanGestureRecognizer&>(r)); });
}

Point PanGestureRecognizer::translationInView(const View*) const {
    return Point{translation_.x - offset_.x, translation_.y - offset_.y};
}

void PanGestureRecognizer::setTranslation(Point translation, const View*) {
    // The offset is the gap between the raw value and the requested one, so translationInView
    // returns `translation` from now on. For example, a raw x of 30 with a requested 0 gives an
    // offset of 30.
    offset_ = Point{translation_.x - translation.x, translation_.y - translation.y};
}

Point PanGestureRecognizer::velocityInView(const View*) const { return velocity_; }

void PanGestureRecognizer::touchBegan(const Touch& touch) {
    // Measured from the centroid of the fingers; another finger moves the start with it.
    const Point at = locationInView(nullptr);
    start_ = Point{at.x - translation_.x, at.y - translation_.y};
    lastTime_ = touch.timestamp;
}

void PanGestureRecognizer::touchMoved(const Touch& touch) {
    const Point at = locationInView(nullptr);
    const Point moved{at.x - start_.x, at.y - start_.y};
    const double elapsed = touch.timestamp - lastTime_;
    // Moves with the same timestamp keep the previous velocity instead of dividing by zero.
    if (elapsed > 0) {
        velocity_ = Point{(moved.x - translation_.x) / elapsed, (moved.y - translation_.y) / elapsed};
        lastTime_ = touch.timestamp;
    }
    translation_ = moved;
    if (state() == GestureState::Possible) {
        // Until it begins, a drag shorter than kMinimumDistance stays Possible; for example, 5
        // right and 5 down is about 7.1 points.
        if (std::hypot(moved.x, moved.y) >= kMinimumDistance) setState(GestureState::Began);
    } else {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::touchEnded(const Touch&) {
    // While other fingers stay down, the gesture carries on.
    if (numberOfTouches() > 1) return;
    if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
    else setState(GestureState::Failed);
}

void PanGestureRecognizer::reset() {
    start_ = translation_ = offset_ = velocity_ = Point{};
    lastTime_ = 0;
}

}  // namespace platform
