// The scale a window opens at and where the phone screen shows in a window of any size: the largest
// quarter step that fits the display's room, a scale asked for lowered with one line saying so, and
// window pixels mapped to points and back through the one fit.

#include "platform/window/WindowScale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/window/ScreenFit.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr Size kPhone{320, 568};
constexpr double kLargest = 4;

TEST(WindowScaleTest, TheLargestQuarterStepAtWhichTheScreenFitsTheRoom) {
    struct Case {
        Size room;
        double scale;
    };
    const Case cases[] = {
        {{1280, 1024}, 1.75},                                          // 994 pixels high
        {{1264, 976}, 1.5},                                            // the same display less a window manager's frame
        {{1920, 1053}, 1.75},                                          // full HD less a panel
        {{640, 1136}, 2},                                              // exactly
        {{639, 1136}, 1.75},  {{2560, 1440}, 2.5}, {{3840, 2400}, 4},  // no more than the largest scale
        {{300, 500}, 1},  // not even 1 fits: 1, and the window can be made smaller
        {{0, 0}, 1},      // no monitor known
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowScale::largestFitting(kPhone, c.room, kLargest), c.scale)
            << c.room.width << "x" << c.room.height;
    EXPECT_EQ(WindowScale::largestFitting(Size{375, 667}, Size{1280, 1024}, kLargest), 1.5);
}

TEST(WindowScaleTest, AScaleAskedForIsKeptWhenItFitsAndLoweredWithOneLineWhenNot) {
    const Size room{1280, 1024};
    const WindowScale::Choice fitting = WindowScale::choose(std::nullopt, kPhone, room, kLargest);
    EXPECT_EQ(fitting.scale, 1.75);
    EXPECT_EQ(fitting.lowered, "");

    const WindowScale::Choice kept = WindowScale::choose(1.2, kPhone, room, kLargest);
    EXPECT_EQ(kept.scale, 1.2) << "any scale that fits, not only quarter steps";
    EXPECT_EQ(kept.lowered, "");

    const WindowScale::Choice lowered = WindowScale::choose(2, kPhone, room, kLargest);
    EXPECT_EQ(lowered.scale, 1.75);
    EXPECT_EQ(lowered.lowered, "quillora: --scale 2 makes a window of 640x1136 pixels, more than the 1280x1024 the "
                               "display has room for: using --scale 1.75");
    EXPECT_EQ(lowered.lowered.find('\n'), std::string::npos);

    EXPECT_EQ(WindowScale::choose(1, kPhone, Size{300, 500}, kLargest).lowered, "") << "nothing lower to go to";
    const WindowScale::Choice tiny = WindowScale::choose(1.5, kPhone, Size{300, 500}, kLargest);
    EXPECT_EQ(tiny.scale, 1);
    EXPECT_NE(tiny.lowered.find("using --scale 1"), std::string::npos);
}

TEST(ScreenFitTest, TheScreenFitsTheAreaKeepingItsProportionsCentredOnWholePixels) {
    ScreenFit fit(kPhone, 2);
    EXPECT_EQ(fit.scale(), 2);
    EXPECT_EQ(fit.origin(), (Point{0, 0}));
    EXPECT_EQ(fit.area(), (Size{640, 1136}));

    fit.fitInto(Size{960, 1136});  // wider: bands left and right
    EXPECT_EQ(fit.scale(), 2);
    EXPECT_EQ(fit.origin(), (Point{160, 0}));
    EXPECT_EQ(fit.toPoints(Point{160, 0}), (Point{0, 0}));
    EXPECT_EQ(fit.toPoints(Point{480, 568}), (Point{160, 284}));
    EXPECT_LT(fit.toPoints(Point{100, 10}).x, 0) << "a band is outside the screen";
    EXPECT_EQ(fit.toPixels(Rect(10, 20, 30, 40)), Rect(180, 40, 60, 80));

    fit.fitInto(Size{480, 1300});  // narrower: bands above and below
    EXPECT_EQ(fit.scale(), 1.5);
    EXPECT_EQ(fit.origin(), (Point{0, 224}));
    const Point back =
        fit.toPoints(Point{fit.toPixels(Rect(100, 200, 0, 0)).x(), fit.toPixels(Rect(100, 200, 0, 0)).y()});
    EXPECT_EQ(back, (Point{100, 200}));

    fit.fitInto(Size{401, 300});
    EXPECT_DOUBLE_EQ(fit.scale(), 300.0 / 568);
    EXPECT_EQ(fit.origin().x, std::floor((401 - 320 * fit.scale()) / 2));
    EXPECT_EQ(fit.origin().y, 0);
}

}  // namespace
