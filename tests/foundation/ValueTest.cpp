/*
 * Tests Value, a dynamic value that can be missing, null, bool, integer, double, text, array or
 * dictionary. The tests check how each kind converts to text, integer, bool and blankness, how
 * text parses as a double, and what lookups and edits do on the wrong kind. They also cover the
 * insertion-ordered dictionary with its index, shared containers against deepCopy, and deep
 * equality.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace {

// One row of expected results for text(), intValue(), boolValue() and isBlank().
struct ConversionCase {
    const char* name;
    Value value;
    std::string text;
    long long intValue;
    bool boolValue;
    bool blank;
};

class ValueConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversionTest, FollowsThePlatformRules) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.text(), c.text);
    EXPECT_EQ(c.value.intValue(), c.intValue);
    EXPECT_EQ(c.value.boolValue(), c.boolValue);
    EXPECT_EQ(c.value.isBlank(), c.blank);
}

// Worked rows: -2.75 truncates toward zero to -2, and "12abc" reads its leading digits as 12.
// "YES" gives integer 0 but bool true. "0y" is true while "0" is false, so leading zeros are
// passed over before the deciding character. Text too large for long long saturates at its
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversionTest,
    testing::Values(ConversionCase{"missing", Value(), "(null)", 0, false, true},
                    ConversionCase{"null", Value(nullptr), "<null>", 0, false, true},
                    ConversionCase{"true", Value(true), "1", 1, true, false},
                    ConversionCase{"false", Value(false), "0", 0, false, false},
                    ConversionCase{"zero", Value(0), "0", 0, false, false},
                    ConversionCase{"negative", Value(-42), "-42", -42, true, false},
                    ConversionCase{"wholeDouble", Value(7.0), "7", 7, true, false},
                    ConversionCase{"fraction", Value(0.1), "0.1", 0, true, false},
                    ConversionCase{"negativeFraction", Value(-2.75), "-2.75", -2, true, false},
                    ConversionCase{"emptyText", Value(""), "", 0, false, true},
                    ConversionCase{"spaces", Value("   "), "   ", 0, false, true},
                    ConversionCase{"leadingSpace", Value(" a"), " a", 0, false, false},
                    ConversionCase{"tabIsContent", Value("\t"), "\t", 0, false, false},
                    ConversionCase{"nullWord", Value("null"), "null", 0, false, true},
                    ConversionCase{"nullDescription", Value("<null>"), "<null>", 0, false, true},
                    ConversionCase{"nilDescription", Value("(null)"), "(null)", 0, false, true},
                    // The words are blank only as they stand; padded with spaces they are content.
                    ConversionCase{"paddedNullWord", Value(" null"), " null", 0, false, false},
                    ConversionCase{"digitsThenLetters", Value("12abc"), "12abc", 12, true, false},
                    ConversionCase{"letters", Value("abc"), "abc", 0, false, false},
                    ConversionCase{"signedWithSpace", Value("  -15x"), "  -15x", -15, true, false},
                    ConversionCase{"plusSign", Value("+3"), "+3", 3, true, false},
                    ConversionCase{"decimalText", Value("12.9"), "12.9", 12, true, false},
                    ConversionCase{"YES", Value("YES"), "YES", 0, true, false},
                    ConversionCase{"trueWord", Value("true"), "true", 0, true, false},
                    ConversionCase{"one", Value("1"), "1", 1, true, false},
                    ConversionCase{"updated", Value("updated"), "updated", 0, false, false},
                    ConversionCase{"no", Value("no"), "no", 0, false, false},
                    ConversionCase{"zeroText", Value("0"), "0", 0, false, false},
                    ConversionCase{"leadingZeros", Value(" -007"), " -007", -7, true, false},
                    ConversionCase{"zeroThenLetter", Value("0y"), "0y", 0, true, false},
                    ConversionCase{"hugeText", Value("99999999999999999999"), "99999999999999999999",
                                   std::numeric_limits<long long>::max(), true, false},
                    ConversionCase{"dictionary", Value::dictionary({{"k", 1}}), "{\"k\":1}", 0, false, false},
                    ConversionCase{"emptyArray", Value::array(), "[]", 0, false, false}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// In "1e400 e-1", only "1e400" is read. It overflows to infinity, and the text after it is
// ignored.
TEST(ValueTest, DoubleValueOfTextReadsTheLeadingNumberAndSaturates) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"2.5kg", 2.5},
        {"  -0.75", -0.75},
        {"abc", 0},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
        // Only the number itself decides between overflow and underflow.
        {"1e400 e-1", std::numeric_limits<double>::infinity()},
    };
    // EXPECT_EQ compares exactly, which holds for infinity and for the exact zero that underflow
    // gives.
    for (const auto& c : cases) EXPECT_EQ(Value(c.text).doubleValue(), c.expected) << c.text;
}

TEST(ValueTest, UnsignedBeyondLongLongBecomesDouble) {
    // The largest unsigned 64-bit value does not fit long long, so it is stored as a double, and
    // intValue saturates. The long long maximum itself stays an integer.
    Value big(18446744073709551615ULL);
    EXPECT_TRUE(big.isDouble());
    EXPECT_EQ(big.intValue(), std::numeric_limits<long long>::max());
    EXPECT_TRUE(Value(9223372036854775807ULL).isInteger());
}

TEST(ValueTest, DoubleValueOfText) {
    EXPECT_DOUBLE_EQ(Value(" 2.5kg").doubleValue(), 2.5);
    EXPECT_DOUBLE_EQ(Value("+1e3").doubleValue(), 1000.0);
    EXPECT_DOUBLE_EQ(Value("-.5").doubleValue(), -0.5);
    EXPECT_DOUBLE_EQ(Value("x").doubleValue(), 0.0);
}

TEST(ValueTest, LookupsOnTheWrongKindGiveMissing) {
    Value dict = Value::dictionary({{"a", 1}});
    Value list = Value::array({1, 2});
    Value text("abc");

    EXPECT_TRUE(list["a"].isMissing());
    EXPECT_TRUE(text["a"].isMissing());
    EXPECT_TRUE(Value()["a"]["b"][3].isMissing());
    EXPECT_TRUE(dict[0].isMissing());
    EXPECT_TRUE(list[2].isMissing());
    // A negative index gives missing; it does not count back from the end.
    EXPECT_TRUE(list.at(-1).isMissing());
    EXPECT_TRUE(dict["absent"].isMissing());
    EXPECT_EQ(text.count(), 0u);
    EXPECT_TRUE(text.items().empty());
    EXPECT_TRUE(list.entries().empty());

    // Mutations on the wrong kind do nothing.
    text.set("a", 1);
    text.append(1);
    list.set("a", 1);
    dict.append(2);
    // Index edits do not grow a list or touch a dictionary. setAt(9) and removeAt(9) on a two-item
    // list change nothing.
    dict.setAt(0, 5);
    list.setAt(9, 5);
    list.removeAt(9);
    EXPECT_EQ(text, Value("abc"));
    EXPECT_EQ(list, Value::array({1, 2}));
    EXPECT_EQ(dict, Value::dictionary({{"a", 1}}));
}

TEST(ValueTest, DictionaryKeepsInsertionOrderAndReplacesInPlace) {
    Value dict = Value::dictionary({{"z", 1}, {"a", 2}});
    dict.set("m", 3);
    // Replacing an existing key keeps its first position, so "z" stays first.
    dict.set("z", "changed");
    EXPECT_EQ(dict.keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(dict["z"].text(), "changed");

    dict.remove("a");
    EXPECT_EQ(dict.keys(), (std::vector<std::string>{"z", "m"}));
    dict.set("m", Value());  // setting nothing removes the key
    EXPECT_FALSE(dict.contains("m"));
    dict.set("n", nullptr);  // null is a value
    EXPECT_TRUE(dict["n"].isNull());
    // A missing value in a dictionary literal leaves its key out, the same as set with missing.
    EXPECT_FALSE(Value::dictionary({{"gone", Value()}}).contains("gone"));
}

TEST(ValueTest, LargeDictionaryMatchesAPlainListThroughChanges) {
    // Large dictionaries are searched through an index; it must agree with a plain ordered list
    // through appends, replacements and removals anywhere.
    Value dict = Value::dictionary();
    std::vector<std::pair<std::string, int>> expected;
    unsigned seed = 12345;
    // A fixed seed makes the key sequence repeat on every run. The comma expression updates seed,
    // with unsigned wraparound, and yields keys 0 to 2499.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 2500; };
    for (int step = 0; step < 4000; ++step) {
        const std::string key = std::string("q").append(std::to_string(next()));
        auto found = std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == key; });
        // Every fifteenth step removes a key if it is present; the other steps add a key or
        // replace its value in place.
        if (step % 15 == 14 && found != expected.end()) {
            dict.remove(key);
            expected.erase(found);
        } else {
            dict.set(key, step);
            if (found != expected.end()) {
                found->second = step;
            } else {
                expected.emplace_back(key, step);
            }
        }
    }
    ASSERT_EQ(dict.count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Checks the order of entries as well as each value looked up through the index.
        ASSERT_EQ(dict.entries()[i].first, expected[i].first);
        ASSERT_EQ(dict[expected[i].first].intValue(), expected[i].second) << expected[i].first;
    }
    // Keys the generator never produces must not be found.
    for (int k = 2500; k < 2600; ++k) EXPECT_FALSE(dict.contains(std::string("q").append(std::to_string(k))));

    // Clearing must also clear the index, so a key added afterwards is found.
    dict.removeAll();
    EXPECT_EQ(dict.count(), 0u);
    EXPECT_FALSE(dict.contains(expected[0].first));
    dict.set("17", 1);
    EXPECT_EQ(dict["17"].intValue(), 1);
}

TEST(ValueTest, IdsAsNumberAndTextMeetThroughText) {
    Value lookup = Value::dictionary();
    // Both calls produce the key "12", so the second set replaces the first.
    lookup.set(Value(12).text(), "first");
    lookup.set(Value("12").text(), "second");
    EXPECT_EQ(lookup.count(), 1u);
    EXPECT_EQ(lookup["12"].text(), "second");
}

// Trace: [1,2,3] becomes [first,1,2,3], then [first,1,2,3,last]. setAt(1) gives
// [first,10,2,3,last], and removeAt(2) gives [first,10,3,last].
TEST(ValueTest, ArrayEditing) {
    Value list = Value::array({1, 2, 3});
    list.insert(0, "first");
    list.insert(99, "last");  // clamped to the end
    list.setAt(1, 10);
    list.removeAt(2);
    EXPECT_EQ(list, Value::array({"first", 10, 3, "last"}));
    list.removeAll();
    EXPECT_EQ(list.count(), 0u);
}

TEST(ValueTest, CopiesShareContainersUntilDeepCopied) {
    Value record = Value::dictionary({{"answers", Value::array({"A"})}, {"n", 1}});
    // The copy shares the dictionary, and shared["answers"] shares the inner array, so edits
    // through it show in record.
    Value shared = record;
    Value independent = record.deepCopy();

    shared["answers"].append("B");
    shared.set("n", 2);

    EXPECT_TRUE(shared.sameObject(record));
    EXPECT_EQ(record["answers"].count(), 2u);
    EXPECT_EQ(record["n"].intValue(), 2);

    EXPECT_FALSE(independent.sameObject(record));
    // deepCopy copies nested containers too, not just the outer one.
    EXPECT_FALSE(independent["answers"].sameObject(record["answers"]));
    EXPECT_EQ(independent["answers"].count(), 1u);
    EXPECT_EQ(independent["n"].intValue(), 1);
}

TEST(ValueTest, EqualityIsDeep) {
    Value a = Value::dictionary({{"x", Value::array({1, 2.5, "t"})}, {"y", nullptr}});
    Value b = Value::dictionary({{"y", nullptr}, {"x", Value::array({1.0, 2.5, "t"})}});
    EXPECT_EQ(a, b);  // key order and integer/double form do not matter
    EXPECT_FALSE(a.sameObject(b));

    b["x"].setAt(2, "u");
    EXPECT_NE(a, b);
    EXPECT_NE(Value(1), Value(1.5));
    EXPECT_NE(Value(1), Value("1"));
    // Only the number kinds compare across forms; bool and integer, and missing and null, stay
    // different.
    EXPECT_NE(Value(true), Value(1));
    EXPECT_NE(Value(), Value(nullptr));
    EXPECT_EQ(Value(), Value());
    // For scalars, sameObject holds on equal values.
    EXPECT_TRUE(Value(3).sameObject(Value(3)));
}

TEST(ValueTest, StringAccessorHasNoConversion) {
    const Value text("abc");
    const Value number(5);
    const Value missing;
    // Unlike text(), string() gives text only for the text kind; numbers and missing give an empty
    // string, not "5" or "(null)".
    EXPECT_EQ(text.string(), "abc");
    EXPECT_EQ(number.string(), "");
    EXPECT_EQ(missing.string(), "");
}

TEST(ValueTest, NullCharPointerIsMissing) {
    const char* none = nullptr;
    // A null char pointer gives missing, not empty text.
    EXPECT_TRUE(Value(none).isMissing());
}

}  // namespace
