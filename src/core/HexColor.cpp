/*
 * Reads hex colour text in two steps: scan turns the text into an unsigned 32-bit number, and
 * parse keeps the low 24 bits as an opaque colour.
 */
#include "core/HexColor.h"

#include <limits>
#include <string>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::uint32_t HexColor::scan(std::string_view text) {
    std::string rest;
    rest.reserve(text.size());
    for (char c : text)
        if (c != '#') rest += c;

    std::size_t i = 0;
    while (i < rest.size() && isSpace(rest[i])) ++i;
    // The "0x" is skipped only when a hex digit follows it, so "0x" alone reads the 0 and scans as
    // 0.
    if (i + 2 < rest.size() && rest[i] == '0' && (rest[i + 1] == 'x' || rest[i + 1] == 'X') &&
        hexValue(rest[i + 2]) >= 0)
        i += 2;

    std::uint64_t value = 0;
    bool overflow = false;
    // Example: "#1a2b3c" becomes "1a2b3c" and reads 0x1A2B3C; "12zz" stops at "z" and reads 0x12.
    for (; i < rest.size() && hexValue(rest[i]) >= 0; ++i) {
        value = value * 16 + static_cast<std::uint64_t>(hexValue(rest[i]));
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            overflow = true;
            value = 0;  // keeps reading the digits without wrapping; the result is all ones
        }
    }
    // Example: "1FFFFFFFF" has nine digits, passes the 32-bit limit and returns 0xFFFFFFFF.
    return overflow ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(value);
}

// Example: "0x801a2b3c" scans to 0x801A2B3C and keeps 0x1A2B3C; an overflowing text parses as
// white.
Color HexColor::parse(std::string_view text) { return Color::fromHex(scan(text) & 0xFFFFFF); }
