// The personal centre's model without a view: what each row opens, what a refresh stores and the badge
// it asks for, what a saved exam date or photo shows, and what logging out leaves behind.

#include "account/PersonalCentreModel.h"

#include <gtest/gtest.h>

#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/PushClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

using Kind = PersonalCentreModel::RowAction::Kind;

// SetUp seeds the base user info with uid 7 and the about content, and the base dictionary with
// the feedback address and the guest hint. The row cases and guestHint read these values.
class PersonalCentreModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppUtils& utils = AppUtils::sharedAppUtils();
        utils.setBaseUserInfo(
            Value::dictionary({{"uid", "7"}, {"about_us", Value::dictionary({{"content", "关于"}})}}));
        utils.setBaseDic(
            Value::dictionary({{"webview_url", Value::dictionary({{"feedback", "http://127.0.0.1/feedback"}})},
                               {"placeholder_text", Value::dictionary({{"yk_wszl", "完善资料后可同步学习记录"}})}}));
    }
    // A guest record, with bool "1", whose is_login is the given value. A null Value means the key
    // holds nothing.
    static Value guest(Value isLogin) {
        return Value::dictionary({{"bool", "1"}, {"is_login", std::move(isLogin)}, {"nickname", "游客7"}});
    }

    TemporaryHome home;
    TestEnvironment environment;
};

TEST_F(PersonalCentreModelTest, EachRowOpensItsScreenWithItsInputs) {
    struct Case {
        const char* row;
        Kind kind;
        const char* screen;
        Value inputs;
    };
    RecordStore::shared().set(RecordStore::kUserInfo, Value::dictionary({{"bool", "0"}, {"nickname", "小林"}}));
    PersonalCentreModel model;
    model.readStored();
    // The feedback address gets "?uid=7" from the base user info's uid. Both subject rows open
    // ModifyExerciseVC and differ only in modifyType, 0 or 1. An unknown row title gives Nothing.
    const Case cases[] = {
        {"个人资料", Kind::Open, "PersonalDetailsVC", Value()},
        {"我的错题", Kind::Open, "MyWrongQuestVC", Value()},
        {"我的收藏", Kind::Open, "MyCollectVC", Value()},
        {"我的笔记", Kind::Open, "MyNotesVC", Value()},
        {"报考城市", Kind::Open, "ModifyCityVC", Value()},
        {"报考学科", Kind::Open, "ModifyExerciseVC", Value::dictionary({{"modifyType", 0}})},
        {"考试时间", Kind::ChooseExamDate, "", Value()},
        {"练习科目", Kind::Open, "ModifyExerciseVC", Value::dictionary({{"modifyType", 1}})},
        {"推荐给朋友", Kind::Open, "ShareViewController",
         Value::dictionary({{"userInfo", AppUtils::sharedAppUtils().baseUserInfo()}})},
        {"意见反馈", Kind::Open, PersonalCentreModel::kFeedbackScreen,
         Value::dictionary({{"content", "http://127.0.0.1/feedback?uid=7"}})},
        {"关于我们", Kind::Open, "AboutViewController",
         Value::dictionary({{"dataDic", Value::dictionary({{"content", "关于"}})}})},
        {"退出登录", Kind::ConfirmLogout, "", Value()},
        {"不存在", Kind::Nothing, "", Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const PersonalCentreModel::RowAction action = model.rowAction(c.row);
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.screen, c.screen);
        EXPECT_EQ(action.inputs, c.inputs);
    }
    EXPECT_EQ(model.nicknameInputs(), Value::dictionary({{"nickName", "小林"}}));

    // A guest completes the account instead; the sign-in link shows only when the record says is_login.
    for (const auto& [isLogin, hidden] : {std::pair{Value(1), false}, {Value(0), true}, {Value(), true}}) {
        RecordStore::shared().set(RecordStore::kUserInfo, guest(isLogin));
        model.readStored();
        const PersonalCentreModel::RowAction action = model.rowAction("完善登录资料");
        EXPECT_EQ(action.screen, "CompleteDataVC");
        EXPECT_EQ(action.inputs["hiddenLogin"].boolValue(), hidden) << isLogin.text();
    }
    EXPECT_EQ(PersonalCentreModel::guestHint(), "完善资料后可同步学习记录");
}

TEST_F(PersonalCentreModelTest, ARefreshIsStoredAndAsksForTheBadgeOnlyWithNewMessages) {
    const Value structure = Value::dictionary({{"exam_structure", Value::array({Value::dictionary({{"k", "E1"}})})}});
    RecordStore::shared().set(RecordStore::kMainInfo, structure);
    PersonalCentreModel model;
    // The nonzero new_msg comes back as the badge text "3". The same call stores the record and
    // loads the subjects from the main record's exam_structure.
    EXPECT_EQ(model.refreshed(Value::dictionary({{"nickname", "小林"}, {"new_msg", "3"}})), "3");
    EXPECT_EQ(model.record()["nickname"].text(), "小林");
    EXPECT_EQ(RecordStore::shared().record(RecordStore::kUserInfo)["nickname"].text(), "小林");
    EXPECT_EQ(AppUtils::sharedAppUtils().subjectsArray(), structure["exam_structure"]);
    // A numeric 0 for new_msg asks for no badge.
    EXPECT_EQ(model.refreshed(Value::dictionary({{"new_msg", 0}})), std::nullopt);
}

TEST_F(PersonalCentreModelTest, AnExamDateShowsInItsRowAndAPhotoRedrawsTheHeader) {
    PersonalCentreModel model;
    const Value record = Value::dictionary({{"exam_schedule", "2027/06/01"}});
    // The date arrives as "2027/06/01" and the row shows it in year-month-day form.
    const auto date = model.saved(PersonalCentreModel::examDateChange("2027/06/01"), record);
    EXPECT_EQ(date.banner, "考试时间修改成功");
    EXPECT_FALSE(date.redrawsHeader);
    EXPECT_EQ(model.rows().value("考试时间"), "2027年06月01日");
    // A change with an img key is taken as a photo: it has its own banner and redraws the header.
    const auto photo = model.saved(Value::dictionary({{"img", "http://127.0.0.1/p.png"}}), record);
    EXPECT_EQ(photo.banner, "头像修改成功");
    EXPECT_TRUE(photo.redrawsHeader);
}

TEST_F(PersonalCentreModelTest, LoggingOutKeepsTheNewRecordAndDropsWhatBelongedToTheUser) {
    RecordStore::shared().set(RecordStore::kMywrong, Value::dictionary({{"1", "x"}}));
    RecordStore::shared().set(RecordStore::kMycollect, Value::dictionary({{"1", "x"}}));
    AppUtils::sharedAppUtils().setChooseLocation(Value("上海"));
    int showLogin = 0;
    // The observer counts the show-login notifications posted during logout; exactly one is
    // expected.
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        AppNotifications::kShowLogin, [&showLogin](const Notification&) { ++showLogin; });

    // Logout stores the new record it is given (uid 8), clears the chosen location, and removes
    // the wrong-question and collection records. It also makes one push tags/alias call with empty
    // tags and an empty alias.
    PersonalCentreModel::loggedOut(Value::dictionary({{"uid", "8"}, {"bool", "0"}}));
    EXPECT_EQ(RecordStore::shared().record(RecordStore::kUserInfo)["uid"].text(), "8");
    EXPECT_EQ(showLogin, 1);
    EXPECT_EQ(AppUtils::sharedAppUtils().chooseLocation().text(), "");
    EXPECT_TRUE(RecordStore::shared().record(RecordStore::kMywrong).isMissing());
    EXPECT_TRUE(RecordStore::shared().record(RecordStore::kMycollect).isMissing());
    ASSERT_EQ(PushClient::shared().tagsAliasCalls().size(), 1u);
    EXPECT_TRUE(PushClient::shared().tagsAliasCalls()[0].tags.empty());
    EXPECT_EQ(PushClient::shared().tagsAliasCalls()[0].alias, "");
}

}  // namespace
