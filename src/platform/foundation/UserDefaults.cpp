/*
 * Keeps the app's remembered values in memory as one dictionary that mirrors a property-list file,
 * and reads the file again whenever its path or stamp differs from the last read or write. Each
 * public accessor takes the mutex, calls loadIfNeeded, then reads or changes values_. Each change
 * writes the whole dictionary back and records the new stamp, so the next access does not reread
 * its own write. The typed getters go through objectForKey and convert the copy it returns.
 */
#include "platform/foundation/UserDefaults.h"

#include <sys/stat.h>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/PropertyList.h"

namespace platform {

UserDefaults& UserDefaults::standard() { return ProcessObjects::get<UserDefaults>(); }

std::string UserDefaults::fileStamp(const std::string& path) const {
    struct stat info {};
    // A missing file gets a stamp of its own, so a file created later differs from it and causes a
    // read.
    if (::stat(path.c_str(), &info) != 0) return path + "|none";
    return path + "|" + std::to_string(info.st_ino) + "|" + std::to_string(info.st_size) + "|" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

void UserDefaults::loadIfNeeded() {
    std::string path = AppPaths::userDefaultsFile();
    std::string stamp = fileStamp(path);
    // values_ starts missing, so this check forces the first read even if the path and stamp
    // happened to match.
    if (path == loadedPath_ && stamp == loadedStamp_ && values_.isDictionary()) return;
    Value stored = PropertyList::readFile(path);
    // A damaged or foreign file reads as empty.
    values_ = stored.isDictionary() ? stored : Value::dictionary();
    loadedPath_ = path;
    loadedStamp_ = stamp;
}

void UserDefaults::save() {
    PropertyList::writeFile(loadedPath_, values_);
    // Restamping right after the write keeps the next loadIfNeeded from reading back what was just
    // saved.
    loadedStamp_ = fileStamp(loadedPath_);
}

Value UserDefaults::objectForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    return values_[key].deepCopy();
}

void UserDefaults::setObject(std::string_view key, const Value& value) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    if (value.isMissing() || value.isNull()) {
        // Removing a key that is not there returns before save(), so no write happens.
        if (!values_.contains(key)) return;
        values_.remove(key);
    } else {
        values_.set(key, value.deepCopy());
    }
    save();
}

void UserDefaults::removeObject(std::string_view key) { setObject(key, Value()); }

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) {
    Value value = objectForKey(key);
    if (value.isText() || value.isInteger() || value.isDouble()) return value.text();
    return std::nullopt;
}

bool UserDefaults::boolForKey(std::string_view key) { return objectForKey(key).boolValue(); }

long long UserDefaults::integerForKey(std::string_view key) { return objectForKey(key).intValue(); }

}  // namespace platform
