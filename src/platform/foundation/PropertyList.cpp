#include "platform/foundation/PropertyList.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <vector>

#include <plist/plist.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PropertyListCheck.h"

namespace platform {

namespace {

struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Builds a node for a value in its stored form (no null, missing or U+0000 left).
Node makeNode(const Value& value) {
    switch (value.type()) {
    case Value::Type::Missing:
    case Value::Type::Null: return nullptr;
    case Value::Type::Bool: return Node(plist_new_bool(value.boolValue() ? 1 : 0));
    case Value::Type::Integer:
        // Stored as the two's-complement bit pattern; libplist writes and reads it back signed.
        return Node(plist_new_uint(static_cast<std::uint64_t>(value.intValue())));
    case Value::Type::Double: return Node(plist_new_real(value.doubleValue()));
    case Value::Type::Text: return Node(plist_new_string(value.string().c_str()));
    case Value::Type::Array: {
        Node array(plist_new_array());
        for (const Value& item : value.items()) {
            Node child = makeNode(item);
            if (child) plist_array_append_item(array.get(), child.release());
        }
        return array;
    }
    case Value::Type::Dictionary: {
        Node dictionary(plist_new_dict());
        for (const auto& [key, item] : value.entries()) {
            Node child = makeNode(item);
            if (child) plist_dict_set_item(dictionary.get(), key.c_str(), child.release());
        }
        return dictionary;
    }
    }
    return nullptr;
}

// U+0000, which would end the text early on disk, replaced by U+FFFD.
std::string withoutNul(const std::string& text) {
    if (text.find('\0') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\0') out += "\xEF\xBF\xBD";
        else out += c;
    }
    return out;
}

// The stored form of `value` whose containers sit `depth` deep; `tooDeep` is set when it nests deeper
// than a file may.
Value storedValue(const Value& value, std::size_t depth, bool& tooDeep) {
    switch (value.type()) {
    case Value::Type::Missing:
    case Value::Type::Null: return Value();
    case Value::Type::Bool:
    case Value::Type::Integer: return value;
    case Value::Type::Double: return Value(value.doubleValue() == 0 ? 0.0 : value.doubleValue());  // -0 is written as 0
    case Value::Type::Text: return Value(withoutNul(value.string()));
    case Value::Type::Array:
    case Value::Type::Dictionary: break;
    }
    if (depth >= PropertyListCheck::kMaximumDepth) {
        tooDeep = true;
        return Value();
    }
    if (value.isArray()) {
        std::vector<Value> items;
        items.reserve(value.count());
        for (const Value& item : value.items()) {
            Value stored = storedValue(item, depth + 1, tooDeep);
            items.push_back(stored.exists() ? std::move(stored) : Value(""));  // nulls in arrays become ""
        }
        return Value::array(std::move(items));
    }
    Value dictionary = Value::dictionary();
    for (const auto& [key, item] : value.entries()) {
        Value stored = storedValue(item, depth + 1, tooDeep);
        if (!stored.exists()) continue;  // nulls in dictionaries are dropped
        // Two keys that differ only in U+0000 against U+FFFD meet here: the first one stays, so a
        // later key cannot overwrite an earlier one by smuggling in U+0000.
        std::string storedKey = withoutNul(key);
        if (!dictionary.contains(storedKey)) dictionary.set(storedKey, std::move(stored));
    }
    return dictionary;
}

std::string isoDate(plist_t node) {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // Property-list dates count from 2001-01-01.
    std::time_t unixTime = static_cast<std::time_t>(seconds) + 978307200;
    std::tm parts{};
    gmtime_r(&unixTime, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

// The value of a node whose containers sit `depth` deep; `tooDeep` is set when they nest deeper than a
// stored file may, which only a file the app did not write can do.
Value makeValue(plist_t node, std::size_t depth, bool& tooDeep) {
    const plist_type type = plist_get_node_type(node);
    if ((type == PLIST_ARRAY || type == PLIST_DICT) && depth >= PropertyListCheck::kMaximumDepth) {
        tooDeep = true;
        return Value();
    }
    switch (type) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
        std::uint64_t u = 0;
        plist_get_uint_val(node, &u);
        return Value(static_cast<long long>(u));
    }
    case PLIST_UID: {
        std::uint64_t u = 0;
        plist_get_uid_val(node, &u);
        return Value(static_cast<long long>(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return Value(std::string(text ? text : "", text ? length : 0));
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return Value(withoutNul(std::string(bytes ? bytes : "", bytes ? length : 0)));
    }
    case PLIST_DATE: return Value(isoDate(node));
    case PLIST_ARRAY: {
        std::uint32_t size = plist_array_get_size(node);
        std::vector<Value> items;
        items.reserve(size);
        for (std::uint32_t i = 0; i < size; ++i) {
            Value item = makeValue(plist_array_get_item(node, i), depth + 1, tooDeep);
            items.push_back(item.exists() ? std::move(item) : Value(""));  // as a stored null reads
        }
        return Value::array(std::move(items));
    }
    case PLIST_DICT: {
        Value dictionary = Value::dictionary();
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        if (!iterator) return dictionary;
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            dictionary.set(key ? key : "", makeValue(item, depth + 1, tooDeep));
            std::free(key);
        }
        std::free(iterator);
        return dictionary;
    }
    default: return Value();
    }
}

}  // namespace

Value PropertyList::storedForm(const Value& value) {
    bool tooDeep = false;
    Value stored = storedValue(value, 0, tooDeep);
    return tooDeep ? Value() : stored;
}

std::optional<std::string> PropertyList::toXml(const Value& value) {
    Node root = makeNode(storedForm(value));
    if (!root) return std::nullopt;
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    if (!xml) return std::nullopt;
    std::string result(xml, length);
    plist_to_xml_free(xml);
    return result;
}

Value PropertyList::fromBytes(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return Value();
    if (!PropertyListCheck::isReadable(bytes)) return Value();
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    Node root(raw);
    if (!root) return Value();
    bool tooDeep = false;
    Value value = makeValue(root.get(), 0, tooDeep);
    return tooDeep ? Value() : value;
}

bool PropertyList::writeFile(const std::string& path, const Value& value, mode_t mode) {
    std::optional<std::string> xml = toXml(value);
    return xml && AtomicFile::write(path, *xml, mode);
}

Value PropertyList::readFile(const std::string& path) {
    std::optional<std::string> bytes = AtomicFile::readAll(path);
    return bytes ? fromBytes(*bytes) : Value();
}

}  // namespace platform
