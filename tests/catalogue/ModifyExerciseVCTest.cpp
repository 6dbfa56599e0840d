/*
 * Tests the screen that changes the user's exam or subject, and the model that builds its rows.
 * The model matches the user record against the exam structure to set each row's check mark, title
 * and openness, and gives the change a row's tap would send. The screen tests run against the
 * fixture service: a closed row sends nothing; a saved subject replaces the user record with the
 * reply's userinfo, sends a "updatesub" notice, drops the wrong-question and collection records
 * and pops the screen; a refusal keeps everything and shows its message.
 */
#include "catalogue/ModifyExerciseVC.h"

#include <gtest/gtest.h>

#include "catalogue/TestScreens.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Exam keys and statuses mix numbers, text and booleans (k 1 beside "2", status true, "1" and
// false); the third exam is closed.
Value examStructure() {
    auto subjects = [](std::initializer_list<std::pair<const char*, const char*>> list) {
        Value all = Value::array();
        for (const auto& [k, n] : list) all.append(Value::dictionary({{"k", k}, {"n", n}}));
        return all;
    };
    return Value::array(
        {Value::dictionary({{"k", 1},
                            {"n", "初级会计职称"},
                            {"status", true},
                            {"subjects", subjects({{"101", "初级会计实务"}, {"102", "经济法基础"}})}}),
         Value::dictionary(
             {{"k", "2"}, {"n", "中级会计职称"}, {"status", "1"}, {"subjects", subjects({{"201", "财务管理"}})}}),
         Value::dictionary(
             {{"k", "3"}, {"n", "注册会计师"}, {"status", false}, {"subjects", subjects({{"301", "会计"}})}})});
}

const Value kUser = Value::dictionary({{"exam", "1"},
                                       {"exam_name", "初级会计职称"},
                                       {"subject", "101"},
                                       {"subject_name", "初级会计实务"},
                                       {"nickname", "小林"}});

TEST(ModifyExerciseModelTest, ExamsShowClosedOnesInertAndTheUsersChecked) {
    // An exam named like the user's but not yet open never carries the check mark.
    Value user = kUser.deepCopy();
    const ModifyExerciseModel model(ModifyExerciseModel::Exam, examStructure(), user);
    EXPECT_EQ(model.title(), "修改报考学科");
    ASSERT_EQ(model.rows().size(), 3u);
    EXPECT_TRUE(model.rows()[0].checked);
    EXPECT_FALSE(model.rows()[1].checked);
    EXPECT_EQ(model.rows()[2].title, "注册会计师 (即将推出)");
    EXPECT_FALSE(model.rows()[2].open);
    // A change carries the exam's key as it is stored, so exam 1 is sent as the number 1 and exam
    // "2" as text.
    EXPECT_EQ(model.changes(0), Value::dictionary({{"exam", 1}}));  // the checked row is sent all the same
    EXPECT_EQ(model.changes(1), Value::dictionary({{"exam", "2"}}));
    // The closed exam at index 2 and index 3, which is past the rows, both give no change.
    EXPECT_FALSE(model.changes(2));
    EXPECT_FALSE(model.changes(3));

    user.set("exam_name", "注册会计师");
    const ModifyExerciseModel closed(ModifyExerciseModel::Exam, examStructure(), user);
    for (const auto& row : closed.rows()) EXPECT_FALSE(row.checked) << row.title;
}

// The user's exam is the text "1" while the structure's key is the number 1, and the model still
// finds that exam's two subjects.
TEST(ModifyExerciseModelTest, SubjectsAreThoseOfTheUsersExamOrNone) {
    const ModifyExerciseModel model(ModifyExerciseModel::Subject, examStructure(), kUser);
    EXPECT_EQ(model.title(), "修改练习科目");
    ASSERT_EQ(model.rows().size(), 2u);
    EXPECT_TRUE(model.rows()[0].checked);
    EXPECT_EQ(model.changes(1), Value::dictionary({{"subject", "102"}}));

    Value elsewhere = kUser.deepCopy();
    elsewhere.set("exam", "9");
    // An exam missing from the structure, an empty structure and a missing structure all give no
    // rows.
    EXPECT_TRUE(ModifyExerciseModel(ModifyExerciseModel::Subject, examStructure(), elsewhere).rows().empty());
    EXPECT_TRUE(ModifyExerciseModel(ModifyExerciseModel::Subject, Value::array(), kUser).rows().empty());
    EXPECT_TRUE(ModifyExerciseModel(ModifyExerciseModel::Exam, Value(), kUser).rows().empty());
}

class ModifyExerciseVCTest : public CoreScreenTest {
protected:
    // Seeds the wrong-question and collection records so that the subject test can see them
    // dropped.
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerTestScreens();
        RecordStore& store = RecordStore::shared();
        store.set(RecordStore::kMainInfo, Value::dictionary({{"exam_structure", examStructure()}}));
        store.set(RecordStore::kUserInfo, kUser);
        store.set(RecordStore::kMywrong, Value::dictionary({{"points", Value::array()}}));
        store.set(RecordStore::kMycollect, Value::dictionary({{"points", Value::array()}}));
        showInTabBar();
    }
    // modifyType 0 opens the exam list and 1 the subject list, as the titles the tests check show.
    std::shared_ptr<ModifyExerciseVC> open(int type) {
        auto screen = std::dynamic_pointer_cast<ModifyExerciseVC>(
            ScreenRegistry::shared().makeScreen("ModifyExerciseVC", Value::dictionary({{"modifyType", type}})));
        push(screen);
        return screen;
    }
    std::shared_ptr<TableViewCell> cell(const std::shared_ptr<ModifyExerciseVC>& screen, int row) {
        // Every row lives in section 0.
        return screen->tableView()->cellForRow(IndexPath{0, row});
    }
};

TEST_F(ModifyExerciseVCTest, AClosedExamIsLightGreyAndTappingItSendsNothing) {
    auto screen = open(0);
    EXPECT_EQ(screen->title(), "修改报考学科");
    EXPECT_EQ(cell(screen, 0)->accessoryType(), TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(cell(screen, 2)->accessoryType(), TableViewCellAccessoryType::None);
    // The closed exam is drawn in light grey; tapping it sends no update and the screen stays on
    // top.
    EXPECT_EQ(cell(screen, 2)->textLabel()->textColor(), Color::lightGray());
    ASSERT_TRUE(driver.tap("注册会计师 (即将推出)").ok());
    settle();
    EXPECT_EQ(service.requestCount("update_userinfo"), 0u);
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(ModifyExerciseVCTest, AChosenSubjectIsSavedAnnouncedAndTheBooksDroppedThenTheScreenLeaves) {
    // Counts the "updatesub" notices sent from here on.
    auto updates = count("updatesub");
    Value saved = kUser.deepCopy();
    saved.set("subject", "102");
    saved.set("subject_name", "经济法基础");
    // The reply's userinfo is what the screen must store as the user record.
    service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", saved}})));
    auto screen = open(1);
    EXPECT_EQ(screen->title(), "修改练习科目");
    ASSERT_TRUE(driver.tap("经济法基础").ok());
    settle();
    const auto request = service.lastRequest("update_userinfo");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("subject"), "102");
    // A subject change sends only the subject field.
    EXPECT_FALSE(request->has("exam"));
    EXPECT_EQ(RecordStore::shared().record(RecordStore::kUserInfo), saved);
    EXPECT_EQ(*updates, 1);
    EXPECT_TRUE(RecordStore::shared().record(RecordStore::kMywrong).isMissing());
    EXPECT_TRUE(RecordStore::shared().record(RecordStore::kMycollect).isMissing());
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(ModifyExerciseVCTest, ARefusedExamKeepsTheListAndTheRecord) {
    // The service refuses the change with a message; the screen keeps its list, the user record
    // and the wrong-question record, and shows the message in a banner.
    service.reply("update_userinfo", FixtureReply::refusal("该考试即将推出"));
    auto screen = open(0);
    ASSERT_TRUE(driver.tap("中级会计职称").ok());
    settle();
    EXPECT_EQ(service.lastRequest("update_userinfo")->field("exam"), "2");
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(RecordStore::shared().record(RecordStore::kUserInfo), kUser);
    EXPECT_FALSE(RecordStore::shared().record(RecordStore::kMywrong).isMissing());
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"该考试即将推出"});
}

}  // namespace
