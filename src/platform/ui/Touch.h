#pragma once
// One finger's event as the window hands it on: where the finger is and was in window coordinates, where
// it went down, and when (on the run loop's clock). Fingers are numbered by whoever sends them.

#include "platform/foundation/Geometry.h"

namespace platform {

class View;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Point location;
    Point previousLocation;
    Point startLocation;
    double timestamp = 0;

    // The location in `view`'s bounds coordinates.
    Point locationInView(const View& view) const;
    bool isFinal() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

}  // namespace platform
