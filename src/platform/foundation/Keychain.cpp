/*
 * Keeps text secrets by service and key in one property-list file. Each call takes one
 * process-wide mutex and reloads the whole file, with no cache. write then sets the key and
 * rewrites the entire store with mode 0600, so read-modify-write cycles never overlap within the
 * process.
 */
#include "platform/foundation/Keychain.h"

#include <mutex>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PropertyList.h"

namespace platform {

namespace {

std::mutex& storeMutex() {
    static std::mutex mutex;
    return mutex;
}

// The store: service -> (key -> text). A damaged file reads as no items.
Value loadStore(const std::string& path) {
    Value store = PropertyList::readFile(path);
    // A root that is not a dictionary counts as empty, so the next write replaces the file.
    return store.isDictionary() ? store : Value::dictionary();
}

}  // namespace

std::optional<std::string> Keychain::read(std::string_view service, std::string_view key) {
    std::lock_guard lock(storeMutex());
    Value item = loadStore(AppPaths::keychainFile())[service][key];
    // Any item that is not text reads as nothing.
    if (!item.isText()) return std::nullopt;
    return item.string();
}

bool Keychain::write(std::string_view service, std::string_view key, std::string_view value) {
    std::lock_guard lock(storeMutex());
    std::string path = AppPaths::keychainFile();
    Value store = loadStore(path);
    Value items = store[service];
    if (!items.isDictionary()) {
        items = Value::dictionary();
        store.set(service, items);
    }
    items.set(key, Value(value));
    return PropertyList::writeFile(path, store, 0600);
}

}  // namespace platform
