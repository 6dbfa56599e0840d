#pragma once
// The one type for data from the service: missing, null, bool, integer, double, text, array, dictionary.
// Arrays and dictionaries are shared, mutable objects: copying a Value copies the reference, so screens
// that hold the same record see each other's changes; deepCopy() makes an independent one.
// Dictionaries keep insertion order. Lookups on the wrong kind give missing and never throw.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Value {
public:
    enum class Type { Missing, Null, Bool, Integer, Double, Text, Array, Dictionary };
    using Entry = std::pair<std::string, Value>;

    Value() = default;      // missing
    Value(std::nullptr_t);  // null
    Value(bool b);
    Value(int i);
    Value(long i);
    Value(long long i);
    Value(unsigned i);
    Value(unsigned long i);
    Value(unsigned long long i);
    Value(double d);
    Value(const char* s);
    Value(std::string s);
    Value(std::string_view s);

    static Value null();
    static Value array(std::initializer_list<Value> items = {});
    static Value array(std::vector<Value> items);
    static Value dictionary(std::initializer_list<Entry> entries = {});  // missing values are left out

    Type type() const;
    bool isMissing() const { return type() == Type::Missing; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInteger() || isDouble() || isBool(); }
    bool isText() const { return type() == Type::Text; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool exists() const { return !isMissing(); }

    // Display form: text unchanged, integers in decimal, doubles in shortest form (7.0 -> "7"),
    // bool "1"/"0", missing "(null)", null "<null>", containers a JSON-like description.
    std::string text() const;
    // Numbers truncated; text parsed from its leading digits after white space and sign ("12abc" -> 12).
    long long intValue() const;
    double doubleValue() const;
    // Numbers non-zero; text true when, after white space, sign and leading zeros, it starts with
    // Y, y, T, t or 1-9.
    bool boolValue() const;
    // Missing, null, or text() empty after removing U+0020 only, or "(null)", "null", "<null>".
    bool isBlank() const;
    // The two ways a value shows as text where an absent one shows nothing: "" for a blank value
    // (shownText) or only for a missing or null one (serverText, which keeps " " and "null" as sent);
    // text() otherwise.
    std::string shownText() const { return isBlank() ? std::string() : text(); }
    std::string serverText() const { return isMissing() || isNull() ? std::string() : text(); }

    // Dictionary access. A key of anything but a dictionary gives missing; set/remove do nothing there.
    Value operator[](std::string_view key) const;
    Value operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    Value operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    bool contains(std::string_view key) const;
    void set(std::string_view key, Value value);  // replaces in place or appends; missing removes the key
    void remove(std::string_view key);
    std::vector<std::string> keys() const;
    // The reference lives as long as this Value's container: on a temporary it would dangle (a range-for
    // over `reply["list"].items()` walks a freed vector), so those calls do not compile; hold the value.
    const std::vector<Entry>& entries() const&;  // empty for anything but a dictionary
    const std::vector<Entry>& entries() const&& = delete;

    // Array access. An index of anything but an array, or out of range, gives missing.
    Value operator[](int index) const { return at(index); }
    Value operator[](std::size_t index) const { return at(static_cast<long long>(index)); }
    Value at(long long index) const;
    void append(Value value);
    void insert(std::size_t index, Value value);  // index clamped to the end
    void setAt(std::size_t index, Value value);   // out of range does nothing
    void removeAt(std::size_t index);             // out of range does nothing
    void removeAll();                             // empties an array or a dictionary
    const std::vector<Value>& items() const&;     // empty for anything but an array
    const std::vector<Value>& items() const&& = delete;

    // Elements of an array or entries of a dictionary; 0 for anything else.
    std::size_t count() const;

    Value deepCopy() const;
    // Same shared container (or equal scalar).
    bool sameObject(const Value& other) const;
    // Deep equality; integers and doubles compare by value.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // Scalar access without conversion; defaults when the kind differs.
    const std::string& string() const&;  // "" unless text
    const std::string& string() const&& = delete;

    // Compact JSON, UTF-8 left unescaped. Missing becomes null.
    std::string toJson() const;
    // Parses JSON into mutable containers; missing on any error.
    static Value fromJson(std::string_view json);

private:
    struct Array;
    struct Dictionary;
    struct Null {};
    std::variant<std::monostate, Null, bool, long long, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Dictionary>>
        data_;
    friend class ValueBuilder;
};

}  // namespace platform
