/*
 * Makes random version-4 UUIDs and keeps the first one made for the rest of the process, since
 * uuidString's static is built only once, through makeUUID.
 */
#include "platform/foundation/VendorIdentifier.h"

#include <array>
#include <cstdint>
#include <random>

namespace platform {

const std::string& VendorIdentifier::uuidString() {
    static const std::string identifier = makeUUID();
    return identifier;
}

std::string VendorIdentifier::makeUUID() {
    std::random_device source;  // the kernel's random source
    std::array<std::uint8_t, 16> bytes{};
    // Each 32-bit draw fills four bytes, lowest byte first, so four draws cover all 16.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = source();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace platform
