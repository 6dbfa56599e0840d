// The phone services' stand-ins: what the app asks is recorded, and what the service answers is
// scripted and arrives on a later turn of the main run loop.

#include <gtest/gtest.h>

#include <fstream>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AppStore.h"
#include "platform/services/Geocoder.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/LocationManager.h"
#include "platform/services/LocationService.h"
#include "platform/services/PushClient.h"
#include "platform/services/ShareKit.h"
#include "platform/ui/Image.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// Shares the controller fixture; turn() is where every scripted answer below is delivered.
class ServicesTest : public ControllerTestFixture {
protected:
    // Runs the main run loop's pending work once; the answers were queued there by the calls
    // before it.
    void turn() { RunLoop::main().runPending(); }
};

// Keeps every delivered position and error code; with stopOnFix it stops the manager on the first
// delivery.
class LocationRecorder : public LocationManagerDelegate {
public:
    std::vector<Location> locations;
    std::vector<int> errorCodes;
    bool stopOnFix = true;

    void didUpdateLocations(LocationManager& manager, const std::vector<Location>& delivered) override {
        locations.insert(locations.end(), delivered.begin(), delivered.end());
        if (stopOnFix) manager.stopUpdatingLocation();
    }
    void didFailWithError(LocationManager&, const LocationError& error) override { errorCodes.push_back(error.code); }
};

struct GeocodeResult {
    std::vector<Placemark> placemarks;
    std::optional<LocationError> error;
};

// Turns the callback into a return value: the answer must not come inside the call, and one turn
// must bring it; nullopt means the turn brought nothing.
std::optional<GeocodeResult> reverseGeocode(const Location& location) {
    std::optional<GeocodeResult> result;
    Geocoder().reverseGeocodeLocation(
        location, [&](const std::vector<Placemark>& placemarks, const std::optional<LocationError>& error) {
            result = GeocodeResult{placemarks, error};
        });
    EXPECT_FALSE(result) << "answered inside the call";
    RunLoop::main().runPending();
    return result;
}

}  // namespace

TEST_F(ServicesTest, AScriptedFixGivesOnePositionAndItsCity) {
    // With a script set, the next fix and its reverse geocoding both follow it; the locality
    // compared below is the scripted name.
    LocationService::shared().setScript("杭州市");
    auto manager = std::make_shared<LocationManager>();
    auto recorder = std::make_shared<LocationRecorder>();
    manager->setDelegate(recorder);
    manager->requestWhenInUseAuthorization();
    manager->setDesiredAccuracy(LocationManager::kAccuracyKilometer);

    // Nothing is delivered inside the start call; one turn brings exactly one position, and
    // stopOnFix has then stopped the manager.
    manager->startUpdatingLocation();
    EXPECT_TRUE(recorder->locations.empty());
    turn();
    ASSERT_EQ(recorder->locations.size(), 1u);
    EXPECT_FALSE(manager->isUpdating());

    auto result = reverseGeocode(recorder->locations[0]);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->error);
    ASSERT_EQ(result->placemarks.size(), 1u);
    EXPECT_EQ(result->placemarks[0].locality, "杭州市");
    // The one authorization request above is counted by the shared service.
    EXPECT_EQ(LocationService::shared().authorizationRequests(), 1);

    // Stopped before the turn that would deliver: nothing arrives.
    manager->startUpdatingLocation();
    manager->stopUpdatingLocation();
    turn();
    EXPECT_EQ(recorder->locations.size(), 1u);
}

TEST_F(ServicesTest, ScriptedFailuresReachTheDelegateAndTheGeocoder) {
    auto manager = std::make_shared<LocationManager>();
    auto recorder = std::make_shared<LocationRecorder>();
    manager->setDelegate(recorder);

    // With no script the first try fails with LocationUnknown; after setFailure the second fails
    // with Denied, in that order.
    manager->startUpdatingLocation();  // no script: no position can be found
    turn();
    LocationService::shared().setFailure(LocationError::Denied);
    manager->startUpdatingLocation();
    turn();
    EXPECT_EQ(recorder->errorCodes, (std::vector<int>{LocationError::LocationUnknown, LocationError::Denied}));
    EXPECT_TRUE(recorder->locations.empty());

    // After setGeocodeFailure a fix still arrives, but geocoding it gives no placemarks and
    // GeocodeFoundNoResult.
    LocationService::shared().setGeocodeFailure();
    manager->startUpdatingLocation();
    turn();
    ASSERT_EQ(recorder->locations.size(), 1u);
    auto result = reverseGeocode(recorder->locations[0]);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->placemarks.empty());
    ASSERT_TRUE(result->error);
    EXPECT_EQ(result->error->code, LocationError::GeocodeFoundNoResult);
}

TEST_F(ServicesTest, PushTagAliasCallsAnswerWithTheScriptedResultCodes) {
    auto& push = PushClient::shared();
    push.registerForRemoteNotificationTypes(RemoteNotificationBadge | RemoteNotificationSound |
                                            RemoteNotificationAlert);
    // The three flags together are expected to register as 7.
    EXPECT_EQ(Application::shared().registeredRemoteNotificationTypes(), 7);

    std::vector<int> codes;
    auto callback = [&](int code, const std::set<std::string>& tags, const std::string& alias) {
        EXPECT_EQ(tags, (std::set<std::string>{"12"}));
        EXPECT_EQ(alias, "u1");
        codes.push_back(code);
    };
    // Before setup the call answers kResultNotSetUp, and only after the turn.
    push.setTagsAndAlias({"12"}, "u1", callback);
    turn();
    EXPECT_EQ(codes, (std::vector<int>{PushClient::kResultNotSetUp})) << "no app key, no service";

    push.setup(Value(), "push-key", "channel", false);
    // Two scripted results for three calls: the first two answers follow the script, written as
    // 6002, and the third, with the script used up, succeeds.
    push.scriptTagsAliasResults({PushClient::kResultTimedOut, PushClient::kResultTimedOut});
    codes.clear();
    for (int i = 0; i < 3; ++i) push.setTagsAndAlias({"12"}, "u1", callback);
    EXPECT_TRUE(codes.empty());
    turn();
    EXPECT_EQ(codes, (std::vector<int>{6002, 6002, PushClient::kResultSuccess}));
    // Four calls are recorded: the one before setup and the three after it.
    EXPECT_EQ(push.tagsAliasCalls().size(), 4u);
}

TEST_F(ServicesTest, SharePostsAnswerOnlyWhenTheKitAndTheAppCanSend) {
    auto& kit = ShareKit::shared();
    std::vector<int> codes;
    auto post = [&](const std::string& platform) {
        kit.post({platform}, "text", nullptr, {"image", ""}, nullptr,
                 [&](const ShareResponse& response) { codes.push_back(response.responseCode); });
    };

    // Traced answers: sina without an app key fails; wxsession with WeChat not installed fails;
    // sina with the key succeeds; wxtimeline with WeChat installed takes the set response code,
    // kCancelled. All four wait for the turn.
    post("sina");  // no app key from the settings
    kit.setAppKey("share-key");
    kit.setWeChat("wx0123456789abcdef", "secret", "http://example.com");
    post("wxsession");  // WeChat missing
    post("sina");
    kit.setInstalled(ShareApp::WeChat, true);
    kit.setResponseCode(ShareResponse::kCancelled);
    post("wxtimeline");
    EXPECT_TRUE(codes.empty());
    turn();
    EXPECT_EQ(codes, (std::vector<int>{ShareResponse::kFailed, ShareResponse::kFailed, ShareResponse::kSuccess,
                                       ShareResponse::kCancelled}));
    // Refused posts are recorded as well, so all four are counted.
    EXPECT_EQ(kit.posts().size(), 4u);

    kit.setQQ("1104000000", "qq-key", "http://example.com");
    // URLs whose scheme is built from the WeChat id or the QQ id are handled; the microblog scheme
    // is refused until openWeiboSSO has been called.
    EXPECT_TRUE(kit.handleOpenURL("wx0123456789abcdef://oauth?code=1"));
    EXPECT_TRUE(kit.handleOpenURL("tencent1104000000://qzapp/done"));
    EXPECT_FALSE(kit.handleOpenURL("wb123://response")) << "microblog sign-on not opened";
    EXPECT_FALSE(kit.handleOpenURL("otherapp://x"));
    kit.openWeiboSSO("http://example.com/sina2/callback", true);
    EXPECT_TRUE(kit.handleOpenURL("wb123://response"));
}

TEST_F(ServicesTest, ThePickerGivesTheChosenPictureCroppedToItsCentre) {
    // The photo library is there and the camera is not.
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::PhotoLibrary));
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera));

    struct Recorder : ImagePickerControllerDelegate {
        std::vector<MediaInfo> picked;
        int cancels = 0;
        void didFinishPickingMedia(ImagePickerController&, const MediaInfo& info) override { picked.push_back(info); }
        void didCancel(ImagePickerController&) override { ++cancels; }
    };
    auto recorder = std::make_shared<Recorder>();
    auto picker = ImagePickerController::create(ImagePickerController::SourceType::PhotoLibrary);
    picker->setAllowsEditing(true);
    picker->setDelegate(recorder);

    // 4 by 2 pixels in rows: columns 1 and 2 are coloured in both rows, columns 0 and 3 stay
    // black.
    auto photo = std::make_shared<Image>(4, 2);
    std::vector<std::uint32_t> pixels(8, 0xff000000);
    pixels[1] = pixels[5] = 0xffff0000;  // column 1 red
    pixels[2] = pixels[6] = 0xff00ff00;  // column 2 green
    photo->setPixels(pixels);
    TemporaryHome folder;
    const std::string file = folder.path() + "/photo.png";
    // The picker reads the picture back from this file, which is why a real file is written.
    std::ofstream(file, std::ios::binary) << photo->pngData();

    // The person answers the picker shown on top, as the scripted mode's pick command does.
    auto root = screen("Root");
    auto window = showWindow(root);
    ScreenDriver driver;
    // pickImage fails while no picker is shown and for a file that cannot be read; only the real
    // file counts as a pick.
    EXPECT_EQ(driver.pickImage(file).message(), "no image picker is shown");
    root->presentViewController(picker, false);
    EXPECT_EQ(driver.pickImage(folder.path() + "/missing.png").message(),
              "cannot read a picture from " + folder.path() + "/missing.png");
    ASSERT_TRUE(driver.pickImage(file));
    ASSERT_TRUE(driver.cancelImagePicker());

    ASSERT_EQ(recorder->picked.size(), 1u);
    EXPECT_EQ(recorder->picked[0].originalImage->pixels(), pixels);
    // The picked image is named after its file.
    EXPECT_EQ(recorder->picked[0].originalImage->name(), "photo.png");
    auto edited = recorder->picked[0].editedImage;
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->pixelWidth(), 2);
    EXPECT_EQ(edited->pixelHeight(), 2);
    // Cropping to the centre square keeps columns 1 and 2, giving red, green in each of the two
    // rows.
    EXPECT_EQ(edited->pixels(), (std::vector<std::uint32_t>{0xffff0000, 0xff00ff00, 0xffff0000, 0xff00ff00}));
    EXPECT_EQ(recorder->cancels, 1);
}

TEST_F(ServicesTest, TheStorePageOpensOnlyWithAStoreIdentifier) {
    // With no store identifier nothing opens and no URL is recorded.
    EXPECT_FALSE(AppStore::shared().openStorePage());
    EXPECT_TRUE(Application::shared().openedURLs().empty());

    AppStore::shared().setStoreIdentifier("123456789");
    EXPECT_TRUE(AppStore::shared().openStorePage());
    // Once the identifier is set, exactly the store page URL is opened.
    EXPECT_EQ(Application::shared().openedURLs(), (std::vector<std::string>{AppStore::shared().storePageURL()}));
}
