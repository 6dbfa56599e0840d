#pragma once
// The phone's main screen: its size in points and its pixel scale. The size is a process setting
// (320 × 568 by default; 375 × 667 is the other supported phone), set before any screen is built.

#include "platform/foundation/Geometry.h"

namespace platform {

class Screen {
public:
    static Screen& main();

    Rect bounds() const { return Rect(0, 0, size_.width, size_.height); }
    Size size() const { return size_; }
    double scale() const { return scale_; }

    void setSize(Size size) { size_ = size; }
    void setScale(double scale) { scale_ = scale > 0 ? scale : 1; }

private:
    Size size_{320, 568};
    double scale_ = 2;
};

}  // namespace platform
