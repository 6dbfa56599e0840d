/*
 * Finds and reads the head of an HTTP request in raw bytes. end() and hasBareLineFeed() tell the
 * reception when a head is whole and well formed, while method() and target() read a request line
 * that may still be arriving. parse() turns a whole head into its method, its body framing, its
 * declared length and the place of any "Expect: 100-continue" line. Header names, and the chunked
 * and 100-continue values, compare without regard to case.
 */
#include "SampleRequestHead.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace {

// Compares ASCII without regard to case; the cast keeps bytes above 127 from reaching tolower as
// negative values.
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Strips spaces and tabs at both ends, so "  12\t" gives "12"; text that is all blank gives an
// empty view.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool carriesBody(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "PRI" || method == "DELETE";
}

}  // namespace

std::optional<std::size_t> SampleRequestHead::end(std::string_view bytes, std::size_t from) {
    // The first line after the request line that is CRLF alone.
    const std::size_t at = bytes.find("\n\r\n", from);
    if (at == std::string_view::npos) return std::nullopt;
    // The search finds the LF that ends the previous line, so the head's size is that offset plus
    // 3. For example, "GET / HTTP/1.1\r\n\r\n" has "\n\r\n" at 15, so the head is 18 bytes.
    return at + 3;
}

bool SampleRequestHead::hasBareLineFeed(std::string_view bytes, std::size_t from, std::size_t to) {
    for (std::size_t at = bytes.find('\n', from); at != std::string_view::npos && at < to;
         at = bytes.find('\n', at + 1))
        if (at == 0 || bytes[at - 1] != '\r') return true;
    return false;
}

std::string_view SampleRequestHead::method(std::string_view bytes) {
    const std::size_t space = bytes.find_first_of(" \r\n");
    return space == std::string_view::npos ? std::string_view() : bytes.substr(0, space);
}

std::string_view SampleRequestHead::target(std::string_view bytes) {
    const std::string_view line = bytes.substr(0, bytes.find("\r\n"));
    const std::size_t first = line.find(' ');
    // When the line is all of the bytes, no CRLF has come yet, so the target may still be
    // incomplete.
    if (first == std::string_view::npos || line.size() == bytes.size()) return {};
    const std::size_t second = line.find(' ', first + 1);
    // Without a second space the target runs to the line's end; "GET /api/x HTTP/1.1" gives
    // "/api/x".
    return line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
}

SampleRequestHead SampleRequestHead::parse(std::string_view head) {
    SampleRequestHead parsed;
    parsed.method_ = std::string(method(head));
    std::optional<std::string_view> length;
    bool lengthsDiffer = false;
    bool chunked = false;
    const std::size_t requestLine = head.find('\n');
    // Header lines begin after the request line's LF; a head with no LF has none.
    for (std::size_t start = requestLine == std::string_view::npos ? head.size() : requestLine + 1;
         start < head.size();) {
        const std::size_t newline = head.find('\n', start);
        // A last line without its LF is not read.
        if (newline == std::string_view::npos) break;
        const std::string_view line = head.substr(start, newline + 1 - start);
        const std::size_t colon = line.find(':');
        if (line.ends_with("\r\n") && colon != std::string_view::npos) {
            const std::string_view name = line.substr(0, colon);
            // The value lies between the colon and the CRLF (the line's size less the colon's
            // offset less 3); "A: b\r\n" gives " b", which is trimmed to "b".
            const std::string_view value = trimmed(line.substr(colon + 1, line.size() - colon - 3));
            if (sameWord(name, "Content-Length")) {
                // Repeated lengths are compared as trimmed text, so "5" and "05" differ and make
                // the framing Invalid unless the body is chunked.
                lengthsDiffer = lengthsDiffer || (length && *length != value);
                length = value;
            }
            if (sameWord(name, "Transfer-Encoding") && sameWord(value, "chunked")) chunked = true;
            // Keeps the line's offset in the head and its size with its CRLF, so that the line can
            // be found in the request's bytes.
            if (sameWord(name, "Expect") && sameWord(value, "100-continue")) parsed.expect_ = {start, line.size()};
        }
        start = newline + 1;
    }

    // The order matters: a method without a body ignores every length header, and chunked takes
    // precedence over Content-Length.
    if (!carriesBody(parsed.method_)) parsed.framing_ = Framing::None;
    else if (chunked) parsed.framing_ = Framing::Chunked;
    else if (!length) parsed.framing_ = Framing::UntilEnd;
    else if (lengthsDiffer) parsed.framing_ = Framing::Invalid;
    else {
        const auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), parsed.length_);
        // On overflow from_chars has still consumed every digit, so end reaches the text's end,
        // the framing stays Length and the length reads SIZE_MAX.
        if (error == std::errc::result_out_of_range) parsed.length_ = std::numeric_limits<std::size_t>::max();
        // Empty or non-digit text gives invalid_argument, and trailing text leaves end short; both
        // make the framing Invalid.
        const bool whole = error != std::errc::invalid_argument && end == length->data() + length->size();
        parsed.framing_ = whole ? Framing::Length : Framing::Invalid;
    }
    return parsed;
}
