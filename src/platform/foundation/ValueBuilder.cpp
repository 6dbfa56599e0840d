#include "platform/foundation/ValueBuilder.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/ValueStorage.h"

namespace platform {

namespace ondemand = simdjson::ondemand;
using simdjson::error_code;

static_assert(ValueBuilder::kPadding >= simdjson::SIMDJSON_PADDING);

class ValueBuilder::Walk {
public:
    // Keys of a dictionary being read are compared one by one up to this many, then looked up in its index.
    static constexpr std::size_t kLinearKeys = 32;
    // Members the stack keeps room for between texts.
    static constexpr std::size_t kKeptScratch = std::size_t{64} * 1024;

    // Each reads one value of its kind into `out`; anything but SUCCESS refuses the whole text.
    template <typename Source>
    static error_code scalar(Source& source, ondemand::json_type type, Value& out) {
        switch (type) {
        case ondemand::json_type::number: return number(source, out);
        case ondemand::json_type::string: {
            std::string_view text;
            if (error_code e = source.get_string().get(text)) return e;
            out.data_.template emplace<std::string>(text);
            return simdjson::SUCCESS;
        }
        case ondemand::json_type::boolean: {
            bool b = false;
            if (error_code e = source.get_bool().get(b)) return e;
            if (!isLiteral(source, b ? "true" : "false")) return simdjson::T_ATOM_ERROR;
            out = Value(b);
            return simdjson::SUCCESS;
        }
        case ondemand::json_type::null: {
            bool isNull = false;
            if (error_code e = source.is_null().get(isNull)) return e;
            if (!isNull || !isLiteral(source, "null")) return simdjson::N_ATOM_ERROR;
            out = Value(nullptr);
            return simdjson::SUCCESS;
        }
        default: return simdjson::INCORRECT_TYPE;
        }
    }

    // Integers as long long where they fit; beyond (either way), and with a fraction or an exponent, doubles.
    template <typename Source>
    static error_code number(Source& source, Value& out) {
        ondemand::number_type type = ondemand::number_type::floating_point_number;
        if (source.get_number_type().get(type)) type = ondemand::number_type::floating_point_number;
        if (type == ondemand::number_type::signed_integer) {
            std::int64_t i = 0;
            if (source.get_int64().get(i) == simdjson::SUCCESS && (!nearLimit(i) || fitsDigits(source, 19))) {
                out = Value(static_cast<long long>(i));
                return simdjson::SUCCESS;
            }
        } else if (type == ondemand::number_type::unsigned_integer) {
            std::uint64_t u = 0;
            if (source.get_uint64().get(u) == simdjson::SUCCESS && fitsDigits(source, 20)) {
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
                    out = Value(static_cast<long long>(u));
                else out = Value(static_cast<double>(u));
                return simdjson::SUCCESS;
            }
        }
        // An integer beyond 64 bits goes to strtod too: simdjson's double for one can be off
        // (-92233720368547758086).
        // So does a number of more than 19 significant digits: simdjson 3.0's On Demand reads
        // 0.172036854854387387904 as 0.0060161581910014236.
        const bool integer = type != ondemand::number_type::floating_point_number;
        double d = 0;
        if (!integer && fitsDigits(source, 19) && source.get_double().get(d) == simdjson::SUCCESS) {
            out = Value(d);
            return simdjson::SUCCESS;
        }
        // A value's token comes as it is, the document's as a result.
        simdjson::simdjson_result<std::string_view> raw = source.raw_json_token();
        std::string_view token;
        if (error_code e = std::move(raw).get(token)) return e;
        return longNumber(token, out);
    }

    // simdjson 3.0 reads a literal with a digit right after it ("false0") as the literal: the token must be
    // the literal alone.
    template <typename Source>
    static bool isLiteral(Source& source, std::string_view literal) {
        simdjson::simdjson_result<std::string_view> raw = source.raw_json_token();
        std::string_view token;
        if (std::move(raw).get(token)) return false;
        while (!token.empty() && isJsonSpace(token.back())) token.remove_suffix(1);
        return token == literal;
    }

    // simdjson 3.0's 64-bit readers accept some integers of more digits than fit (-92233720368547758086
    // reads as the smallest long long): near the limits, the digits are counted.
    static bool nearLimit(std::int64_t i) {
        constexpr std::int64_t kQuintillion = 1000000000000000000;
        return i <= -kQuintillion || i >= kQuintillion;
    }

    template <typename Source>
    static bool fitsDigits(Source& source, std::size_t most) {
        simdjson::simdjson_result<std::string_view> raw = source.raw_json_token();
        std::string_view token;
        if (std::move(raw).get(token)) return false;
        std::size_t digits = 0;
        // The digits before any exponent (leading zeros are counted too: fewer than 19 of them is rare).
        for (char c : token) {
            if (c >= '0' && c <= '9') {
                ++digits;
            } else if (c != '-' && c != '.') {
                break;
            }
        }
        return digits <= most;
    }

    // simdjson refuses some numbers the grammar allows (an exponent of many digits, as in 1e-99999999999999999999
    // or 1e0000000000000000000001): those, and integers beyond 64 bits, read as strtod reads them in the C
    // locale; one beyond a double's range is refused, as every other.
    static error_code longNumber(std::string_view token, Value& out) {
        while (!token.empty() && isJsonSpace(token.back())) token.remove_suffix(1);
        if (!isJsonNumber(token)) return simdjson::NUMBER_ERROR;
        // An integer that long long holds stays one (simdjson gives up on a root number followed by much
        // white space).
        long long integer = 0;
        if (token.find_first_of(".eE") == std::string_view::npos) {
            const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), integer);
            if (error == std::errc() && end == token.data() + token.size()) {
                out = Value(integer);
                return simdjson::SUCCESS;
            }
        }
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        const std::string text(token);
        const double d = strtod_l(text.c_str(), nullptr, c);
        if (!std::isfinite(d)) return simdjson::NUMBER_ERROR;
        out = Value(d);
        return simdjson::SUCCESS;
    }

    static error_code wholeNumber(std::string_view text, Value& out) {
        while (!text.empty() && isJsonSpace(text.front())) text.remove_prefix(1);
        return longNumber(text, out);
    }

    static bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    static bool isJsonNumber(std::string_view n) {
        std::size_t i = 0;
        auto digits = [&] {
            const std::size_t start = i;
            while (i < n.size() && n[i] >= '0' && n[i] <= '9') ++i;
            return i > start;
        };
        if (i < n.size() && n[i] == '-') ++i;
        if (i < n.size() && n[i] == '0') {
            ++i;
        } else if (!digits()) {
            return false;
        }
        if (i < n.size() && n[i] == '.') {
            ++i;
            if (!digits()) return false;
        }
        if (i < n.size() && (n[i] == 'e' || n[i] == 'E')) {
            ++i;
            if (i < n.size() && (n[i] == '+' || n[i] == '-')) ++i;
            if (!digits()) return false;
        }
        return i == n.size();
    }

    static error_code value(ondemand::value source, std::size_t depth, Value& out) {
        ondemand::json_type type;
        if (error_code e = source.type().get(type)) return e;
        if (type == ondemand::json_type::object) {
            ondemand::object object;
            if (error_code e = source.get_object().get(object)) return e;
            return dictionary(object, depth, out);
        }
        if (type == ondemand::json_type::array) {
            ondemand::array array;
            if (error_code e = source.get_array().get(array)) return e;
            return list(array, depth, out);
        }
        return scalar(source, type, out);
    }

    // `depth`: the containers around this one.
    static error_code dictionary(ondemand::object& object, std::size_t depth, Value& out) {
        if (depth >= kMaximumDepth) return simdjson::DEPTH_ERROR;
        std::vector<Value::Entry>& entries = scratch().entries;
        const std::size_t first = entries.size();
        std::shared_ptr<Value::Dictionary> large;
        for (auto entry : object) {
            ondemand::field field;
            if (error_code e = std::move(entry).get(field)) return e;
            std::string_view key;
            if (error_code e = field.unescaped_key().get(key)) return e;
            Value item;
            if (error_code e = value(field.value(), depth + 1, item)) return e;
            if (large) {
                large->set(key, std::move(item));
                continue;
            }
            const auto repeated = std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                                               [key](const Value::Entry& e) { return e.first == key; });
            if (repeated != entries.end()) {
                repeated->second = std::move(item);
                continue;
            }
            entries.emplace_back(std::string(key), std::move(item));
            // A long dictionary looks its keys up through its own index from here on.
            if (entries.size() - first == kLinearKeys) large = takeEntries<Value::Dictionary>(first);
        }
        out.data_ = large ? std::move(large) : takeEntries<Value::Dictionary>(first);
        return simdjson::SUCCESS;
    }

    static error_code list(ondemand::array& array, std::size_t depth, Value& out) {
        if (depth >= kMaximumDepth) return simdjson::DEPTH_ERROR;
        std::vector<Value>& items = scratch().items;
        const std::size_t first = items.size();
        for (auto element : array) {
            ondemand::value source;
            // simdjson reads a result out only from an rvalue.
            if (error_code e = std::move(element).get(source)) return e;  // NOLINT(performance-move-const-arg)
            Value item;
            if (error_code e = value(source, depth + 1, item)) return e;
            items.push_back(std::move(item));
        }
        out.data_ = takeEntries<Value::Array>(first);
        return simdjson::SUCCESS;
    }

    // A container's members gather on a stack of the thread's own, above those of the containers around
    // it, and move once into storage of their exact count when it ends: no room grown by doublings
    // (which moved every member and left the old room to free), no room left unused.
    struct Scratch {
        std::vector<Value> items;
        std::vector<Value::Entry> entries;
    };

    static Scratch& scratch() {
        thread_local Scratch stack;
        return stack;
    }

    // Empties the stack after a text (what a refused text left there included); a large one lets go of its room.
    static void clearScratch() {
        Scratch& stack = scratch();
        stack.items.clear();
        stack.entries.clear();
        if (stack.items.capacity() > kKeptScratch) std::vector<Value>().swap(stack.items);
        if (stack.entries.capacity() > kKeptScratch) std::vector<Value::Entry>().swap(stack.entries);
    }

    // The container made of the stack's members from `first` on, which leave the stack.
    template <typename Container>
    static std::shared_ptr<Container> takeEntries(std::size_t first) {
        auto container = std::make_shared<Container>();
        if constexpr (std::is_same_v<Container, Value::Array>) {
            moveTail(scratch().items, first, container->items);
        } else {
            moveTail(scratch().entries, first, container->entries);
        }
        return container;
    }

    template <typename Member>
    static void moveTail(std::vector<Member>& stack, std::size_t first, std::vector<Member>& into) {
        const auto begin = stack.begin() + static_cast<std::ptrdiff_t>(first);
        into.reserve(static_cast<std::size_t>(stack.end() - begin));
        into.insert(into.end(), std::make_move_iterator(begin), std::make_move_iterator(stack.end()));
        stack.erase(begin, stack.end());
    }

    // The whole text: one value and nothing after it. The document's own readers check a root scalar's end.
    static error_code document(ondemand::document& document, std::string_view text, Value& out) {
        ondemand::json_type type;
        if (error_code e = document.type().get(type)) return e;
        error_code read = simdjson::SUCCESS;
        if (type == ondemand::json_type::object) {
            ondemand::object object;
            read = document.get_object().get(object);
            if (!read) read = dictionary(object, 0, out);
        } else if (type == ondemand::json_type::array) {
            ondemand::array array;
            read = document.get_array().get(array);
            if (!read) read = list(array, 0, out);
        } else if (type == ondemand::json_type::boolean || type == ondemand::json_type::null) {
            // A root literal is the whole text, white space aside.
            while (!text.empty() && isJsonSpace(text.front())) text.remove_prefix(1);
            while (!text.empty() && isJsonSpace(text.back())) text.remove_suffix(1);
            if (text == "true" || text == "false") {
                out = Value(text == "true");
            } else if (text == "null") {
                out = Value(nullptr);
            } else {
                return simdjson::INCORRECT_TYPE;
            }
            return simdjson::SUCCESS;
        } else {
            read = scalar(document, type, out);
            // A root number read by longNumber has not moved the parser on: it is the whole text.
            if (!read && type == ondemand::json_type::number &&
                document.current_location().error() != simdjson::OUT_OF_BOUNDS)
                return wholeNumber(text, out);
        }
        if (read) return read;
        // Past the last token: anything still there is a second value or stray text.
        const char* left = nullptr;
        if (document.current_location().get(left) != simdjson::OUT_OF_BOUNDS) return simdjson::TRAILING_CONTENT;
        return simdjson::SUCCESS;
    }
};

namespace {

// simdjson takes a control character right after a literal or a number for its end ("false\x01"). JSON
// has none outside strings and simdjson refuses those inside, so one anywhere refuses the text. Written
// without an early exit, so that the compiler checks many bytes at a time.
bool hasControlCharacter(std::string_view text) {
    unsigned bad = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        bad |= static_cast<unsigned>(c < 0x20) & static_cast<unsigned>(c != '\t') & static_cast<unsigned>(c != '\n') &
               static_cast<unsigned>(c != '\r');
    }
    return bad != 0;
}

}  // namespace

Value ValueBuilder::parseJson(std::string_view json) { return parseJson(json, json.size()); }

Value ValueBuilder::parseJson(std::string_view json, std::size_t readable) {
    // The one thing the parser does not pass over itself: a byte-order mark at the very start.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (json.starts_with(kByteOrderMark)) {
        json.remove_prefix(kByteOrderMark.size());
        readable -= kByteOrderMark.size();
    }
    if (hasControlCharacter(json)) return Value();
    simdjson::padded_string copy;
    simdjson::padded_string_view text(json.data(), json.size(), readable);
    if (readable < json.size() + kPadding) {
        copy = simdjson::padded_string(json);
        text = copy;
    }
    // The parser's buffers (token positions, unescaped strings) take fresh pages on every text when made
    // anew, and those page faults cost more than the parse: up to kKeptParserBytes of text, each thread
    // keeps one parser, at most about that size resident after it. A longer text gets its own, freed
    // with it, so a large reply leaves nothing behind.
    thread_local ondemand::parser kept;
    ondemand::parser fresh;
    ondemand::parser& parser = json.size() <= kKeptParserBytes ? kept : fresh;
    ondemand::document document;
    if (parser.iterate(text).get(document)) return Value();
    Value out;
    const error_code read = Walk::document(document, json, out);
    Walk::clearScratch();
    if (read) return Value();
    return out;
}

}  // namespace platform
