#pragma once
// A font: the app's one family ("Noto Sans CJK SC") at a point size, regular or bold.
#include <string>

namespace platform {

struct Font {
    double pointSize = 17;
    bool bold = false;
    std::string family = "Noto Sans CJK SC";

    static Font system(double size) { return Font{size, false}; }
    static Font boldSystem(double size) { return Font{size, true}; }
    bool operator==(const Font&) const = default;
};

}  // namespace platform
