/*
 * Formats a colour as uppercase hex: each component is clamped to 0-1, scaled to 0-255 and
 * rounded, so 0.5 gives 80 and 1.2 gives FF.
 */
#include "platform/foundation/Color.h"

#include <cmath>
#include <cstdio>

namespace platform {

std::string Color::hexText() const {
    auto byte = [](double c) { return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, c)) * 255)); };
    char buf[16];
    if (isOpaque()) std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(red), byte(green), byte(blue));
    else std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(red), byte(green), byte(blue), byte(alpha));
    return buf;
}

}  // namespace platform
