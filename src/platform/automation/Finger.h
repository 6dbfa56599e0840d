#pragma once
// A person's fingers on a window: taps, drags and pinches sent as the touch events they are (down, moves,
// up), at the run loop's current time; nothing else reaches the views. What a tap hits is what the window's
// hit-test finds at the point, so a view that is covered there cannot be tapped.

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/ui/TouchDispatcher.h"

namespace platform {

class Window;

class Finger {
public:
    // The moves a drag or a pinch is made of.
    static constexpr int kSteps = 4;

    explicit Finger(std::shared_ptr<Window> window) : window_(std::move(window)) {}

    // Down and up at `point` (window coordinates); the outcome of the lift.
    TouchDispatcher::Outcome tap(Point point);
    // Down at `from`, kSteps moves to `from + translation`, up there.
    TouchDispatcher::Outcome drag(Point from, Point translation);
    // Two fingers `spread` points apart across `centre` move apart (or together) until they are
    // `spread * scale` apart, then lift.
    void pinch(Point centre, double spread, double scale);

private:
    std::shared_ptr<Window> window_;
};

}  // namespace platform
