/*
 * Computes where the about screen's logos and captions go from the sizes of the fetched pictures.
 * Only the first two pictures are used, and all frames are relative to a logo area that is the
 * screen's width less 10 on each side.
 */
#include "home/AboutLayout.h"

#include "platform/UsingPlatform.h"

double AboutLayout::scaledWidth(const std::optional<Size>& picture) {
    if (!picture || picture->height <= 0 || picture->width <= 0) return 0;
    // Keeps the aspect ratio at the fixed height: a 200×100 picture becomes 80·200/100 = 160 wide.
    return picture->width * kLogoHeight / picture->height;
}

std::vector<AboutLayout::Logo> AboutLayout::logos(double width, const std::vector<std::optional<Size>>& pictures) {
    std::vector<Logo> placed;
    // The logo area's width; for a 375-wide screen this is 355.
    const double area = width - 2 * kInset;
    if (pictures.empty()) return placed;
    const double first = scaledWidth(pictures[0]);
    if (pictures.size() == 1) {
        const double left = (area - first) / 2;
        // With one logo the caption spans the whole area, whatever the picture's width.
        placed.push_back({Rect(left, 20, first, kLogoHeight), Rect(0, 114, area, 20)});
        return placed;
    }
    const double second = scaledWidth(pictures[1]);
    // The pair and the gap between them are centred together. With area 355 and widths 160 and 80,
    // left is (355 − 270)/2 = 42.5 and the second logo starts at 232.5. Each caption starts 15
    // left of its logo and is 30 wider.
    const double left = (area - (first + kGap + second)) / 2;
    placed.push_back({Rect(left, 20, first, kLogoHeight), Rect(left - 15, 114, first + 30, 20)});
    placed.push_back(
        {Rect(left + first + kGap, 20, second, kLogoHeight), Rect(left + first + 15, 114, second + 30, 20)});
    return placed;
}
