#pragma once
// The scale a window opens at: the largest, from 1 up in quarter steps, at which the phone screen fits
// the room the desktop gives a window (its monitor's work area less the window manager's frame). A
// scale that was asked for and does not fit is lowered to that one, and the person is told why.

#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"

namespace platform {

class WindowScale {
public:
    static constexpr double kStep = 0.25;
    static constexpr double kSmallest = 1;

    // The largest scale ≥ 1 in steps of kStep at which `screen` points fit `room` pixels, at most
    // `largest`; 1 when not even that fits (the window can still be made smaller).
    static double largestFitting(Size screen, Size room, double largest);

    struct Choice {
        double scale = 1;
        // Set when the asked scale was lowered: one line saying so, for standard error.
        std::string lowered;
    };
    // The scale to open at: `asked` when it fits, else the largest that does.
    static Choice choose(std::optional<double> asked, Size screen, Size room, double largest);
};

}  // namespace platform
