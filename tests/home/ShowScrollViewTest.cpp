// The image viewer on a 320 × 568 screen against a loopback picture server: opened at picture 2 of 5 it
// builds that page only, its ring follows the download, the 1000 × 500 picture ends at (0, 204, 320, 160);
// other pages are built when swiped to; double taps and a pinch zoom; a single tap closes it onto the
// thumbnail of the picture shown. One picture, a clamped index and a missing rectangle.

#include "home/ShowScrollView.h"

#include <gtest/gtest.h>

#include "home/ProgressBar.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/home/GuideScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// SetUp shows the guide stack before each case, so `window` is there for the viewer to be placed
// on.
class ShowScrollViewTest : public GuideScreenTest {
protected:
    void SetUp() override {
        GuideScreenTest::SetUp();
        showGuideStack();
    }

    // A viewer of `sizes` pictures with tiles of a card as thumbnail rectangles, opened at `index`.
    std::shared_ptr<ShowScrollView> open(const std::vector<std::pair<int, int>>& sizes, long long index,
                                         Value rects = Value()) {
        // The full and thumbnail URL lists follow the order of the picture records.
        const Value list = images(sizes);
        std::vector<std::string> full;
        std::vector<std::string> thumbs;
        for (const Value& image : list.items()) {
            full.push_back(image["image_url"].text());
            thumbs.push_back(image["thumb_url"].text());
        }
        // The default rectangles tile a three-column card: tile i is at x = 15 + 98.333333 ×
        // column and y = 300 + 98.333333 × row, 93.333333 square; tile 1, for example, is at
        // (113.333333, 300). Passing an empty array skips this and leaves no rectangles at all.
        if (!rects.exists()) {
            rects = Value::array();
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const std::size_t column = i % 3;
                const std::size_t row = i / 3;
                rects.append(Value::dictionary({{"x", std::to_string(15 + 98.333333 * static_cast<double>(column))},
                                                {"y", std::to_string(300 + 98.333333 * static_cast<double>(row))},
                                                {"width", "93.333333"},
                                                {"height", "93.333333"}}));
            }
        }
        // The viewer is screen-sized. The index and the three arrays are set before showImageView,
        // which builds and shows it.
        viewer = std::make_shared<ShowScrollView>(Screen::main().bounds());
        viewer->setCurrenIndex(index);
        viewer->setImageUrlArray(full);
        viewer->setThumbUrlArray(thumbs);
        viewer->setImageArray(rects);
        viewer->showImageView();
        return viewer;
    }
    // Reads "(none)" when the page has no ring or the ring has no bar yet.
    std::string ringText(std::size_t page) const {
        auto ring = viewer->pageRing(page);
        return ring && ring->progressBar() ? ring->progressBar()->centralLabel()->text() : "(none)";
    }
    // True only while the viewer is a direct subview of the window.
    bool onWindow() const {
        for (const auto& view : window->subviews())
            if (view == viewer) return true;
        return false;
    }
    void doubleTap(Point at) {
        ASSERT_TRUE(driver.tapAt(at));
        ASSERT_TRUE(driver.tapAt(at));
        // Waiting the scroll animation's duration lets the zoom finish before the caller checks
        // it.
        driver.advance(ScrollView::kAnimationDuration);
    }

    // The viewer from the latest open; each open replaces it.
    std::shared_ptr<ShowScrollView> viewer;
};

// A 1000 × 500 picture fitted to width 320 is 160 high at y (568 − 160) / 2 = 204.
const Rect kFitted(0, 204, 320, 160);
const Point kCentre{160, 284};

TEST_F(ShowScrollViewTest, OpenedAtPictureTwoOfFiveItBuildsThatPageAndShowsTheDownloadOnItsRing) {
    holdHalfOfFullPictures();
    open({{640, 640}, {800, 800}, {1000, 500}, {1000, 500}, {600, 900}}, 2);
    ASSERT_TRUE(onWindow());
    EXPECT_EQ(viewer->frame(), window->bounds());
    EXPECT_EQ(viewer->bgView()->alpha(), ShowScrollView::kBackdropAlpha);
    // The pager reaches 10 past each screen edge, so pages are 340 apart: content 340 × 5 = 1700,
    // offset 2 × 340 = 680, and page 2 at 680 + 10 = 690 with width 320. Its tag is the index plus
    // one.
    EXPECT_EQ(viewer->roootScroll()->frame(), Rect(-10, 0, 340, 568));
    EXPECT_EQ(viewer->roootScroll()->contentSize(), (Size{340 * 5, 0}));
    EXPECT_EQ(viewer->roootScroll()->contentOffset().x, 680);
    // Built pages are recorded by index as text; only page 2 exists so far.
    EXPECT_EQ(viewer->endScrollArray(), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(viewer->page(1));
    EXPECT_FALSE(viewer->page(3));
    ASSERT_TRUE(viewer->pageControl());
    EXPECT_EQ(viewer->pageControl()->currentPage(), 2);
    EXPECT_EQ(viewer->page(2)->frame(), Rect(690, 0, 320, 568));
    EXPECT_EQ(viewer->page(2)->tag(), 3);
    // The thumbnail has grown from the card to the centre at its own size.
    const auto thumb = static_cast<double>(93.333333f);
    // The thumbnail's single-precision size is centred: (320 − 93.33) / 2 and (568 − 93.33) / 2.
    EXPECT_EQ(viewer->pageImage(2)->frame(), Rect((320 - thumb) / 2, (568 - thumb) / 2, thumb, thumb));

    // With the full pictures held, the ring stops at half of the download.
    ASSERT_TRUE(runUntil([&] { return ringText(2) == "50%"; })) << "the ring shows " << ringText(2);
    // The 30 × 30 ring is centred: 160 − 15 = 145 and 284 − 15 = 269.
    EXPECT_EQ(viewer->pageRing(2)->frame(), Rect(145, 269, 30, 30));
    EXPECT_GT(viewer->pageRing(2)->expectedSize(), 0);

    // Once the download completes, the ring is removed and the picture takes its fitted frame; its
    // image is set within a second.
    pictures.release();
    settle();
    EXPECT_FALSE(viewer->pageRing(2)) << "the ring goes with the download";
    EXPECT_EQ(viewer->imageSize(), (Size{1000, 500}));
    EXPECT_EQ(viewer->pageImage(2)->frame(), kFitted);
    driver.advance(1);
    ASSERT_TRUE(viewer->pageImage(2)->image());
    EXPECT_EQ(viewer->pageImage(2)->image()->name(), images({{1000, 500}})[0]["image_url"].text());
}

TEST_F(ShowScrollViewTest, SwipedPagesAreBuiltCentredAtThumbnailSizeAndZoomByDoubleTapAndPinch) {
    // Page 2 settles with its picture before pictures are held, so only the swiped-to page 3 waits
    // at thumbnail size.
    open({{640, 640}, {800, 800}, {1000, 500}, {1200, 600}, {600, 900}}, 2);
    settle();
    holdHalfOfFullPictures();
    ASSERT_TRUE(driver.swipe(viewer->roootScroll(), SwipeDirection::Left));
    driver.advance(1);
    EXPECT_EQ(viewer->currenIndex(), 3u);
    EXPECT_EQ(viewer->pageControl()->currentPage(), 3);
    EXPECT_EQ(viewer->endScrollArray(), (std::vector<std::string>{"2", "3"}));
    const auto thumb = static_cast<double>(93.333333f);
    EXPECT_EQ(viewer->pageImage(3)->frame(), Rect((320 - thumb) / 2, (568 - thumb) / 2, thumb, thumb));
    pictures.release();
    settle();
    EXPECT_EQ(viewer->pageImage(3)->frame(), kFitted);

    // A double tap at the centre zooms to 2x: 640 × 320 at y (568 − 320) / 2 = 124, which is also
    // the page's content size.
    doubleTap(kCentre);
    EXPECT_EQ(viewer->zoomScale(), 2);
    EXPECT_EQ(viewer->page(3)->zoomScale(), 2);
    EXPECT_EQ(viewer->pageImage(3)->frame(), Rect(0, 124, 640, 320)) << "twice as large, centred again";
    EXPECT_EQ(viewer->page(3)->contentSize(), (Size{640, 320}));

    doubleTap(kCentre);
    EXPECT_EQ(viewer->zoomScale(), 1);
    EXPECT_EQ(viewer->pageImage(3)->frame(), kFitted);

    // A pinch to about 1.5x. A double tap from a scale below 2x goes to 2x rather than back to 1x.
    ASSERT_TRUE(driver.pinch(viewer->page(3), 1.5));
    driver.advance(ScrollView::kAnimationDuration);
    EXPECT_NEAR(viewer->zoomScale(), 1.5, 0.1);
    doubleTap(kCentre);
    EXPECT_EQ(viewer->zoomScale(), 2) << "from a pinch below 2x a double tap goes to 2x";

    // Leaving a zoomed page: the picture is dragged to its left edge, then the pager turns; the tracked
    // zoom is 1 again and the page left behind is back at 1x.
    ASSERT_TRUE(driver.swipe(viewer->roootScroll(), SwipeDirection::Right));
    // The first swipe only moves the zoomed picture to its left edge; the index is still 3.
    driver.advance(1);
    EXPECT_EQ(viewer->currenIndex(), 3u);
    EXPECT_EQ(viewer->page(3)->contentOffset().x, 0);
    // The second swipe turns the pager, resets the tracked zoom and returns page 3 to 1x.
    ASSERT_TRUE(driver.swipe(viewer->roootScroll(), SwipeDirection::Right));
    driver.advance(1);
    EXPECT_EQ(viewer->currenIndex(), 2u);
    EXPECT_EQ(viewer->zoomScale(), 1);
    EXPECT_EQ(viewer->page(3)->zoomScale(), 1);
    EXPECT_EQ(viewer->pageImage(3)->frame(), kFitted);
    EXPECT_FALSE(viewer->page(1)) << "a neighbour is built only when shown";
}

TEST_F(ShowScrollViewTest, ASingleTapShrinksThePictureShownOntoItsOwnThumbnailAndTheViewerLeaves) {
    // Three pictures, opened at 0 and swiped to 1, so the picture must close onto tile 1 rather
    // than tile 0.
    open({{1000, 500}, {1000, 500}, {1000, 500}}, 0);
    settle();
    ASSERT_TRUE(driver.swipe(viewer->roootScroll(), SwipeDirection::Left));
    driver.advance(1);
    settle();
    const std::shared_ptr<ImageView> picture = viewer->pageImage(1);

    ASSERT_TRUE(driver.tapAt(kCentre));
    // Waiting past the maximum tap interval makes the tap count as a single tap, not half of a
    // double tap.
    driver.advance(TapGestureRecognizer::kMaximumTapInterval + 0.01);
    EXPECT_EQ(picture->superview(), viewer) << "moved onto the viewer";
    EXPECT_EQ(picture->frame(), Rect(static_cast<double>(113.333333f), 300, static_cast<double>(93.333333f),
                                     static_cast<double>(93.333333f)))
        << "the second tile of the card";
    // The backdrop is clear and the viewer clips while the picture moves. After kMoveDuration the
    // viewer has left the window and has no subviews.
    EXPECT_EQ(viewer->bgView()->alpha(), 0);
    EXPECT_TRUE(viewer->clipsToBounds());
    ASSERT_TRUE(onWindow());
    driver.advance(ShowScrollView::kMoveDuration);
    EXPECT_FALSE(onWindow());
    EXPECT_TRUE(viewer->subviews().empty());
}

TEST_F(ShowScrollViewTest, OnePictureHasNoPageControlAndABadIndexOrAMissingRectangleIsSafe) {
    // One picture: no page control and one 340-wide page.
    open({{1000, 500}}, 0);
    EXPECT_FALSE(viewer->pageControl());
    EXPECT_EQ(viewer->roootScroll()->contentSize(), (Size{340, 0}));
    settle();

    // An index past the pictures shows the last; without rectangles a picture closes onto the centre.
    open({{1000, 500}, {500, 1000}}, 9, Value::array());
    // Index 9 of 2 is clamped to 1, and only that page is built.
    EXPECT_EQ(viewer->currenIndex(), 1u);
    EXPECT_EQ(viewer->endScrollArray(), (std::vector<std::string>{"1"}));
    // With no rectangles the picture starts as a zero rectangle at the centre, then fits the tall
    // 500 × 1000 picture at y −36.
    EXPECT_EQ(viewer->pageImage(1)->frame(), Rect(160, 284, 0, 0));
    settle();
    EXPECT_EQ(viewer->pageImage(1)->frame(), Rect(0, -36, 320, 640));
    ASSERT_TRUE(driver.tapAt(kCentre));
    driver.advance(TapGestureRecognizer::kMaximumTapInterval + 0.01);
    // The single tap moves the picture onto the viewer as its last subview, shrunk back to the
    // centre's zero rectangle.
    EXPECT_EQ(viewer->subviews().back()->frame(), Rect(160, 284, 0, 0));

    // A viewer given no pictures is not added to any view when shown.
    auto none = std::make_shared<ShowScrollView>(Screen::main().bounds());
    none->showImageView();
    EXPECT_FALSE(none->superview()) << "nothing to show";
}

}  // namespace
