/*
 * Reads a request's Content-Length as a whole unsigned decimal number, and marks a refused
 * request's reply so that its connection closes after it.
 */
#include "SampleRefusedBody.h"

#include <charconv>
#include <string>

std::optional<std::size_t> SampleRefusedBody::declaredLength(const httplib::Request& request) {
    if (!request.has_header("Content-Length")) return std::nullopt;
    const std::string text = request.get_header_value("Content-Length");
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // Overflow, a sign, trailing text or an empty value give nothing, never a partial number.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return length;
}

void SampleRefusedBody::leave(httplib::Response& response) { response.set_header("Connection", "close"); }
