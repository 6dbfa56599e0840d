#pragma once
// Where the image viewer puts its pictures, as plain arithmetic on rectangles: the thumbnail rectangles
// handed to it, a picture at thumbnail size in the screen's centre, a full picture fitted to the page's
// width, a zoomed picture re-centred, and the spot a double tap zooms around.

#include <cstddef>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace ShowScrollGeometry {

// Entry `index` of the thumbnail rectangles {x, y, width, height} (decimal texts, read as single-precision
// numbers); a missing entry is a zero rectangle at the screen's centre.
Rect thumbnailRect(const Value& imageArray, std::size_t index, Size screen);
// An index within 0 ... count - 1 (0 for no pictures).
std::size_t clampedIndex(long long index, std::size_t count);
// A rectangle of `size` in the middle of the screen.
Rect centred(Size size, Size screen);
// The full picture across the page's width, centred vertically; a picture without width gets no height.
Rect fittedToWidth(Size picture, Size page);
// A picture's frame after zooming: centred on each axis where it is smaller than the viewer, at the top
// where it is taller, its x kept where it is wider.
Rect recentred(Rect frame, Size viewer);
// The 1 × 1 rectangle a double tap at `tap` zooms onto: at the tap, or at its x on the top edge when the
// picture is taller than the viewer.
Rect zoomTarget(Point tap, Rect pictureFrame, Size viewer);

}  // namespace ShowScrollGeometry
