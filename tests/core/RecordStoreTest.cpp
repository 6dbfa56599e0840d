// The record store: records held in memory as they read back from disk, written through, a failed
// write reported while the record stays readable, and one app home's records never seen from another.

#include "core/RecordStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/UsingPlatform.h"

namespace {

class RecordStoreTest : public ::testing::Test {
protected:
    static RecordStore& store() { return RecordStore::shared(); }

    TestEnvironment environment;
    TemporaryHome home;
};

TEST_F(RecordStoreTest, ARecordIsHeldAsItReadsBackFromDiskAndWrittenThrough) {
    const Value record = Value::fromJson(R"({"city":"1","exam":null,"tags":["a",null],"n":{"x":null,"y":2}})");
    ASSERT_TRUE(store().set("userInfo", record));
    const Value asStored = Value::fromJson(R"({"city":"1","tags":["a",""],"n":{"y":2}})");
    EXPECT_EQ(store().record("userInfo"), asStored);
    EXPECT_EQ(PropertyList::readFile(RecordStore::path("userInfo")), asStored);

    environment.restartProcess();  // the next process reads the file
    EXPECT_EQ(store().record("userInfo"), asStored);
}

TEST_F(RecordStoreTest, AFailedWriteIsReportedAndTheRecordStaysReadableUntilTheProcessEnds) {
    std::filesystem::create_directories(RecordStore::path("mainInfo"));  // the file cannot be written
    const Value record = Value::dictionary({{"exam_structure", Value::array()}, {"gone", Value::null()}});

    EXPECT_FALSE(store().set("mainInfo", record));
    EXPECT_EQ(store().record("mainInfo"), Value::dictionary({{"exam_structure", Value::array()}}))
        << "held as it would have read back";

    environment.restartProcess();
    EXPECT_TRUE(store().record("mainInfo").isMissing());
}

TEST_F(RecordStoreTest, OnlyADictionaryIsARecordAndRemovingForgetsIt) {
    ASSERT_TRUE(store().set("mywrong", Value::dictionary({{"a", 1}})));
    EXPECT_FALSE(store().set("mywrong", Value::array({1})));
    EXPECT_FALSE(store().set("mywrong", Value()));
    EXPECT_EQ(store().record("mywrong"), Value::dictionary({{"a", 1}}));

    store().remove("mywrong");
    EXPECT_TRUE(store().record("mywrong").isMissing());
    EXPECT_FALSE(std::filesystem::exists(RecordStore::path("mywrong")));
    environment.restartProcess();
    EXPECT_TRUE(store().record("mywrong").isMissing());
}

TEST_F(RecordStoreTest, EachReadIsANewCopyAndAnotherAppHomeHasItsOwnRecords) {
    ASSERT_TRUE(store().set("baseData", Value::dictionary({{"app_key", "k"}})));
    Value read = store().record("baseData");
    read.set("app_key", "changed");
    EXPECT_EQ(store().record("baseData")["app_key"].text(), "k");

    TemporaryHome other;
    EXPECT_TRUE(store().record("baseData").isMissing());
}

}  // namespace
