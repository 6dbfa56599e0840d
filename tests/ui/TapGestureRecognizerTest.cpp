#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/ui/ViewTestFixture.h"

namespace {

class GestureTest : public ViewTestFixture {};

struct Refusing : GestureRecognizerDelegate {
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
};

TEST_F(GestureTest, ASingleTapWaitingForTheDoubleTapFiresOnlyWhenTheDoubleFails) {
    auto window = std::make_shared<TestWindow>(Rect(0, 0, 320, 568));
    auto page = std::make_shared<View>(Rect(10, 0, 300, 500));
    window->addSubview(page);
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

    EXPECT_TRUE(TapGestureRecognizer::deliverTaps(page, 2, Point{60, 70}));
    EXPECT_EQ(log, (std::vector<std::string>{"double"}));
    EXPECT_EQ(doubleTapAt, (Point{50, 70}));
    log.clear();
    EXPECT_TRUE(TapGestureRecognizer::deliverTaps(page, 1, Point{60, 70}));
    EXPECT_EQ(log, (std::vector<std::string>{"single"}));

    // Two taps with the double tap switched off fire nothing: the single tap takes exactly one.
    log.clear();
    twice->setEnabled(false);
    EXPECT_FALSE(TapGestureRecognizer::deliverTaps(page, 2, Point{60, 70}));
    EXPECT_TRUE(log.empty());
}

TEST_F(GestureTest, TapsGoToTheNearestViewWithRecognizersAndRespectTheirGates) {
    auto card = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto icon = std::make_shared<View>(Rect(0, 0, 20, 20));
    card->addSubview(icon);
    int cardTaps = 0;
    auto tap = std::make_shared<TapGestureRecognizer>([&](TapGestureRecognizer&) { ++cardTaps; });
    card->addGestureRecognizer(tap);

    EXPECT_TRUE(TapGestureRecognizer::deliverTaps(icon, 1, Point{5, 5}));  // bubbles up from the icon
    EXPECT_EQ(cardTaps, 1);

    auto refusing = std::make_shared<Refusing>();
    tap->setDelegate(refusing);
    EXPECT_FALSE(tap->simulateTap());
    tap->setDelegate({});
    card->setUserInteractionEnabled(false);
    EXPECT_FALSE(tap->simulateTap());
    card->setUserInteractionEnabled(true);
    card->removeGestureRecognizer(tap);
    EXPECT_FALSE(tap->simulateTap());  // no view: nothing to recognize on
    EXPECT_EQ(cardTaps, 1);
}

TEST_F(GestureTest, PanReportsItsStatesAndTranslation) {
    auto handle = std::make_shared<View>(Rect(0, 100, 320, 30));
    std::vector<std::pair<GestureState, double>> seen;
    auto pan = std::make_shared<PanGestureRecognizer>([&](PanGestureRecognizer& r) {
        seen.emplace_back(r.state(), r.translationInView(r.view()).y);
    });
    handle->addGestureRecognizer(pan);

    ASSERT_TRUE(pan->simulateBegin());
    pan->simulateMove(Point{0, 40});
    pan->setTranslation(Point{}, handle);  // the next move counts from here
    pan->simulateMove(Point{0, 50});
    pan->simulateEnd();
    EXPECT_EQ(seen, (std::vector<std::pair<GestureState, double>>{
                        {GestureState::Began, 0}, {GestureState::Changed, 40}, {GestureState::Changed, 10},
                        {GestureState::Ended, 10}}));
    EXPECT_FALSE(pan->simulateMove(Point{0, 1}));  // over

    // Switching the recognizer off mid-drag cancels it.
    seen.clear();
    pan->simulateBegin();
    pan->setEnabled(false);
    EXPECT_FALSE(pan->simulateMove(Point{0, 5}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back().first, GestureState::Cancelled);
}

TEST_F(GestureTest, PinchPassesItsScales) {
    auto page = std::make_shared<View>(Rect(0, 0, 320, 568));
    std::vector<double> scales;
    auto pinch = std::make_shared<PinchGestureRecognizer>([&](PinchGestureRecognizer& r) { scales.push_back(r.scale()); });
    page->addGestureRecognizer(pinch);
    EXPECT_TRUE(pinch->simulatePinch({1.5, 2.0}));
    EXPECT_EQ(scales, (std::vector<double>{1, 1.5, 2.0, 2.0}));
}

}  // namespace
