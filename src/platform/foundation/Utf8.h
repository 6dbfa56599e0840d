#pragma once
// Well-formed UTF-8 as the standard defines it, for the places that keep valid text and replace the rest.

#include <cstddef>
#include <string_view>

namespace platform {

namespace Utf8 {

// Length of the well-formed sequence starting at text[pos] (1 for an ASCII byte, NUL included), or 0 when
// the bytes there are malformed: a stray continuation byte, a lead byte no sequence starts with, a
// sequence cut short, an overlong form, a surrogate or a code point beyond U+10FFFF. `pos` is inside
// the text.
std::size_t sequenceLength(std::string_view text, std::size_t pos);

}  // namespace Utf8

}  // namespace platform
