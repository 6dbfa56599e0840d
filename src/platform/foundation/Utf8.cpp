/*
 * Checks one UTF-8 sequence by its lead byte and the range its second byte may take, and returns
 * the sequence's length or 0.
 */
#include "platform/foundation/Utf8.h"

namespace platform {

namespace Utf8 {

std::size_t sequenceLength(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // A position past the end counts as no continuation byte, so a sequence cut short by the end
    // of the text gives 0 instead of a read beyond it.
    auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return 1;
    // For example, C2 A9 gives 2, while C2 followed by 41 gives 0 because 41 is not of the form
    // 10xxxxxx.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(pos + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(pos + 1) || !continuation(pos + 2)) return 0;
        const unsigned char second = byte(pos + 1);
        if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
        if (lead == 0xED && second > 0x9F) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(pos + 1) || !continuation(pos + 2) || !continuation(pos + 3)) return 0;
        const unsigned char second = byte(pos + 1);
        if (lead == 0xF0 && second < 0x90) return 0;  // overlong
        if (lead == 0xF4 && second > 0x8F) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;  // a continuation byte, C0 and C1 (always overlong), F5 and above
}

}  // namespace Utf8

}  // namespace platform
