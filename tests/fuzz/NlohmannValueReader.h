#pragma once
// A second JSON reader for the differential fuzz target: nlohmann's SAX parser building a Value through
// its public interface, with the app's rules around it (a NUL byte anywhere refused, nesting up to
// ValueBuilder::kMaximumDepth, integers beyond long long as doubles). The app's own reader must agree
// with it on every text.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/foundation/ValueBuilder.h"

class NlohmannValueReader {
public:
    static platform::Value read(std::string_view json) {
        if (json.find('\0') != std::string_view::npos) return {};
        NlohmannValueReader reader;
        bool ok = false;
        try {
            ok = nlohmann::json::sax_parse(json.begin(), json.end(), &reader);
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok || reader.failed_ || !reader.open_.empty()) return {};
        return reader.root_;
    }

    bool null() { return add(platform::Value(nullptr)); }
    bool boolean(bool value) { return add(platform::Value(value)); }
    bool number_integer(std::int64_t value) { return add(platform::Value(static_cast<long long>(value))); }
    bool number_unsigned(std::uint64_t value) {
        if (value > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
            return add(platform::Value(static_cast<double>(value)));
        return add(platform::Value(static_cast<long long>(value)));
    }
    bool number_float(double value, const std::string&) { return add(platform::Value(value)); }
    bool string(std::string& value) { return add(platform::Value(std::move(value))); }
    bool binary(std::vector<std::uint8_t>&) { return fail(); }
    bool start_object(std::size_t) { return open(platform::Value::dictionary()); }
    bool key(std::string& value) {
        key_ = std::move(value);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(platform::Value::array()); }
    bool end_array() { return close(); }
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return fail();
    }

private:
    bool fail() {
        failed_ = true;
        return false;
    }
    bool add(platform::Value value) {
        if (open_.empty()) {
            root_ = value;
        } else if (open_.back().isArray()) {
            open_.back().append(value);
        } else {
            open_.back().set(key_, value);
        }
        return true;
    }
    bool open(platform::Value container) {
        if (open_.size() >= platform::ValueBuilder::kMaximumDepth) return fail();
        add(container);
        open_.push_back(container);
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    platform::Value root_;
    std::vector<platform::Value> open_;  // shared containers: filling one fills it inside its parent
    std::string key_;
    bool failed_ = false;
};
