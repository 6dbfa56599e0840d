/*
 * Drives a location fix. Starting makes this object the manager's delegate. A position update
 * hands the last location to a reverse geocoder and stops the manager at once. A failure stops the
 * manager and records a status text. Both roads end by writing to the shared AppUtils and posting
 * updateCity; on success the post comes later, from the geocoder's callback.
 */
#include "core/LocationFix.h"

#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Geocoder.h"
#include "platform/services/LocationManager.h"
#include "platform/UsingPlatform.h"

namespace {

void removeAll(std::string& text, const std::string& what) {
    // The search resumes at the erase point, so adjacent copies such as "市市" are all removed.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

LocationFix::LocationFix(std::shared_ptr<LocationManager> manager) : manager_(std::move(manager)) {}

void LocationFix::starLocation() {
    if (!manager_) return;
    manager_->setDelegate(weak_from_this());
    manager_->startUpdatingLocation();
}

void LocationFix::didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) {
    if (locations.empty()) return;
    Geocoder geocoder;
    geocoder.reverseGeocodeLocation(
        locations.back(), [](const std::vector<Placemark>& placemarks, const std::optional<LocationError>& error) {
            AppUtils& utils = AppUtils::sharedAppUtils();
            if (error || placemarks.empty()) {
                utils.setCurrenLocation(kDefaultCity);
                utils.setLocationFailed(kGeocodeFailed);
            } else {
                utils.setCurrenLocation(cityName(placemarks.front()));
                utils.setLocationFailed("");
            }
            NotificationCenter::defaultCenter().post(AppNotifications::kUpdateCity);
        });
    // Stopping right after the first update, before the geocoder answers, keeps later position
    // updates from starting more geocodes.
    stop(manager);
}

void LocationFix::didFailWithError(LocationManager& manager, const LocationError& error) {
    stop(manager);
    AppUtils& utils = AppUtils::sharedAppUtils();
    switch (error.code) {
    case LocationError::LocationUnknown: utils.setLocationFailed(kUnavailable); break;
    case LocationError::Denied: utils.setLocationFailed(kDenied); break;
    default: utils.setLocationFailed(kTryAgain); break;
    }
    // Only the first failure of the process overwrites currenLocation with the default city; later
    // failures leave the last city in place.
    if (!failedBefore_) {
        failedBefore_ = true;
        utils.setCurrenLocation(kDefaultCity);
    }
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateCity);
}

std::string LocationFix::cityName(const Placemark& placemark) {
    std::string name = placemark.locality.empty() ? placemark.administrativeArea : placemark.locality;
    // "市辖区" must go before "市", or "辖区" would be left behind. For example, "北京市市辖区" becomes "北京市"
    // and then "北京".
    removeAll(name, "市辖区");
    removeAll(name, "市");
    removeAll(name, "省");
    return name;
}

void LocationFix::stop(LocationManager& manager) {
    manager.stopUpdatingLocation();
    // Clearing the delegate ends this object's part in the fix until starLocation sets it again.
    manager.setDelegate({});
}
