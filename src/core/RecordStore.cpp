/*
 * Holds the app's named records in memory, keyed by file path, and writes each one through to its
 * plist file. A read loads the file once and caches it. set replaces the held record with its
 * stored form before it writes, and remove forgets the record and deletes the file.
 */
#include "core/RecordStore.h"

#include <filesystem>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/PropertyList.h"
#include "platform/UsingPlatform.h"

// There is one store per process, reached through ProcessObjects.
RecordStore& RecordStore::shared() { return ProcessObjects::get<RecordStore>(); }

std::string RecordStore::path(std::string_view name) {
    return AppPaths::documentsPath() + "/" + std::string(name) + ".plist";
}

Value& RecordStore::heldAt(const std::string& path) {
    auto found = records_.find(path);
    if (found != records_.end()) return found->second;
    Value record = PropertyList::readFile(path);
    // A missing, unreadable or non-dictionary file is cached as a missing value, so the file is
    // not read again until set or remove.
    return records_[path] = record.isDictionary() ? record : Value();
}

const Value& RecordStore::held(std::string_view name) { return heldAt(path(name)); }

bool RecordStore::isGuest(const Value& userRecord) { return userRecord[kGuestFlag].boolValue(); }

// A deep copy, so a caller's changes never reach the held record until they go through set().
Value RecordStore::record(std::string_view name) { return held(name).deepCopy(); }

bool RecordStore::set(std::string_view name, const Value& record) {
    Value stored = PropertyList::storedForm(record);                     // as it reads back from disk
    if (!record.isDictionary() || !stored.isDictionary()) return false;  // too deep to store: nothing changes
    const std::string file = path(name);
    // Replaced, not changed in place: a copy a reader took before keeps the record it read.
    const Value& held = records_[file] = std::move(stored);
    const auto xml = PropertyList::toXml(held);
    // Memory was updated before the write, so even when it fails, readers see the new record.
    if (xml && AtomicFile::write(file, *xml)) return true;
    Log::error("the " + std::string(name) + " record could not be written to " + file +
               "; going on with the record in memory");
    return false;
}

void RecordStore::remove(std::string_view name) {
    const std::string file = path(name);
    // The record is kept as missing rather than erased, so heldAt does not read the file back. A
    // failed delete is ignored.
    records_[file] = Value();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}
