#include <gtest/gtest.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ValueBuilder.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

TEST(PropertyListTest, RoundTripKeepsKindsOrderAndNesting) {
    Value record = Value::dictionary({
        {"flag", true},
        {"off", false},
        {"count", -12},
        {"big", 9007199254740993LL},
        {"ratio", 0.1},
        {"whole", 7.0},
        {"title", "第一章 <总论> & \"引言\""},
        {"points", Value::array({Value::dictionary({{"id", 1}, {"n", "A"}}), Value::array({"x"}), Value::array()})},
        {"empty", Value::dictionary()},
    });
    std::optional<std::string> xml = PropertyList::toXml(record);
    ASSERT_TRUE(xml);
    Value back = PropertyList::fromBytes(*xml);

    EXPECT_EQ(back, record);
    EXPECT_EQ(back.keys(), record.keys());
    EXPECT_TRUE(back["flag"].isBool());
    EXPECT_TRUE(back["count"].isInteger());
    EXPECT_EQ(back["big"].intValue(), 9007199254740993LL);  // beyond a double's exact range
    EXPECT_TRUE(back["whole"].isDouble());
    EXPECT_EQ(back["ratio"].doubleValue(), 0.1);

    // Read containers are mutable and independent of the bytes.
    back["points"].append("more");
    EXPECT_EQ(back["points"].count(), 4u);
}

TEST(PropertyListTest, ARecordHoldingJsonNullIsStillStored) {
    // The service sends nulls; the record is cached with nulls in dictionaries dropped and nulls in
    // arrays turned into "", which the blank test treats the same way.
    Value reply = Value::fromJson(R"({"status":true,"img":null,"list":[null,1,{"k":null,"n":"x"}]})");
    std::optional<std::string> xml = PropertyList::toXml(reply);
    ASSERT_TRUE(xml);
    Value stored = PropertyList::fromBytes(*xml);
    EXPECT_EQ(stored.toJson(), R"({"status":true,"list":["",1,{"n":"x"}]})");
    EXPECT_TRUE(stored["img"].isBlank());
    EXPECT_TRUE(stored["list"][0].isBlank());
}

TEST(PropertyListTest, TopLevelArrayReadsAsArray) {
    Value list = PropertyList::fromBytes(*PropertyList::toXml(Value::array({1, "a"})));
    ASSERT_TRUE(list.isArray());
    EXPECT_EQ(list, Value::array({1, "a"}));
}

TEST(PropertyListTest, UnreadableBytesGiveMissing) {
    for (const char* bad : {"", "not a plist", "<?xml version=\"1.0\"?><plist><dict><key>a",
                            "<plist version=\"1.0\"><integer>x</plist>"}) {
        EXPECT_TRUE(PropertyList::fromBytes(bad).isMissing()) << bad;
    }
    EXPECT_FALSE(PropertyList::toXml(Value()));
    EXPECT_FALSE(PropertyList::toXml(Value(nullptr)));
}

TEST(PropertyListTest, FilesAreWrittenWholeAndReadBack) {
    TemporaryHome home;
    std::string path = home.path() + "/Documents/userInfo.plist";
    EXPECT_TRUE(PropertyList::readFile(path).isMissing());
    ASSERT_TRUE(PropertyList::writeFile(path, Value::dictionary({{"city", "北京"}})));
    EXPECT_EQ(PropertyList::readFile(path)["city"].text(), "北京");

    ASSERT_TRUE(AtomicFile::write(path, ""));
    EXPECT_TRUE(PropertyList::readFile(path).isMissing());  // an empty file is not a record
}

TEST(PropertyListTest, WhatIsReadBackIsTheStoredForm) {
    // U+0000 in keys and texts becomes U+FFFD before storing, so a key cannot be cut short onto
    // another one and a text cannot lose its end; the in-memory record goes through the same rule.
    const struct {
        const char* json;
        const char* stored;
    } cases[] = {
        {R"({"uid":"42","uid\u0000x":"evil"})", R"({"uid":"42","uid\ufffdx":"evil"})"},
        {R"({"name":"bj\u0000x","list":["a\u0000",null]})", R"({"name":"bj\ufffdx","list":["a\ufffd",""]})"},
        // Two keys made equal by the rule: the first one stays.
        {R"({"k\u0000":1,"k\ufffd":2,"n":null})", R"({"k\ufffd":1})"},
        {R"({"zero":-0.0,"d":{"e":null}})", R"({"zero":0.0,"d":{}})"},
        {R"(["\u0000"])", R"(["\ufffd"])"},
        {R"("\u0000")", R"("\ufffd")"},
    };
    TemporaryHome home;
    const std::string path = home.path() + "/Documents/userInfo.plist";
    for (const auto& c : cases) {
        const Value record = Value::fromJson(c.json);
        const Value stored = PropertyList::storedForm(record);
        EXPECT_EQ(stored, Value::fromJson(c.stored)) << c.json;
        EXPECT_EQ(stored.toJson(), Value::fromJson(c.stored).toJson()) << c.json;  // order kept
        ASSERT_TRUE(PropertyList::writeFile(path, record)) << c.json;
        const Value back = PropertyList::readFile(path);
        EXPECT_EQ(back, stored) << c.json;
        EXPECT_EQ(back.toJson(), stored.toJson()) << c.json;
    }
}

TEST(PropertyListTest, AValueTooDeepToStoreIsNotWritten) {
    TemporaryHome home;
    const std::string path = home.path() + "/deep.plist";
    ASSERT_TRUE(PropertyList::writeFile(path, Value::dictionary({{"kept", 1}})));

    Value deep = Value::array();
    for (std::size_t i = 1; i < ValueBuilder::kMaximumDepth; ++i) deep = Value::array({deep});
    EXPECT_EQ(PropertyList::storedForm(deep), deep);  // as deep as JSON may nest: stored
    deep = Value::array({deep});
    EXPECT_TRUE(PropertyList::storedForm(deep).isMissing());
    EXPECT_FALSE(PropertyList::writeFile(path, deep));
    EXPECT_EQ(PropertyList::readFile(path), Value::dictionary({{"kept", 1}}));
}

}  // namespace
