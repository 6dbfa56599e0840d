#include "platform/services/LocationManager.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationService.h"

void LocationManager::requestWhenInUseAuthorization() {
    authorizationRequested_ = true;
    LocationService::shared().recordAuthorizationRequest();
}

void LocationManager::startUpdatingLocation() {
    updating_ = true;
    unsigned long generation = ++generation_;
    LocationService::shared().recordStart();
    RunLoop::main().post([weak = weak_from_this(), generation] {
        if (auto self = weak.lock()) self->deliver(generation);
    });
}

void LocationManager::stopUpdatingLocation() {
    updating_ = false;
    ++generation_;
}

void LocationManager::deliver(unsigned long generation) {
    if (!updating_ || generation != generation_) return;
    auto delegate = delegate_.lock();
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
