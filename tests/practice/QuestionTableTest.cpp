#include "practice/QuestionTable.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/ui/Button.h"
#include "practice/QuestionLookups.h"
#include "platform/UsingPlatform.h"

namespace {

// A host with a fixed group of questions and answers.
class PageHost : public QuestionPageHost {
public:
    Mode mode = Mode::Practice;
    Value questions = Value::array();
    std::map<std::size_t, std::string> live;
    std::map<std::size_t, bool> confirmed;
    std::shared_ptr<QuestionLookups> lookups = QuestionLookups::create();
    FixedMetricsMeasurer measurer;
    bool barHidden = false;
    std::vector<std::string> points;

    Mode pageMode() const override { return mode; }
    Value pageQuestion(std::size_t q) const override { return questions[q]; }
    std::string pageLiveAnswer(std::size_t q) const override { return live.contains(q) ? live.at(q) : ""; }
    bool pageIsConfirmed(std::size_t q) const override { return confirmed.contains(q) && confirmed.at(q); }
    QuestionLookups& pageLookups() const override { return *lookups; }
    const TextMeasurer& pageMeasurer() const override { return measurer; }
    double pageScreenWidth() const override { return 320; }
    double pageViewWidth() const override { return 320; }
    void pageRowTapped(std::size_t, std::size_t, std::size_t) override {}
    void pagePointTapped(const std::string& id) override { points.push_back(id); }
    void pageAuthorTapped(std::size_t) override {}
    void pageWriteNote(std::size_t) override {}
    void pageAllNotes(std::size_t) override {}
    void pageReportError(std::size_t) override {}
    void pageCollectTapped(std::size_t, const std::shared_ptr<Button>&) override {}
    void pageBottomBarHidden(bool hidden) override { barHidden = hidden; }
    bool pageIsBottomBarHidden() const override { return barHidden; }

    void add(Value question) {
        lookups->fillFromQuestion(question);
        questions.append(std::move(question));
    }
};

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
    const std::vector<RowCase> cases = {
        {"open", 1, 0, "", false, 1, 5, 0},
        {"single answered, no other notes", 1, 0, "B", false, 2, 8, 2},
        {"single answered, three other notes", 1, 3, "A", false, 2, 8, 6},
        {"multiple selected, not confirmed", 2, 0, "A、C", false, 1, 5, 0},
        {"multiple confirmed", 2, 1, "A、C", true, 2, 8, 4},
    };
    for (const auto& c : cases) {
        PageHost host;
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

TEST(QuestionTableTest, TestModeHasStemOptionsAndAnEmptyRowOnly) {
    PageHost host;
    host.mode = QuestionPageHost::Mode::Test;
    host.add(question(1, 2));
    host.live = {{0, "A"}};
    auto table = QuestionTable::create(host, 0, Rect(0, 0, 320, 500));
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRows(0), 5);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath::forRow(4, 0)).height(), 50);
}

TEST(QuestionTableTest, TrueFalseOnlyHidesDontKnowAndAnswerLine) {
    PageHost host;
    host.add(question(4, 0));
    host.live = {{0, "A"}};
    auto table = QuestionTable::create(host, 0, Rect(0, 0, 320, 500));
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath::forRow(4, 0)).height(), 0);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath::forRow(5, 0)).height(), 0);
}

}  // namespace
