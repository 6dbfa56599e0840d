#pragma once
// Stand-in for the phone's keychain: text items by (service, key), kept in one file in the app home
// that only the owner may read (mode 0600). Values are never logged.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Keychain {
public:
    // Nothing when there is no such item or the store cannot be read.
    static std::optional<std::string> read(std::string_view service, std::string_view key);
    // False when the store could not be written; the previous store is then unchanged.
    static bool write(std::string_view service, std::string_view key, std::string_view value);
};

}  // namespace platform
