#pragma once
// What a location manager reports, on the main run loop.

#include <vector>

#include "platform/services/Location.h"
#include "platform/services/LocationError.h"

namespace platform {

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) = 0;
    virtual void didFailWithError(LocationManager& manager, const LocationError& error) = 0;
};

}  // namespace platform
