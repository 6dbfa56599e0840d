/*
 * Every request is answered from the location service's scripted placemark, whatever the position.
 * The request is recorded at once, and the completion is posted to the main run loop with that
 * placemark or a not-found error.
 */
#include "platform/services/Geocoder.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationService.h"

namespace platform {

void Geocoder::reverseGeocodeLocation(const Location&, Completion completion) {
    auto& service = LocationService::shared();
    service.recordGeocode();
    std::optional<Placemark> placemark = service.scriptedPlacemark();
    RunLoop::main().post([placemark, completion = std::move(completion)] {
        if (!completion) return;
        if (placemark) completion({*placemark}, std::nullopt);
        else completion({}, LocationError{LocationError::GeocodeFoundNoResult, "No placemark was found."});
    });
}

}  // namespace platform
