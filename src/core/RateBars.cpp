/*
 * Turns service rates into bar frames. rateOf reads a value as a number, drawnRate and drawnRates
 * clamp rates under the limit, and frames lays the drawn rates side by side across the span.
 */
#include "core/RateBars.h"

#include <algorithm>
#include <cmath>

double RateBars::rateOf(const Value& value) {
    if (value.isBlank()) return 0;
    const double rate = value.doubleValue();
    // Text that reads as NaN or infinity counts as 0.
    return std::isfinite(rate) ? rate : 0;
}

double RateBars::drawnRate(double rate, Limit limit) {
    if (!std::isfinite(rate) || rate <= 0) return 0;
    return limit == Limit::Whole ? std::min(rate, 100.0) : rate;
}

std::vector<double> RateBars::drawnRates(const std::vector<double>& rates, Limit limit) {
    std::vector<double> drawn;
    double left = 100;
    for (double rate : rates) {
        double shown = drawnRate(rate, limit);
        if (limit == Limit::Whole) {
            // Under Whole, each bar gets at most what the earlier bars left: rates 70 and 50 draw
            // 70 and 30.
            shown = std::min(shown, left);
            left -= shown;
        }
        drawn.push_back(shown);
    }
    return drawn;
}

double RateBars::width(double rate, double room) { return std::max(0.0, room) * rate / 100; }

std::vector<Rect> RateBars::frames(Point origin, double span, double height, const std::vector<double>& rates,
                                   double gap, Limit limit) {
    const std::vector<double> drawn = drawnRates(rates, limit);
    // Only bars above 0 take part in the gaps: with three bars shown, a gap of 4 and a span of
    // 100, the room is 92.
    const auto shown = static_cast<double>(std::count_if(drawn.begin(), drawn.end(), [](double r) { return r > 0; }));
    const double room = span - gap * std::max(0.0, shown - 1);
    std::vector<Rect> frames;
    double x = origin.x;
    for (double rate : drawn) {
        if (rate <= 0) {
            // x stays put, so the next bar starts where this one would have, with no gap added.
            frames.emplace_back(x, 0, 0, 0);
            continue;
        }
        const Rect bar(x, origin.y, width(rate, room), height);
        frames.push_back(bar);
        x = bar.maxX() + gap;
    }
    return frames;
}
