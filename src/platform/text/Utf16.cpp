/*
 * Converts between UTF-8 byte offsets and UTF-16 unit counts by walking the text from its start,
 * one decoded character at a time. decode is the shared step: each invalid byte or NUL becomes one
 * U+FFFD and advances one byte, so length, byteOffset, offsetOfByte and sanitized agree on where
 * characters begin. Every offset lookup walks the text up to that offset.
 */
#include "platform/text/Utf16.h"

#include "platform/foundation/Utf8.h"

namespace platform {

namespace Utf16 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the valid sequence at `pos`, or 0 when the bytes there are not valid UTF-8. NUL counts as
// invalid: Pango rejects it inside text.
std::size_t validSequenceLength(std::string_view text, std::size_t pos) {
    return text[pos] == '\0' ? 0 : Utf8::sequenceLength(text, pos);
}

}  // namespace

char32_t decode(std::string_view text, std::size_t& pos) {
    std::size_t n = validSequenceLength(text, pos);
    if (n == 0) {
        ++pos;
        return kReplacement;
    }
    auto lead = static_cast<unsigned char>(text[pos]);
    // The lead byte of an n-byte sequence keeps its low 7 − n bits: 0xFF >> 3 = 0x1F for two
    // bytes, 0x0F for three, 0x07 for four; a one-byte character is taken whole.
    char32_t cp = n == 1 ? lead : lead & (0xFF >> (n + 1));
    // Each continuation byte adds its low six bits; C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    pos += n;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF have no valid UTF-8 form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t characterStart(std::string_view text, std::size_t pos) {
    // At most three steps back, since a UTF-8 character has at most three continuation bytes; a
    // pos at or past the end is returned unchanged.
    for (int back = 0;
         back < 3 && pos > 0 && pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80; ++back)
        --pos;
    return pos;
}

std::size_t length(std::string_view text) {
    std::size_t units = 0;
    // Code points from 0x10000 up take a surrogate pair, two units.
    for (std::size_t pos = 0; pos < text.size();) units += decode(text, pos) >= 0x10000 ? 2 : 1;
    return units;
}

std::size_t byteOffset(std::string_view text, std::size_t offset) {
    std::size_t units = 0, pos = 0;
    while (pos < text.size() && units < offset) units += decode(text, pos) >= 0x10000 ? 2 : 1;
    return pos;
}

std::size_t offsetOfByte(std::string_view text, std::size_t byteOffset) {
    std::size_t units = 0, pos = 0;
    while (pos < text.size() && pos < byteOffset) units += decode(text, pos) >= 0x10000 ? 2 : 1;
    return units;
}

std::string substring(std::string_view text, std::size_t location, std::size_t length) {
    std::size_t begin = byteOffset(text, location);
    // When location + length would overflow size_t, the range runs to the text's end instead of
    // wrapping.
    std::size_t end = length > SIZE_MAX - location ? text.size() : byteOffset(text, location + length);
    return std::string(text.substr(begin, end - begin));
}

std::string sanitized(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t n = validSequenceLength(text, pos);
        // Each bad byte is replaced on its own, so an invalid run of three bytes becomes three
        // U+FFFD, nine bytes.
        if (n == 0) {
            appendUtf8(out, kReplacement);
            ++pos;
        } else {
            out.append(text.substr(pos, n));
            pos += n;
        }
    }
    return out;
}

}  // namespace Utf16

}  // namespace platform
