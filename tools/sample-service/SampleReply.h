#pragma once
// The reply envelopes the sample service sends, and the form fields it reads, in one place for every
// function: {"status": true, "data": ...} or {"status": false, "error": {"error_msg": ...}}.

#include <optional>
#include <string>

#include "SampleApi.h"

namespace SampleReply {

// Replies go out as bytes that are never compressed again on the way.
inline constexpr const char* kContentType = "application/octet-stream";

inline Value success(Value data) { return Value::dictionary({{"status", true}, {"data", std::move(data)}}); }

inline Value refusal(const std::string& message) {
    return Value::dictionary({{"status", false}, {"error", Value::dictionary({{"error_msg", message}})}});
}

inline std::optional<std::string> field(const SampleApi::Fields& fields, const std::string& name) {
    auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    return it->second;
}

// The field's text; "" when it was not sent.
inline std::string text(const SampleApi::Fields& fields, const std::string& name) {
    return field(fields, name).value_or("");
}

}  // namespace SampleReply
