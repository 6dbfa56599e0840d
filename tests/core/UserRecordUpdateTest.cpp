// The user-record update without a screen: what each kind of change stores, announces and drops, the
// exam city's structure loaded before the record is stored, a choice that stores its own patched copy of
// the record, the indicator over both of a city change's requests, and the outcomes a caller is handed.

#include "core/UserRecordUpdate.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "core/ApiClient.h"
#include "core/ProgressIndicator.h"
#include "core/RecordStore.h"
#include "platform/net/HttpClient.h"
#include "platform/services/PushClient.h"
#include "platform/ui/View.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Records each callback in the order it fired, so a doubled or missing call shows in kinds; saved
// and text keep the last values handed over.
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
    // Also called at the start of each loop iteration to put back the records an earlier case
    // replaced; the base user info's uid "u1" is the push alias checked later.
    void storeOldRecords() {
        AppUtils::setConfigure(RecordStore::kUserInfo, oldRecord);
        AppUtils::setConfigure(RecordStore::kMainInfo, examStructure("旧考试"));
        AppUtils::setConfigure(RecordStore::kMycollect, Value::dictionary({{"a", 1}}));
        AppUtils::setConfigure(RecordStore::kMywrong, Value::dictionary({{"a", 1}}));
        utils.setBaseUserInfo(Value::dictionary({{"uid", "u1"}}));
    }

    // Each callback holds its own copy of the shared pointer, so the Outcome outlives send's local
    // scope; settle() is called before the Outcome is returned.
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
            [outcome](const std::string& text) {
                outcome->kinds.push_back("failed");
                outcome->text = text;
            });
        settle();
        return outcome;
    }
    // True only if both the kMycollect and kMywrong records are still stored.
    static bool booksKept() {
        return AppUtils::getConfigureWithName(RecordStore::kMycollect).exists() &&
               AppUtils::getConfigureWithName(RecordStore::kMywrong).exists();
    }

    // Both records have city "1", so a saved plain update is not a city change.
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
    // The counter is reset to 0 at the start of each case.
    const auto updatesub = count("updatesub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeOldRecords();
        *updatesub = 0;
        UserRecordUpdate update(c.changes);
        // recordOnly stores the new record without posting updatesub, as the last case's 0 shows.
        if (c.recordOnly) update.recordOnly();
        const auto outcome = send(update);
        EXPECT_EQ(outcome->kinds, Kinds{"saved"});
        EXPECT_EQ(outcome->saved.record, newRecord);
        EXPECT_EQ(outcome->saved.texts, c.texts);
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo), newRecord);
        EXPECT_EQ(*updatesub, c.updatesub);
        // Only the exam-and-subject change drops both books.
        EXPECT_EQ(booksKept(), c.keepsBooks);
        // Changed fields plus clientcode, ver and a: a nickname change sends 1 + 3 = 4 fields.
        EXPECT_EQ(service.lastRequest("update_userinfo")->fieldNames().size(), c.changes.count() + 3)
            << "exactly the changed fields and the envelope";
    }
}

TEST_F(UserRecordUpdateTest, ANewCityIsStoredOnlyOnceItsExamStructureHasLoaded) {
    const Value moved = userRecord("3", "旧名");
    service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", moved}})));
    // Answers get_baseinfo with the new city's structure as an updated reply.
    service.reply("get_baseinfo", FixtureReply::updated(examStructure("新考试")));
    const auto updatesub = count("updatesub");

    const auto outcome = send(UserRecordUpdate(Value::dictionary({{"update_city", "2"}})));
    EXPECT_EQ(outcome->kinds, Kinds{"saved"});
    EXPECT_EQ(outcome->saved.texts, Texts{"城市修改成功"});
    const auto asked = service.lastRequest("get_baseinfo");
    ASSERT_TRUE(asked);
    // The "update_city" value sent is "2", but the structure is asked for city "3", taken from the
    // returned record.
    EXPECT_EQ(asked->field("city"), "3") << "the city the reply names";
    // No version is sent for the new city's structure.
    EXPECT_EQ(asked->field("updatetime"), "");
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo), moved);
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kMainInfo), examStructure("新考试"));
    EXPECT_EQ(*updatesub, 1);
    // One tags-and-alias call: tags are the new city, alias is the stored uid.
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
         "似乎已断开与互联网的连接"},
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
         "似乎已断开与互联网的连接"},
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
        // get_baseinfo is sent only in the cases that give it a reply.
        EXPECT_EQ(service.requestCount("get_baseinfo"), c.baseinfo ? 1u : 0u);
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo), oldRecord);
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kMainInfo), examStructure("旧考试"));
        EXPECT_EQ(*updatesub, 0);
        EXPECT_TRUE(PushClient::shared().tagsAliasCalls().empty());
    }
}

TEST_F(UserRecordUpdateTest, AChoiceOnTheStoredRecordStoresThatRecordPatchedWhateverTheReplyCarries) {
    const Value choice = Value::dictionary({{"subject", "7"}, {"exam", "2"}});
    // The old record with the choice applied: what each saved case expects to be stored.
    Value patched = oldRecord.deepCopy();
    patched.set("subject", "7");
    patched.set("exam", "2");
    struct Case {
        const char* what;
        FixtureReply reply;
        Kinds kinds;
        Value stored;
    };
    const Case cases[] = {
        {"a reply with another record",
         FixtureReply::ok(Value::dictionary({{"userinfo", newRecord}})),
         {"saved"},
         patched},
        {"a reply without one", FixtureReply::ok(Value::dictionary()), {"saved"}, patched},
        {"refused", FixtureReply::refusal("科目已下线"), {"refused"}, oldRecord},
    };
    const auto updatesub = count("updatesub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeOldRecords();
        *updatesub = 0;
        service.reply("update_userinfo", c.reply);
        // storingPatchedRecord makes the update store this patched copy, not the record in the
        // reply.
        const auto outcome = send(std::move(UserRecordUpdate(choice).storingPatchedRecord()));
        EXPECT_EQ(outcome->kinds, c.kinds);
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo), c.stored);
        const bool saved = c.kinds == Kinds{"saved"};
        if (saved) {
            EXPECT_EQ(outcome->saved.record, patched);
            EXPECT_TRUE(outcome->saved.texts.empty());
        }
        EXPECT_EQ(*updatesub, saved ? 1 : 0);
        // A saved choice drops both books; a refused one keeps them.
        EXPECT_EQ(booksKept(), !saved);
        const auto asked = service.lastRequest("update_userinfo");
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->field("subject"), "7");
        EXPECT_EQ(asked->field("exam"), "2");
        // Five fields: subject and exam, then clientcode, ver and a.
        EXPECT_EQ(asked->fieldNames().size(), 5u) << "the choice and the envelope";
    }
}

TEST_F(UserRecordUpdateTest, TheClientsIndicatorStaysFromTheRequestToTheLastReply) {
    // Logs show and hide calls in order instead of drawing anything.
    struct Recorder : ProgressIndicator {
        void show(const std::shared_ptr<View>&) override { events.emplace_back("show"); }
        void hide(const std::shared_ptr<View>&) override { events.emplace_back("hide"); }
        std::vector<std::string> events;
    };
    service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", userRecord("3", "旧名")}})));
    service.reply("get_baseinfo", FixtureReply::updated(examStructure("新考试")));
    struct Case {
        const char* what;
        Value changes;
        Kinds events;
    };
    const Case cases[] = {
        {"a new city: the update, then its exam structure",
         Value::dictionary({{"update_city", "2"}}),
         {"show", "show", "hide"}},
        {"a nickname", Value::dictionary({{"nickname", "新名"}}), {"show", "hide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto recorder = std::make_shared<Recorder>();
        // The client is built with the recorder, so its requests report to it.
        ApiClient client(HttpClient::shared(), recorder);
        auto host = std::make_shared<View>();
        const auto outcome = send(std::move(UserRecordUpdate(c.changes).indicatorOn(host).through(client)));
        EXPECT_EQ(outcome->kinds, Kinds{"saved"});
        // A city change shows the indicator for both requests and hides it once, after the last
        // reply; a nickname change shows and hides once.
        EXPECT_EQ(recorder->events, c.events);
    }
}

}  // namespace
