#pragma once
// Builds a Value from JSON parse events (nlohmann's SAX interface), straight into our own containers
// with no intermediate document: strings are moved in, containers are made once each.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

class ValueBuilder {
public:
    // Deeper nesting is refused as malformed: every walk over a Value (copying, writing, freeing) is
    // recursive, and replies nest a few levels, so a pathological body must not exhaust the stack.
    static constexpr std::size_t kMaximumDepth = 512;

    // The parsed value, or missing when the text is not one complete JSON value.
    static Value parseJson(std::string_view json);

    // SAX events.
    bool null();
    bool boolean(bool value);
    bool number_integer(std::int64_t value);
    bool number_unsigned(std::uint64_t value);
    bool number_float(double value, const std::string& text);
    bool string(std::string& value);
    bool binary(std::vector<std::uint8_t>& value);
    bool start_object(std::size_t elements);
    bool key(std::string& value);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        failed_ = true;
        return false;
    }

private:
    // A container being filled: exactly one of the two is set. They point into containers owned by
    // the tree under construction, which stay put while their parents grow.
    struct Frame {
        Value::Array* array = nullptr;
        Value::Dictionary* dictionary = nullptr;
    };
    void add(Value&& value);

    Value root_;
    std::vector<Frame> stack_;
    std::string key_;
    bool failed_ = false;
};

}  // namespace platform
