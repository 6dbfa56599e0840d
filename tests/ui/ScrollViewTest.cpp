#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "tests/ui/ViewTestFixture.h"

namespace {

// Writes down every callback, with whether a DidScroll came from a drag, a settling or code.
class RecordingScrollDelegate : public ScrollViewDelegate {
public:
    std::vector<std::string> events;
    std::shared_ptr<View> zoomView;

    static std::string number(double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    void scrollViewDidScroll(ScrollView& s) override {
        std::string by = s.isDragging() ? "drag" : s.isDecelerating() ? "settle" : "code";
        events.push_back("scroll " + number(s.contentOffset().x) + "," + number(s.contentOffset().y) + " " + by);
    }
    void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        events.push_back(std::string("didEndDragging ") + (decelerate ? "decelerate" : "stop"));
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { events.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { events.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { events.push_back("didEndScrollingAnimation"); }
    std::shared_ptr<View> viewForZooming(ScrollView&) override { return zoomView; }
    void scrollViewWillBeginZooming(ScrollView&, View*) override { events.push_back("willBeginZooming"); }
    void scrollViewDidZoom(ScrollView& s) override { events.push_back("didZoom " + number(s.zoomScale())); }
    void scrollViewDidEndZooming(ScrollView&, View*, double scale) override {
        events.push_back("didEndZooming " + number(scale));
    }
};

class ScrollViewTest : public ViewTestFixture {
protected:
    // A horizontal pager of three 320-point pages.
    std::shared_ptr<ScrollView> makePager() {
        auto pager = std::make_shared<ScrollView>(Rect(0, 0, 320, 480));
        pager->setPagingEnabled(true);
        pager->setContentSize(Size{960, 0});
        pager->setDelegate(delegate);
        return pager;
    }
    std::shared_ptr<RecordingScrollDelegate> delegate = std::make_shared<RecordingScrollDelegate>();
};

using Events = std::vector<std::string>;

struct PagingCase {
    const char* name;
    bool bounces;
    double startX;
    double dragX;  // the finger's move; negative moves the content forward
    Events events;
    double restX;
};

TEST_F(ScrollViewTest, UserDragsOnAPagerReportDraggingThenSettleOnAPage) {
    const std::vector<PagingCase> cases = {
        {"a short swipe turns one page",
         true, 0, -100,
         {"willBeginDragging", "scroll 100,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 320,0 settle", "didEndDecelerating"},
         320},
        {"a swipe back turns back",
         true, 320, 60,
         {"willBeginDragging", "scroll 260,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 0,0 settle", "didEndDecelerating"},
         0},
        {"a nudge under the threshold stays",
         true, 320, -5,
         {"willBeginDragging", "scroll 325,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 320,0 settle", "didEndDecelerating"},
         320},
        {"a long drag lands on the nearest page",
         false, 0, -500,
         {"willBeginDragging", "scroll 500,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 640,0 settle", "didEndDecelerating"},
         640},
        {"past the last page without bounce nothing moves",
         false, 640, -100,
         {"willBeginDragging", "didEndDragging stop"},
         640},
        {"past the last page with bounce it springs back",
         true, 640, -100,
         {"willBeginDragging", "scroll 740,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 640,0 settle", "didEndDecelerating"},
         640},
        {"exactly one page still decelerates, without a second move",
         true, 0, -320,
         {"willBeginDragging", "scroll 320,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "didEndDecelerating"},
         320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pager = makePager();
        pager->setBounces(c.bounces);
        pager->setContentOffset(Point{c.startX, 0});
        delegate->events.clear();
        EXPECT_TRUE(pager->simulateUserDrag(Point{c.dragX, 0}));
        EXPECT_EQ(delegate->events, c.events);
        EXPECT_EQ(pager->contentOffset(), (Point{c.restX, 0}));
        EXPECT_FALSE(pager->isDragging());
        EXPECT_FALSE(pager->isDecelerating());
    }
}

TEST_F(ScrollViewTest, PageTurnsByCodeNeverLookLikeTheUsers) {
    auto pager = makePager();

    pager->setContentOffset(Point{320, 0});
    EXPECT_EQ(delegate->events, (Events{"scroll 320,0 code"}));

    delegate->events.clear();
    pager->setContentOffset(Point{640, 0}, true);
    EXPECT_EQ(pager->contentOffset(), (Point{640, 0}));  // final value at once
    EXPECT_EQ(delegate->events, (Events{"scroll 640,0 code"}));
    RunLoop::main().advance(ScrollView::kAnimationDuration / 2);
    EXPECT_EQ(delegate->events.size(), 1u);
    RunLoop::main().advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(delegate->events, (Events{"scroll 640,0 code", "didEndScrollingAnimation"}));

    // The same offset again changes nothing and reports nothing.
    delegate->events.clear();
    pager->setContentOffset(Point{640, 0}, true);
    RunLoop::main().advance(1);
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(ScrollViewTest, AnAnimationOutlivingItsScrollViewIsHarmless) {
    auto pager = makePager();
    pager->setContentOffset(Point{320, 0}, true);
    pager.reset();
    delegate->events.clear();
    RunLoop::main().advance(1);
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(ScrollViewTest, AnAxisScrollsOnlyWhenItsContentIsLargerOrItAlwaysBounces) {
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
    scroll->setContentSize(Size{320, 300});
    scroll->setDelegate(delegate);

    scroll->simulateUserDrag(Point{-50, 80});
    EXPECT_EQ(delegate->events, (Events{"willBeginDragging", "didEndDragging stop"}));

    delegate->events.clear();
    scroll->setAlwaysBounceVertical(true);
    scroll->simulateUserDrag(Point{-50, 80});  // pulled down past the top, then back
    EXPECT_EQ(delegate->events, (Events{"willBeginDragging", "scroll 0,-80 drag", "didEndDragging decelerate",
                                        "willBeginDecelerating", "scroll 0,0 settle", "didEndDecelerating"}));

    delegate->events.clear();
    scroll->setScrollEnabled(false);
    EXPECT_FALSE(scroll->simulateUserDrag(Point{0, -80}));
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(ScrollViewTest, InsetsWidenTheRangeAndPullAnOutOfRangeOffsetBack) {
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
    scroll->setContentSize(Size{320, 1000});
    scroll->setContentInset(EdgeInsets{50, 0, 40, 0});
    EXPECT_EQ(scroll->minimumContentOffset(), (Point{0, -50}));
    EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 640}));

    scroll->simulateUserDrag(Point{0, -2000});  // a fling far past the end rests at the end
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 640}));

    scroll->setContentOffset(Point{0, -50});
    scroll->setContentInset(EdgeInsets{});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollViewTest, ZoomingScalesTheDelegatesViewAndTheContent) {
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 100, 100));
    delegate->zoomView = std::make_shared<View>(Rect(0, 0, 100, 100));
    scroll->addSubview(delegate->zoomView);
    scroll->setContentSize(Size{100, 100});
    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(2);
    scroll->setDelegate(delegate);

    scroll->setZoomScale(2, true);
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(delegate->zoomView->frame(), Rect(0, 0, 200, 200));
    EXPECT_EQ(scroll->contentSize(), (Size{200, 200}));
    EXPECT_EQ(scroll->contentOffset(), (Point{50, 50}));  // the centre stays in the middle
    EXPECT_EQ(delegate->events.back(), "didZoom 2");
    RunLoop::main().advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(delegate->events.back(), "didEndZooming 2");

    // Zooming to a point's rectangle goes to the largest scale, centred on it within the range.
    scroll->setZoomScale(1);
    scroll->zoomToRect(Rect(80, 10, 1, 1), false);
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentOffset(), (Point{100, 0}));

    // A pinch beyond the range stops at its end.
    delegate->events.clear();
    EXPECT_TRUE(scroll->simulateUserPinch(0.2));
    EXPECT_EQ(delegate->events.front(), "willBeginZooming");
    EXPECT_EQ(delegate->events.back(), "didEndZooming 1");
    EXPECT_EQ(delegate->zoomView->frame(), Rect(0, 0, 100, 100));

    // Without a view for zooming nothing zooms.
    delegate->zoomView.reset();
    delegate->events.clear();
    scroll->setZoomScale(2);
    EXPECT_FALSE(scroll->simulateUserPinch(2));
    EXPECT_EQ(scroll->zoomScale(), 1);
    EXPECT_TRUE(delegate->events.empty());
}

}  // namespace
