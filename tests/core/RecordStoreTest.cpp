// The record store: records held in memory as they read back from disk, written through, a failed
// write reported while the record stays readable, one app home's records never seen from another, and
// the store as the only home of a record.

#include "core/RecordStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/AppUtils.h"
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

// The store is the one home of a record: AppUtils' names read and write it, the typed readers give the
// record held, and a reader's copy taken before a change keeps what it read.
TEST_F(RecordStoreTest, AppUtilsNamesAndTheTypedReadersShareTheOneHeldRecord) {
    AppUtils& utils = AppUtils::sharedAppUtils();
    const Value exams = Value::array({Value::dictionary({{"k", "E1"}, {"n", "初级会计职称"}})});
    utils.setMainInfo(Value::dictionary({{"exam_structure", exams}, {"gone", Value::null()}}));
    EXPECT_EQ(store().mainInfo(), Value::dictionary({{"exam_structure", exams}})) << "as stored";
    EXPECT_EQ(&utils.mainInfo(), &store().mainInfo()) << "no copy beside the store's";
    EXPECT_EQ(store().examStructure(), exams);
    EXPECT_EQ(utils.subjectsArray(), exams);
    utils.setSubjectsArray(Value::array());
    EXPECT_EQ(PropertyList::readFile(RecordStore::path("mainInfo")),
              Value::dictionary({{"exam_structure", Value::array()}}));

    ASSERT_TRUE(store().set("baseUserInfo", Value::dictionary({{"uid", "7"}})));
    const Value before = utils.baseUserInfo();
    utils.setBaseUserInfo(Value::dictionary({{"uid", "8"}}));
    EXPECT_EQ(before["uid"].text(), "7");
    EXPECT_EQ(store().baseUserInfo()["uid"].text(), "8");
    EXPECT_TRUE(store().userInfo().isMissing());

    environment.restartProcess();  // the next process reads the files
    EXPECT_EQ(RecordStore::shared().baseUserInfo()["uid"].text(), "8");
    EXPECT_EQ(AppUtils::sharedAppUtils().subjectsArray(), Value::array());
}

}  // namespace
