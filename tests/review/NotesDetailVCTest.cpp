// The note detail pager against the fixture service: opened at the noted question (a material page's
// second question, a plain page mid-group) with the counter from it; its own lookups filled page by page
// from the questions; only the right options marked and no answer line, the bar white; no guest test;
// a saved note shown on its page.
#include "review/NotesDetailVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ColorConfig.h"
#include "tests/support/ui/StandInScreen.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "practice/MaterialPage.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionTable.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/review/AnalysisPagerProbe.h"
#include "platform/UsingPlatform.h"

namespace {

// Page 0: q1 (single, B) | page 1: a material with q2 (single, A), q3 (true/false, t), q4 (multiple, A C)
// | pages 2 … 5: q5 … q8 (single, A). q1 is a favourite; q5 has other users' notes.
Value infos() {
    // Each question gets qid 70 + its number; only question 1 is a favourite, only question 5 has
    // notes from other users, and every question has one own-note entry.
    auto question = [](int no, int type, const char* correct, const char* keys) {
        Value q = Value::dictionary({{"qid", 70 + no},
                                     {"no_g", no},
                                     {"type", type},
                                     {"correct", Value::fromJson(correct)},
                                     {"content", "第" + std::to_string(no) + "题"},
                                     {"analyze", Value::dictionary({{"content", "解析"}})},
                                     {"is_collect", no == 1 ? 1 : 0},
                                     {"opt", Value::fromJson(keys)}});
        Value other = no == 5 ? Value::fromJson(R"([{"author_name": "小周", "time_text": "3天前", "content": "好记"}])")
                              : Value::array();
        // Every question has an own-note list with one placeholder entry, so a saved note has a
        // list to go into.
        q.set("notes", Value::dictionary({{"me", Value::fromJson(R"([{"time_text": "", "content": "还没有笔记"}])")},
                                          {"other", other}}));
        return q;
    };
    const char* single = R"([{"k": "A", "c": "甲项"}, {"k": "B", "c": "乙项"}])";
    Value list = Value::array();
    list.append(
        Value::dictionary({{"info_status", false}, {"questions", Value::array({question(1, 1, R"(["B"])", single)})}}));
    // Page 1 is the only material page; its three questions are single choice, true/false and
    // multiple choice, so one page covers three badge sets.
    list.append(Value::dictionary(
        {{"info_status", true},
         {"info", Value::dictionary({{"title", "资料"}, {"content", "甲公司的一段材料。"}})},
         {"questions",
          Value::array(
              {question(2, 1, R"(["A"])", single),
               question(3, 3, R"(["t"])", R"([{"k": "t", "c": "正确"}, {"k": "f", "c": "错误"}])"),
               question(4, 2, R"(["A", "C"])",
                        R"([{"k": "A", "c": "子项"}, {"k": "B", "c": "丑项"}, {"k": "C", "c": "寅项"}])")})}}));
    for (int no = 5; no <= 8; ++no)
        list.append(Value::dictionary(
            {{"info_status", false}, {"questions", Value::array({question(no, 1, R"(["A"])", single)})}}));
    return list;
}

class NotesDetailVCTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        // A coloured background is set first, so the white bar checked later is the pager's own
        // colour and not the default.
        ColorConfig::shared().setBgcolor_2(Color::fromHex(0x2bb07e));
        ScreenRegistry::shared().registerScreen("CompleteDataVC", [](const Value& inputs) {
            return std::make_shared<StandInScreen>("CompleteDataVC", inputs);
        });
        showInTabBar();
    }
    std::shared_ptr<NotesDetailVC> open(AnalysisStart start) {
        auto pager = NotesDetailVC::create(NoteDetailReply{infos(), Value("会计基本假设"), start});
        push(pager);
        // Waiting out kPageBuildDelay lets the pages around the start be built before the checks.
        driver.advance(AnalysisPager::kPageBuildDelay);
        return pager;
    }
    // Row 0 of a question table is skipped and options start at row 1; a missing table, cell,
    // badge or image gives an empty name.
    static std::vector<std::string> badges(const NotesDetailVC& pager, std::size_t q, std::size_t options) {
        std::vector<std::string> names;
        auto table = pager.tableOf(q);
        for (std::size_t i = 0; table && i < options; ++i) {
            auto cell = table->cellForRow(IndexPath{0, static_cast<int>(i + 1)});
            auto badge = cell ? std::dynamic_pointer_cast<ImageView>(cell->contentView()->viewWithTag(5004)) : nullptr;
            names.push_back(badge && badge->image() ? badge->image()->name() : "");
        }
        return names;
    }
};

TEST_F(NotesDetailVCTest, ANoteOnAMaterialsSecondQuestionOpensThereWithItsNumber) {
    // Page 1, question index 1 is the eighth question's neighbour q3, so the counter reads 3 / 8,
    // and pages 0 to 3 are built around it.
    auto pager = open(AnalysisStart{1, 1});
    EXPECT_EQ(counter(*pager), "3 / 8");
    EXPECT_EQ(builtPages(*pager), (std::vector<std::size_t>{0, 1, 2, 3}));
    const double w = pager->view()->bounds().width();
    // The material's inner pager is one page width in, which shows its second question.
    EXPECT_EQ(pager->materialPageAt(1)->pager()->contentOffset().x, w);
    EXPECT_EQ(pager->navView()->backgroundColor(), Color::white());
    EXPECT_TRUE(driver.shows("会计基本假设"));
    EXPECT_EQ(driver.navigationTitles().back(), "NotesDetailVC");
}

TEST_F(NotesDetailVCTest, LookupsAreFilledPageByPageAsPagesAreBuilt) {
    // Page 4 holds q7, so the counter reads 7 / 8, and only pages 2 to 5 are built, which leaves
    // page 0's lookups empty.
    auto pager = open(AnalysisStart{4, 0});
    EXPECT_EQ(counter(*pager), "7 / 8");
    EXPECT_EQ(builtPages(*pager), (std::vector<std::size_t>{2, 3, 4, 5}));
    QuestionLookups& lookups = pager->pageLookups();
    EXPECT_TRUE(lookups.meNotes(Value(75)).isArray());
    EXPECT_EQ(lookups.otherNotes(Value(75))[0]["author_name"].text(), "小周");
    // Question 6's list of other notes is empty, so no entry is kept for qid 76, while its
    // favourite flag is kept as 0.
    EXPECT_TRUE(lookups.otherNotes(Value(76)).isMissing()) << "an empty list of other notes is not kept";
    EXPECT_EQ(lookups.allCollectDic()["76"].text(), "0");
    EXPECT_TRUE(lookups.allCollectDic()["71"].isMissing()) << "page 0 is not built yet";

    // Swiping right three times walks back from page 4 to page 1, and only the last swipe builds
    // page 0, which then records question 1 as a favourite.
    for (int page = 3; page >= 1; --page) {
        ASSERT_TRUE(driver.swipe(pager->scroll(), SwipeDirection::Right).ok());
        driver.advance(1);
        EXPECT_EQ(pager->paging().isBuilt(0), page == 1) << page;
    }
    EXPECT_EQ(lookups.allCollectDic()["71"].text(), "1");
}

TEST_F(NotesDetailVCTest, OnlyTheRightOptionsAreMarkedAndThereIsNoAnswerLine) {
    auto pager = open(AnalysisStart{1, 2});
    // Question 4's correct options A and C carry one badge name and B another; the true/false and
    // single-choice tables use their own sets.
    EXPECT_EQ(badges(*pager, 3, 3), (std::vector<std::string>{"dr_1", "dn_2", "dr_3"}));
    EXPECT_EQ(badges(*pager, 2, 2), (std::vector<std::string>{"rpd_1", "npd_2"}));
    EXPECT_EQ(badges(*pager, 0, 2), (std::vector<std::string>{"n_1", "r_2"}));
    // Three option rows plus three further rows, and none of them is an answer line.
    EXPECT_EQ(pager->tableOf(3)->numberOfRows(0), 3 + 3);
    EXPECT_TRUE(driver.findAll("正确答案是", Visibility::Any).empty());
    EXPECT_FALSE(driver.shows("不会"));
}

TEST_F(NotesDetailVCTest, AGuestMayFavouriteAndWriteNotes) {
    // Stored user info with bool set to true; the test name calls this user a guest.
    RecordStore::shared().set(RecordStore::kUserInfo, Value::dictionary({{"bool", true}}));
    ScreenInputs given;
    // Captures the inputs the pager passes to the note writer, so the test can read the qid and
    // call noteBlock itself.
    ScreenRegistry::shared().registerScreen("WriteNotesVC", [&given](const ScreenInputs& inputs) {
        given = inputs;
        return std::make_shared<StandInScreen>("WriteNotesVC", inputs.values);
    });
    service.reply("edit_user_collect", FixtureReply::ok(Value(true)));
    auto pager = open(AnalysisStart{0, 0});
    ASSERT_TRUE(driver.tapView(pager->topCollectBtn()).ok());
    settle();
    // The favourite request goes out, and CompleteDataVC is not pushed in its place.
    EXPECT_EQ(service.lastRequest("edit_user_collect")->field("type"), "0");
    EXPECT_NE(driver.navigationTitles().back(), "CompleteDataVC");
    driver.advance(5);

    ASSERT_TRUE(driver.tap("添加笔记").ok()) << driver.dump();
    driver.advance(1);
    ASSERT_TRUE(given.callback("noteBlock"));
    EXPECT_EQ(given.values["qid"].text(), "71");
    // Calling noteBlock adds the note to the page's own-note lookup at once, without any request.
    given.callback("noteBlock")(Value::dictionary({{"time_text", "刚刚"}, {"content", "先有主体"}}));
    EXPECT_EQ(pager->pageLookups().meNotes(Value(71))[0]["content"].text(), "先有主体");
    // After the pop, the first page shows the saved note.
    navigation->popViewController(false);
    driver.advance(1);
    EXPECT_FALSE(driver.findAll("先有主体", Visibility::Any).empty());
}

}  // namespace
