// The load view on a screen: its empty and no-network states, where its lines sit, the pictures it
// takes from bundle names and from web addresses, and the retry tap that reaches its delegate.

#include "core/LoadView.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/ReLoadDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Counts the retries that reach the delegate, so each test can check whether a tap got through or
// was swallowed.
class CountingDelegate : public ReLoadDelegate {
public:
    void reloadData() override { ++reloads; }
    int reloads = 0;
};

class LoadViewTest : public CoreScreenTest {
protected:
    // The load view is added to the top view controller's view after showInNavigation, so it sits
    // in the shown hierarchy that the driver's shows and taps search.
    void SetUp() override {
        CoreScreenTest::SetUp();
        showInNavigation();
        loadView = std::make_shared<LoadView>(Rect(0, 0, 320, 400));
        // The load view must not keep the delegate alive: the test that resets `delegate` expects
        // a retry to find no delegate afterwards.
        loadView->setDelegate(delegate);
        navigation->topViewController()->view()->addSubview(loadView);
    }
    // A part counts as present only while its superview is the load view itself, because some
    // states take parts off the view rather than hiding them.
    bool holds(const std::shared_ptr<View>& part) const { return part->superview() == loadView; }
    // The picture goes into the base dictionary under style, img, wuxinhao. The tests expect
    // notNetWork to read it from there on each call, since a loop below changes it between calls.
    void setNoNetworkPicture(const Value& picture) {
        utils.setBaseDic(
            Value::dictionary({{"style", Value::dictionary({{"img", Value::dictionary({{"wuxinhao", picture}})}})}}));
    }

    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
    std::shared_ptr<LoadView> loadView;
};

TEST_F(LoadViewTest, StartsHiddenAndShowsTheNoNetworkStateWhoseTapRetriesAndHidesAtOnce) {
    // Before any state is set, the view is hidden and no retry text is on screen.
    EXPECT_TRUE(loadView->isHidden());
    EXPECT_FALSE(driver.shows("点击重试"));

    loadView->notNetWork();
    EXPECT_FALSE(loadView->isHidden());
    EXPECT_TRUE(driver.shows("似乎已断开与互联网的连接"));
    EXPECT_TRUE(driver.shows("点击重试"));
    // The lines sit under the picture's place, which is kept even with no picture.
    EXPECT_FALSE(holds(loadView->showImageView()));
    // The picture is 60 wide and centred in the 320-point view: (320 - 60) / 2 = 130. The message
    // sits at 140 + 60 + 10 = 210, and the prompt follows one 24-point line lower at 234.
    EXPECT_EQ(loadView->showImageView()->frame(), Rect(130, 140, 60, 60));
    EXPECT_EQ(loadView->showMessage()->frame(), Rect(0, 210, 320, 24));
    EXPECT_EQ(loadView->promptMessage()->frame(), Rect(0, 234, 320, 24));
    // The retry button covers the whole 320 x 400 view, which is why a tap far from any text still
    // retries.
    EXPECT_EQ(loadView->reloadBtn()->frame(), Rect(0, 0, 320, 400));

    ASSERT_TRUE(driver.tapAt(Point{20, 380}));  // anywhere on the view
    EXPECT_EQ(delegate->reloads, 1);
    // The view hides as soon as the tap is made, without waiting for new data.
    EXPECT_TRUE(loadView->isHidden());
}

// The empty state is set over a no-network state, so this checks that it takes away the prompt and
// the button that state added.
TEST_F(LoadViewTest, TheEmptyStateTakesNoTapAndReplacesTheRetryParts) {
    loadView->notNetWork();
    loadView->notDataSourceMsg("暂无错题", Value(""));
    EXPECT_TRUE(driver.shows("暂无错题"));
    EXPECT_FALSE(driver.shows("点击重试"));
    EXPECT_FALSE(holds(loadView->promptMessage()));
    EXPECT_FALSE(holds(loadView->reloadBtn()));

    driver.tap("暂无错题");
    driver.tapAt(Point{160, 300});
    // With no button left, neither a tap on the message nor one elsewhere reaches the delegate,
    // and the state stays.
    EXPECT_EQ(delegate->reloads, 0);
    EXPECT_FALSE(loadView->isHidden());

    loadView->hidden();
    EXPECT_FALSE(driver.shows("暂无错题"));
}

TEST_F(LoadViewTest, ARetryWithoutADelegateDoesNothingAndTheStateStays) {
    // This drops the fixture's only shared owner, so the load view is left with no delegate to
    // call.
    delegate.reset();
    loadView->notNetWork();
    // The tap still lands on the button, but with no delegate nothing reloads and the view does
    // not hide.
    ASSERT_TRUE(driver.tap("点击重试"));
    EXPECT_FALSE(loadView->isHidden());
    EXPECT_TRUE(driver.shows("点击重试"));
}

TEST_F(LoadViewTest, APictureNamingAWebAddressIsDownloadedAndAnyOtherIsABundleImage) {
    const std::string pictures = home.path() + "/pictures";
    std::filesystem::create_directories(pictures);
    // A 4 x 4 white PNG named wuxinhao.png in the resource directory lets the bundle name resolve
    // to a real image with that name.
    std::ofstream(pictures + "/wuxinhao.png", std::ios::binary)
        << Image::withColor(Color::white(), Size{4, 4})->pngData();
    Image::setResourceDirectory(pictures);
    // Both addresses name a file the local service does not have, so any download fails and leaves
    // the image empty.
    const std::string http = service.rootPath() + "/none.png";
    const std::string https = "https://127.0.0.1:" + std::to_string(service.port()) + "/none.png";

    struct Case {
        const char* what;
        Value picture;
        std::string url;         // "" for a bundle image
        std::string bundleName;  // the bundle picture shown, "" for none
    };
    const Case cases[] = {
        {"bundle name", "wuxinhao", "", "wuxinhao"},
        {"http address", Value(http), http, ""},
        {"https address", Value(https), https, ""},
        {"address inside the text", Value("图:" + http), "图:" + http, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setNoNetworkPicture(c.picture);
        loadView->notNetWork();
        EXPECT_TRUE(holds(loadView->showImageView()));
        // An address found anywhere in the text makes it a web picture, and imageURL then holds
        // the whole text, prefix included.
        EXPECT_EQ(loadView->showImageView()->imageURL(), c.url);
        const auto image = loadView->showImageView()->image();
        EXPECT_EQ(image ? image->name() : "", c.bundleName);
        settle();  // a download that cannot be had leaves the picture empty
        // The message stays at 210 whether a picture loaded or not, because the picture's place is
        // kept.
        EXPECT_EQ(loadView->showMessage()->frame().y(), 210);
    }

    // A picture made only of spaces counts as blank.
    setNoNetworkPicture("  ");
    loadView->notNetWork();
    EXPECT_FALSE(holds(loadView->showImageView())) << "a blank picture adds none";
}

}  // namespace
