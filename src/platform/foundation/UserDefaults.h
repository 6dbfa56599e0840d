#pragma once
// A few small values the app remembers between launches, kept as one property list in the app home
// and written whole on every change. When the app home changes (or the file is replaced by someone
// else), the next access reads the file again.
// Values are copied in and out, so changing a returned container does not change what is stored.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class UserDefaults {
public:
    static UserDefaults& standard();

    // Missing when not set.
    Value objectForKey(std::string_view key);
    // Storing missing or null removes the key.
    void setObject(std::string_view key, const Value& value);
    void removeObject(std::string_view key);

    // Text as stored, or the text of a number; nothing for anything else.
    std::optional<std::string> stringForKey(std::string_view key);
    bool boolForKey(std::string_view key);
    long long integerForKey(std::string_view key);

private:
    friend class ProcessObjects;
    UserDefaults() = default;
    // Loads the current app home's file when it is not the one in memory. Caller holds the lock.
    void loadIfNeeded();
    void save();
    // Identity of the file as last read or written: path, inode, size and modification time.
    std::string fileStamp(const std::string& path) const;

    std::mutex mutex_;
    std::string loadedPath_;
    std::string loadedStamp_;
    Value values_;
};

}  // namespace platform
