#pragma once
// Compact JSON text of a Value: UTF-8 left unescaped, dictionary order kept, doubles in shortest
// round-trip form, missing as null. Invalid UTF-8 in texts becomes U+FFFD rather than failing.

#include <string>
#include <string_view>

namespace platform {

class Value;

class JsonWriter {
public:
    static std::string write(const Value& value);
    // Appends `text` as a quoted JSON string.
    static void appendString(std::string& out, std::string_view text);
    // Appends the shortest text that reads back as `number` ("7" for 7.0).
    static void appendDouble(std::string& out, double number);

private:
    static void appendValue(std::string& out, const Value& value);
};

}  // namespace platform
