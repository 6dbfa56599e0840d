#pragma once
// A position reported by the location service.

namespace platform {

struct Location {
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;  // metres
};

}  // namespace platform
