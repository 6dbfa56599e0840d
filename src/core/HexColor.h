#pragma once
// Reads the service's hex colour texts ("#1a2b3c", "1A2B3C", "0x1a2b3c").

#include <cstdint>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/UsingPlatform.h"

class HexColor {
public:
    // Every "#" removed, then an unsigned 32-bit hex number read from the start: leading white space
    // skipped, an optional "0x", up to the first non-hex character; too large reads as all ones; no hex
    // digit reads as 0.
    static std::uint32_t scan(std::string_view text);
    // Opaque colour from the low 24 bits of scan().
    static Color parse(std::string_view text);
};
