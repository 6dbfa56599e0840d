#pragma once
// SHA-256 of a byte string, as 64 lower-case hex digits.

#include <string>
#include <string_view>

namespace platform {

class Sha256 {
public:
    static std::string hex(std::string_view bytes);
};

}  // namespace platform
