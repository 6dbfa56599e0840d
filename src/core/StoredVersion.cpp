/*
 * Reads and writes record versions in user defaults, and remembers a version only after a
 * successful RecordStore write.
 */
#include "core/StoredVersion.h"

#include "core/RecordStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/UsingPlatform.h"

std::string StoredVersion::read(std::string_view key) {
    const Value version = UserDefaults::standard().objectForKey(key);
    return version.shownText();
}

void StoredVersion::remember(std::string_view key, const Value& version) {
    UserDefaults::standard().setObject(key, version);
}

bool StoredVersion::storeRecord(std::string_view name, std::string_view key, const Value& record) {
    // A failed write returns false before the version changes, so the older version stays
    // remembered.
    if (!RecordStore::shared().set(name, record)) return false;
    remember(key, record["updated_time"]);
    return true;
}
