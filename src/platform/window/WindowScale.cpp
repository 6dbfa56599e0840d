/*
 * Picks the window scale: the largest step above kSmallest, up to `largest`, at which the screen
 * fits the room. A scale the user asked for is kept, with a warning line when it is too big for
 * the room.
 */
#include "platform/window/WindowScale.h"

#include <cmath>
#include <sstream>

namespace platform {

namespace {

// Pixels compared with a little slack, so that a scale that fits exactly is not lost to rounding.
constexpr double kSlack = 1e-6;

bool fits(Size screen, Size room, double scale) {
    return screen.width * scale <= room.width + kSlack && screen.height * scale <= room.height + kSlack;
}

std::string pixels(double width, double height) {
    std::ostringstream text;
    text << std::lround(width) << "x" << std::lround(height);
    return text.str();
}

}  // namespace

double WindowScale::largestFitting(Size screen, Size room, double largest) {
    // Counts the whole steps above kSmallest. If kSmallest were 1, kStep 0.5 and `largest` 3, then
    // steps is 4 and the loop tries 3, 2.5, 2 and 1.5. kSmallest itself is never tested: it is
    // what is returned when none of those fits.
    const double steps = std::floor((largest - kSmallest) / kStep + kSlack);
    for (double step = steps; step > 0; --step) {
        const double scale = kSmallest + step * kStep;
        if (fits(screen, room, scale)) return scale;
    }
    return kSmallest;
}

WindowScale::Choice WindowScale::choose(std::optional<double> asked, Size screen, Size room, double largest) {
    const double fitting = largestFitting(screen, room, largest);
    if (!asked) return Choice{fitting, ""};
    // An asked scale no larger than the fitting one is kept even where `fits` rejects it, so only
    // a too-large request is replaced.
    if (fits(screen, room, *asked) || *asked <= fitting) return Choice{*asked, ""};
    std::ostringstream line;
    line << "quillora: --scale " << *asked << " makes a window of "
         << pixels(screen.width * *asked, screen.height * *asked) << " pixels, more than the "
         << pixels(room.width, room.height) << " the display has room for: using --scale " << fitting;
    return Choice{fitting, line.str()};
}

}  // namespace platform
