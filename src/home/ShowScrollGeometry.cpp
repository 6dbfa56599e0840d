/*
 * Pure rectangle arithmetic for the image viewer, keeping no state: each function derives a frame
 * from sizes, a tap point or the thumbnail record.
 */
#include "home/ShowScrollGeometry.h"

#include <cstdlib>
#include <string>

namespace ShowScrollGeometry {

namespace {

double single(const Value& text) {
    // Missing or null fields read as 0. Other texts go through strtof, so text that is not a
    // number also gives 0, and every value is rounded to float precision before widening to
    // double.
    if (text.isMissing() || text.isNull()) return 0;
    const std::string digits = text.text();
    return static_cast<double>(std::strtof(digits.c_str(), nullptr));
}

}  // namespace

Rect thumbnailRect(const Value& imageArray, std::size_t index, Size screen) {
    const Value entry = imageArray[index];
    if (!entry.isDictionary()) return Rect(screen.width / 2, screen.height / 2, 0, 0);
    return Rect(single(entry["x"]), single(entry["y"]), single(entry["width"]), single(entry["height"]));
}

std::size_t clampedIndex(long long index, std::size_t count) {
    if (count == 0 || index < 0) return 0;
    return static_cast<std::size_t>(index) >= count ? count - 1 : static_cast<std::size_t>(index);
}

Rect centred(Size size, Size screen) {
    return Rect((screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height);
}

Rect fittedToWidth(Size picture, Size page) {
    // Height scales with the page width. An 800 × 600 picture on a 320 × 568 page gets height 600
    // × 320 / 800 = 240, at y (568 − 240) / 2 = 164.
    const double height = picture.width > 0 && picture.height > 0 ? picture.height * page.width / picture.width : 0;
    return Rect(0, (page.height - height) / 2, page.width, height);
}

Rect recentred(Rect frame, Size viewer) {
    const double y = frame.height() > viewer.height ? 0 : (viewer.height - frame.height()) / 2;
    // A frame at least as wide as the viewer keeps its x, so a picture zoomed wider stays where
    // the user panned it.
    const double x = frame.width() < viewer.width ? (viewer.width - frame.width()) / 2 : frame.x();
    return Rect(x, y, frame.width(), frame.height());
}

Rect zoomTarget(Point tap, Rect pictureFrame, Size viewer) {
    return Rect(tap.x, pictureFrame.height() > viewer.height ? 0 : tap.y, 1, 1);
}

}  // namespace ShowScrollGeometry
