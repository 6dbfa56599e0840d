#pragma once
// Where the phone screen shows in the window: as large as the window's picture area allows while
// keeping its proportions, centred, with black bands on the sides left over. One transform for
// everything the window does: painting, placing the web pages, and mapping the mouse back to points.

#include "platform/foundation/Geometry.h"

namespace platform {

class ScreenFit {
public:
    // A screen of `screen` points shown at `scale` window pixels per point, the area its exact size.
    ScreenFit(Size screen, double scale);

    // The picture area changed to `area` window pixels: the screen scales to fit it.
    void fitInto(Size area);

    Size screen() const { return screen_; }
    Size area() const { return area_; }
    // Window pixels per point.
    double scale() const { return scale_; }
    // The screen's top-left corner in the area, in whole window pixels.
    Point origin() const { return origin_; }

    // A point of the area (window pixels) in the screen's points; outside the screen it lies outside
    // the screen's bounds.
    Point toPoints(Point pixel) const;
    // A rectangle of the screen (points) in the area's window pixels.
    Rect toPixels(const Rect& points) const;

private:
    Size screen_;
    Size area_;
    double scale_;
    Point origin_;
};

}  // namespace platform
