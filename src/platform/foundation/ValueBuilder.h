#pragma once
// Reads JSON into a Value (simdjson's On Demand parser), straight into our own containers with no
// intermediate document. It reads as the app always has: dictionaries in insertion order with a repeated
// key's last value at its first place; integers that fit long long as integers, other numbers as doubles
// (a number beyond a double's range is refused); a byte-order mark at the start passed over; text that is
// not UTF-8, a lone escaped surrogate or a control character refused.

#include <cstddef>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class ValueBuilder {
public:
    // Deeper nesting is refused as malformed: every walk over a Value (copying, writing, freeing) is
    // recursive, and replies nest a few levels, so a pathological body must not exhaust the stack.
    static constexpr std::size_t kMaximumDepth = 512;
    // Bytes the parser may read past the end of the text (never interpreting them).
    static constexpr std::size_t kPadding = 64;
    // Texts up to this size are read with a parser each thread keeps (see parseJson).
    static constexpr std::size_t kKeptParserBytes = std::size_t{8} * 1024 * 1024;

    // The parsed value, or missing when the text is not one complete JSON value.
    static Value parseJson(std::string_view json);
    // The same, read in place when `readable` bytes from json.data() (a buffer's capacity) cover the
    // padding; otherwise the text is copied first.
    static Value parseJson(std::string_view json, std::size_t readable);

private:
    class Walk;  // the reading itself, kept out of this header with simdjson's types
};

}  // namespace platform
