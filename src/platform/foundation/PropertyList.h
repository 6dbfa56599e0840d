#pragma once
// Values to and from XML property lists. Reading gives mutable containers; integers stay integers,
// reals doubles, booleans bools, strings text; dates read as ISO 8601 text and data as its bytes.
// A value is written in its stored form (see storedForm), so a record reads back exactly as that.
// Bytes that cannot be read safely (damaged, foreign, hostile) read as missing, never a crash.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/foundation/Value.h"

namespace platform {

class PropertyList {
public:
    // The value exactly as it reads back once written. A property list has no null and its texts end at
    // U+0000, so: nulls (and missing values) in dictionaries are dropped and in arrays become "";
    // U+0000 in keys and texts becomes U+FFFD (when that makes two keys equal, the first one stays);
    // -0 becomes 0. Missing for missing or null, and for containers nested deeper than a file may hold.
    static Value storedForm(const Value& value);

    // XML bytes of the value's stored form; nothing when it has none.
    static std::optional<std::string> toXml(const Value& value);
    // Reads XML (or binary) property-list bytes; missing when they are empty or cannot be read safely.
    static Value fromBytes(std::string_view bytes);

    // Whole-file helpers over AtomicFile. A failed write keeps the old file and returns false.
    static bool writeFile(const std::string& path, const Value& value, mode_t mode = 0644);
    static Value readFile(const std::string& path);
};

}  // namespace platform
