#include "platform/net/FormEncoding.h"

#include <curl/curl.h>

#include <limits>
#include <new>
#include <stdexcept>

namespace platform {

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

std::string FormEncoding::encode(const HttpRequest::Fields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out.push_back('&');
        out += percentEncode(key);
        out.push_back('=');
        out += percentEncode(value);
    }
    return out;
}

}  // namespace platform
