/*
 * Checks that a PNG's chunk lengths lead, chunk by chunk, from the signature to a whole IEND
 * chunk, reading only each chunk's length word and name.
 */
#include "platform/ui/PngChunks.h"

#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// Length, name and checksum around each chunk's data.
constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kNameBytes = 4;
constexpr std::size_t kChecksumBytes = 4;

std::uint32_t wordAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Big-endian: bytes 00 00 00 0D give 13; the cast keeps bytes of 0x80 and above from
    // sign-extending.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

bool PngChunks::reachEnd(std::string_view bytes) {
    if (!bytes.starts_with(kSignature)) return false;
    std::size_t at = kSignature.size();
    while (bytes.size() - at >= kLengthBytes + kNameBytes) {
        const std::size_t length = wordAt(bytes, at);
        const std::string_view name = bytes.substr(at + kLengthBytes, kNameBytes);
        const std::size_t left = bytes.size() - at - kLengthBytes - kNameBytes;
        // The data plus four checksum bytes must fit in what is left. This keeps at within bytes
        // and the subtraction above from wrapping, and even an IEND of length 0 needs its
        // checksum.
        if (length > left || left - length < kChecksumBytes) return false;
        if (name == "IEND") return true;
        at += kLengthBytes + kNameBytes + length + kChecksumBytes;
    }
    return false;
}

}  // namespace platform
