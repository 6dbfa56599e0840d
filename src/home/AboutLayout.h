#pragma once
// Where the about screen's logos and their captions go: each logo scaled to 80 points high, one centred
// with its caption across the logo area, or two side by side 30 apart, each caption 15 wider on each
// side than its logo. A logo whose picture did not arrive (or has no height) is 0 wide and keeps its
// caption. Frames are inside the logo area, which starts 10 points in from the screen's left edge.

#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

class AboutLayout {
public:
    static constexpr double kLogoHeight = 80;
    static constexpr double kGap = 30;
    static constexpr double kInset = 10;

    struct Logo {
        Rect picture;
        Rect caption;
    };

    // The width of a picture scaled to 80 high; 0 without a picture or with no height.
    static double scaledWidth(const std::optional<Size>& picture);
    // One entry per logo given (at most two are laid out), on a screen `width` wide.
    static std::vector<Logo> logos(double width, const std::vector<std::optional<Size>>& pictures);
};
