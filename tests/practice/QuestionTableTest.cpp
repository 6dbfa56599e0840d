/*
 * Checks QuestionTable and QuestionSection, built over a StandInPageHost whose mode, live answers
 * and confirmed flags decide the layout. It covers how many sections and rows a question page has
 * in each answer state and mode, and which rows shrink to zero height. It also covers the option
 * badges and answer line of an analysis page, and the fonts and frames of the key-point row. Each
 * question comes from JSON text carrying options, an analysis, a key point and notes.
 */
#include "practice/QuestionTable.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "practice/QuestionSection.h"
#include "practice/QuestionLookups.h"
#include "tests/support/practice/StandInPageHost.h"
#include "platform/UsingPlatform.h"

namespace {

// Builds a question with qid 31, three options A to C, correct A and C, one own note, and `others`
// notes by other users. The type is spliced into the JSON text as a number.
Value question(long long type, int others) {
    Value other = Value::array();
    for (int i = 0; i < others; ++i)
        other.append(Value::dictionary({{"author_name", "王同学"}, {"time_text", "昨天"}, {"content", "记住口诀"}}));
    std::string json = R"({"qid": 31, "type": )";
    json += std::to_string(type);
    json += R"(, "content": "下列各项中，属于会计基本假设的是？",
        "correct": ["A", "C"], "opt": [{"k": "A", "c": "会计主体"}, {"k": "B", "c": "历史成本"}, {"k": "C", "c": "持续经营"}],
        "analyze": {"content": "会计基本假设包括会计主体、持续经营。", "by": {"n": "李老师", "intro": ""}},
        "points": [{"id": "kp-7", "n": "会计假设"}], "notes": {"me": [{"time_text": "", "content": "还没有笔记"}],
        "other": )";
    // The other users' notes are serialised and inserted as the "other" array; the closing "}}"
    // ends the notes and then the question.
    json += other.toJson();
    json += "}}";
    return Value::fromJson(json);
}

struct RowCase {
    const char* name;
    long long type;
    int others;
    const char* live;
    bool confirmed;
    int sections;
    int questionRows;
    int notesRows;
};

TEST(QuestionTableTest, SectionsAndRowsFollowTheAnswerState) {
    // An open page, and a multiple selected but not confirmed, keep one section of 5 rows: stem,
    // three options and don't know. Once answered or confirmed the page grows to 8 rows and gains
    // a notes section. That section has 2 rows with no other notes, 4 with one and 6 with three.
    const std::vector<RowCase> cases = {
        {"open", 1, 0, "", false, 1, 5, 0},
        {"single answered, no other notes", 1, 0, "B", false, 2, 8, 2},
        {"single answered, three other notes", 1, 3, "A", false, 2, 8, 6},
        {"multiple selected, not confirmed", 2, 0, "A、C", false, 1, 5, 0},
        {"multiple confirmed", 2, 1, "A、C", true, 2, 8, 4},
    };
    for (const auto& c : cases) {
        StandInPageHost host;
        host.add(question(c.type, c.others));
        host.live[0] = c.live;
        host.confirmed[0] = c.confirmed;
        auto table = QuestionTable::create(host, 0, Rect(0, 0, 320, 500));
        table->reloadData();
        ASSERT_EQ(table->numberOfSections(), c.sections) << c.name;
        EXPECT_EQ(table->numberOfRows(0), c.questionRows) << c.name;
        if (c.sections == 2) {
            EXPECT_EQ(table->numberOfRows(1), c.notesRows) << c.name;
        }
    }
}

// Test mode keeps one section of five rows even with an answer and other notes present. Row 4, the
// don't-know row after three options, is 50 tall.
TEST(QuestionTableTest, TestModeHasStemOptionsAndAnEmptyRowOnly) {
    StandInPageHost host;
    host.mode = QuestionPageHost::Mode::Test;
    host.add(question(1, 2));
    host.live = {{0, "A"}};
    auto table = QuestionTable::create(host, 0, Rect(0, 0, 320, 500));
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRows(0), 5);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath::forRow(4, 0)).height(), 50);
}

// With three options, row 4 is the don't-know row and row 5 follows it. For type 4 both rows stay
// in the table but are expected at height 0.
TEST(QuestionTableTest, TrueFalseOnlyHidesDontKnowAndAnswerLine) {
    StandInPageHost host;
    host.add(question(4, 0));
    host.live = {{0, "A"}};
    auto table = QuestionTable::create(host, 0, Rect(0, 0, 320, 500));
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath::forRow(4, 0)).height(), 0);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath::forRow(5, 0)).height(), 0);
}

// The analysis shows every question as handed in: no "不会" row, the answer line after the options, and
// the notes section whether the question was answered or not.
TEST(QuestionTableTest, AnalysisStyleHasNoDontKnowRowAndAlwaysItsNotes) {
    // Answered "B", unanswered "" and don't-know "?" all give the same layout: 7 rows in the first
    // section, with the answer line at row 4 and 90 tall. The second section has 4 rows for one
    // other user's note.
    for (const char* live : {"B", "", "?"}) {
        StandInPageHost host;
        host.mode = QuestionPageHost::Mode::Analysis;
        host.add(question(1, 1));
        host.live[0] = live;
        auto table = QuestionTable::create(host, 0, Rect(0, 0, 320, 500));
        ASSERT_EQ(table->numberOfSections(), 2) << live;
        EXPECT_EQ(table->numberOfRows(0), 7) << live;
        EXPECT_EQ(table->numberOfRows(1), 4) << live;
        EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath::forRow(4, 0)).height(), 90) << "the answer line";
    }
    StandInPageHost host;
    host.mode = QuestionPageHost::Mode::Analysis;
    host.add(question(4, 0));
    auto table = QuestionTable::create(host, 0, Rect(0, 0, 320, 500));
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath::forRow(4, 0)).height(), 0) << "type 4 has no answer line";
}

// `correct` is spliced in as raw JSON, so callers pass array text such as ["A", "C"]. Type 3 gets
// the t/f options; every other type gets A to C.
Value markedQuestion(long long type, const char* correct) {
    std::string json =
        R"({"qid": 8, "type": )" + std::to_string(type) + R"(, "content": "题干", "correct": )" + correct;
    json += type == 3 ? R"(, "opt": [{"k": "t", "c": "正确"}, {"k": "f", "c": "错误"}]})"
                      : R"(, "opt": [{"k": "A", "c": "甲"}, {"k": "B", "c": "乙"}, {"k": "C", "c": "丙"}]})";
    return Value::fromJson(json);
}

struct AnalysisCase {
    const char* name;
    long long type;
    const char* correct;
    const char* answer;
    std::vector<std::string> badges;
    const char* answerLine;
};

// Badges mark the right option and the user's choice; a multiple choice partly right shows the chosen
// right keys "ddc_", the chosen wrong ones "dc_" and the missed ones "dr_". The answer line writes the
// user's answer as the reports do.
TEST(QuestionSectionTest, AnalysisBadgesAndAnswerLine) {
    // Unlike QuestionMarks, the analysis marks the right option "r_" even when the user chose
    // another, and the wrong choice "w_". An empty answer is written "未作答". The right answer keeps
    // the order of the correct list, so ["C", "A"] prints "C、A".
    const std::vector<AnalysisCase> cases = {
        {"single right", 1, R"(["B"])", "B", {"n_1", "r_2", "n_3"}, "正确答案是 B , 你的答案是 B"},
        {"single wrong", 1, R"(["B"])", "A", {"w_1", "r_2", "n_3"}, "正确答案是 B , 你的答案是 A"},
        {"single unanswered", 1, R"(["B"])", "", {"n_1", "r_2", "n_3"}, "正确答案是 B , 你的答案是 未作答"},
        {"single don't know", 1, R"(["B"])", "?", {"n_1", "r_2", "n_3"}, "正确答案是 B , 你的答案是 不会"},
        {"true/false wrong", 3, R"(["t"])", "f", {"rpd_1", "wpd_2"}, "正确答案是 √ , 你的答案是 ×"},
        {"true/false right", 3, R"(["f"])", "f", {"npd_1", "rpd_2"}, "正确答案是 × , 你的答案是 ×"},
        {"true/false unanswered", 3, R"(["t"])", "", {"rpd_1", "npd_2"}, "正确答案是 √ , 你的答案是 未作答"},
        {"multiple right", 2, R"(["A", "C"])", "A,C", {"dr_1", "dn_2", "dr_3"}, "正确答案是 A、C , 你的答案是 A、C"},
        {"multiple right, correct in another order",
         2,
         R"(["C", "A"])",
         "A,C",
         {"dr_1", "dn_2", "dr_3"},
         "正确答案是 C、A , 你的答案是 A、C"},
        {"multiple partly right",
         2,
         R"(["A", "C"])",
         "A,B",
         {"ddc_1", "dc_2", "dr_3"},
         "正确答案是 A、C , 你的答案是 A、B"},
        {"multiple unanswered",
         2,
         R"(["A", "C"])",
         "",
         {"dr_1", "dn_2", "dr_3"},
         "正确答案是 A、C , 你的答案是 未作答"},
    };
    for (const auto& c : cases) {
        StandInPageHost host;
        host.mode = QuestionPageHost::Mode::Analysis;
        host.add(markedQuestion(c.type, c.correct));
        host.live[0] = c.answer;
        FrameModel frame;
        // The frame model is laid out from the question at width 320 with the host's measurer
        // before the section is built over it.
        frame.setModel(ExerciseModel(host.questions[0]), host.measurer, 320);
        const QuestionSection section(host, 0, frame);
        for (std::size_t i = 0; i < c.badges.size(); ++i) {
            // Options start at row 1 because row 0 is the stem; each option's badge is the image
            // view tagged 5004.
            auto cell = section.cell(i + 1, host);
            auto badge = std::dynamic_pointer_cast<ImageView>(cell->contentView()->viewWithTag(5004));
            ASSERT_TRUE(badge && badge->image()) << c.name;
            EXPECT_EQ(badge->image()->name(), c.badges[i]) << c.name << " option " << i + 1;
        }
        const std::size_t n = c.badges.size();
        // The answer line sits right after the last option, at row n + 1, and its label is tagged
        // 5008.
        EXPECT_EQ(section.rowAt(n + 1), QuestionSection::Row::AnswerLine) << c.name;
        auto line = std::dynamic_pointer_cast<Label>(section.cell(n + 1, host)->contentView()->viewWithTag(5008));
        ASSERT_TRUE(line && line->attributedText()) << c.name;
        EXPECT_EQ(line->attributedText()->text(), c.answerLine) << c.name;
    }
}

// The key-point row: the analysis sets "考点" a size smaller (15) in a lower row (30) than the practice screen
// (16 in 34); in both, each point is a 26-point tag in 14, round at 13, the first at (15, 34).
TEST(QuestionSectionTest, KeyPointHeadingAndTagsTakeTheirModesSizes) {
    struct Case {
        QuestionPageHost::Mode mode;
        double headingSize;
        double headingHeight;
    };
    for (const Case& c :
         {Case{QuestionPageHost::Mode::Practice, 16, 34}, Case{QuestionPageHost::Mode::Analysis, 15, 30}}) {
        const bool analysis = c.mode == QuestionPageHost::Mode::Analysis;
        SCOPED_TRACE(analysis ? "analysis" : "practice");
        StandInPageHost host;
        host.mode = c.mode;
        host.add(question(1, 0));
        host.live[0] = "A";
        FrameModel frame;
        frame.setModel(ExerciseModel(host.questions[0]), host.measurer, 320);
        const QuestionSection section(host, 0, frame);
        std::shared_ptr<TableViewCell> cell;
        // Scans every row for the Points row; if more than one matched, the last would be kept.
        for (std::size_t row = 0; row < section.rowCount(); ++row)
            if (section.rowAt(row) == QuestionSection::Row::Points) cell = section.cell(row, host);
        ASSERT_TRUE(cell);
        std::shared_ptr<Label> heading;
        std::vector<std::shared_ptr<Button>> tags;
        // The heading is found among the cell's direct subviews by its text "考点", and every Button
        // there is taken as a tag. The question has one point, so one tag is expected.
        for (const auto& view : cell->contentView()->subviews()) {
            if (auto label = std::dynamic_pointer_cast<Label>(view); label && label->text() == "考点") heading = label;
            if (auto button = std::dynamic_pointer_cast<Button>(view)) tags.push_back(button);
        }
        ASSERT_TRUE(heading);
        EXPECT_DOUBLE_EQ(heading->font().pointSize, c.headingSize);
        // The heading spans x 15 to 305, which leaves 15 on each side of the 320-wide section.
        EXPECT_EQ(heading->frame(), Rect(15, 0, 290, c.headingHeight));
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_EQ(tags[0]->currentTitle(), "会计假设");
        EXPECT_DOUBLE_EQ(tags[0]->titleLabel()->font().pointSize, 14);
        EXPECT_DOUBLE_EQ(tags[0]->frame().minX(), 15);
        EXPECT_DOUBLE_EQ(tags[0]->frame().minY(), 34);
        EXPECT_DOUBLE_EQ(tags[0]->frame().height(), 26);
        EXPECT_DOUBLE_EQ(tags[0]->cornerRadius(), 13);
    }
}

}  // namespace
