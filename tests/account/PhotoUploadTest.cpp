// The profile photo: the source sheet, the picker, the signed upload to a loopback storage server and
// the saved address, and the silent ends (refused upload, no picture, the screen gone first).

#include <chrono>
#include <regex>

#include "account/PersonalHeaderView.h"
#include "account/PhotoUpload.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "tests/account/PersonalScreenTest.h"
#include "tests/support/fixture/StorageStandIn.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// Drives the profile photo flow from the header's photo button. pickFromAlbum taps the button,
// answers the sheet with the album, and hands the picker either a picture or a bare delegate call.
// It then advances the clock past kUploadDelay so the upload to the StorageStandIn server runs,
// waits for idle, and advances one more second. Storage is switched on per test with use() and
// forgotten in TearDown, so one test's storage does not carry into the next. The refused-upload
// test builds its storage with a secret other than kSecret.
constexpr const char* kSecret = StorageStandIn::kSecret;

class PhotoUploadTest : public PersonalScreenTest {
protected:
    void TearDown() override {
        // Storage is forgotten before the base tear down runs.
        StorageStandIn::forget();
        PersonalScreenTest::TearDown();
    }
    static void useStorage(StorageStandIn& storage) { storage.use(); }
    // Taps the photo, takes the album and gives the picker back a picture.
    void pickFromAlbum(const std::shared_ptr<tempPersonalViewController>& screen,
                       const ImagePickerControllerDelegate::MediaInfo& info) {
        ASSERT_TRUE(driver.tapView(screen->headView()->photoButton()).ok());
        ASSERT_TRUE(driver.answerSheet(tempPersonalViewController::kAlbumButton).ok());
        auto picker = std::dynamic_pointer_cast<ImagePickerController>(tabs->presentedViewController());
        ASSERT_NE(picker, nullptr);
        // isOpenAlbum reports the album choice while the picker is up.
        EXPECT_TRUE(screen->isOpenAlbum());
        EXPECT_FALSE(picker->navigationBar()->isTranslucent());  // the library wears the app's bar
        // The picker stand-in's own answer, as the user's pick.
        if (info.originalImage) {
            picker->choose(info.originalImage);
        } else {
            picker->delegate()->didFinishPickingMedia(*picker, info);
        }
        // The upload starts only after kUploadDelay on the manual clock, so the clock is moved
        // before waiting for idle.
        advance(tempPersonalViewController::kUploadDelay);
        ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
        advance(1);
    }
    static std::shared_ptr<Image> picture() { return Image::withColor(Color::rgb(200, 40, 40), Size{40, 30}); }
};

TEST_F(PhotoUploadTest, SheetOffersTheCameraOnlyWhenTheDeviceHasOne) {
    // Each pass sets camera availability and then reopens the centre; the sheet lists the camera
    // button only when the camera is available.
    for (bool camera : {false, true}) {
        ImagePickerController::setSourceTypeAvailable(ImagePickerController::SourceType::Camera, camera);
        auto screen = openPersonalCentre(registered());
        ASSERT_TRUE(driver.tapView(screen->headView()->photoButton()).ok());
        auto sheet = driver.topSheet();
        ASSERT_TRUE(sheet);
        const std::vector<std::string> withCamera{"从相册获取", "打开照相机", "取消"};
        const std::vector<std::string> without{"从相册获取", "取消"};
        EXPECT_EQ(sheet->buttons, camera ? withCamera : without);
        ASSERT_TRUE(driver.answerSheet("取消").ok());
        // Dismissing the tab bar lets the next pass open a fresh centre.
        chooser->dismissViewController(false);
    }
}

TEST_F(PhotoUploadTest, APickedPhotoIsStoredSignedUnderTheKeyPatternAndItsAddressSaved) {
    StorageStandIn storage(kSecret);
    useStorage(storage);
    auto screen = openPersonalCentre(registered());
    // As the service would: the refresh on the picker's return may come back before or after the update.
    const Value withPhoto = with(registered(), "img", "http://corvastel.example/new.png");
    service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", withPhoto}})));
    service.reply("get_userinfo", FixtureReply::ok(withPhoto));
    pickFromAlbum(screen, {picture(), nullptr});

    const auto objects = storage.objects();
    ASSERT_EQ(objects.size(), 1u);
    // The key holds a 14-digit timestamp, so it is matched by a pattern rather than compared
    // exactly.
    EXPECT_TRUE(std::regex_match(objects[0].objectKey, std::regex(R"(app/pylox/user/photo/\d{14}\.png)")))
        << objects[0].objectKey;
    EXPECT_EQ(objects[0].contentType, "image/png");
    EXPECT_EQ(objects[0].body.substr(0, 2), std::string("\xff\xd8"));  // JPEG bytes
    auto sent = service.lastRequest("update_userinfo");
    ASSERT_TRUE(sent);
    // The saved address is built from the storage server's loopback host and port followed by the
    // object key.
    EXPECT_EQ(sent->field("img"),
              "http://corvastel.127.0.0.1:" + std::to_string(storage.server.port()) + "/" + objects[0].objectKey);
    // The success banner follows the update reply.
    EXPECT_EQ(driver.banners().back().title, tempPersonalViewController::kPhotoSaved);
    // The screen then holds the address from the reply's record rather than the uploaded address.
    EXPECT_EQ(screen->userInfo()["img"].text(), "http://corvastel.example/new.png");
}

TEST_F(PhotoUploadTest, ARefusedUploadOrNoPictureSavesNothingAndShowsNothing) {
    StorageStandIn storage("anothersecret");
    useStorage(storage);
    auto screen = openPersonalCentre(registered());
    // The refused upload and the no-picture pick each end with nothing stored, no update request
    // and no banner.
    pickFromAlbum(screen, {picture(), nullptr});
    pickFromAlbum(screen, {nullptr, nullptr});
    EXPECT_TRUE(storage.objects().empty());
    EXPECT_EQ(service.requestCount("update_userinfo"), 0u);
    EXPECT_TRUE(driver.banners().empty());
}

TEST_F(PhotoUploadTest, AScreenGoneBeforeTheUploadEndsSavesNothing) {
    // holdPuts keeps the upload waiting at the server until release, so the screen can be dropped
    // before it ends.
    StorageStandIn storage(kSecret, /*holdPuts=*/true);
    useStorage(storage);
    std::weak_ptr<tempPersonalViewController> weak;
    {
        auto screen = openPersonalCentre(registered());
        weak = screen;
        ASSERT_TRUE(driver.tapView(screen->headView()->photoButton()).ok());
        ASSERT_TRUE(driver.answerSheet(tempPersonalViewController::kAlbumButton).ok());
        // The picker returns a picture; the next second lets the picker close and the upload
        // start.
        std::dynamic_pointer_cast<ImagePickerController>(tabs->presentedViewController())->choose(picture());
        advance(1);
        chooser->dismissViewController(false);
        advance(1);
        // With the tab bar reference dropped, only pending work still holds the screen.
        tabs.reset();
    }
    // The refresh sent when the picker went holds the screen until its reply is in.
    const auto deadline = TestDeadline::fromNow();
    while (!weak.expired() && std::chrono::steady_clock::now() < deadline) RunLoop::main().runPending();
    // The screen is gone before the upload is let through.
    ASSERT_TRUE(weak.expired());
    // Once released, the upload ends with no screen left, and the count below shows no update was
    // sent.
    storage.server.release();
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    EXPECT_EQ(service.requestCount("update_userinfo"), 0u);
}

}  // namespace
