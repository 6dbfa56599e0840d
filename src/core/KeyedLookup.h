#pragma once
// Lookups from a list of dictionaries to its elements, by the value each holds under a key; a later
// element with the same key replaces an earlier one, and anything but a list gives an empty lookup.
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace KeyedLookup {

// Keyed by keyOf(element[key]).
template <typename KeyOf>
Value by(const Value& list, std::string_view key, KeyOf keyOf) {
    Value lookup = Value::dictionary();
    for (const Value& element : list.items()) lookup.set(keyOf(element[key]), element);
    return lookup;
}

// Keyed by the value's serverText, as the service's text keys are sent ("k", "exam").
Value byText(const Value& list, std::string_view key);
// Keyed by idKey of the value.
Value byId(const Value& list, std::string_view key);

}  // namespace KeyedLookup
