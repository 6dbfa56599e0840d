#include "platform/services/LocationService.h"

LocationService& LocationService::shared() {
    static LocationService service;
    return service;
}

void LocationService::setScript(Location location, Placemark placemark) {
    location_ = location;
    placemark_ = std::move(placemark);
}

void LocationService::setScript(const std::string& locality) {
    Placemark placemark;
    placemark.name = locality;
    placemark.locality = locality;
    placemark.country = "中国";
    setScript(Location{30.27, 120.15, 65}, placemark);
}

void LocationService::setFailure(int code) {
    location_.reset();
    placemark_.reset();
    failureCode_ = code;
}

void LocationService::setGeocodeFailure() {
    if (!location_) location_ = Location{30.27, 120.15, 65};
    placemark_.reset();
}

void LocationService::reset() { *this = LocationService(); }
