#pragma once
// The shared containers behind Value. Only Value's own implementation files include this.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

struct Value::Array {
    std::vector<Value> items;
};

// Entries in insertion order. Small dictionaries are searched in order; larger ones get an
// open-addressing table of entry indexes, built on the first lookup and kept up to date on changes.
// Building it happens inside const lookups, so one dictionary is read from one thread at a time.
struct Value::Dictionary {
    std::vector<Entry> entries;

    // Index of the entry with that key, or -1.
    long long find(std::string_view key) const;
    // Replaces the value of an existing key in place, or appends a new entry.
    void set(std::string&& key, Value&& value);
    void set(std::string_view key, Value&& value);
    void removeAt(std::size_t index);
    void clear();

private:
    static constexpr std::size_t kLinearLimit = 8;
    void append(std::string&& key, Value&& value);
    void rebuildIndex() const;
    void indexEntry(std::size_t entryIndex) const;
    void unindexEntry(std::size_t entryIndex);

    mutable std::vector<std::uint32_t> slots_;  // 0 = empty, otherwise entry index + 1
    mutable bool indexed_ = false;
};

}  // namespace platform
