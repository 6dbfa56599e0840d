/*
 * Holds the one process-wide script that location managers and geocoders read: the fix, its
 * placemark, and the failure code used when there is no fix.
 */
#include "platform/services/LocationService.h"

#include "platform/foundation/ProcessObjects.h"

namespace platform {

namespace {
// Where a scripted fix is when only its city matters.
constexpr Location kDefaultFix{30.27, 120.15, 65};
}  // namespace

LocationService& LocationService::shared() { return ProcessObjects::get<LocationService>(); }

void LocationService::setScript(Location location, Placemark placemark) {
    location_ = location;
    placemark_ = std::move(placemark);
}

void LocationService::setScript(const std::string& locality) {
    Placemark placemark;
    placemark.name = locality;
    placemark.locality = locality;
    placemark.country = "中国";
    // The administrative area stays empty, and failureCode_ is left as it was, since it is read
    // only when there is no fix.
    setScript(kDefaultFix, placemark);
}

void LocationService::setFailure(int code) {
    location_.reset();
    placemark_.reset();
    failureCode_ = code;
}

void LocationService::setGeocodeFailure() {
    // An earlier fix is kept; the default fix is used only when there is none, so the manager
    // still delivers a position.
    if (!location_) location_ = kDefaultFix;
    placemark_.reset();
}

}  // namespace platform
