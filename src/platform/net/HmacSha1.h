#pragma once
// HMAC-SHA1 of a message under a key (RFC 2104), as the 20 raw digest bytes.

#include <string>
#include <string_view>

namespace platform {

class HmacSha1 {
public:
    static constexpr std::size_t kDigestLength = 20;

    // Empty only when the digest cannot be computed.
    static std::string digest(std::string_view key, std::string_view message);
};

}  // namespace platform
