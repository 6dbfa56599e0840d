#pragma once
// Base64 in the standard alphabet with padding (RFC 4648, section 4).

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Base64 {
public:
    static std::string encode(std::string_view bytes);
    // The bytes of a padded Base64 text; nothing for a text that is not one (wrong length, a character
    // outside the alphabet, white space, padding anywhere but at the end).
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace platform
