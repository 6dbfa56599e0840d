#pragma once
// Starts and stops location updates for one client. After startUpdatingLocation the delegate hears, on a
// later turn of the main run loop, one position or one error, as the location service is scripted; a
// manager stopped (or started again) before that turn delivers nothing from the earlier start.

#include <memory>

#include "platform/foundation/WeakBinding.h"
#include "platform/services/LocationManagerDelegate.h"

namespace platform {

class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    static constexpr double kAccuracyBest = -1;
    static constexpr double kAccuracyKilometer = 1000;
    static constexpr double kDistanceFilterNone = -1;

    std::shared_ptr<LocationManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    void requestWhenInUseAuthorization();
    bool hasRequestedWhenInUseAuthorization() const { return authorizationRequested_; }

    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }
    double distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(double metres) { distanceFilter_ = metres; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return updating_; }

private:
    void deliver();

    std::weak_ptr<LocationManagerDelegate> delegate_;
    bool authorizationRequested_ = false;
    double desiredAccuracy_ = kAccuracyBest;
    double distanceFilter_ = kDistanceFilterNone;
    bool updating_ = false;
    LatestCall update_;
};

}  // namespace platform
