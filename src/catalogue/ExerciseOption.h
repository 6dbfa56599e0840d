#pragma once
// The `exercises_option` of a practice start: one id in square brackets ("[1002]"), "[]" for a blank id.

#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

inline std::string exerciseOption(const Value& id) {
    // Appended piece by piece: GCC 12 misreads a short literal prepended to a string (-Wrestrict).
    std::string option("[");
    if (!id.isBlank()) option += id.text();
    option += ']';
    return option;
}
