#pragma once
// One location fix at a time: a position, then reverse geocoding to a city name. The outcome goes to
// the shared utilities object (currenLocation, and locationFailed: "" after success, else a status
// text holding "定位") and "updateCity" is posted once per fix, successful or not.
// The delegate of the location manager only while a fix is under way.

#include <memory>
#include <string>

#include "platform/services/LocationManagerDelegate.h"
#include "platform/services/Placemark.h"
#include "platform/UsingPlatform.h"

namespace platform {
class LocationManager;
}

class LocationFix : public LocationManagerDelegate, public std::enable_shared_from_this<LocationFix> {
public:
    static constexpr const char* kDefaultCity = "北京";
    static constexpr const char* kLocating = "正在定位...";
    static constexpr const char* kGeocodeFailed = "定位失败";
    static constexpr const char* kUnavailable = "当前定位不可用";
    static constexpr const char* kDenied = "定位服务未打开";
    static constexpr const char* kTryAgain = "请重新尝试定位";

    explicit LocationFix(std::shared_ptr<LocationManager> manager);

    // Starts a fix, also while one is under way.
    void starLocation();

    void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) override;
    void didFailWithError(LocationManager& manager, const LocationError& error) override;

    // The city name of a placemark: its locality, else its administrative area, without "市辖区",
    // "市" and "省".
    static std::string cityName(const Placemark& placemark);

private:
    void stop(LocationManager& manager);

    std::shared_ptr<LocationManager> manager_;
    // Whether a fix has failed before; the first failure of the process falls back to the default city.
    bool failedBefore_ = false;
};
