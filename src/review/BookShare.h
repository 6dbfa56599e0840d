#pragma once
// A share from the service (a percentage) as the books draw it: its number clamped to 0…100, so a
// negative or oversized share never makes a negative or overlong width; a share that is not a number
// reads as 0.
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace BookShare {
double clamped(const Value& share);
}  // namespace BookShare
