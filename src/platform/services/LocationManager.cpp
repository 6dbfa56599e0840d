/*
 * Runs one client's location requests against the shared location service. Starting counts a start
 * there and posts a delivery to the main run loop, where the delegate hears the service's scripted
 * position or error.
 */
#include "platform/services/LocationManager.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationService.h"

namespace platform {

void LocationManager::requestWhenInUseAuthorization() {
    authorizationRequested_ = true;
    LocationService::shared().recordAuthorizationRequest();
}

void LocationManager::startUpdatingLocation() {
    updating_ = true;
    LocationService::shared().recordStart();
    // Bound through update_ so that stopUpdatingLocation, or a later start, drops this pending
    // delivery.
    RunLoop::main().post(update_.bind(this, &LocationManager::deliver));
}

void LocationManager::stopUpdatingLocation() {
    updating_ = false;
    update_.cancel();
}

void LocationManager::deliver() {
    if (!updating_) return;
    auto delegate = delegate_.lock();
    // With the delegate gone nothing is delivered, and updating_ stays true.
    if (!delegate) return;
    const auto& service = LocationService::shared();
    if (auto location = service.scriptedLocation()) {
        delegate->didUpdateLocations(*this, {*location});
    } else {
        // The phone stops trying once it has said there is no position.
        updating_ = false;
        delegate->didFailWithError(*this, service.scriptedError());
    }
}

}  // namespace platform
