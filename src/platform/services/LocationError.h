#pragma once
// Why a location fix or a reverse geocoding failed.

#include <string>

namespace platform {

struct LocationError {
    enum Code {
        LocationUnknown = 0,  // no position could be found
        Denied = 1,           // the user refused, or location services are off
        Network = 2,
        GeocodeFoundNoResult = 8,
    };

    int code = LocationUnknown;
    std::string message;
};

}  // namespace platform
