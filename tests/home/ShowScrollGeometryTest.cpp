// The image viewer's arithmetic on a 320 × 568 screen: thumbnail rectangles read as single precision
// (a missing one is a zero rectangle at the centre), the clamped index, a 1000 × 500 picture fitted to
// (0, 204, 320, 160), re-centring after a zoom, the double tap's spot, and the ring's text.

#include <gtest/gtest.h>

#include "home/ProgressBar.h"
#include "home/ShowScrollGeometry.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

// Every case uses this screen, whose centre is (160, 284).
const Size kScreen{320, 568};

TEST(ShowScrollGeometryTest, ThumbnailRectanglesAreReadAsSinglePrecisionAndAMissingOneSitsAtTheCentre) {
    const Value rects = Value::array(
        {Value::dictionary({{"x", "15.000000"}, {"y", "204.333333"}, {"width", "93.333333"}, {"height", "93.333333"}}),
         Value("not a rectangle")});
    // x is read as exactly 15. y and width equal the single-precision values widened to double,
    // not the double parse of the same text.
    const Rect first = ShowScrollGeometry::thumbnailRect(rects, 0, kScreen);
    EXPECT_EQ(first.x(), 15);
    EXPECT_EQ(first.y(), static_cast<double>(204.333333f));
    EXPECT_EQ(first.width(), static_cast<double>(93.333333f));
    // A non-dictionary entry, an index past the array and an absent array each give a zero-size
    // rectangle at the screen centre.
    EXPECT_EQ(ShowScrollGeometry::thumbnailRect(rects, 1, kScreen), Rect(160, 284, 0, 0));
    EXPECT_EQ(ShowScrollGeometry::thumbnailRect(rects, 7, kScreen), Rect(160, 284, 0, 0));
    EXPECT_EQ(ShowScrollGeometry::thumbnailRect(Value(), 0, kScreen), Rect(160, 284, 0, 0));

    struct Case {
        long long index;
        std::size_t count;
        std::size_t clamped;
    };
    // An index in range stays the same, one past the end gives count − 1 (5 of 5 gives 4), a
    // negative index gives 0, and a count of 0 gives 0.
    for (const Case& c : {Case{2, 5, 2}, Case{5, 5, 4}, Case{-1, 5, 0}, Case{3, 0, 0}, Case{0, 1, 0}})
        EXPECT_EQ(ShowScrollGeometry::clampedIndex(c.index, c.count), c.clamped) << c.index << " of " << c.count;
}

TEST(ShowScrollGeometryTest, PicturesAreCentredFittedAndRecentred) {
    // Centred: ((320 − 100) / 2, (568 − 50) / 2) = (110, 259).
    EXPECT_EQ(ShowScrollGeometry::centred({100, 50}, kScreen), Rect(110, 259, 100, 50));
    // Fitted to width 320: 500 × 320 / 1000 = 160 high at y = (568 − 160) / 2 = 204. A tall 500 ×
    // 1000 picture is 640 high at y = (568 − 640) / 2 = −36. A zero width gives height 0 at y 284.
    EXPECT_EQ(ShowScrollGeometry::fittedToWidth({1000, 500}, kScreen), Rect(0, 204, 320, 160));
    EXPECT_EQ(ShowScrollGeometry::fittedToWidth({500, 1000}, kScreen), Rect(0, -36, 320, 640));
    EXPECT_EQ(ShowScrollGeometry::fittedToWidth({0, 500}, kScreen), Rect(0, 284, 320, 0)) << "no division by zero";

    struct Case {
        const char* what;
        Rect frame;
        Rect recentred;
    };
    // Each axis smaller than the screen is centred: (320 − 160) / 2 = 80 and (568 − 80) / 2 = 244.
    // A 640-wide frame keeps its x and gets y = (568 − 320) / 2 = 124. A 1000-high frame gets y 0
    // and x = (320 − 200) / 2 = 60.
    const Case cases[] = {
        {"smaller both ways: centred", Rect(0, 0, 160, 80), Rect(80, 244, 160, 80)},
        {"zoomed 2x: wider and shorter", Rect(0, 0, 640, 320), Rect(0, 124, 640, 320)},
        {"wider keeps its x", Rect(-40, 10, 640, 320), Rect(-40, 124, 640, 320)},
        {"taller: at the top", Rect(30, 50, 200, 1000), Rect(60, 0, 200, 1000)},
    };
    for (const Case& c : cases) EXPECT_EQ(ShowScrollGeometry::recentred(c.frame, kScreen), c.recentred) << c.what;

    // The target is a 1 × 1 rectangle at the tapped point. For a picture taller than the screen
    // its y is 0 instead of the tap's.
    EXPECT_EQ(ShowScrollGeometry::zoomTarget({100, 300}, Rect(0, 204, 320, 160), kScreen), Rect(100, 300, 1, 1));
    EXPECT_EQ(ShowScrollGeometry::zoomTarget({100, 300}, Rect(0, 0, 320, 640), kScreen), Rect(100, 0, 1, 1));
}

TEST(ProgressBarTest, TheRingReadsWholePercentsOnceThereIsProgressAndZeroWithoutAnExpectedSize) {
    TestEnvironment environment;
    struct Case {
        std::int64_t received;
        std::int64_t expected;
        const char* text;
    };
    // The text is the share rounded to a whole percent: 37.4 gives 37%, 0.6 gives 1% and 99.9
    // gives 100%. An expected size of zero or below, or a negative received size, reads "0%".
    const Case cases[] = {
        {0, 1000, "0%"}, {1, 10000, "0%"}, {2, 10000, "0%"}, {374, 1000, "37%"},  {1000, 1000, "100%"},
        {500, 0, "0%"},  {500, -1, "0%"},  {-5, 1000, "0%"}, {999, 1000, "100%"}, {6, 1000, "1%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.received) + " of " + std::to_string(c.expected));
        auto ring = std::make_shared<ProgressBar>(Rect(0, 0, 30, 30));
        EXPECT_FALSE(ring->progressBar()) << "made by the first report";
        ring->setReceivedSize(c.received);
        ring->setExpectedSize(c.expected);
        ASSERT_TRUE(ring->progressBar());
        EXPECT_EQ(ring->progressBar()->centralLabel()->text(), c.text);
        // The ring fills the owner's 30 × 30 frame with line width 4.
        EXPECT_EQ(ring->progressBar()->frame(), Rect(0, 0, 30, 30));
        EXPECT_EQ(ring->progressBar()->lineWidth(), 4);
    }
}

}  // namespace
