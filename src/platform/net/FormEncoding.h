#pragma once
// application/x-www-form-urlencoded, from UTF-8 text: every byte but the unreserved characters
// (A-Z a-z 0-9 - . _ ~) becomes %XX, a space included (%20, which every form decoder reads as a space,
// where '+' would be read back as a plus by some). The app's one form encoder (libcurl's escape) and
// its one percent decoder.

#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace platform {

class FormEncoding {
public:
    static std::string percentEncode(std::string_view text);
    // Every %XX with two hex digits becomes its byte; any other '%' is kept, and '+' stays a plus.
    static std::string percentDecode(std::string_view text);
    // key=value pairs joined by '&', in their order, each key and value sent as well-formed UTF-8 without
    // NUL: a byte that is not (and NUL) goes as U+FFFD.
    static std::string encode(const HttpRequest::Fields& fields);
};

}  // namespace platform
