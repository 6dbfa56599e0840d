/*
 * Computes the header buttons' frames in one left-to-right pass, each button starting 2 points
 * after the right edge of the one before.
 */
#include "review/WrongStateLayout.h"

#include <algorithm>

#include "review/BookShare.h"

namespace WrongStateLayout {

namespace {
constexpr double kMargin = 15;
constexpr double kFixedWidth = 60;
constexpr double kGap = 2;
constexpr double kTop = 20;
constexpr double kHeight = 80;
}  // namespace

std::array<Rect, 3> buttonFrames(double width, const Value& waiting, const Value& going, const Value& gone) {
    // Room is clamped at zero, so a narrow header gives each button just its 60 points. Example:
    // width 375 leaves room 161. Shares 50, 30 and 20 give widths of about 140.5, 108.3 and 92.2,
    // and the last button ends at about 360.
    const float room = static_cast<float>(std::max(0.0, width - 2 * kMargin - 3 * kFixedWidth - 2 * kGap));
    std::array<Rect, 3> frames;
    double x = kMargin;
    std::size_t i = 0;
    for (const Value* share : {&waiting, &going, &gone}) {
        const float part = room * static_cast<float>(BookShare::clamped(*share)) / 100.0F;
        frames[i] = Rect(x, kTop, static_cast<double>(part) + kFixedWidth, kHeight);
        x = frames[i].maxX() + kGap;
        ++i;
    }
    return frames;
}

// Inside each button the count sits at y 20 and the caption at y 50, both full width.
Rect countFrame(double buttonWidth) { return Rect(0, 20, buttonWidth, 30); }

Rect captionFrame(double buttonWidth) { return Rect(0, 50, buttonWidth, 20); }

}  // namespace WrongStateLayout
