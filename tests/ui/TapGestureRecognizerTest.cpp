// Gesture recognizers fed only with touch events through a window, as a finger gives them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class GestureTest : public TouchTestFixture {
protected:
    std::shared_ptr<View> place(Rect frame) {
        auto view = std::make_shared<View>(frame);
        window->addSubview(view);
        return view;
    }
    void tap(Point at) {
        send(TouchPhase::Began, at);
        send(TouchPhase::Ended, at);
    }
};

struct Refusing : GestureRecognizerDelegate {
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
};

TEST_F(GestureTest, ASingleTapWaitingForTheDoubleTapFiresOnlyOnceTheDoubleHasFailed) {
    auto page = place(Rect(10, 0, 300, 500));
    std::vector<std::string> log;
    Point doubleTapAt;
    auto single = std::make_shared<TapGestureRecognizer>([&](TapGestureRecognizer&) { log.push_back("single"); });
    auto twice = std::make_shared<TapGestureRecognizer>([&](TapGestureRecognizer& r) {
        log.push_back("double");
        doubleTapAt = r.locationInView(page);
    });
    twice->setNumberOfTapsRequired(2);
    single->requireGestureRecognizerToFail(twice);
    page->addGestureRecognizer(single);
    page->addGestureRecognizer(twice);

    tap(Point{60, 70});
    tap(Point{60, 70});
    EXPECT_EQ(log, (std::vector<std::string>{"double"}));
    EXPECT_EQ(doubleTapAt, (Point{50, 70}));
    RunLoop::main().advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"double"})) << "the single tap failed with it";

    // The driver's taps count as taken while the recognizers are still deciding on them.
    log.clear();
    EXPECT_TRUE(driver.tapAt(Point{60, 70}));
    EXPECT_TRUE(driver.tapAt(Point{60, 70}));
    EXPECT_EQ(log, (std::vector<std::string>{"double"}));
    RunLoop::main().advance(1);

    // One tap: the single tap waits until no second tap can come.
    log.clear();
    tap(Point{60, 70});
    RunLoop::main().advance(TapGestureRecognizer::kMaximumTapInterval - 0.01);
    EXPECT_TRUE(log.empty());
    RunLoop::main().advance(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"single"}));

    // Two taps too far apart in time are two single taps.
    log.clear();
    tap(Point{60, 70});
    RunLoop::main().advance(1);
    tap(Point{60, 70});
    RunLoop::main().advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"single", "single"}));

    // With the double tap switched off the single one waits for nobody.
    log.clear();
    twice->setEnabled(false);
    tap(Point{60, 70});
    EXPECT_EQ(log, (std::vector<std::string>{"single"}));
}

TEST_F(GestureTest, TapsGoToTheNearestViewWithRecognizersAndRespectTheirGates) {
    auto card = place(Rect(0, 100, 100, 100));
    auto icon = std::make_shared<View>(Rect(0, 0, 20, 20));
    card->addSubview(icon);
    int cardTaps = 0;
    auto tap = std::make_shared<TapGestureRecognizer>([&](TapGestureRecognizer&) { ++cardTaps; });
    card->addGestureRecognizer(tap);

    EXPECT_TRUE(driver.tapAt(Point{5, 105}));  // on the icon: the card's recognizer takes it
    EXPECT_EQ(cardTaps, 1);
    send(TouchPhase::Began, Point{50, 150});
    send(TouchPhase::Moved, Point{50, 150 + TapGestureRecognizer::kAllowableMovement + 1});
    send(TouchPhase::Ended, Point{50, 150});
    EXPECT_EQ(cardTaps, 1) << "a finger that wandered is no tap";

    auto refusing = std::make_shared<Refusing>();
    tap->setDelegate(refusing);
    EXPECT_FALSE(driver.tapAt(Point{50, 150}));
    tap->setDelegate({});
    card->setUserInteractionEnabled(false);
    EXPECT_FALSE(driver.tapAt(Point{50, 150}));
    card->setUserInteractionEnabled(true);
    card->removeGestureRecognizer(tap);
    EXPECT_FALSE(driver.tapAt(Point{50, 150}));
    EXPECT_EQ(cardTaps, 1);
}

TEST_F(GestureTest, PanReportsItsStatesTranslationAndVelocity) {
    auto handle = place(Rect(0, 100, 320, 30));
    std::vector<std::pair<GestureState, double>> seen;
    Point velocity;
    auto pan = std::make_shared<PanGestureRecognizer>([&](PanGestureRecognizer& r) {
        seen.emplace_back(r.state(), r.translationInView(r.view()).y);
        velocity = r.velocityInView(r.view());
    });
    handle->addGestureRecognizer(pan);

    send(TouchPhase::Began, Point{160, 115});
    send(TouchPhase::Moved, Point{160, 118});  // not yet far enough to be a drag
    EXPECT_TRUE(seen.empty());
    RunLoop::main().advance(0.1);
    send(TouchPhase::Moved, Point{160, 155});
    pan->setTranslation(Point{}, handle);  // the next move counts from here
    RunLoop::main().advance(0.1);
    send(TouchPhase::Moved, Point{160, 165});
    send(TouchPhase::Ended, Point{160, 165});
    EXPECT_EQ(seen, (std::vector<std::pair<GestureState, double>>{
                        {GestureState::Began, 40}, {GestureState::Changed, 10}, {GestureState::Ended, 10}}));
    EXPECT_EQ(velocity.x, 0);
    EXPECT_NEAR(velocity.y, 100, 0.01) << "10 points in a tenth of a second (times near the epoch's 1.7e9 s)";
    EXPECT_EQ(pan->state(), GestureState::Possible) << "ready for the next drag";

    // Switching the recognizer off mid-drag cancels it; the rest of that drag is nobody's.
    seen.clear();
    send(TouchPhase::Began, Point{160, 115});
    send(TouchPhase::Moved, Point{160, 135});
    pan->setEnabled(false);
    send(TouchPhase::Moved, Point{160, 145});
    send(TouchPhase::Ended, Point{160, 145});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back().first, GestureState::Cancelled);
}

TEST_F(GestureTest, PinchFollowsTheDistanceBetweenTwoFingers) {
    auto page = place(Rect(0, 0, 320, 568));
    std::vector<double> scales;
    auto pinch =
        std::make_shared<PinchGestureRecognizer>([&](PinchGestureRecognizer& r) { scales.push_back(r.scale()); });
    page->addGestureRecognizer(pinch);
    send(TouchPhase::Began, Point{110, 300}, 1);
    send(TouchPhase::Began, Point{210, 300}, 2);
    send(TouchPhase::Moved, Point{85, 300}, 1);
    send(TouchPhase::Moved, Point{235, 300}, 2);
    send(TouchPhase::Moved, Point{60, 300}, 1);
    send(TouchPhase::Moved, Point{260, 300}, 2);
    send(TouchPhase::Ended, Point{60, 300}, 1);
    send(TouchPhase::Ended, Point{260, 300}, 2);
    EXPECT_EQ(scales, (std::vector<double>{1.25, 1.5, 1.75, 2.0, 2.0}));

    // One finger alone is no pinch.
    scales.clear();
    tap(Point{100, 100});
    driver.dragFrom(Point{100, 100}, Point{50, 0});
    EXPECT_TRUE(scales.empty());
}

// As on the phone: a tap that requires a pan to fail fires once the finger lifts without dragging; a pan
// that requires a tap to fail begins only once the finger has moved too far for a tap.
TEST_F(GestureTest, APanAndATapWithAFailRequirementDecideAsThePhoneDoes) {
    auto area = place(Rect(0, 100, 320, 300));
    std::vector<std::string> log;
    auto tap = std::make_shared<TapGestureRecognizer>([&](TapGestureRecognizer&) { log.push_back("tap"); });
    auto pan = std::make_shared<PanGestureRecognizer>([&](PanGestureRecognizer& r) {
        if (r.state() == GestureState::Began)
            log.push_back("pan " + std::to_string(static_cast<int>(r.translationInView(r.view()).x)));
    });
    area->addGestureRecognizer(tap);
    area->addGestureRecognizer(pan);

    tap->requireGestureRecognizerToFail(pan);
    ASSERT_TRUE(driver.tapAt(Point{100, 200}));
    ASSERT_TRUE(driver.dragFrom(Point{100, 200}, Point{80, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "pan 20"}));

    log.clear();
    tap->requireGestureRecognizerToFail(nullptr);
    pan->requireGestureRecognizerToFail(tap);
    send(TouchPhase::Began, Point{100, 200});
    send(TouchPhase::Moved, Point{109, 200});  // far enough for a pan, not too far for a tap
    EXPECT_TRUE(log.empty()) << "the pan waits for the tap";
    send(TouchPhase::Moved, Point{120, 200});  // too far for a tap: it fails and the pan begins
    send(TouchPhase::Ended, Point{120, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"pan 9"}));
    ASSERT_TRUE(driver.tapAt(Point{100, 200}));
    EXPECT_EQ(log, (std::vector<std::string>{"pan 9", "tap"}));
}

}  // namespace
