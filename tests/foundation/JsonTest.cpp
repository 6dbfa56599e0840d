#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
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
