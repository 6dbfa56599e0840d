// The banner pager's pages and page dots on home's header.

#include <gtest/gtest.h>

#include "home/BannerPagerLayout.h"
#include "platform/ui/WebViewError.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(BannerPagerLayoutTest, DotsForTwoBannersOrMoreAboveTheBottomOrAtTheTopOfANarrowScreen) {
    struct Case {
        double width;
        std::size_t banners;
        Size content;
        bool dots;
        Rect dotsFrame;
    };
    const Case cases[] = {
        {375, 1, {375, 262.5}, false, Rect(0, 232.5, 375, 30)}, {375, 2, {750, 262.5}, true, Rect(0, 232.5, 375, 30)},
        {320, 2, {640, 224}, true, Rect(0, 0, 320, 30)},        {321, 3, {963, 224.7}, true, Rect(0, 194.7, 321, 30)},
        {375, 0, {0, 262.5}, false, Rect(0, 232.5, 375, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " points, " << c.banners << " banners");
        const BannerPagerLayout pager(c.width, c.banners);
        EXPECT_EQ(pager.frame().width(), c.width);
        EXPECT_DOUBLE_EQ(pager.frame().height(), c.content.height);
        EXPECT_DOUBLE_EQ(pager.contentSize().width, c.content.width);
        EXPECT_DOUBLE_EQ(pager.contentSize().height, c.content.height);
        EXPECT_EQ(pager.showsDots(), c.dots);
        EXPECT_DOUBLE_EQ(pager.dotsFrame().y(), c.dotsFrame.y());
        EXPECT_EQ(pager.dotsFrame().width(), c.dotsFrame.width());
        EXPECT_EQ(pager.dotsFrame().height(), 30);
    }
    // Page 1 starts one full width in, at x 375.
    EXPECT_EQ(BannerPagerLayout(375, 2).pageFrame(1), Rect(375, 0, 375, 262.5));
}

TEST(BannerPagerLayoutTest, ThePageAtRestMovesTheDotsOnlyWhenItChanges) {
    BannerPagerLayout pager(375, 3);
    // settle answers whether the page at rest changed, so an offset of 0 while already on page 0
    // gives false.
    EXPECT_FALSE(pager.settle(0));
    EXPECT_FALSE(pager.settle(374.9)) << "the integer part of the offset over the width";
    EXPECT_TRUE(pager.settle(375));
    EXPECT_EQ(pager.currentPage(), 1u);
    // 5000 / 375 is 13, past the three pages, so it is clamped to page 2; −40 clamps to page 0,
    // which is still a change from page 2.
    EXPECT_TRUE(pager.settle(5000));
    EXPECT_EQ(pager.currentPage(), 2u) << "an offset past the pages is the last page";
    EXPECT_TRUE(pager.settle(-40));
    EXPECT_EQ(pager.currentPage(), 0u);

    BannerPagerLayout empty(0, 2);
    EXPECT_FALSE(empty.settle(100)) << "no width to divide by";
    EXPECT_EQ(empty.currentPage(), 0u);
}

TEST(BannerPagerLayoutTest, OnlyARealFailureInThePagerShownFreezesIt) {
    using Kind = WebViewError::Kind;
    struct Case {
        Kind kind;
        bool inCurrentPager;
        bool freezes;
    };
    for (const Case& c :
         {Case{Kind::Network, true, true}, Case{Kind::HttpStatus, true, true}, Case{Kind::Cancelled, true, false},
          Case{Kind::Interrupted, true, false}, Case{Kind::Network, false, false}}) {
        WebViewError error;
        error.kind = c.kind;
        // Network and HTTP status failures freeze only the pager shown; cancelled and interrupted
        // loads never do, and no failure in an earlier pager does.
        EXPECT_EQ(BannerPagerLayout::freezes(error, c.inCurrentPager), c.freezes)
            << static_cast<int>(c.kind) << (c.inCurrentPager ? " shown" : " earlier pager");
    }

    BannerPagerLayout pager(375, 2);
    // A frozen pager has no content size and no dots.
    pager.freeze();
    EXPECT_EQ(pager.contentSize(), Size{});
    EXPECT_FALSE(pager.showsDots());
}

}  // namespace
