/*
 * Exercises LeftViewModel without views. reload takes the exam structure and the user's record.
 * The model puts the user's exam first and then the other open exams, steps through them
 * cyclically with nextSubject and lastSubject, and marks the user's subject current only under its
 * own exam. It also merges progress replies, tracks whether rows fade in, builds the payload for a
 * chosen subject and decides whether a pan keeps the menu open.
 */
#include "home/LeftViewModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UsingPlatform.h"

namespace {

// Each subject gets key k and a name n made from the key; status is the flag that opens or closes
// the exam.
Value exam(const std::string& key, const std::string& name, bool open, const std::vector<std::string>& subjects = {}) {
    Value list = Value::array();
    for (const auto& subject : subjects) list.append(Value::dictionary({{"k", subject}, {"n", "科目" + subject}}));
    return Value::dictionary({{"k", key}, {"n", name}, {"status", open}, {"subjects", list}});
}

// Calls nextSubject once per exam, so the titles come out in display order from the shown exam;
// because stepping wraps, the model ends on the exam it started from.
std::vector<std::string> titles(LeftViewModel& model) {
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < model.exams().count(); ++i) {
        seen.push_back(model.title());
        model.nextSubject();
    }
    return seen;
}

// Exam 3 is closed, the other three open; exam 1 has two subjects.
const Value kStructure = Value::array({exam("1", "初级", true, {"101", "102"}), exam("2", "中级", true, {"201"}),
                                       exam("3", "注会", false, {"301"}), exam("4", "税务师", true, {"401"})});

TEST(LeftViewModelTest, TheUsersExamComesFirstWhateverItsStatusThenTheOtherOpenOnes) {
    struct Case {
        const char* userExam;
        std::vector<std::string> order;
    };
    // A user on the closed exam 3 still sees it first; an unknown key 9 or an empty key gives only
    // the open exams in list order.
    for (const Case& c : {Case{"2", {"中级", "初级", "税务师"}}, Case{"3", {"注会", "初级", "中级", "税务师"}},
                          Case{"9", {"初级", "中级", "税务师"}}, Case{"", {"初级", "中级", "税务师"}}}) {
        LeftViewModel model;
        model.reload(kStructure, Value::dictionary({{"exam", c.userExam}}));
        EXPECT_EQ(titles(model), c.order) << c.userExam;
        EXPECT_TRUE(model.showsArrows());
    }
}

TEST(LeftViewModelTest, AKeyGivenTwiceIsListedOnceAsItsLaterEntry) {
    LeftViewModel model;
    // Key 1 appears twice and is listed once, under the later entry's name, after the user's exam
    // 2.
    model.reload(Value::array({exam("1", "旧名", true), exam("2", "中级", true), exam("1", "新名", true)}),
                 Value::dictionary({{"exam", "2"}}));
    EXPECT_EQ(titles(model), (std::vector<std::string>{"中级", "新名"}));
}

TEST(LeftViewModelTest, TheArrowsCycleThroughTheExams) {
    LeftViewModel model;
    model.reload(kStructure, Value::dictionary({{"exam", "1"}}));
    model.lastSubject();
    EXPECT_EQ(model.title(), "税务师");  // from the first, back to the last
    EXPECT_EQ(model.shownExamKey(), "4");
    model.nextSubject();
    EXPECT_EQ(model.title(), "初级");  // from the last, on to the first
    EXPECT_EQ(model.subjects().count(), 2u);
}

// With one open exam the arrows hide and stepping stays put. With no open exam and an unknown user
// exam, the title and subjects are empty and stepping does nothing. A missing structure and record
// give the same empty results.
TEST(LeftViewModelTest, OneExamOrNoneShowsNoArrowsAndNoneShowsNothing) {
    LeftViewModel one;
    one.reload(Value::array({exam("1", "初级", true, {"101"}), exam("3", "注会", false)}),
               Value::dictionary({{"exam", "1"}}));
    EXPECT_FALSE(one.showsArrows());
    one.nextSubject();
    EXPECT_EQ(one.title(), "初级");

    LeftViewModel none;
    none.reload(Value::array({exam("3", "注会", false, {"301"})}), Value::dictionary({{"exam", "7"}}));
    EXPECT_FALSE(none.showsArrows());
    EXPECT_EQ(none.title(), "");
    EXPECT_EQ(none.subjects().count(), 0u);
    none.nextSubject();
    none.lastSubject();
    EXPECT_EQ(none.shownExamKey(), "");

    LeftViewModel missing;
    missing.reload(Value(), Value());
    EXPECT_EQ(missing.title(), "");
    EXPECT_EQ(missing.subjects().count(), 0u);
}

TEST(LeftViewModelTest, TheUsersSubjectIsCurrentOnlyWhileItsOwnExamShows) {
    // A subject key met again under another exam is not the user's there.
    const Value structure = Value::array({exam("1", "初级", true, {"101", "X"}), exam("2", "中级", true, {"X"})});
    LeftViewModel model;
    // The user's exam is the number 1 while the structure's key is the text "1", and they still
    // match. Subject X is current at index 1 of exam 1, not under exam 2, and is current again
    // once stepping returns to exam 1.
    model.reload(structure, Value::dictionary({{"exam", 1}, {"subject", "X"}}));
    EXPECT_TRUE(model.isCurrent(model.subjects()[1]));
    EXPECT_FALSE(model.isCurrent(model.subjects()[0]));
    model.nextSubject();
    EXPECT_FALSE(model.isCurrent(model.subjects()[0]));
    model.nextSubject();
    EXPECT_TRUE(model.isCurrent(model.subjects()[1]));
}

TEST(LeftViewModelTest, ProgressShowsByExamAndSubjectAndADashWithoutIt) {
    LeftViewModel model;
    model.reload(kStructure, Value::dictionary({{"exam", "1"}}));
    const Value first = model.subjects()[0];
    EXPECT_EQ(model.progressText(first), "-");
    // A single dictionary is refused with false; a list is taken. Keys match whether given as
    // numbers or text, and the text progress "8" shows as 8.
    EXPECT_FALSE(model.takeProgress(Value::dictionary({{"exam", "1"}})));
    EXPECT_TRUE(model.takeProgress(Value::array(
        {Value::dictionary(
             {{"exam", 1}, {"subjects", Value::array({Value::dictionary({{"k", 101}, {"progress", 35}})})}}),
         Value::dictionary(
             {{"exam", "2"}, {"subjects", Value::array({Value::dictionary({{"k", "201"}, {"progress", "8"}})})}})})));
    EXPECT_EQ(model.progressText(first), "35");
    // Subject 102 has no entry in the reply, so it shows the dash.
    EXPECT_EQ(model.progressText(model.subjects()[1]), "-");
    model.nextSubject();
    EXPECT_EQ(model.progressText(model.subjects()[0]), "8");
}

TEST(LeftViewModelTest, RowsFadeInExceptWhenAProgressReplyRebuildsThem) {
    LeftViewModel model;
    model.reload(kStructure, Value::dictionary({{"exam", "1"}}));
    // Rows fade in after reload; a progress reply turns fading off until every rebuilt row has
    // reported through rowBuilt, two rows for exam 1.
    EXPECT_TRUE(model.rowsFade());
    model.takeProgress(Value::array());
    EXPECT_FALSE(model.rowsFade());
    model.rowBuilt(0);
    EXPECT_FALSE(model.rowsFade());
    model.rowBuilt(1);  // the last of two
    EXPECT_TRUE(model.rowsFade());
}

TEST(LeftViewModelTest, AChoiceSendsTheSubjectWithTheExamOnDisplay) {
    LeftViewModel model;
    model.reload(kStructure, Value::dictionary({{"exam", "1"}, {"subject", "101"}}));
    model.nextSubject();
    // The payload pairs the tapped subject with the exam on display, 2, not the stored exam 1.
    EXPECT_EQ(model.choice(model.subjects()[0]), Value::dictionary({{"subject", "201"}, {"exam", "2"}}));
}

TEST(LeftViewModelTest, APanKeepsTheMenuByVelocityThenByDistance) {
    constexpr double kPanel = 260;  // a third of it: 85.8
    struct Case {
        double velocity;
        double translation;
        bool keeps;
    };
    // A speed past the slow range decides by its sign alone. Otherwise the translation must be
    // strictly greater than 0.33 of the panel, so 85.8 closes and 90 keeps.
    for (const Case& c : {Case{800, -200, true},   // fast to the right, wherever the finger is
                          Case{5.5, 0, true},      //
                          Case{-400, 200, false},  // fast to the left
                          Case{-1.5, 200, false},  //
                          Case{0, 90, true},       // slow and further than a third
                          Case{5, 85.8, false},    // slow and not further
                          Case{-1, 40, false},     // slow and short
                          Case{0, -90, false}}) {
        EXPECT_EQ(LeftViewModel::panKeepsOpen(c.velocity, c.translation, kPanel), c.keeps)
            << c.velocity << " " << c.translation;
    }
}

}  // namespace
