#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/Value.h"
#include "platform/foundation/ValueBuilder.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(JsonTest, RoundTripKeepsNestingOrderAndChineseText) {
    const std::string json =
        R"({"status":true,"data":{"title":"执业药师 第1章","n":3,"rate":0.25,"list":[1,"二",null,[],{}],)"
        R"("z":false,"a":-9}})";
    Value reply = Value::fromJson(json);
    ASSERT_TRUE(reply.isDictionary());
    EXPECT_TRUE(reply["status"].isBool());
    EXPECT_EQ(reply["data"]["title"].text(), "执业药师 第1章");
    EXPECT_TRUE(reply["data"]["n"].isInteger());
    EXPECT_TRUE(reply["data"]["rate"].isDouble());
    EXPECT_TRUE(reply["data"]["list"][2].isNull());
    EXPECT_EQ(reply["data"].keys(), (std::vector<std::string>{"title", "n", "rate", "list", "z", "a"}));

    EXPECT_EQ(reply.toJson(), json);
}

TEST(JsonTest, ParsedContainersAreMutable) {
    Value reply = Value::fromJson(R"({"data":{"items":[1]}})");
    Value items = reply["data"]["items"];
    items.append(2);
    reply["data"].set("added", "yes");
    EXPECT_EQ(reply.toJson(), R"({"data":{"items":[1,2],"added":"yes"}})");
}

TEST(JsonTest, MalformedTextGivesMissing) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "{\"a\":1}x", "nul", "{'a':1}", "\"\xff\"", "[1,]"}) {
        EXPECT_TRUE(Value::fromJson(bad).isMissing()) << bad;
    }
    // Text after a NUL byte is part of the text, not an end of it.
    for (const std::string_view withNul : {std::string_view("{\"a\":1}\0x", 9), std::string_view("[1]\0", 4)}) {
        EXPECT_TRUE(Value::fromJson(withNul).isMissing()) << withNul.size();
    }
}

TEST(JsonTest, PathologicalNestingIsRefusedNotACrash) {
    // A faulty reply nested tens of thousands deep would exhaust the stack when freed or written.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(Value::fromJson(deep).isMissing());
    std::string fine = std::string(100, '[') + "{\"a\":1}" + std::string(100, ']');
    EXPECT_EQ(Value::fromJson(fine).toJson(), fine);
}

TEST(JsonTest, ScalarsAndNumberForms) {
    EXPECT_EQ(Value::fromJson("5").intValue(), 5);
    EXPECT_TRUE(Value::fromJson("null").isNull());
    EXPECT_EQ(Value::fromJson("\"\\u4e2d\\n\"").text(), "中\n");
    EXPECT_TRUE(Value::fromJson("-9223372036854775808").isInteger());
    // Integers that long long cannot hold become doubles rather than wrapping.
    Value big = Value::fromJson("9223372036854775808");
    EXPECT_TRUE(big.isDouble());
    EXPECT_DOUBLE_EQ(big.doubleValue(), 9223372036854775808.0);
    EXPECT_TRUE(Value::fromJson("123456789012345678901234567890").isDouble());
}

// Values whose reading differs between JSON parsers, each read as the app has always read them: the
// kind (integer, double, text, container) and its JSON written back, or refused.
TEST(JsonTest, ValuesParsersDisagreeOn) {
    struct Case {
        std::string json;
        Value::Type type;  // Missing: refused
        std::string written;
    };
    using T = Value::Type;
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        // Integers up to long long's ends; beyond them, doubles (never wrapped, never refused).
        {"9223372036854775807", T::Integer, "9223372036854775807"},
        {"-9223372036854775808", T::Integer, "-9223372036854775808"},
        {"9223372036854775808", T::Double, "9223372036854775808"},
        {"18446744073709551615", T::Double, "18446744073709551616"},
        {"18446744073709551616", T::Double, "18446744073709551616"},
        {"-9223372036854775809", T::Double, "-9223372036854775808"},
        {"[123456789012345678901234567890]", T::Array, "[1.2345678901234568e+29]"},
        {"-92233720368547758086", T::Double, "-92233720368547758080"},
        {"-92233720" + std::string(200, '\t'), T::Integer, "-92233720"},
        {"1.5" + std::string(200, ' '), T::Double, "1.5"},
        // Decimals of more than 19 digits, correctly rounded.
        {"[0.172036854854387387904]", T::Array, "[0.17203685485438738]"},
        {"1.00000000000000011102230246251565404236316680908203125", T::Double, "1"},
        // Zero with a sign: "-0" is the integer 0, "-0.0" a double.
        {"-0", T::Integer, "0"},
        {"-0.0", T::Double, "-0"},
        // Exponents: always doubles; one beyond a double's range is refused, one below it is 0.
        {"1e2", T::Double, "100"},
        {"1E+2", T::Double, "100"},
        {"[2.5e-3]", T::Array, "[0.0025]"},
        {"1e400", T::Missing, ""},
        {"[-1e400]", T::Missing, ""},
        {"1e-400", T::Double, "0"},
        {"4.9e-324", T::Double, "5e-324"},
        // Exponents of many digits, which simdjson refuses and the grammar allows.
        {"[-1e-29223372036854775807]", T::Array, "[-0]"},
        {" 1e0000000000000000000000000000001 ", T::Double, "10"},
        {"[0e99999999999999999999,2.5E+000000000000000000001]", T::Array, "[0,25]"},
        {"1e99999999999999999999", T::Missing, ""},
        {"1e0000000000000000000000000000001 2", T::Missing, ""},
        {"[1e0000000000000000000000000000001x]", T::Missing, ""},
        {"[01e0000000000000000000000000000001]", T::Missing, ""},
        // Malformed numbers.
        {"[01]", T::Missing, ""},
        {"[1.]", T::Missing, ""},
        {"[.5]", T::Missing, ""},
        {"[-]", T::Missing, ""},
        {"[1e]", T::Missing, ""},
        {"[+1]", T::Missing, ""},
        {"[0x10]", T::Missing, ""},
        {"[NaN]", T::Missing, ""},
        // Escapes: pairs join, a lone half of a pair is refused; \u0000 is a character of the text.
        {R"("\ud83d\ude00")", T::Text, "\"\xF0\x9F\x98\x80\""},
        {R"("\ud800")", T::Missing, ""},
        {R"("\udc00")", T::Missing, ""},
        {R"("\ud800\u0041")", T::Missing, ""},
        {R"("\u00e9\/\b\f\r\t")", T::Text, "\"\xC3\xA9/\\b\\f\\r\\t\""},
        {R"(["\u0000"])", T::Array, R"(["\u0000"])"},
        {R"("\x41")", T::Missing, ""},
        {R"("\u00G0")", T::Missing, ""},
        // Bytes that are not UTF-8, and control characters, refused wherever they are.
        {"\"\xFF\"", T::Missing, ""},
        {"\"\xC0\xAF\"", T::Missing, ""},
        {"\"\xED\xA0\x80\"", T::Missing, ""},
        {"\"\xF4\x90\x80\x80\"", T::Missing, ""},
        {"\"\xE4\xB8\"", T::Missing, ""},
        {"[1]\xFF", T::Missing, ""},
        {"\"a\x01\"", T::Missing, ""},
        {"\"a\tb\"", T::Missing, ""},
        {"\tfalse\x01", T::Missing, ""},
        {"[1\x1F]", T::Missing, ""},
        {"{\"a\":null\x02}", T::Missing, ""},
        {"\"\x7F\"", T::Text, "\"\x7F\""},
        {std::string("[\"a\0b\"]", 7), T::Missing, ""},
        // A byte-order mark is passed over at the very start only.
        {bom + R"({"a":1})", T::Dictionary, R"({"a":1})"},
        {" " + bom + "{}", T::Missing, ""},
        {bom, T::Missing, ""},
        // Duplicate keys: the last value, at the first key's place.
        {R"({"a":1,"b":2,"a":{"c":3}})", T::Dictionary, R"({"a":{"c":3},"b":2})"},
        {R"({"a":1,"a":null})", T::Dictionary, R"({"a":null})"},
        // Empty containers, empty keys and texts, white space.
        {"[]", T::Array, "[]"},
        {"{}", T::Dictionary, "{}"},
        {R"({"":""})", T::Dictionary, R"({"":""})"},
        {" \t\r\n[ {} , [ ] ]\n", T::Array, "[{},[]]"},
        {"\"\"", T::Text, "\"\""},
        // Structure.
        {"", T::Missing, ""},
        {"   ", T::Missing, ""},
        {"[1] [2]", T::Missing, ""},
        {"{} {}", T::Missing, ""},
        {"[1]]", T::Missing, ""},
        {"[[1]", T::Missing, ""},
        {R"({"a":1}})", T::Missing, ""},
        {R"({"a" 1})", T::Missing, ""},
        {R"({"a":1 "b":2})", T::Missing, ""},
        {R"({"a":1,})", T::Missing, ""},
        {R"({1:2})", T::Missing, ""},
        {"[1 2]", T::Missing, ""},
        {"[,1]", T::Missing, ""},
        {"5 6", T::Missing, ""},
        {"[true false]", T::Missing, ""},
        {"[truex]", T::Missing, ""},
        {"[nulll]", T::Missing, ""},
        {"false0", T::Missing, ""},
        {"[true1]", T::Missing, ""},
        {"{\"a\":null2}", T::Missing, ""},
        {"tru", T::Missing, ""},
        {"True", T::Missing, ""},
        {"[1]/", T::Missing, ""},
        {"/*c*/[1]", T::Missing, ""},
        {"true", T::Bool, "true"},
        {" false ", T::Bool, "false"},
        {"null", T::Null, "null"},
        {"null ", T::Null, "null"},
        {" true\n", T::Bool, "true"},
        {"null x", T::Missing, ""},
        {"true false", T::Missing, ""},
        {R"(["a",1,true,null,1.5,{"k":[]}])", T::Array, R"(["a",1,true,null,1.5,{"k":[]}])"},
    };
    for (const Case& c : cases) {
        const Value value = Value::fromJson(c.json);
        EXPECT_EQ(value.type(), c.type) << c.json;
        if (value.exists()) EXPECT_EQ(value.toJson(), c.written) << c.json;
    }
}

TEST(JsonTest, NestingUpToTheLimitReadsBeyondItIsRefused) {
    const std::size_t limit = ValueBuilder::kMaximumDepth;
    for (const auto& [open, close] : {std::pair{"[", "]"}, std::pair{"{\"k\":", "}"}}) {
        std::string fits;
        std::string deeper;
        for (std::size_t i = 0; i < limit; ++i) fits += open;
        fits += "1";
        for (std::size_t i = 0; i < limit; ++i) fits += close;
        deeper = open + fits + close;
        EXPECT_TRUE(Value::fromJson(fits).exists()) << open;
        EXPECT_TRUE(Value::fromJson(deeper).isMissing()) << open;
        // An empty container at the last level counts as one.
        EXPECT_TRUE(Value::fromJson(std::string(limit, '[') + std::string(limit, ']')).exists());
        EXPECT_TRUE(Value::fromJson(std::string(limit + 1, '[') + std::string(limit + 1, ']')).isMissing());
    }
}

TEST(JsonTest, DuplicateKeysKeepTheLastValueAtTheFirstPosition) {
    Value small = Value::fromJson(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(small.toJson(), R"({"a":3,"b":2})");

    std::string large = "{";
    for (int i = 0; i < 20; ++i) large += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    large += "\"k5\":\"again\"}";
    Value parsed = Value::fromJson(large);
    EXPECT_EQ(parsed.count(), 20u);
    EXPECT_EQ(parsed["k5"].text(), "again");
}

TEST(JsonTest, OutputForm) {
    Value value = Value::dictionary({
        {"whole", 7.0},
        {"third", 1.0 / 3.0},
        {"missing", Value::array({Value()})},
        {"escapes", "q\"b\\n\n\t\x01"},
        {"big", 1e21},
    });
    EXPECT_EQ(value.toJson(),
              R"({"whole":7,"third":0.3333333333333333,"missing":[null],"escapes":"q\"b\\n\n\t\u0001","big":1e+21})");
    EXPECT_EQ(Value().toJson(), "null");
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).toJson(), "null");
}

TEST(JsonTest, InvalidUtf8IsReplacedInOutput) {
    // A lone continuation byte, a truncated sequence, an overlong form and a surrogate.
    Value text(std::string("a\x80"
                           "b\xE4\xB8"
                           "c\xC0\xAF"
                           "d\xED\xA0\x80"
                           "e"));
    std::string json = text.toJson();
    Value back = Value::fromJson(json);
    ASSERT_TRUE(back.isText()) << json;
    EXPECT_EQ(back.string().find_first_of("abcde"), 0u);
    EXPECT_NE(back.string().find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(Value("𝄞中").toJson(), "\"𝄞中\"");
}

}  // namespace
