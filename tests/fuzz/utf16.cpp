// The UTF-16 helpers over any bytes: lengths, offsets and substrings agree with each other and with the
// sanitised text, and nothing reads past the end.

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/text/Utf16.h"
#include "tests/fuzz/FuzzCheck.h"
#include "platform/UsingPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = FuzzCheck::bytes(data, size);
    const std::size_t length = Utf16::length(text);
    const std::string clean = Utf16::sanitized(text);
    FuzzCheck::that(Utf16::length(clean) == length, "sanitising keeps the length");
    FuzzCheck::that(Utf16::sanitized(clean) == clean, "sanitised text is valid");

    std::string decoded;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t before = pos;
        Utf16::appendUtf8(decoded, Utf16::decode(text, pos));
        FuzzCheck::that(pos > before && pos <= text.size(), "decoding moves forward within the text");
    }
    // NUL decodes as U+FFFD (Pango refuses it) where sanitising also replaces it.
    FuzzCheck::that(decoded == clean, "decoding and re-encoding gives the sanitised text");
    FuzzCheck::that(Utf16::substring(text, 0, length) == text, "the whole substring is the text");

    // A few offsets: both ends, the middle, and two taken from the input.
    const std::size_t offsets[] = {0,
                                   1,
                                   length / 2,
                                   length == 0 ? 0 : length - 1,
                                   length,
                                   length + 1,
                                   size > 0 ? std::size_t{data[0]} : 0,
                                   size > 1 ? data[1] * std::size_t{7} : 0};
    for (std::size_t offset : offsets) {
        const std::size_t byte = Utf16::byteOffset(text, offset);
        FuzzCheck::that(byte <= text.size(), "byte offsets stay within the text");
        const std::size_t back = Utf16::offsetOfByte(text, byte);
        const std::size_t clamped = std::min(offset, length);
        FuzzCheck::that(back == clamped || back == clamped + 1, "an offset maps back to itself or past its pair");
        FuzzCheck::that(Utf16::substring(text, 0, offset) + Utf16::substring(text, offset, SIZE_MAX) == text,
                        "the two sides of an offset make the text");
        FuzzCheck::that(Utf16::length(Utf16::substring(text, offset, 3)) <= 4, "a substring is no longer than asked");
    }
    return 0;
}
