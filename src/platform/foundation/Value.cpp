/*
 * Implements Value as a variant that holds scalars inline and holds arrays and dictionaries behind
 * shared pointers, so copies share containers until deepCopy builds new ones. A dictionary scans
 * its entries in order up to kLinearLimit. Above that it uses an open-addressing index of entry
 * positions, built lazily and kept beside the entry vector. The conversions (text, intValue,
 * doubleValue, boolValue) use lenient helpers that read leading numbers and saturate instead of
 * failing. Accessors test the active alternative with get_if and give missing, or do nothing, on
 * the wrong kind. JSON goes out through JsonWriter and comes in through ValueBuilder.
 */
#include "platform/foundation/Value.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/foundation/JsonWriter.h"
#include "platform/foundation/ValueBuilder.h"
#include "platform/foundation/ValueStorage.h"

namespace platform {

namespace {

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::size_t skipWhiteSpace(std::string_view s, std::size_t i) {
    while (i < s.size() && isWhiteSpace(s[i])) ++i;
    return i;
}

// Saturates to the long long range rather than casting an out-of-range double, and NaN gives 0.
// The upper test uses >= because the literal 9223372036854775807.0 rounds up to 2^63, which does
// not fit.
long long truncateToInteger(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

// Leading decimal integer after white space and an optional sign; saturates on overflow.
long long parseLeadingInteger(std::string_view s) {
    std::size_t i = skipWhiteSpace(s, 0);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    unsigned long long magnitude = 0;
    // The negative limit is one larger because the magnitude of the minimum long long has no
    // positive counterpart.
    const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(s[i] - '0');
        // The test runs before multiplying. With the positive limit and digit 8, the largest
        // magnitude that may still take a digit is (9223372036854775807 - 8) / 10 =
        // 922337203685477579. After an overflow the remaining digits are consumed but ignored, and
        // the result is clamped to the limit.
        if (overflow || magnitude > (limit - digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow) magnitude = limit;
    if (negative)
        return magnitude == 9223372036854775808ULL ? std::numeric_limits<long long>::min()
                                                   : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

// Leading decimal number after white space and an optional sign; 0 when there is none.
double parseLeadingDouble(std::string_view s) {
    std::size_t i = skipWhiteSpace(s, 0);
    bool negative = false;
    // from_chars does not accept a leading plus sign, so the sign is taken off here and applied to
    // the result at the end.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    double result = 0;
    // Parsing stops at the first character that cannot continue a number, so "3.5kg" gives 3.5.
    // With no number at all the error is not out-of-range, and the result is reset to 0 below.
    auto parsed = std::from_chars(s.data() + i, s.data() + s.size(), result, std::chars_format::general);
    if (parsed.ec == std::errc::result_out_of_range) {
        // from_chars leaves the result alone when out of range: overflow is infinite, underflow zero.
        std::string_view number(s.data() + i, static_cast<std::size_t>(parsed.ptr - (s.data() + i)));
        const std::size_t exponent = number.find_first_of("eE");
        // Only a negative exponent means underflow: "1e-400" gives 0 and "1e400" gives infinity.
        const bool tiny = exponent != std::string_view::npos && number.substr(exponent + 1).starts_with('-');
        result = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (parsed.ec != std::errc()) {
        result = 0;
    }
    return negative ? -result : result;
}

bool textBoolValue(std::string_view s) {
    std::size_t i = skipWhiteSpace(s, 0);
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    if (i >= s.size()) return false;
    char c = s[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Exact comparison of an integer with a double.
bool integerEqualsDouble(long long i, double d) {
    // A non-finite or fractional double never equals an integer. The range test rejects 2^63 and
    // above before the cast, and -2^63 itself passes. Comparing in integers is exact:
    // 9007199254740993 against 9007199254740992.0 is unequal, though converting the integer to
    // double would make them equal.
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
    return static_cast<long long>(d) == i;
}

// A function-local static, so string() can return a reference that stays valid for a value that is
// not text.
const std::string& emptyString() {
    static const std::string empty;
    return empty;
}

}  // namespace

// ---- Dictionary storage ----

long long Value::Dictionary::find(std::string_view key) const {
    // Small dictionaries are scanned in insertion order. The hash index is consulted, and built on
    // first need, only above kLinearLimit entries.
    if (entries.size() <= kLinearLimit) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].first == key) return static_cast<long long>(i);
        }
        return -1;
    }
    if (!indexed_) rebuildIndex();
    const std::size_t mask = slots_.size() - 1;
    // slots_ has a power-of-two size, so the mask picks a slot and wraps the probe around. A slot
    // holds the entry index plus one, so 0 means empty. The table is never more than half full, so
    // every probe reaches an empty slot and ends.
    for (std::size_t slot = std::hash<std::string_view>{}(key)&mask;; slot = (slot + 1) & mask) {
        std::uint32_t stored = slots_[slot];
        if (stored == 0) return -1;
        if (entries[stored - 1].first == key) return static_cast<long long>(stored - 1);
    }
}

void Value::Dictionary::rebuildIndex() const {
    // The smallest power of two, at least 16, that holds twice the entries: 20 entries give 16,
    // then 32, then 64 slots.
    std::size_t capacity = 16;
    while (capacity < entries.size() * 2) capacity *= 2;
    slots_.assign(capacity, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) indexEntry(i);
    indexed_ = true;
}

void Value::Dictionary::indexEntry(std::size_t entryIndex) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(entries[entryIndex].first) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(entryIndex + 1);
}

void Value::Dictionary::append(std::string&& key, Value&& value) {
    entries.emplace_back(std::move(key), std::move(value));
    if (!indexed_) return;  // built on the next lookup of a large dictionary
    // Going past half full rebuilds the table at double size instead of inserting, so the load
    // stays at or below one half.
    if (entries.size() * 2 > slots_.size()) {
        rebuildIndex();
    } else {
        indexEntry(entries.size() - 1);
    }
}

// A new key is moved into storage. An existing key keeps its position and only its value is
// replaced, so insertion order holds.
void Value::Dictionary::set(std::string&& key, Value&& value) {
    long long index = find(key);
    if (index >= 0) {
        entries[static_cast<std::size_t>(index)].second = std::move(value);
    } else {
        append(std::move(key), std::move(value));
    }
}

void Value::Dictionary::set(std::string_view key, Value&& value) {
    long long index = find(key);
    if (index >= 0) {
        entries[static_cast<std::size_t>(index)].second = std::move(value);
    } else {
        append(std::string(key), std::move(value));
    }
}

void Value::Dictionary::removeAt(std::size_t index) {
    // Unindexing must come before the erase, because unindexEntry hashes keys through their
    // current entry positions.
    if (indexed_) unindexEntry(index);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    // Shrinking back to the linear limit drops the index. A later lookup after growth rebuilds it.
    if (entries.size() <= kLinearLimit) {
        indexed_ = false;
        slots_.clear();
    }
}

void Value::Dictionary::unindexEntry(std::size_t entryIndex) {
    const std::size_t mask = slots_.size() - 1;
    const auto home = [&](std::size_t slot) {
        return std::hash<std::string_view>{}(entries[slots_[slot] - 1].first) & mask;
    };
    std::size_t hole = std::hash<std::string_view>{}(entries[entryIndex].first) & mask;
    while (slots_[hole] != entryIndex + 1) hole = (hole + 1) & mask;
    // Backward-shift deletion keeps every later entry of the probe run reachable without tombstones.
    for (std::size_t next = (hole + 1) & mask; slots_[next] != 0; next = (next + 1) & mask) {
        std::size_t wanted = home(next);
        // An entry may fill the hole only if its home slot is not cyclically within (hole, next];
        // moving it in front of its home would hide it from probes. With hole 3 and next 5, a home
        // of 4 stays put, while a home of 2 moves into slot 3.
        bool movable = hole <= next ? (wanted <= hole || wanted > next) : (wanted <= hole && wanted > next);
        if (movable) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = 0;
    // Entries after the removed one move down by one.
    for (std::uint32_t& slot : slots_) {
        if (slot > entryIndex + 1) --slot;
    }
}

void Value::Dictionary::clear() {
    entries.clear();
    indexed_ = false;
    slots_.clear();
}

// ---- Construction ----

Value::Value(std::nullptr_t) : data_(Null{}) {}
Value::Value(bool b) : data_(b) {}
Value::Value(int i) : data_(static_cast<long long>(i)) {}
Value::Value(long i) : data_(static_cast<long long>(i)) {}
Value::Value(long long i) : data_(i) {}
Value::Value(unsigned i) : data_(static_cast<long long>(i)) {}
Value::Value(unsigned long i) : Value(static_cast<unsigned long long>(i)) {}
// Values above the long long maximum become a double and may round: 2^64 - 1 is stored as 2^64.
Value::Value(unsigned long long i) {
    if (i > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
        data_ = static_cast<double>(i);
    } else {
        data_ = static_cast<long long>(i);
    }
}
Value::Value(double d) : data_(d) {}
Value::Value(const char* s) {
    if (s) data_ = std::string(s);  // a null pointer stays missing
}
Value::Value(std::string s) : data_(std::move(s)) {}
Value::Value(std::string_view s) : data_(std::string(s)) {}

Value Value::null() { return Value(nullptr); }

Value Value::array(std::initializer_list<Value> items) { return array(std::vector<Value>(items)); }

Value Value::array(std::vector<Value> items) {
    auto storage = std::make_shared<Array>();
    storage->items = std::move(items);
    Value v;
    v.data_ = std::move(storage);
    return v;
}

Value Value::dictionary(std::initializer_list<Entry> entries) {
    auto storage = std::make_shared<Dictionary>();
    storage->entries.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (entry.second.isMissing()) continue;  // as with set(): a dictionary holds no missing values
        Value copy = entry.second;
        // A repeated key in the list takes the later value but keeps the first entry's position,
        // since set() replaces in place.
        storage->set(std::string_view(entry.first), std::move(copy));
    }
    Value v;
    v.data_ = std::move(storage);
    return v;
}

// The Type enumerators are listed in the same order as the variant alternatives, so the active
// index is the type.
Value::Type Value::type() const { return static_cast<Type>(data_.index()); }

// ---- Conversions ----

std::string Value::text() const {
    switch (type()) {
    case Type::Missing: return "(null)";
    case Type::Null: return "<null>";
    case Type::Bool: return std::get<bool>(data_) ? "1" : "0";
    case Type::Integer: return std::to_string(std::get<long long>(data_));
    case Type::Double: {
        double d = std::get<double>(data_);
        if (std::isnan(d)) return "nan";
        if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
        std::string out;
        // Only finite values reach the JSON writer, because NaN and the infinities are spelled out
        // just above.
        JsonWriter::appendDouble(out, d);
        return out;
    }
    case Type::Text: return std::get<std::string>(data_);
    case Type::Array:
    case Type::Dictionary: return toJson();
    }
    return {};
}

long long Value::intValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Type::Integer: return std::get<long long>(data_);
    case Type::Double: return truncateToInteger(std::get<double>(data_));
    // For example, "  -12abc" gives -12, and twenty nines saturate to the long long maximum.
    case Type::Text: return parseLeadingInteger(std::get<std::string>(data_));
    default: return 0;
    }
}

double Value::doubleValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(std::get<long long>(data_));
    case Type::Double: return std::get<double>(data_);
    case Type::Text: return parseLeadingDouble(std::get<std::string>(data_));
    default: return 0.0;
    }
}

bool Value::boolValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(data_);
    case Type::Integer: return std::get<long long>(data_) != 0;
    case Type::Double: return std::get<double>(data_) != 0.0;
    case Type::Text: return textBoolValue(std::get<std::string>(data_));
    default: return false;
    }
}

bool Value::isBlank() const {
    if (isMissing() || isNull()) return true;
    if (isArray() || isDictionary()) return false;  // their description is never blank
    std::string shown = text();
    // A number is never blank, because 0 and false both show as "0". Spaces are the only character
    // trimmed, so a tab keeps text non-blank.
    if (shown.empty() || shown == "(null)" || shown == "null" || shown == "<null>") return true;
    return shown.find_first_not_of(' ') == std::string::npos;
}

// ---- Dictionary access ----

Value Value::operator[](std::string_view key) const {
    // Returns a copy of the stored Value. For a container, that copy shares the same storage, so
    // changing it changes the dictionary too.
    const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&data_);
    if (!dictionary) return Value();
    long long index = (*dictionary)->find(key);
    if (index < 0) return Value();
    return (*dictionary)->entries[static_cast<std::size_t>(index)].second;
}

bool Value::contains(std::string_view key) const {
    const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&data_);
    return dictionary && (*dictionary)->find(key) >= 0;
}

void Value::set(std::string_view key, Value value) {
    auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&data_);
    if (!dictionary) return;
    if (value.isMissing()) {
        // Setting nothing removes the key, as a keyed subscript assignment of nil does.
        remove(key);
        return;
    }
    (*dictionary)->set(key, std::move(value));
}

void Value::remove(std::string_view key) {
    auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&data_);
    if (!dictionary) return;
    long long index = (*dictionary)->find(key);
    // An absent key leaves the dictionary untouched.
    if (index >= 0) (*dictionary)->removeAt(static_cast<std::size_t>(index));
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> result;
    const auto& all = entries();
    result.reserve(all.size());
    for (const auto& entry : all) result.push_back(entry.first);
    return result;
}

const std::vector<Value::Entry>& Value::entries() const& {
    // A function-local static empty vector, so any kind other than a dictionary can return a
    // reference that stays valid.
    static const std::vector<Entry> none;
    const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&data_);
    return dictionary ? (*dictionary)->entries : none;
}

// ---- Array access ----

Value Value::at(long long index) const {
    const auto* array = std::get_if<std::shared_ptr<Array>>(&data_);
    // Negative indexes and indexes past the end both give missing. The unsigned cast runs only
    // after negatives are ruled out.
    if (!array || index < 0 || static_cast<unsigned long long>(index) >= (*array)->items.size()) return Value();
    return (*array)->items[static_cast<std::size_t>(index)];
}

void Value::append(Value value) {
    auto* array = std::get_if<std::shared_ptr<Array>>(&data_);
    if (array) (*array)->items.push_back(std::move(value));
}

void Value::insert(std::size_t index, Value value) {
    auto* array = std::get_if<std::shared_ptr<Array>>(&data_);
    if (!array) return;
    auto& items = (*array)->items;
    // For example, inserting at 10 into three items appends at position 3.
    if (index > items.size()) index = items.size();
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void Value::setAt(std::size_t index, Value value) {
    auto* array = std::get_if<std::shared_ptr<Array>>(&data_);
    if (array && index < (*array)->items.size()) (*array)->items[index] = std::move(value);
}

void Value::removeAt(std::size_t index) {
    auto* array = std::get_if<std::shared_ptr<Array>>(&data_);
    if (array && index < (*array)->items.size()) {
        (*array)->items.erase((*array)->items.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void Value::removeAll() {
    if (auto* array = std::get_if<std::shared_ptr<Array>>(&data_)) (*array)->items.clear();
    // At most one of these matches, and scalars are left unchanged.
    if (auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&data_)) (*dictionary)->clear();
}

const std::vector<Value>& Value::items() const& {
    static const std::vector<Value> none;
    const auto* array = std::get_if<std::shared_ptr<Array>>(&data_);
    return array ? (*array)->items : none;
}

std::size_t Value::count() const {
    if (const auto* array = std::get_if<std::shared_ptr<Array>>(&data_)) return (*array)->items.size();
    if (const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&data_)) {
        return (*dictionary)->entries.size();
    }
    return 0;
}

// ---- Copies and comparison ----

Value Value::deepCopy() const {
    // Containers are rebuilt recursively, so no storage is shared with the source. Scalars are
    // held by value and are returned as a plain copy.
    if (const auto* array = std::get_if<std::shared_ptr<Array>>(&data_)) {
        auto storage = std::make_shared<Array>();
        storage->items.reserve((*array)->items.size());
        for (const Value& item : (*array)->items) storage->items.push_back(item.deepCopy());
        Value v;
        v.data_ = std::move(storage);
        return v;
    }
    if (const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&data_)) {
        auto storage = std::make_shared<Dictionary>();
        storage->entries.reserve((*dictionary)->entries.size());
        // Entries are copied straight into the vector in their order, without set()'s key lookup.
        for (const auto& [key, item] : (*dictionary)->entries) storage->entries.emplace_back(key, item.deepCopy());
        Value v;
        v.data_ = std::move(storage);
        return v;
    }
    return *this;
}

bool Value::sameObject(const Value& other) const {
    const auto* array = std::get_if<std::shared_ptr<Array>>(&data_);
    const auto* otherArray = std::get_if<std::shared_ptr<Array>>(&other.data_);
    // If either side is an array, both must share the same storage pointer. Equal contents held in
    // separate storage do not count.
    if (array || otherArray) return array && otherArray && *array == *otherArray;
    const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&data_);
    const auto* otherDictionary = std::get_if<std::shared_ptr<Dictionary>>(&other.data_);
    if (dictionary || otherDictionary) return dictionary && otherDictionary && *dictionary == *otherDictionary;
    // Scalars fall back to ==, so 1 and 1.0 count as the same object.
    return *this == other;
}

bool Value::operator==(const Value& other) const {
    Type mine = type();
    Type theirs = other.type();
    // Mixed integers and doubles compare exactly through integerEqualsDouble: 3 equals 3.0 but not
    // 3.5. Bool is not mixed in, so true differs from 1.
    if (mine == Type::Integer && theirs == Type::Double) {
        return integerEqualsDouble(std::get<long long>(data_), std::get<double>(other.data_));
    }
    if (mine == Type::Double && theirs == Type::Integer) {
        return integerEqualsDouble(std::get<long long>(other.data_), std::get<double>(data_));
    }
    if (mine != theirs) return false;
    switch (mine) {
    case Type::Missing:
    case Type::Null: return true;
    case Type::Bool: return std::get<bool>(data_) == std::get<bool>(other.data_);
    case Type::Integer: return std::get<long long>(data_) == std::get<long long>(other.data_);
    // NaN is unequal to every value, itself included.
    case Type::Double: return std::get<double>(data_) == std::get<double>(other.data_);
    case Type::Text: return std::get<std::string>(data_) == std::get<std::string>(other.data_);
    case Type::Array: {
        const auto& a = std::get<std::shared_ptr<Array>>(data_);
        const auto& b = std::get<std::shared_ptr<Array>>(other.data_);
        // Shared storage is a shortcut. Otherwise the items are compared one by one, recursing
        // through this operator.
        return a == b || a->items == b->items;
    }
    case Type::Dictionary: {
        const auto& a = std::get<std::shared_ptr<Dictionary>>(data_);
        const auto& b = std::get<std::shared_ptr<Dictionary>>(other.data_);
        if (a == b) return true;
        // The sizes must match first. Then every key of a must be found in b with an equal value.
        if (a->entries.size() != b->entries.size()) return false;
        // Key order does not matter for equality.
        for (const auto& [key, item] : a->entries) {
            long long index = b->find(key);
            if (index < 0 || !(b->entries[static_cast<std::size_t>(index)].second == item)) return false;
        }
        return true;
    }
    }
    return false;
}

const std::string& Value::string() const& {
    const auto* s = std::get_if<std::string>(&data_);
    return s ? *s : emptyString();
}

std::string Value::toJson() const { return JsonWriter::write(*this); }

Value Value::fromJson(std::string_view json) { return ValueBuilder::parseJson(json); }

}  // namespace platform
