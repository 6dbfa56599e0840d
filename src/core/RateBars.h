#pragma once
// The one rule for bars that draw rates (percentages of a room): the progress bar of a knowledge-point
// row, and the state bars of the wrong-question pools and of the question books, which stand side by side.
//
// A rate from the service that is blank, not a number or below 0 draws nothing. With Limit::Whole a rate
// is at most 100 and the bars side by side together take at most the whole room (a later bar gets what
// the earlier ones left); with Limit::PastTrack a single bar may run past its track, as a knowledge-point
// row's progress does. No room (a negative width) is no room.
//
// Side by side, from `origin`: each bar with a rate above 0 is its rate of the room wide and `height`
// high, the bars shown stand `gap` apart, and the room is the span less the gaps between the bars shown.
// A bar with nothing to draw is the empty frame (x, 0, 0, 0) at the place where the next bar would start.

#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class RateBars {
public:
    enum class Limit { PastTrack, Whole };

    // A service value read as a rate (a number or a number's text); 0 for anything else.
    static double rateOf(const Value& value);
    // The rate as drawn under the limit, alone.
    static double drawnRate(double rate, Limit limit);
    // Rates drawn side by side under the limit.
    static std::vector<double> drawnRates(const std::vector<double>& rates, Limit limit);
    // `rate` percent of `room`.
    static double width(double rate, double room);

    static std::vector<Rect> frames(Point origin, double span, double height, const std::vector<double>& rates,
                                    double gap, Limit limit = Limit::Whole);
};
