// The location fix: city names from placemarks, status texts, the first-failure fallback and
// "updateCity", through the application delegate's location manager.

#include "core/AppNotifications.h"
#include "core/LocationFix.h"
#include "platform/services/LocationManager.h"
#include "tests/core/LaunchFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class LocationFixTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        launch(AppSettings());
        cityUpdates =
            NotificationCenter::defaultCenter().addObserver(AppNotifications::kUpdateCity, [this](const Notification&) {
                // What a city picker would read when it hears the notification.
                seen.push_back(utils().currenLocation().text() + "|" + utils().locationFailed().text());
            });
    }
    static const AppUtils& utils() { return AppUtils::sharedAppUtils(); }
    // One fix, run to its end.
    void fix() {
        seen.clear();
        delegate->starLocation();
        RunLoop::main().runPending();
    }

    ObserverToken cityUpdates;
    std::vector<std::string> seen;
};

TEST_F(LocationFixTest, PlacemarkGivesTheCityNameWithoutItsAdministrativeSuffixes) {
    const struct {
        Placemark placemark;
        const char* city;
    } cases[] = {
        {{"", "杭州市", "浙江省", "中国"}, "杭州"},       {{"", "", "浙江省", "中国"}, "浙江"},
        {{"", "北京市市辖区", "北京市", "中国"}, "北京"}, {{"", "市中市", "山东省", "中国"}, "中"},
        {{"", "Springfield", "", ""}, "Springfield"},
    };
    for (const auto& c : cases) {
        LocationService::shared().setScript(Location{30.2, 120.1, 100}, c.placemark);
        fix();
        EXPECT_EQ(seen, (std::vector<std::string>{std::string(c.city) + "|"})) << c.placemark.locality;
        EXPECT_TRUE(utils().locationSuccess());
    }
    // The fix is over: the manager is stopped and no longer reports to the delegate.
    EXPECT_FALSE(delegate->locationManager()->isUpdating());
    EXPECT_FALSE(delegate->locationManager()->delegate());
}

TEST_F(LocationFixTest, PositionWithoutPlacemarkFallsBackToTheDefaultCity) {
    LocationService::shared().setScript("杭州市");
    fix();
    LocationService::shared().setGeocodeFailure();
    fix();
    EXPECT_EQ(seen, (std::vector<std::string>{"北京|定位失败"}));
    EXPECT_FALSE(utils().locationSuccess());
}

TEST_F(LocationFixTest, FailureTextsByErrorCodeAndOnlyTheFirstFailureResetsTheCity) {
    // The launch's own fix failed (no position scripted): the first failure of the process.
    ASSERT_EQ(utils().locationFailed(), Value("当前定位不可用"));

    const struct {
        int code;
        const char* text;
    } cases[] = {{0, "当前定位不可用"}, {1, "定位服务未打开"}, {2, "请重新尝试定位"}, {8, "请重新尝试定位"}};
    for (const auto& c : cases) {
        LocationService::shared().setScript("上海市");
        fix();
        LocationService::shared().setFailure(c.code);
        fix();
        EXPECT_EQ(seen, (std::vector<std::string>{std::string("上海|") + c.text})) << "later failures keep the city";
        EXPECT_FALSE(utils().locationSuccess());
    }
}

TEST_F(LocationFixTest, FirstFailureOfTheProcessResetsTheCityEvenAfterASuccessfulFix) {
    quit();
    LocationService::shared().setScript("杭州市");
    launch(AppSettings());
    ASSERT_EQ(utils().currenLocation(), Value("杭州"));
    cityUpdates =
        NotificationCenter::defaultCenter().addObserver(AppNotifications::kUpdateCity, [this](const Notification&) {
            seen.push_back(utils().currenLocation().text() + "|" + utils().locationFailed().text());
        });

    LocationService::shared().setFailure(LocationError::Denied);
    fix();
    EXPECT_EQ(seen, (std::vector<std::string>{"北京|定位服务未打开"}));
}

}  // namespace
