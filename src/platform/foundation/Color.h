/*
 * Holds a colour as four doubles and builds one from 0-255 integers, a 0xRRGGBB number, grey
 * levels or presets; withAlpha() makes a copy with a new alpha.
 */
#pragma once
// An RGBA colour with components from 0 to 1.
#include <cstdint>
#include <string>

namespace platform {

struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;

    // Integer components are divided by 255 without any clamping.
    static Color rgb(int r, int g, int b, double a = 1) { return Color{r / 255.0, g / 255.0, b / 255.0, a}; }
    // fromHex(0x336699) takes 0x33, 0x66 and 0x99 as red, green and blue; any bits above the low
    // 24 are ignored.
    static Color fromHex(std::uint32_t value, double a = 1) {
        return rgb(static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
                   static_cast<int>(value & 0xff), a);
    }
    static Color clear() { return Color{0, 0, 0, 0}; }
    static Color black() { return Color{0, 0, 0, 1}; }
    static Color white() { return Color{1, 1, 1, 1}; }
    static Color gray(double w, double a = 1) { return Color{w, w, w, a}; }
    static Color lightGray() { return gray(2.0 / 3); }
    static Color darkGray() { return gray(1.0 / 3); }

    Color withAlpha(double a) const { return Color{red, green, blue, a}; }
    // An alpha above 1 also counts as opaque.
    bool isOpaque() const { return alpha >= 1; }
    // "#RRGGBB" (or "#RRGGBBAA" when not opaque), for dumps and tests.
    std::string hexText() const;
    bool operator==(const Color&) const = default;
};

}  // namespace platform
