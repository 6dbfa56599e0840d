// The user-record update without a screen: what each kind of change stores, announces and drops, the
// exam city's structure loaded before the record is stored, and the outcomes a caller is handed.

#include "core/UserRecordUpdate.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "core/RecordStore.h"
#include "platform/services/PushClient.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

struct Outcome {
    std::vector<std::string> kinds;  // "saved", "refused", "failed"
    UserRecordUpdate::Saved saved;
    std::string text;
};

Value userRecord(const std::string& city, const std::string& nickname) {
    return Value::dictionary({{"uid", "u1"}, {"city", city}, {"nickname", nickname}});
}

Value examStructure(const std::string& name) {
    return Value::dictionary({{"exam_structure", Value::array({Value::dictionary({{"k", "1"}, {"n", name}})})}});
}

class UserRecordUpdateTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        storeOldRecords();
    }
    void storeOldRecords() {
        AppUtils::setConfigure(RecordStore::kUserInfo, oldRecord);
        AppUtils::setConfigure(RecordStore::kMainInfo, examStructure("旧考试"));
        AppUtils::setConfigure(RecordStore::kMycollect, Value::dictionary({{"a", 1}}));
        AppUtils::setConfigure(RecordStore::kMywrong, Value::dictionary({{"a", 1}}));
        utils.setBaseUserInfo(Value::dictionary({{"uid", "u1"}}));
    }

    std::shared_ptr<Outcome> send(UserRecordUpdate update) {
        auto outcome = std::make_shared<Outcome>();
        update.send(
            [outcome](const UserRecordUpdate::Saved& saved) {
                outcome->kinds.push_back("saved");
                outcome->saved = saved;
            },
            [outcome](const std::string& text) {
                outcome->kinds.push_back("refused");
                outcome->text = text;
            },
            [outcome] { outcome->kinds.push_back("failed"); });
        settle();
        return outcome;
    }
    static bool booksKept() {
        return AppUtils::getConfigureWithName(RecordStore::kMycollect).exists() &&
               AppUtils::getConfigureWithName(RecordStore::kMywrong).exists();
    }

    const Value oldRecord = userRecord("1", "旧名");
    const Value newRecord = userRecord("1", "新名");
};

using Kinds = std::vector<std::string>;
using Texts = std::vector<std::string>;

TEST_F(UserRecordUpdateTest, ASavedChangeIsStoredAnnouncedAndHandedOverWithItsTexts) {
    struct Case {
        const char* what;
        Value changes;
        bool recordOnly;
        Texts texts;
        int updatesub;
        bool keepsBooks;
    };
    const Case cases[] = {
        {"nickname", Value::dictionary({{"nickname", "新名"}}), false, {"修改昵称成功"}, 1, true},
        {"password and phone",
         Value::dictionary({{"mobile", "13800000000"}, {"oldpassword", "a"}, {"newpassword", "b"}}),
         false,
         {"密码修改成功", "修改手机号成功"},
         1,
         true},
        {"exam and subject", Value::dictionary({{"exam", "2"}, {"subject", "7"}}), false, {}, 1, false},
        {"the personal centre's own", Value::dictionary({{"exam_schedule", "2027/06/01"}}), true, {}, 0, true},
    };
    service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", newRecord}})));
    const auto updatesub = count("updatesub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeOldRecords();
        *updatesub = 0;
        UserRecordUpdate update(c.changes);
        if (c.recordOnly) update.recordOnly();
        const auto outcome = send(update);
        EXPECT_EQ(outcome->kinds, Kinds{"saved"});
        EXPECT_EQ(outcome->saved.record, newRecord);
        EXPECT_EQ(outcome->saved.texts, c.texts);
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo), newRecord);
        EXPECT_EQ(*updatesub, c.updatesub);
        EXPECT_EQ(booksKept(), c.keepsBooks);
        EXPECT_EQ(service.lastRequest("update_userinfo")->fieldNames().size(), c.changes.count() + 3)
            << "exactly the changed fields and the envelope";
    }
}

TEST_F(UserRecordUpdateTest, ANewCityIsStoredOnlyOnceItsExamStructureHasLoaded) {
    const Value moved = userRecord("3", "旧名");
    service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", moved}})));
    service.reply("get_baseinfo", FixtureReply::updated(examStructure("新考试")));
    const auto updatesub = count("updatesub");

    const auto outcome = send(UserRecordUpdate(Value::dictionary({{"update_city", "2"}})));
    EXPECT_EQ(outcome->kinds, Kinds{"saved"});
    EXPECT_EQ(outcome->saved.texts, Texts{"城市修改成功"});
    const auto asked = service.lastRequest("get_baseinfo");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->field("city"), "3") << "the city the reply names";
    EXPECT_EQ(asked->field("updatetime"), "");
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo), moved);
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kMainInfo), examStructure("新考试"));
    EXPECT_EQ(*updatesub, 1);
    ASSERT_EQ(PushClient::shared().tagsAliasCalls().size(), 1u);
    EXPECT_EQ(PushClient::shared().tagsAliasCalls()[0].tags, std::set<std::string>{"3"});
    EXPECT_EQ(PushClient::shared().tagsAliasCalls()[0].alias, "u1");
}

TEST_F(UserRecordUpdateTest, EveryOtherOutcomeStoresAndAnnouncesNothing) {
    const FixtureReply moved = FixtureReply::ok(Value::dictionary({{"userinfo", userRecord("3", "旧名")}}));
    struct Case {
        const char* what;
        Value changes;
        FixtureReply update;
        std::optional<FixtureReply> baseinfo;  // none: get_baseinfo must not be sent
        Kinds kinds;
        std::string text;
    };
    const Case cases[] = {
        {"refused",
         Value::dictionary({{"nickname", "新名"}}),
         FixtureReply::refusal("昵称已被使用"),
         std::nullopt,
         {"refused"},
         "昵称已被使用"},
        {"no reply",
         Value::dictionary({{"nickname", "新名"}}),
         FixtureReply::dropConnection(),
         std::nullopt,
         {"failed"},
         ""},
        {"true without a record",
         Value::dictionary({{"nickname", "新名"}}),
         FixtureReply::ok(Value::dictionary()),
         std::nullopt,
         {"refused"},
         ""},
        {"city: structure refused",
         Value::dictionary({{"update_city", "2"}}),
         moved,
         FixtureReply::refusal("该城市暂无考试"),
         {"refused"},
         "该城市暂无考试"},
        {"city: no structure reply",
         Value::dictionary({{"update_city", "2"}}),
         moved,
         FixtureReply::httpError(500),
         {"failed"},
         ""},
        {"city: the record names no city",
         Value::dictionary({{"update_city", "2"}}),
         FixtureReply::ok(Value::dictionary({{"userinfo", Value::dictionary({{"uid", "u1"}})}})),
         std::nullopt,
         {"refused"},
         "数据加载失败，请检查网络状态"},
    };
    const auto updatesub = count("updatesub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.clearRequests();
        service.reply("update_userinfo", c.update);
        if (c.baseinfo) service.reply("get_baseinfo", *c.baseinfo);
        const auto outcome = send(UserRecordUpdate(c.changes));
        EXPECT_EQ(outcome->kinds, c.kinds);
        EXPECT_EQ(outcome->text, c.text);
        EXPECT_EQ(service.requestCount("get_baseinfo"), c.baseinfo ? 1u : 0u);
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo), oldRecord);
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kMainInfo), examStructure("旧考试"));
        EXPECT_EQ(*updatesub, 0);
        EXPECT_TRUE(PushClient::shared().tagsAliasCalls().empty());
    }
}

}  // namespace
