// Question stem pictures on the practice screen against a loopback picture server: fetched while their
// page is shown or beside it, let go when the page is far and had back from the cache when it returns,
// and a picture declaring 60000 × 60000 pixels is a picture that could not be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/net/ImageCacheTestApi.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "practice/PageImageView.h"
#include "practice/PagePictures.h"
#include "tests/practice/PracticeScreenTest.h"
#include "tests/support/fixture/DeclaredSize.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/practice/PagePicturesTestApi.h"
#include "tests/support/ui/RemoteImageTestApi.h"
#include "platform/UsingPlatform.h"

namespace {

using practice_screen::PracticeScreenTest;

constexpr int kQuestions = 6;

class PagePicturesTest : public PracticeScreenTest {
protected:
    PagePicturesTest() {
        pictures.handlers().Get(R"(/pic/(\d+)\.png)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Image::withColor(Color::rgb(40, 90, 200), Size{20, 10})->pngData(), "image/png");
        });
        pictures.handlers().Get("/huge.jpg", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                jpegDeclaring(Image::withColor(Color::black(), Size{16, 16})->jpegData(0.5), 60000, 60000),
                "image/jpeg");
        });
        pictures.start();
    }

    // One group of plain questions, each with a stem picture: the first declares 60000 × 60000.
    Value suiteWithPictures() const {
        Value infos = Value::array();
        for (int i = 1; i <= kQuestions; ++i) {
            const std::string url = i == 1 ? pictures.url("/huge.jpg") : pictureUrl(i);
            infos.append(Value::dictionary(
                {{"info_status", false},
                 {"questions", Value::array({Value::dictionary(
                                   {{"qid", 70 + i},
                                    {"no", i},
                                    {"no_g", i},
                                    {"type", 1},
                                    {"correct", Value::array({"A"})},
                                    {"content", "第" + std::to_string(i) + "题"},
                                    {"img", Value::dictionary({{"url", url}, {"width", 100}, {"height", 50}})},
                                    {"opt", Value::array({Value::dictionary({{"k", "A"}, {"c", "对"}}),
                                                          Value::dictionary({{"k", "B"}, {"c", "错"}})})},
                                    {"notes", Value::dictionary({{"me", Value::array()}})}})})}}));
        }
        return Value::dictionary(
            {{"suitdata",
              Value::dictionary(
                  {{"id", 701},
                   {"title", "配图练习"},
                   {"last_group", 0},
                   {"last_infos", 0},
                   {"last_question", 0},
                   {"groups", Value::array({Value::dictionary({{"title", "第一组"}, {"infos", infos}})})}})}});
    }
    std::string pictureUrl(int question) const { return pictures.url("/pic/" + std::to_string(question) + ".png"); }

    // How often each picture was asked of the server.
    std::map<std::string, int> fetches() {
        std::map<std::string, int> counts;
        for (const std::string& path : pictures.paths()) ++counts[path];
        return counts;
    }
    // The stem pictures on the pager, by URL.
    static std::map<std::string, std::shared_ptr<PageImageView>> stems(const std::shared_ptr<View>& root) {
        std::map<std::string, std::shared_ptr<PageImageView>> found;
        std::vector<std::shared_ptr<View>> pending{root};
        while (!pending.empty()) {
            auto view = pending.back();
            pending.pop_back();
            if (auto picture = std::dynamic_pointer_cast<PageImageView>(view)) found[picture->pictureURL()] = picture;
            for (const auto& sub : view->subviews()) pending.push_back(sub);
        }
        return found;
    }
    void page(SwipeDirection direction, int times, const std::shared_ptr<ScrollView>& pager) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(driver.swipe(pager, direction).ok());
            driver.advance(1);
            settle();
        }
    }

    TestServer pictures;
};

TEST_F(PagePicturesTest, StemPicturesFollowThePageShownAndAnOversizedOneIsNotKept) {
    auto screen = open(suiteWithPictures());
    ASSERT_TRUE(screen);
    settle();
    const auto pager = screen->itemScroll();
    ASSERT_TRUE(pager);
    EXPECT_TRUE(driver.shows("第1题")) << "the screen carries on";

    // Page 1 shown: its picture (refused) and its neighbour's, none further on.
    auto counts = fetches();
    EXPECT_EQ(counts["/huge.jpg"], 1);
    EXPECT_EQ(counts["/pic/2.png"], 1);
    for (int i = 3; i <= kQuestions; ++i) EXPECT_EQ(counts["/pic/" + std::to_string(i) + ".png"], 0) << i;
    EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(pictures.url("/huge.jpg"))));
    auto shown = stems(pager);
    ASSERT_TRUE(shown.count(pictures.url("/huge.jpg")));
    EXPECT_EQ(shown[pictures.url("/huge.jpg")]->image(), nullptr) << "nothing shown for a refused picture";

    // Three pages on: pages 3 to 5 have theirs, page 2 let its picture go.
    page(SwipeDirection::Left, 3, pager);
    counts = fetches();
    for (int i = 3; i <= 5; ++i) EXPECT_EQ(counts["/pic/" + std::to_string(i) + ".png"], 1) << i;
    EXPECT_EQ(counts["/pic/6.png"], 0);
    shown = stems(pager);
    ASSERT_TRUE(shown.count(pictureUrl(2)));
    EXPECT_EQ(shown[pictureUrl(2)]->image(), nullptr);
    ASSERT_TRUE(shown.count(pictureUrl(4)));
    ASSERT_TRUE(shown[pictureUrl(4)]->image());
    EXPECT_EQ(shown[pictureUrl(4)]->image()->pixelWidth(), 20);

    // Back to page 2: its picture comes back from the cache, without a request.
    page(SwipeDirection::Right, 2, pager);
    shown = stems(pager);
    ASSERT_TRUE(shown[pictureUrl(2)]->image());
    EXPECT_EQ(shown[pictureUrl(2)]->image()->pixelWidth(), 20);
    EXPECT_EQ(fetches()["/pic/2.png"], 1);
}

// A page swiped away while its picture waits for a decode worker drops that decode; the picture comes
// back from the disk when the page comes near again.
TEST_F(PagePicturesTest, APageSwipedAwayBeforeItsDecodeStartedDropsTheDecode) {
    auto screen = open(suiteWithPictures());
    ASSERT_TRUE(screen);
    settle();  // page 2's picture, fetched once its page is built
    const auto pager = screen->itemScroll();
    ASSERT_TRUE(pager);
    RemoteImageTestApi::HeldDecodes held;
    const auto swipe = [&](SwipeDirection direction) {
        ASSERT_TRUE(driver.swipe(pager, direction).ok());
        driver.advance(1);
    };
    // On page 2, page 3's picture holds one worker; on page 3, page 4's holds the other; on page 4, page
    // 5's is fetched and waits for a worker.
    swipe(SwipeDirection::Left);
    ASSERT_TRUE(runUntil([&] { return held.waiting() == 1; }));
    swipe(SwipeDirection::Left);
    ASSERT_TRUE(runUntil([&] { return held.waiting() == 2; }));
    swipe(SwipeDirection::Left);
    ASSERT_TRUE(runUntil([&] { return fetches()["/pic/5.png"] == 1; }));
    // Back on page 3: page 5 is far.
    swipe(SwipeDirection::Right);
    EXPECT_TRUE(driver.shows("第3题"));

    held.release();
    settle();
    EXPECT_EQ(held.started(), 2) << "page 5's picture was not decoded";
    auto shown = stems(pager);
    EXPECT_EQ(shown[pictureUrl(5)]->image(), nullptr);
    ASSERT_TRUE(shown[pictureUrl(4)]->image());

    // On page 4 again, page 5's picture is near.
    page(SwipeDirection::Left, 1, pager);
    shown = stems(pager);
    ASSERT_TRUE(shown[pictureUrl(5)]->image());
    EXPECT_EQ(shown[pictureUrl(5)]->image()->pixelWidth(), 20);
    EXPECT_EQ(held.started(), 3);
    EXPECT_EQ(fetches()["/pic/5.png"], 1) << "from the disk";
}

// A pager keeps every page it built: a page change looks at the pages near the page shown before and
// now, not at all the kept ones, so it costs the same on the last page as on the second.
TEST(PagePicturesWalkTest, APageChangeLooksOnlyAtThePagesNearThePageShownBeforeAndNow) {
    constexpr double kWidth = 100;
    constexpr int kPages = 300;
    auto pager = std::make_shared<ScrollView>(Rect(0, 0, kWidth, kWidth));
    for (int i = 0; i < kPages; ++i) {
        auto page = std::make_shared<View>(Rect(i * kWidth, 0, kWidth, kWidth));
        page->addSubview(std::make_shared<PageImageView>(Rect(0, 0, 10, 10)));
        pager->addSubview(page);
    }
    pager->setContentSize(Size{kPages * kWidth, kWidth});
    PagePictures::watch(pager);
    const auto watcher = PagePictures::of(*pager->subviews().front()->subviews().front());
    ASSERT_TRUE(watcher);
    pager->setContentOffset(Point{kWidth, 0});  // the first change knows no page shown before: all of them

    struct Change {
        int to;
        std::size_t walked;
    };
    // One page on: the pages around the old and the new page (four). A jump: three around each (six).
    const Change changes[] = {{2, 4}, {3, 4}, {250, 6}, {251, 4}, {299, 5}, {0, 4}};
    for (const Change& change : changes) {
        const std::size_t walked = PagePicturesTestApi::pagesWalkedBy(*watcher, [&] {
            pager->setContentOffset(Point{change.to * kWidth, 0});
        });
        EXPECT_EQ(walked, change.walked) << "to page " << change.to;
    }
}

}  // namespace
