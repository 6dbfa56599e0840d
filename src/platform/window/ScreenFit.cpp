#include "platform/window/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Smaller than this the phone screen shows nothing readable; the window's own minimum keeps it above.
constexpr double kSmallestScale = 0.05;
}  // namespace

ScreenFit::ScreenFit(Size screen, double scale)
    : screen_(screen), area_{screen.width * scale, screen.height * scale}, scale_(scale) {}

void ScreenFit::fitInto(Size area) {
    area_ = area;
    if (screen_.width <= 0 || screen_.height <= 0) return;
    const double fit = std::min(area.width / screen_.width, area.height / screen_.height);
    scale_ = std::isfinite(fit) ? std::max(fit, kSmallestScale) : kSmallestScale;
    // On whole pixels, so that the picture is not resampled.
    origin_ = Point{std::floor((area.width - screen_.width * scale_) / 2),
                    std::floor((area.height - screen_.height * scale_) / 2)};
}

Point ScreenFit::toPoints(Point pixel) const {
    return Point{(pixel.x - origin_.x) / scale_, (pixel.y - origin_.y) / scale_};
}

Rect ScreenFit::toPixels(const Rect& points) const {
    return Rect(origin_.x + points.x() * scale_, origin_.y + points.y() * scale_, points.width() * scale_,
                points.height() * scale_);
}

}  // namespace platform
