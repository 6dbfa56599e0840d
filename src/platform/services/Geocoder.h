#pragma once
// Reverse geocoding: turns a position into placemarks, answered on a later turn of the main run loop
// from the location service's script. An error comes with no placemarks.

#include <functional>
#include <optional>
#include <vector>

#include "platform/services/Location.h"
#include "platform/services/LocationError.h"
#include "platform/services/Placemark.h"

namespace platform {

class Geocoder {
public:
    using Completion =
        std::function<void(const std::vector<Placemark>& placemarks, const std::optional<LocationError>& error)>;

    // The completion runs even when the geocoder itself is gone by then.
    void reverseGeocodeLocation(const Location& location, Completion completion);
};

}  // namespace platform
