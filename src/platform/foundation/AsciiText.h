#pragma once
// Text rules for the ASCII parts of protocols and markup (schemes, hosts, tag and entity names), which
// compare without case; other bytes, UTF-8 included, are kept as they are.

#include <string>
#include <string_view>

namespace platform {

class AsciiText {
public:
    // A-Z become a-z; every other byte is kept.
    static std::string lower(std::string_view text);
};

}  // namespace platform
