#include "platform/net/FormEncoding.h"

#include <curl/curl.h>

#include <limits>
#include <new>
#include <stdexcept>

#include "platform/foundation/Utf8.h"

namespace platform {

namespace {

// A field as well-formed text: each byte that starts no well-formed UTF-8 sequence, and NUL, becomes
// U+FFFD, as the text layer shows them. A text typed or pasted with such bytes goes as it reads on the
// screen, not as bytes a service refuses.
std::string asText(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t pos = 0; pos < field.size();) {
        const std::size_t length = field[pos] == '\0' ? 0 : Utf8::sequenceLength(field, pos);
        if (length == 0) {
            text += "\xEF\xBF\xBD";
            ++pos;
        } else {
            text.append(field.substr(pos, length));
            pos += length;
        }
    }
    return text;
}

}  // namespace

std::string FormEncoding::percentEncode(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw std::length_error("form field");
    // libcurl keeps exactly the unreserved characters and writes %XX in capitals; no handle is needed.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) throw std::bad_alloc();
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

std::string FormEncoding::percentDecode(std::string_view text) {
    const auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string FormEncoding::encode(const HttpRequest::Fields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out.push_back('&');
        out += percentEncode(asText(key));
        out.push_back('=');
        out += percentEncode(asText(value));
    }
    return out;
}

}  // namespace platform
