#include "platform/foundation/ValueBuilder.h"

#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/foundation/ValueStorage.h"

namespace platform {

Value ValueBuilder::parseJson(std::string_view json) {
    // The parser takes a NUL byte for the end of its input, and JSON text holds none: a text with one
    // does not parse (rather than parse up to it).
    if (json.find('\0') != std::string_view::npos) return Value();
    ValueBuilder builder;
    const char* begin = json.data();
    const char* end = begin + json.size();
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(begin, end, &builder);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok || builder.failed_ || !builder.stack_.empty()) return Value();
    return std::move(builder.root_);
}

void ValueBuilder::add(Value&& value) {
    if (stack_.empty()) {
        root_ = std::move(value);
        return;
    }
    Frame& top = stack_.back();
    if (top.array) {
        top.array->items.push_back(std::move(value));
    } else {
        top.dictionary->set(std::move(key_), std::move(value));
        key_.clear();
    }
}

bool ValueBuilder::null() {
    add(Value(nullptr));
    return true;
}

bool ValueBuilder::boolean(bool value) {
    add(Value(value));
    return true;
}

bool ValueBuilder::number_integer(std::int64_t value) {
    add(Value(static_cast<long long>(value)));
    return true;
}

bool ValueBuilder::number_unsigned(std::uint64_t value) {
    // Integers beyond long long become doubles, as they would on the platform.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
        add(Value(static_cast<double>(value)));
    } else {
        add(Value(static_cast<long long>(value)));
    }
    return true;
}

bool ValueBuilder::number_float(double value, const std::string&) {
    add(Value(value));
    return true;
}

bool ValueBuilder::string(std::string& value) {
    Value v;
    v.data_.emplace<std::string>(std::move(value));
    add(std::move(v));
    return true;
}

bool ValueBuilder::binary(std::vector<std::uint8_t>&) {
    // Text JSON has no binary values.
    failed_ = true;
    return false;
}

bool ValueBuilder::start_object(std::size_t elements) {
    if (stack_.size() >= kMaximumDepth) {
        failed_ = true;
        return false;
    }
    auto dictionary = std::make_shared<Value::Dictionary>();
    if (elements != static_cast<std::size_t>(-1)) dictionary->entries.reserve(elements);
    Value::Dictionary* raw = dictionary.get();
    Value v;
    v.data_ = std::move(dictionary);
    add(std::move(v));
    stack_.push_back(Frame{nullptr, raw});
    return true;
}

bool ValueBuilder::key(std::string& value) {
    key_ = std::move(value);
    return true;
}

bool ValueBuilder::end_object() {
    stack_.pop_back();
    return true;
}

bool ValueBuilder::start_array(std::size_t elements) {
    if (stack_.size() >= kMaximumDepth) {
        failed_ = true;
        return false;
    }
    auto array = std::make_shared<Value::Array>();
    if (elements != static_cast<std::size_t>(-1)) array->items.reserve(elements);
    Value::Array* raw = array.get();
    Value v;
    v.data_ = std::move(array);
    add(std::move(v));
    stack_.push_back(Frame{raw, nullptr});
    return true;
}

bool ValueBuilder::end_array() {
    stack_.pop_back();
    return true;
}

}  // namespace platform
