/*
 * Tests the about screen and the layout arithmetic behind its row of logos. A table test hands
 * AboutLayout::logos a width and optional picture sizes, then compares each placed picture and
 * caption rect. The fixture serves logos from a loopback TestServer: a black PNG sized by the
 * numbers in its path, which holds on first request until the test releases it, plus a many-scan
 * JPEG, a CMYK JPEG and a 404. Each screen test opens the screen from the registry by name, with
 * its record under "dataDic", and pushes it in a tab bar. It then checks frames, texts, the disk
 * cache and the memory cache.
 */
#include "home/AboutViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ScreenRegistry.h"
#include "home/AboutLayout.h"
#include "home/HomeScreens.h"
#include "tests/support/net/ImageCacheTestApi.h"
#include "platform/ui/ImageMemoryCache.h"
#include "platform/ui/RemoteImage.h"
#include "platform/services/AppStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/fixture/JpegSamples.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/ui/RemoteImageTestApi.h"
#include "platform/UsingPlatform.h"

namespace {

// Every picture is scaled to 80 high, so 100 × 50 and 200 × 100 both become 160 × 80, while a
// missing size or a zero height gives width 0. Each caption is centred on its picture: in "two on
// 375" the first picture spans 2.5 to 162.5, centre 82.5, so its 190-wide caption starts at 82.5 −
// 95 = −12.5.
TEST(AboutLayoutTest, LogosAreScaledTo80HighAndCentredWithTheirCaptions) {
    struct Case {
        const char* name;
        double width;
        std::vector<std::optional<Size>> pictures;
        std::vector<AboutLayout::Logo> expected;
    };
    const Case cases[] = {
        {"one on 320", 320, {Size{160, 80}}, {{Rect(70, 20, 160, 80), Rect(0, 114, 300, 20)}}},
        {"two on 375",
         375,
         {Size{100, 50}, Size{200, 100}},
         {{Rect(2.5, 20, 160, 80), Rect(-12.5, 114, 190, 20)}, {Rect(192.5, 20, 160, 80), Rect(177.5, 114, 190, 20)}}},
        {"two on 320, the second missing",
         320,
         {Size{100, 50}, std::nullopt},
         {{Rect(55, 20, 160, 80), Rect(40, 114, 190, 20)}, {Rect(245, 20, 0, 80), Rect(230, 114, 30, 20)}}},
        {"one with no height", 320, {Size{100, 0}}, {{Rect(150, 20, 0, 80), Rect(0, 114, 300, 20)}}},
        {"none", 320, {}, {}},
    };
    for (const Case& c : cases) {
        const auto placed = AboutLayout::logos(c.width, c.pictures);
        // ASSERT_EQ returns from the whole test, so a count mismatch also stops the later cases;
        // checking the count first keeps the index loop inside both vectors.
        ASSERT_EQ(placed.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].picture, c.expected[i].picture) << c.name << " " << i;
            EXPECT_EQ(placed[i].caption, c.expected[i].caption) << c.name << " " << i;
        }
    }
}

class AboutViewControllerTest : public CoreScreenTest {
protected:
    AboutViewControllerTest() {
        // The logos are held until a test has seen the screen without them.
        pictures.handlers().Get(
            R"(/logo/(\d+)x(\d+).png)", [this](const httplib::Request& request, httplib::Response& response) {
                pictures.hold();
                // The two capture groups are the width and height in the path, so
                // "/logo/100x50.png" serves a 100 × 50 picture.
                const Size size{std::stod(request.matches[1]), std::stod(request.matches[2])};
                response.set_content(Image::withColor(Color::black(), size)->pngData(), "image/png");
            });
        pictures.handlers().Get("/many-scans.jpg", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(manyScanJpeg(1024, 1024, 3000), "image/jpeg");
        });
        pictures.handlers().Get("/cmyk.jpg", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(cmykJpeg(100, 50), "image/jpeg");
        });
        // A 404 leaves that logo without a picture.
        pictures.handlers().Get("/missing.png",
                                [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        pictures.start();
    }
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerHomeScreens();
        showInTabBar();
    }
    Value logo(const std::string& path, const std::string& title) const {
        return Value::dictionary({{"img", pictures.url(path)}, {"title", title}});
    }
    // The cast yields null if the registry makes a screen of another type; the record goes in
    // under "dataDic", and the screen is pushed before it is returned.
    std::shared_ptr<AboutViewController> open(const Value& record) {
        auto screen = std::dynamic_pointer_cast<AboutViewController>(
            ScreenRegistry::shared().makeScreen("AboutViewController", Value::dictionary({{"dataDic", record}})));
        push(screen);
        return screen;
    }
    // The logo pictures as laid out in the logo area.
    static std::vector<Rect> pictureFrames(const std::shared_ptr<AboutViewController>& screen) {
        // Only ImageView subviews count, so the caption labels are left out and the frames keep
        // the subview order.
        std::vector<Rect> frames;
        for (const auto& view : screen->logoView()->subviews())
            if (std::dynamic_pointer_cast<ImageView>(view)) frames.push_back(view->frame());
        return frames;
    }

    TestServer pictures;
};

TEST_F(AboutViewControllerTest, TheScreenIsLaidOutOnlyOnceTheFirstTwoLogosHaveArrived) {
    auto screen =
        open(Value::dictionary({{"logos", Value::array({logo("/logo/100x50.png", "题库"), logo("/missing.png", "教研"),
                                                        logo("/logo/10x10.png", "第三个")})},
                                {"content", "第一句。\\n第二句。"}}));
    EXPECT_EQ(screen->title(), "关于我们");
    // The server holds the first logo request, so there is neither a layout nor a version row yet.
    EXPECT_FALSE(screen->laidOut());
    EXPECT_FALSE(driver.shows("当前版本"));
    // Releasing the held requests and settling lets the first two logos arrive.
    pictures.release();
    settle();
    ASSERT_TRUE(screen->laidOut());
    // The missing second logo is 0 wide and keeps its caption; the third is not shown.
    EXPECT_EQ(pictureFrames(screen), (std::vector<Rect>{Rect(55, 20, 160, 80), Rect(245, 20, 0, 80)}));
    for (const char* text : {"题库", "教研", "当前版本", "给我们评分"}) EXPECT_TRUE(driver.shows(text)) << text;
    EXPECT_FALSE(driver.shows("第三个"));
    EXPECT_TRUE(driver.shows(Application::shared().shortVersion()));
    // The record holds a backslash followed by an n; the label shows a real line break.
    EXPECT_EQ(screen->contentLabel()->text(), "第一句。\n第二句。");
    EXPECT_EQ(screen->contentLabel()->frame().width(), 290);
    EXPECT_GT(screen->contentLabel()->frame().height(), 30);  // two lines

    // The store identifier is set before the tap, and the tapped row opens exactly the URL that
    // AppStore reports for its store page.
    AppStore::shared().setStoreIdentifier("1234");
    ASSERT_TRUE(driver.tap("给我们评分").ok());
    EXPECT_EQ(Application::shared().openedURLs(), std::vector<std::string>{AppStore::shared().storePageURL()});
}

TEST_F(AboutViewControllerTest, LogosAreDecodedOffTheMainThreadAndARefusedOneIsNotKept) {
    const std::string manyScans = pictures.url("/many-scans.jpg");
    const std::string cmyk = pictures.url("/cmyk.jpg");
    RemoteImageTestApi::HeldDecodes held;
    auto screen =
        open(Value::dictionary({{"logos", Value::array({logo("/many-scans.jpg", "题库"), logo("/cmyk.jpg", "教研")})},
                                {"content", "关于本题库"}}));
    // The many-scan logo is refused from its bytes before any decode; the main loop runs on while the
    // other is with a decode worker.
    ASSERT_TRUE(runUntil([&] { return held.waiting() == 1; }));
    // While the CMYK decode is held, the screen is still not laid out, yet its title already
    // shows, so the main loop was not blocked.
    EXPECT_FALSE(screen->laidOut());
    EXPECT_TRUE(driver.shows("关于我们"));

    held.release();
    settle();
    // Only one decode ever started, so the refused logo never reached a worker.
    EXPECT_EQ(held.started(), 1);
    ASSERT_TRUE(screen->laidOut());
    // The refused logo takes no width and keeps its caption; its file is gone. The CMYK one shows.
    EXPECT_EQ(pictureFrames(screen), (std::vector<Rect>{Rect(55, 20, 0, 80), Rect(85, 20, 160, 80)}));
    for (const char* text : {"题库", "教研", "当前版本"}) EXPECT_TRUE(driver.shows(text)) << text;
    // The refused logo's bytes are removed from the disk cache, while the accepted one stays.
    EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(manyScans)));
    EXPECT_TRUE(std::filesystem::exists(ImageCacheTestApi::diskPath(cmyk)));
    // Logos are held with every other picture, by their pixels.
    EXPECT_NE(RemoteImage::memory().find(cmyk), nullptr);
    // 100 × 50 × 4 = 20000 bytes, four per pixel of the CMYK picture alone, so the refused logo
    // holds nothing in memory.
    EXPECT_EQ(RemoteImage::memory().usedBytes(), 100u * 50 * 4);
}

TEST_F(AboutViewControllerTest, WithoutLogosTheScreenIsLaidOutAtOnce) {
    auto screen = open(Value::dictionary({{"content", "关于本题库"}}));
    EXPECT_TRUE(screen->laidOut());
    EXPECT_TRUE(pictureFrames(screen).empty());
    EXPECT_TRUE(driver.shows("关于本题库"));
    // A null record, not just one without logos, is also laid out at once.
    EXPECT_TRUE(open(Value())->laidOut());
}

}  // namespace
