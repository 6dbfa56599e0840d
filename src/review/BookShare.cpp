/*
 * Reads a share's number, turns NaN into 0 and clamps the rest to 0…100.
 */
#include "review/BookShare.h"

#include <algorithm>
#include <cmath>

namespace BookShare {

double clamped(const Value& share) {
    const double value = share.doubleValue();
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, 100.0);
}

}  // namespace BookShare
