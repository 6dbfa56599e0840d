/*
 * Sends gestures through the window's sendTouch as numbered touches: touch 1 for taps and drags,
 * touches 1 and 2 for a pinch. Taps and drags stop after the down when no view takes it, and
 * return that outcome. The outcomes of moves are ignored, and pinch checks none.
 */
#include "platform/automation/Finger.h"

#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr int kFirst = 1;
constexpr int kSecond = 2;
}  // namespace

TouchDispatcher::Outcome Finger::tap(Point point) {
    auto down = window_->sendTouch(kFirst, TouchPhase::Began, point);
    if (!down.view) return down;
    return window_->sendTouch(kFirst, TouchPhase::Ended, point);
}

TouchDispatcher::Outcome Finger::drag(Point from, Point translation) {
    auto down = window_->sendTouch(kFirst, TouchPhase::Began, from);
    if (!down.view) return down;
    Point at = from;
    for (int step = 1; step <= kSteps; ++step) {
        // Moves cover equal parts of the translation. From (10, 10) by (100, 0) in 4 steps, the
        // finger passes x 35, 60, 85 and 110, and lifts at 110.
        const double part = static_cast<double>(step) / kSteps;
        at = Point{from.x + translation.x * part, from.y + translation.y * part};
        window_->sendTouch(kFirst, TouchPhase::Moved, at);
    }
    return window_->sendTouch(kFirst, TouchPhase::Ended, at);
}

void Finger::pinch(Point centre, double spread, double scale) {
    auto place = [centre](double apart, double sign) { return Point{centre.x + sign * apart / 2, centre.y}; };
    window_->sendTouch(kFirst, TouchPhase::Began, place(spread, -1));
    window_->sendTouch(kSecond, TouchPhase::Began, place(spread, 1));
    double apart = spread;
    for (int step = 1; step <= kSteps; ++step) {
        // A spread of 60 at scale 2 moves the fingers to 75, 90, 105 and 120 apart.
        apart = spread * (1 + (scale - 1) * static_cast<double>(step) / kSteps);
        window_->sendTouch(kFirst, TouchPhase::Moved, place(apart, -1));
        window_->sendTouch(kSecond, TouchPhase::Moved, place(apart, 1));
    }
    window_->sendTouch(kFirst, TouchPhase::Ended, place(apart, -1));
    window_->sendTouch(kSecond, TouchPhase::Ended, place(apart, 1));
}

}  // namespace platform
