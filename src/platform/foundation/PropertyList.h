#pragma once
// Values to and from XML property lists. Reading gives mutable containers; integers stay integers,
// reals doubles, booleans bools, strings text; dates read as ISO 8601 text and data as its bytes.
// A property list has no null: before writing, nulls (and missing values) in dictionaries are dropped
// and in arrays become "", so a record that holds a JSON null can still be stored.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/foundation/Value.h"

class PropertyList {
public:
    // XML bytes of the value; nothing when the value itself is missing or null.
    static std::optional<std::string> toXml(const Value& value);
    // Reads XML (or binary) property-list bytes; missing when they are empty or unreadable.
    static Value fromBytes(std::string_view bytes);

    // Whole-file helpers over AtomicFile. A failed write keeps the old file and returns false.
    static bool writeFile(const std::string& path, const Value& value, mode_t mode = 0644);
    static Value readFile(const std::string& path);
};
