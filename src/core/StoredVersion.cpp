#include "core/StoredVersion.h"

#include "platform/foundation/UserDefaults.h"

std::string StoredVersion::read(std::string_view key) {
    const Value version = UserDefaults::standard().objectForKey(key);
    return version.isBlank() ? std::string() : version.text();
}

void StoredVersion::remember(std::string_view key, const Value& version) {
    UserDefaults::standard().setObject(key, version);
}
