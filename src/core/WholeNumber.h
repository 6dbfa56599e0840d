#pragma once
// A whole number as text: the decimal digits of the integer value ("12.7" and 12.7 show "12").
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

inline std::string wholeNumber(long long value) { return std::to_string(value); }
inline std::string wholeNumber(const Value& value) { return wholeNumber(value.intValue()); }
