#pragma once
// UTF-8 text measured in UTF-16 units, the way the app counts text lengths.
// Invalid UTF-8 bytes (and NUL) count as one replacement character each.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

namespace Utf16 {

// Length of `text` in UTF-16 units (a character outside the basic plane counts 2).
std::size_t length(std::string_view text);

// Byte offset of the first character that starts at or after `offset` UTF-16 units; clamped to the
// text's size. An offset inside a surrogate pair moves past that character.
std::size_t byteOffset(std::string_view text, std::size_t offset);

// UTF-16 offset of the character that starts at or after `byteOffset`; clamped to the text's length.
std::size_t offsetOfByte(std::string_view text, std::size_t byteOffset);

// The characters in [location, location + length) UTF-16 units, clipped to the text.
std::string substring(std::string_view text, std::size_t location, std::size_t length);

// `text` with each invalid UTF-8 byte replaced by U+FFFD, so byte offsets agree with Pango's.
std::string sanitized(std::string_view text);

// Where the character that holds byte `pos` starts: `pos` moved back over at most three continuation
// bytes.
std::size_t characterStart(std::string_view text, std::size_t pos);

// Decodes the character at `pos`: returns its code point and advances `pos` (by 1 for an invalid byte,
// which decodes as U+FFFD).
char32_t decode(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of `codePoint` (U+FFFD for a surrogate or a value out of range).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace Utf16

}  // namespace platform
