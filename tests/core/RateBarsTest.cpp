// The one bar rule: rates as drawn under each limit, and bars side by side with their gaps, for the
// wrong-question pools (three states from x 15, 3 high) and a knowledge-point row's progress.

#include <gtest/gtest.h>

#include <limits>

#include "core/RateBars.h"
#include "platform/UsingPlatform.h"

namespace {

using Limit = RateBars::Limit;

// Whole caps the running sum at 100, and each bar gets at most what the earlier bars left: 60, 60,
// 10 draws 60, 100 - 60 = 40, then 0. PastTrack only clamps below 0.
TEST(RateBarsTest, RatesAsDrawnUnderEachLimit) {
    struct Case {
        const char* what;
        std::vector<double> rates;
        Limit limit;
        std::vector<double> drawn;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"shares of a whole", {50, 0, 50}, Limit::Whole, {50, 0, 50}},
        {"below 0 and not a number draw nothing", {-20, nan, 30}, Limit::Whole, {0, 0, 30}},
        {"above 100 is the whole", {150}, Limit::Whole, {100}},
        {"a later bar gets what the earlier left", {60, 60, 10}, Limit::Whole, {60, 40, 0}},
        {"a track's bar may run past it", {150}, Limit::PastTrack, {150}},
        {"but never below 0", {-5}, Limit::PastTrack, {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(RateBars::drawnRates(c.rates, c.limit), c.drawn) << c.what;

    // rateOf reads numbers and numeric text. Missing, empty, null and non-numeric values give 0.
    EXPECT_EQ(RateBars::rateOf(Value("33.5")), 33.5);
    EXPECT_EQ(RateBars::rateOf(Value(40)), 40);
    for (const Value& blank : {Value(), Value(""), Value(nullptr), Value("abc")})
        EXPECT_EQ(RateBars::rateOf(blank), 0) << blank.toJson();
    // width takes the rate as a percentage of the room: 50% of 200 is 100. Negative room gives 0.
    EXPECT_EQ(RateBars::width(50, 200), 100);
    EXPECT_EQ(RateBars::width(50, -30), 0) << "no room";
}

// Shown bars share the span minus one 2-point gap between each pair. In case one, 205 - 2 = 203
// gives 101.5 each, and the next bar starts at 15 + 101.5 + 2 = 118.5. A bar with no rate gets a
// zero rect at the running x with y 0.
TEST(RateBarsTest, BarsStandSideBySideAndABarWithoutRateTakesNoRoom) {
    // A 320-point screen's pool row: span 320 - 115, a 2-point gap between the bars shown.
    const double span = 205;
    const Point origin{15, 46};
    struct Case {
        const char* what;
        std::vector<double> rates;
        std::vector<Rect> frames;
    };
    const Case cases[] = {
        {"50 / 0 / 50: two equal bars 2 apart",
         {50, 0, 50},
         {Rect(15, 46, 101.5, 3), Rect(118.5, 0, 0, 0), Rect(118.5, 46, 101.5, 3)}},
        {"all three", {50, 25, 25}, {Rect(15, 46, 100.5, 3), Rect(117.5, 46, 50.25, 3), Rect(169.75, 46, 50.25, 3)}},
        {"none", {0, 0, 0}, {Rect(15, 0, 0, 0), Rect(15, 0, 0, 0), Rect(15, 0, 0, 0)}},
        {"one alone has the whole room", {0, 100, -4}, {Rect(15, 0, 0, 0), Rect(15, 46, 205, 3), Rect(222, 0, 0, 0)}},
        {"shares above the whole end at the room's end",
         {80, 80, 80},
         {Rect(15, 46, 162.4, 3), Rect(179.4, 46, 40.6, 3), Rect(222, 0, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Rect> frames = RateBars::frames(origin, span, 3, c.rates, 2);
        ASSERT_EQ(frames.size(), c.frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // The x and width values can be fractional, so they are compared as doubles.
            EXPECT_DOUBLE_EQ(frames[i].x(), c.frames[i].x()) << i;
            EXPECT_DOUBLE_EQ(frames[i].width(), c.frames[i].width()) << i;
            EXPECT_EQ(frames[i].y(), c.frames[i].y()) << i;
            EXPECT_EQ(frames[i].height(), c.frames[i].height()) << i;
        }
    }
}

}  // namespace
