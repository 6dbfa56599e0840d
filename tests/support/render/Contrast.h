#pragma once
// The contrast of two colours as WCAG defines it (relative luminance of sRGB colours), and the blend the
// painter makes of a translucent colour over an opaque one, for the tests that hold what the app draws
// to a readable contrast.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/foundation/Color.h"

namespace contrast {

using Rgb = std::array<double, 3>;  // 0-255 per channel

// The text reads at this ratio or more against what it lies on.
constexpr double kReads = 4.5;

inline double linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(const Rgb& c) { return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]); }

inline double ratio(const Rgb& a, const Rgb& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Six hex digits.
inline Rgb parse(const std::string& hex) {
    Rgb c{};
    for (std::size_t i = 0; i < 3; ++i) c[i] = std::stoi(hex.substr(i * 2, 2), nullptr, 16);
    return c;
}

inline std::string hex(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", static_cast<int>(std::lround(c[0])),
                  static_cast<int>(std::lround(c[1])), static_cast<int>(std::lround(c[2])));
    return text;
}

inline Rgb rgb(const platform::Color& c) { return Rgb{c.red * 255, c.green * 255, c.blue * 255}; }

// `top` at `alpha` over the opaque `under`, as the painter blends it.
inline Rgb over(const Rgb& top, double alpha, const Rgb& under) {
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i) out[i] = alpha * top[i] + (1 - alpha) * under[i];
    return out;
}

// The largest difference of two colours in one channel.
inline double distance(const Rgb& a, const Rgb& b) {
    double most = 0;
    for (std::size_t i = 0; i < 3; ++i) most = std::max(most, std::fabs(a[i] - b[i]));
    return most;
}

// Whether two colours are the same as the painter's 8-bit blends make them.
inline bool sameColour(const Rgb& a, const Rgb& b, double tolerance = 2) { return distance(a, b) <= tolerance; }

}  // namespace contrast
