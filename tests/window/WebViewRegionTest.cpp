// Where a page shows, without a display: its web view's frame in window pixels, cut to its clipping
// ancestors and less whatever is painted after it and paints something there: a side menu, an alert's
// dimmed backdrop, a label; not a transparent container, not the page's own views, not views under it.

#include "platform/window/WebViewRegion.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/window/ScreenFit.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

using Rects = std::vector<Rect>;

class WebViewRegionTest : public ::testing::Test {
protected:
    void SetUp() override {
        root->addSubview(below);
        root->addSubview(page);
    }

    // The region as rectangles, in window pixels.
    Rects shown() const {
        const WebViewRegion::Region region = WebViewRegion::of(*page, *root, fit);
        Rects rects;
        for (int i = 0; i < cairo_region_num_rectangles(region.get()); ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(region.get(), i, &r);
            rects.emplace_back(r.x, r.y, r.width, r.height);
        }
        return rects;
    }
    static std::shared_ptr<View> filled(Rect frame, Color color) {
        auto view = std::make_shared<View>(frame);
        view->setBackgroundColor(color);
        return view;
    }

    TestEnvironment environment;
    ScreenFit fit{Size{320, 568}, 2};
    std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 320, 568));
    std::shared_ptr<View> below = filled(Rect(0, 0, 320, 568), Color::white());
    std::shared_ptr<WebView> page = std::make_shared<WebView>(Rect(0, 100, 320, 200));
};

TEST_F(WebViewRegionTest, AnUncoveredPageShowsWholeAndWhatIsInsideOrUnderItCutsNothing) {
    EXPECT_EQ(shown(), (Rects{Rect(0, 200, 640, 400)}));
    page->addSubview(filled(Rect(0, 0, 320, 50), Color::black()));  // the page's own
    auto clear = std::make_shared<View>(Rect(0, 0, 320, 568));      // a transparent container on top
    root->addSubview(clear);
    EXPECT_EQ(shown(), (Rects{Rect(0, 200, 640, 400)}));

    clear->addSubview(std::make_shared<Label>(Rect(10, 110, 50, 20)));  // no text: paints nothing
    EXPECT_EQ(shown(), (Rects{Rect(0, 200, 640, 400)}));
    auto label = std::make_shared<Label>(Rect(10, 110, 50, 20));
    label->setText("标题");
    clear->addSubview(label);
    EXPECT_EQ(shown(),
              (Rects{Rect(0, 200, 640, 20), Rect(0, 220, 20, 40), Rect(120, 220, 520, 40), Rect(0, 260, 640, 340)}));
}

TEST_F(WebViewRegionTest, ASideMenuAndADimmedBackdropOnTopTakeTheirPlaceFromThePage) {
    auto menu = filled(Rect(0, 0, 260, 568), Color::white());
    root->addSubview(menu);
    EXPECT_EQ(shown(), (Rects{Rect(520, 200, 120, 400)}));

    menu->setHidden(true);
    EXPECT_EQ(shown(), (Rects{Rect(0, 200, 640, 400)}));
    auto backdrop = filled(Rect(0, 0, 320, 568), Color::black().withAlpha(0.4));
    root->addSubview(backdrop);
    EXPECT_TRUE(shown().empty());
    backdrop->setAlpha(0);
    EXPECT_EQ(shown().size(), 1u) << "a backdrop faded out hides nothing";
}

TEST_F(WebViewRegionTest, ClippingAncestorsAndHiddenOnesDecideWhatIsLeftOfThePage) {
    auto pager = std::make_shared<View>(Rect(0, 100, 320, 100));
    pager->setClipsToBounds(true);
    pager->setBoundsOrigin(Point{320, 0});  // scrolled to its second page
    auto second = std::make_shared<WebView>(Rect(300, 0, 320, 100));
    pager->addSubview(second);
    root->addSubview(pager);
    const WebViewRegion::Region region = WebViewRegion::of(*second, *root, fit);
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region.get(), &extents);
    EXPECT_EQ(Rect(extents.x, extents.y, extents.width, extents.height), Rect(0, 200, 600, 200));

    pager->setHidden(true);
    EXPECT_TRUE(cairo_region_is_empty(WebViewRegion::of(*second, *root, fit).get()));
    page->removeFromSuperview();
    EXPECT_TRUE(shown().empty()) << "not in the window's tree";
}

TEST_F(WebViewRegionTest, TheRegionFollowsTheScreensFitInTheWindow) {
    fit.fitInto(Size{960, 1136});
    EXPECT_EQ(shown(), (Rects{Rect(160, 200, 640, 400)}));
    fit.fitInto(Size{480, 852});
    EXPECT_EQ(shown(), (Rects{Rect(0, 150, 480, 300)}));
}

}  // namespace
