#pragma once
// The device's location service, as the phone would answer: a stand-in that tests and settings script.
// It decides what every location manager and geocoder reports (one position then a placemark, or an
// error) and records what the app asked for. Without a script no position can be found (error 0), as on
// a machine without a location source.

#include <optional>
#include <string>

#include "platform/services/Location.h"
#include "platform/services/LocationError.h"
#include "platform/services/Placemark.h"

namespace platform {

class LocationService {
public:
    static LocationService& shared();

    // Script: a fix whose reverse geocoding gives `placemark`.
    void setScript(Location location, Placemark placemark);
    // Script: a fix in the city `locality` (e.g. "杭州市").
    void setScript(const std::string& locality);
    // Script: updating fails with this error code (LocationError::Code).
    void setFailure(int code);
    // Script: the fix succeeds but reverse geocoding fails (no placemark).
    void setGeocodeFailure();

    // What a manager delivers when it starts updating: a position, or an error when there is none.
    std::optional<Location> scriptedLocation() const { return location_; }
    LocationError scriptedError() const { return {failureCode_, "The location could not be determined."}; }
    // What reverse geocoding gives: a placemark, or an error.
    std::optional<Placemark> scriptedPlacemark() const { return placemark_; }

    // Records.
    int authorizationRequests() const { return authorizationRequests_; }
    int startCount() const { return starts_; }
    int geocodeCount() const { return geocodes_; }
    void recordAuthorizationRequest() { ++authorizationRequests_; }
    void recordStart() { ++starts_; }
    void recordGeocode() { ++geocodes_; }

private:
    friend class ProcessObjects;
    LocationService() = default;

    std::optional<Location> location_;
    std::optional<Placemark> placemark_;
    int failureCode_ = LocationError::LocationUnknown;
    int authorizationRequests_ = 0;
    int starts_ = 0;
    int geocodes_ = 0;
};

}  // namespace platform
