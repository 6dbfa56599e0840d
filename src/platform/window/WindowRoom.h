#pragma once
// The room the desktop gives a window of ours, in window pixels: the work area of the monitor it opens
// on (the monitor less panels and docks), less the frame a window manager puts around it. Needs GTK
// connected to the display.

#include "platform/foundation/Geometry.h"

namespace platform {

class WindowRoom {
public:
    // What a window manager's frame (title bar and borders) takes, at most, around the window's inside.
    static constexpr int kFrameWidth = 16;
    static constexpr int kFrameHeight = 48;

    static Size onDisplay();
};

}  // namespace platform
