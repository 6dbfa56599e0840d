#pragma once
// The version of a versioned record, kept in user defaults (`cominfo_updatetime`, `intr_updatetime`).
// A version is remembered only once the record's file was written (storeRecord), so a failed write
// makes the next launch ask for the record again.

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class StoredVersion {
public:
    // The remembered version as sent in `updatetime`, "" when it is blank.
    static std::string read(std::string_view key);
    // A missing version forgets the key.
    static void remember(std::string_view key, const Value& version);
    // Stores the record and, only when its file was written, remembers its `updated_time` under `key`.
    static bool storeRecord(std::string_view name, std::string_view key, const Value& record);
};
