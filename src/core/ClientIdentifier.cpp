/*
 * Returns one stable identifier per device by reading the keychain item first and making and
 * storing a vendor identifier only when that item is absent or blank.
 */
#include "core/ClientIdentifier.h"

#include <optional>

#include "platform/foundation/Keychain.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/VendorIdentifier.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kKeychainService = "pylox";
constexpr const char* kKeychainKey = "usermark";

}  // namespace

std::string ClientIdentifier::get() {
    const std::optional<std::string> stored = Keychain::read(kKeychainService, kKeychainKey);
    if (stored && !Value(*stored).isBlank()) return *stored;
    std::string made = VendorIdentifier::uuidString();
    // The write's outcome is not checked, and the made value is returned either way.
    Keychain::write(kKeychainService, kKeychainKey, made);
    return made;
}
