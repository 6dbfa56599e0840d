/*
 * Tests ScrollView through a delegate that turns every callback into a string and tags each
 * DidScroll as a drag, a settling or code, so each test can compare exact event orders. The
 * fixture puts pagers and plain scroll views into the touch fixture's window and drives them with
 * one-move drags. A table of paging cases checks both the offset right after the finger lifts and
 * the offset after the settling time on the main run loop. Other tests cover settle timing, taking
 * a touch from a button, scrolls by code, axis rules, nested scroll views, insets and zooming.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// Writes down every callback, with whether a DidScroll came from a drag, a settling or code.
class RecordingScrollDelegate : public ScrollViewDelegate {
public:
    // Callbacks in arrival order, one string each; tests clear it whenever earlier calls would get
    // in the way.
    std::vector<std::string> events;
    // Returned from viewForZooming; while it is null the zooming test expects no zooming and no
    // events at all.
    std::shared_ptr<View> zoomView;

    // Default stream formatting, so whole values print without decimals ("320", "2"), matching the
    // expected strings.
    static std::string number(double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    void scrollViewDidScroll(ScrollView& s) override {
        // Dragging is checked first, so a scroll during a drag is "drag" even if settling were
        // also reported.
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

// The window, drag, send and driver used below come from TouchTestFixture.
class ScrollViewTest : public TouchTestFixture {
protected:
    // A horizontal pager of three 320-point pages.
    std::shared_ptr<ScrollView> makePager() {
        // 320 wide with 960 of content is three pages; a content height of 0 is no larger than the
        // 480 frame, so only the horizontal axis scrolls.
        auto pager = std::make_shared<ScrollView>(Rect(0, 0, 320, 480));
        pager->setPagingEnabled(true);
        pager->setContentSize(Size{960, 0});
        pager->setDelegate(delegate);
        window->addSubview(pager);
        return pager;
    }
    std::shared_ptr<ScrollView> makeScroll(Rect frame) {
        auto scroll = std::make_shared<ScrollView>(frame);
        window->addSubview(scroll);
        return scroll;
    }
    // A finger dragging by `by` in one move from the middle of the screen.
    void dragBy(Point by) { drag(Point{160, 240}, {by}); }
    // One delegate per test, shared by every pager made in it; the case loop clears it before each
    // drag.
    std::shared_ptr<RecordingScrollDelegate> delegate = std::make_shared<RecordingScrollDelegate>();
};

using Events = std::vector<std::string>;

// startX is the offset set before the drag; restX is expected both at once after the drag and
// after the settling time.
struct PagingCase {
    const char* name;
    bool bounces;
    double startX;
    double dragX;  // the finger's move; negative moves the content forward
    Events events;
    double restX;
};

TEST_F(ScrollViewTest, UserDragsOnAPagerReportDraggingThenSettleOnAPage) {
    // Traced: -100 from 0 drags to 100 and turns to 320; +60 from 320 drags to 260 and turns back
    // to 0; -9 reaches 329 and settles on 320; -5 raises no events; -500 without bounce drags to
    // 500 and lands on 640; at 640 without bounce -100 moves nothing and ends with "stop"; with
    // bounce it reaches 740 and springs to 640; -320 already rests on 320, so no settle scroll.
    const std::vector<PagingCase> cases = {
        {"a short swipe turns one page",
         true,
         0,
         -100,
         {"willBeginDragging", "scroll 100,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 320,0 settle", "didEndDecelerating"},
         320},
        {"a swipe back turns back",
         true,
         320,
         60,
         {"willBeginDragging", "scroll 260,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 0,0 settle", "didEndDecelerating"},
         0},
        {"a nudge under the paging threshold stays",
         true,
         320,
         -9,
         {"willBeginDragging", "scroll 329,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 320,0 settle", "didEndDecelerating"},
         320},
        {"a move shorter than a drag is no drag", true, 320, -5, {}, 320},
        {"a long drag lands on the nearest page",
         false,
         0,
         -500,
         {"willBeginDragging", "scroll 500,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 640,0 settle", "didEndDecelerating"},
         640},
        {"past the last page without bounce nothing moves",
         false,
         640,
         -100,
         {"willBeginDragging", "didEndDragging stop"},
         640},
        {"past the last page with bounce it springs back",
         true,
         640,
         -100,
         {"willBeginDragging", "scroll 740,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "scroll 640,0 settle", "didEndDecelerating"},
         640},
        {"exactly one page still decelerates, without a second move",
         true,
         0,
         -320,
         {"willBeginDragging", "scroll 320,0 drag", "didEndDragging decelerate", "willBeginDecelerating",
          "didEndDecelerating"},
         320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pager = makePager();
        pager->setBounces(c.bounces);
        // Set before the clear, so the "code" scroll this raises is dropped from the compared
        // events.
        pager->setContentOffset(Point{c.startX, 0});
        delegate->events.clear();
        dragBy(Point{c.dragX, 0});
        // The rest offset is taken at once; only the end of settling waits for the clock.
        EXPECT_EQ(pager->contentOffset(), (Point{c.restX, 0})) << "at rest at once";
        RunLoop::main().advance(ScrollView::kAnimationDuration);
        EXPECT_EQ(delegate->events, c.events);
        EXPECT_EQ(pager->contentOffset(), (Point{c.restX, 0}));
        EXPECT_FALSE(pager->isDragging());
        EXPECT_FALSE(pager->isDecelerating());
    }
}

TEST_F(ScrollViewTest, TheSettlingEndsOnTheClock) {
    auto pager = makePager();
    dragBy(Point{-100, 0});
    EXPECT_EQ(pager->contentOffset(), (Point{320, 0}));
    EXPECT_TRUE(pager->isDecelerating());
    EXPECT_EQ(delegate->events.back(), "scroll 320,0 settle");
    // Half the animation time leaves it settling; the second half ends it with didEndDecelerating.
    RunLoop::main().advance(ScrollView::kAnimationDuration / 2);
    EXPECT_TRUE(pager->isDecelerating());
    RunLoop::main().advance(ScrollView::kAnimationDuration / 2);
    EXPECT_FALSE(pager->isDecelerating());
    EXPECT_EQ(delegate->events.back(), "didEndDecelerating");

    // A finger on content still settling ends the settling first.
    delegate->events.clear();
    dragBy(Point{-100, 0});
    dragBy(Point{-100, 0});
    // The first drag from 320 gives events 0 to 4 (willBeginDragging, scroll 420 drag,
    // didEndDragging, willBeginDecelerating, scroll 640 settle); the second drag arrives while
    // settling, so index 5 ends the settling before index 6 starts the new drag, which rests on
    // 640.
    EXPECT_EQ(delegate->events[5], "didEndDecelerating");
    EXPECT_EQ(delegate->events[6], "willBeginDragging");
    EXPECT_EQ(pager->contentOffset(), (Point{640, 0}));
}

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonInsideScrollsInsteadOfTapping) {
    auto pager = makePager();
    auto button = std::make_shared<Button>(Rect(100, 200, 120, 80));
    pager->addSubview(button);
    std::vector<std::string> seen;
    button->addTarget(ControlEvent::TouchDown, [&](const auto&) { seen.push_back("down"); });
    button->addTarget(ControlEvent::TouchCancel, [&](const auto&) { seen.push_back("cancel"); });
    button->addTarget(ControlEvent::TouchUpInside, [&](const auto&) { seen.push_back("tap"); });

    // (160,240) falls inside the button's frame (100..220 by 200..280), so touch-down highlights
    // it.
    send(TouchPhase::Began, Point{160, 240});
    EXPECT_TRUE(button->isHighlighted());
    // A 5-point move, the same size as the paging case that raised no drag.
    send(TouchPhase::Moved, Point{155, 240});  // a tremble: still the button's
    EXPECT_TRUE(button->isHighlighted());
    // 100 points left becomes a drag: the button gets cancel instead of tap and the pager turns
    // from 0 to 320, like the short swipe case.
    send(TouchPhase::Moved, Point{60, 240});
    send(TouchPhase::Ended, Point{60, 240});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "cancel"}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(pager->contentOffset(), (Point{320, 0}));

    seen.clear();
    // Back at offset 0 the button sits at its own frame again for the tap.
    pager->setContentOffset(Point{});
    EXPECT_TRUE(driver.tapView(button));
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "tap"}));
}

TEST_F(ScrollViewTest, PageTurnsByCodeNeverLookLikeTheUsers) {
    auto pager = makePager();

    // Without animation: one "code" scroll and no animation-end callback.
    pager->setContentOffset(Point{320, 0});
    EXPECT_EQ(delegate->events, (Events{"scroll 320,0 code"}));

    delegate->events.clear();
    // Animated: the offset and its one scroll report change at once; didEndScrollingAnimation
    // comes only after kAnimationDuration.
    pager->setContentOffset(Point{640, 0}, true);
    EXPECT_EQ(pager->contentOffset(), (Point{640, 0}));  // final value at once
    EXPECT_EQ(delegate->events, (Events{"scroll 640,0 code"}));
    RunLoop::main().advance(ScrollView::kAnimationDuration / 2);
    EXPECT_EQ(delegate->events.size(), 1u);
    RunLoop::main().advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(delegate->events, (Events{"scroll 640,0 code", "didEndScrollingAnimation"}));

    // The same offset again changes nothing and reports nothing.
    delegate->events.clear();
    // 640 is already the offset, so even after a full second no scroll or animation-end event
    // arrives.
    pager->setContentOffset(Point{640, 0}, true);
    RunLoop::main().advance(1);
    EXPECT_TRUE(delegate->events.empty());
}

// The animation is still pending when the last reference goes; the delegate outlives the pager and
// must hear nothing.
TEST_F(ScrollViewTest, AnAnimationOutlivingItsScrollViewIsHarmless) {
    auto pager = makePager();
    pager->setContentOffset(Point{320, 0}, true);
    pager->removeFromSuperview();
    pager.reset();
    delegate->events.clear();
    RunLoop::main().advance(1);
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(ScrollViewTest, AnAxisScrollsOnlyWhenItsContentIsLargerOrItAlwaysBounces) {
    // 320 by 300 content in a 320 by 400 frame: neither axis is larger, so dragFrom reports the
    // drag as not taken.
    auto scroll = makeScroll(Rect(0, 0, 320, 400));
    scroll->setContentSize(Size{320, 300});
    scroll->setDelegate(delegate);

    // Content that fits takes no drag.
    EXPECT_FALSE(driver.dragFrom(Point{160, 200}, Point{-50, 80}));
    EXPECT_TRUE(delegate->events.empty());

    scroll->setAlwaysBounceVertical(true);
    // The -50 sideways part is ignored since the width fits; +80 down pulls the offset to y -80,
    // and settling returns it to 0.
    dragBy(Point{-50, 80});  // pulled down past the top, then back
    RunLoop::main().advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(delegate->events, (Events{"willBeginDragging", "scroll 0,-80 drag", "didEndDragging decelerate",
                                        "willBeginDecelerating", "scroll 0,0 settle", "didEndDecelerating"}));

    // A sideways drag is not this list's: it goes on to the views around it.
    delegate->events.clear();
    // 80 points sideways against 10 down.
    dragBy(Point{-80, 10});
    EXPECT_TRUE(delegate->events.empty());

    // With scrolling off even a plain vertical drag is refused.
    scroll->setScrollEnabled(false);
    EXPECT_FALSE(driver.dragFrom(Point{160, 200}, Point{0, -80}));
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(ScrollViewTest, ContentAtItsEdgeHandsTheDragToAnEnclosingScrollViewThatWay) {
    auto pager = makePager();
    pager->setContentOffset(Point{320, 0});
    // A page whose content is wider than itself, as a zoomed picture is.
    auto page = std::make_shared<ScrollView>(Rect(320, 0, 320, 480));
    page->setContentSize(Size{640, 480});
    page->setContentOffset(Point{100, 0});
    pager->addSubview(page);

    // -60 moves the page's offset from 100 to 160.
    dragBy(Point{-60, 0});  // the page's content moves on; the pager stays
    RunLoop::main().advance(1);
    EXPECT_EQ(page->contentOffset().x, 160);
    EXPECT_EQ(pager->contentOffset().x, 320);

    // +200 from 160 would reach -40, past the left edge; after the clock it rests at 0.
    dragBy(Point{200, 0});  // back to the page's left edge (and bouncing past it)
    RunLoop::main().advance(1);
    EXPECT_EQ(page->contentOffset().x, 0);
    EXPECT_EQ(pager->contentOffset().x, 320);

    // The page cannot go below 0, so the +120 goes to the pager, which drags from 320 toward 200
    // and turns back to 0.
    dragBy(Point{120, 0});  // at the edge: the pager turns back a page
    RunLoop::main().advance(1);
    EXPECT_EQ(page->contentOffset().x, 0);
    EXPECT_EQ(pager->contentOffset().x, 0);
}

TEST_F(ScrollViewTest, InsetsWidenTheRangeAndPullAnOutOfRangeOffsetBack) {
    auto scroll = makeScroll(Rect(0, 0, 320, 400));
    scroll->setContentSize(Size{320, 1000});
    scroll->setContentInset(EdgeInsets{50, 0, 40, 0});
    // Minimum is minus the top inset, -50; maximum is 1000 + 40 - 400 = 640.
    EXPECT_EQ(scroll->minimumContentOffset(), (Point{0, -50}));
    EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 640}));

    // The drag alone would reach y 2000; it is at 640 right away, without advancing the clock.
    dragBy(Point{0, -2000});  // a fling far past the end rests at the end
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 640}));

    scroll->setContentOffset(Point{0, -50});
    // With no inset the minimum becomes 0, so the stored -50 is pulled up to 0.
    scroll->setContentInset(EdgeInsets{});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollViewTest, ZoomingScalesTheDelegatesViewAndTheContent) {
    auto scroll = makeScroll(Rect(0, 0, 100, 100));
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
    // At scale 2 the 200-point view in a 100-point frame centres with offset (200 - 100) / 2 = 50
    // on each axis.
    EXPECT_EQ(scroll->contentOffset(), (Point{50, 50}));  // the centre stays in the middle
    EXPECT_EQ(delegate->events.back(), "didZoom 2");
    // Animated zoom: didZoom comes at once, didEndZooming after the animation time.
    RunLoop::main().advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(delegate->events.back(), "didEndZooming 2");

    // Zooming to a point's rectangle goes to the largest scale, centred on it within the range.
    scroll->setZoomScale(1);
    // At scale 2 the rectangle's centre (80.5, 10.5) becomes (161, 21); centring it would need
    // offset (111, -29), which the range 0..100 turns into (100, 0).
    scroll->zoomToRect(Rect(80, 10, 1, 1), false);
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentOffset(), (Point{100, 0}));

    // A pinch beyond the range stops at its end.
    delegate->events.clear();
    // 0.2 of scale 2 would be 0.4, under the minimum of 1, so the pinch ends at 1 and the view is
    // back to 100 by 100.
    ASSERT_TRUE(driver.pinch(scroll, 0.2));
    EXPECT_EQ(delegate->events.front(), "willBeginZooming");
    EXPECT_EQ(delegate->events.back(), "didEndZooming 1");
    EXPECT_EQ(delegate->zoomView->frame(), Rect(0, 0, 100, 100));

    // Without a view for zooming nothing zooms.
    delegate->zoomView.reset();
    delegate->events.clear();
    // With no zoom view neither setZoomScale nor a pinch moves the scale off 1, and neither
    // reports anything.
    scroll->setZoomScale(2);
    driver.pinch(scroll, 2);
    EXPECT_EQ(scroll->zoomScale(), 1);
    EXPECT_TRUE(delegate->events.empty());
}

}  // namespace
