/*
 * Turns a Value into compact JSON text. write starts an empty string and hands it to appendValue,
 * which switches on the value's type and recurses into array items and dictionary entries. Texts
 * and dictionary keys go through appendString, and doubles go through appendDouble. Every helper
 * appends to the same caller-owned string, so nested values are written in place with no
 * intermediate strings and no whitespace.
 */
#include "platform/foundation/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "platform/foundation/Utf8.h"
#include "platform/foundation/Value.h"

namespace platform {

std::string JsonWriter::write(const Value& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

void JsonWriter::appendValue(std::string& out, const Value& value) {
    switch (value.type()) {
    case Value::Type::Missing:
    case Value::Type::Null: out += "null"; return;
    case Value::Type::Bool: out += value.boolValue() ? "true" : "false"; return;
    case Value::Type::Integer: {
        char buffer[24];
        // to_chars writes no terminator, so only the characters up to result.ptr are appended.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value.intValue());
        out.append(buffer, result.ptr);
        return;
    }
    case Value::Type::Double: appendDouble(out, value.doubleValue()); return;
    case Value::Type::Text: appendString(out, value.string()); return;
    case Value::Type::Array: {
        out += '[';
        // The flag writes a comma only between items, so an empty array gives "[]".
        bool first = true;
        for (const Value& item : value.items()) {
            if (!first) out += ',';
            first = false;
            appendValue(out, item);
        }
        out += ']';
        return;
    }
    case Value::Type::Dictionary: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.entries()) {
            if (!first) out += ',';
            first = false;
            // Keys are escaped exactly as texts are.
            appendString(out, key);
            out += ':';
            appendValue(out, item);
        }
        out += '}';
        return;
    }
    }
}

void JsonWriter::appendDouble(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";  // JSON has no infinities or NaN
        return;
    }
    char buffer[32];
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // 32 leaves room.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

void JsonWriter::appendString(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    // This covers the quotes and any unescaped text; escapes and replacements may still grow the
    // string.
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Copy a run of bytes that need no attention in one go.
        std::size_t runStart = i;
        while (i < text.size()) {
            auto c = static_cast<unsigned char>(text[i]);
            // Plain printable ASCII other than the quote and the backslash is copied in bulk.
            // Anything else stops the run.
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++i;
        }
        out.append(text.data() + runStart, i - runStart);
        if (i >= text.size()) break;

        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A zero length counts as malformed. One byte is replaced and the scan resumes at the
            // next, so a lone 0x80 becomes one U+FFFD.
            std::size_t length = Utf8::sequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD for each malformed byte
                ++i;
            } else {
                out.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            break;
        }
        ++i;
    }
    out += '"';
}

}  // namespace platform
