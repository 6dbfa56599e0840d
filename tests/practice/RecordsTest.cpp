/*
 * Checks how server dictionaries become ExerciseModel and NotesModel values, and how
 * QuestionLookups keys, fills and shares its per-question favourite and note tables. Both models
 * are built from a Value, give text where a property is text even when the server sent a number,
 * and drop keys they have no property for. A QuestionLookups comes from create(), is filled
 * question by question with fillFromQuestion or by a deferred fill set with fillOnFirstUse, and is
 * changed through setCollect and setSavedNote. One instance held through several shared pointers
 * shows each change to every holder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/foundation/Value.h"
#include "practice/ExerciseModel.h"
#include "practice/NotesModel.h"
#include "practice/QuestionLookups.h"
#include "platform/UsingPlatform.h"

namespace {

// The input mixes numbers and text for fields of the same kind and carries keys with no property
// ("unknown", "score"). The checks show which conversions happen and that the extra keys are
// dropped.
TEST(ExerciseModelTest, TakesDeclaredKeysAndIgnoresTheRest) {
    Value dict = Value::fromJson(R"({
        "qid": 7, "no": "3", "no_g": 2, "type": "2", "content": "题干",
        "img": {"url": "http://img/a.png", "width": 200, "height": 100},
        "opt": [{"k": "A", "c": "甲"}], "correct": ["A"], "analyze": {"content": "解析"},
        "points": [{"id": 5, "n": "考点"}], "answer": "A,C", "is_collect": "1",
        "notes": {"me": [], "other": []}, "questions": [],
        "unknown": {"deep": [1, 2]}, "score": 5
    })");
    ExerciseModel model = ExerciseModel::ExerWithDict(dict);
    // qid 7 given as a number reads back as the text "7", while type "2" given as text reads back
    // as the integer 2.
    EXPECT_EQ(model.qid(), "7");
    EXPECT_EQ(model.no(), "3");
    EXPECT_EQ(model.no_g(), "2");
    EXPECT_EQ(model.type(), 2);
    EXPECT_EQ(model.content(), "题干");
    EXPECT_EQ(model.img()["width"].intValue(), 200);
    EXPECT_TRUE(model.opt().isArray());
    // correct is the input dictionary's own array rather than a copy, as the identity check with
    // sameObject shows.
    EXPECT_TRUE(model.correct().sameObject(dict["correct"]));
    EXPECT_EQ(model.analyze()["content"].text(), "解析");
    EXPECT_EQ(model.points()[0]["n"].text(), "考点");
    EXPECT_EQ(model.answer(), "A,C");
    EXPECT_TRUE(model.is_collect());
    EXPECT_TRUE(model.notes().isDictionary());
}

TEST(ExerciseModelTest, MissingNullAndNonDictionaryInputsGiveEmptyProperties) {
    // No value, a text, an array and a dictionary whose qid is null all give empty text, zero,
    // false and a missing correct array.
    for (const Value& input : {Value(), Value("text"), Value::array({1}), Value::fromJson(R"({"qid": null})")}) {
        ExerciseModel model = ExerciseModel::ExerWithDict(input);
        EXPECT_EQ(model.qid(), "");
        EXPECT_EQ(model.type(), 0);
        EXPECT_FALSE(model.is_collect());
        EXPECT_TRUE(model.correct().isMissing());
    }
}

TEST(NotesModelTest, EveryPropertyIsTextAndExtraKeysAreIgnored) {
    NotesModel note = NotesModel::NotesWithDict(Value::fromJson(
        R"({"id": 15, "icon": "http://a/b.png", "author_name": "小明", "content": "笔记", "likes": 3})"));
    // The numeric id 15 becomes the text "15", like every other property of a note.
    EXPECT_EQ(note.id(), "15");
    EXPECT_EQ(note.icon(), "http://a/b.png");
    EXPECT_EQ(note.author_name(), "小明");
    EXPECT_EQ(note.content(), "笔记");
    EXPECT_EQ(note.time_text(), "");  // absent: the user has no note
}

Value question(const char* json) { return Value::fromJson(json); }

// Both "007" and the number 7 are stored under "7", so either spelling names the same question,
// and meNotes also accepts the text form.
TEST(QuestionLookupsTest, KeysAreTheDecimalTextOfTheIntegerQid) {
    auto lookups = QuestionLookups::create();
    lookups->fillFromQuestion(question(R"({"qid": "007", "is_collect": "1", "notes": {"me": []}})"));
    EXPECT_EQ(lookups->allCollectDic().keys(), std::vector<std::string>{"7"});
    // This second fill sends is_collect as the number 0, which is stored as the text "0" and
    // overwrites the earlier "1".
    lookups->fillFromQuestion(question(R"({"qid": 7, "is_collect": 0, "notes": {"me": [{"id": 1}]}})"));
    // The same question under another spelling replaces the earlier entry.
    EXPECT_EQ(lookups->allCollectDic().count(), 1u);
    EXPECT_EQ(lookups->allCollectDic()["7"].text(), "0");
    EXPECT_EQ(lookups->meNotes(Value("007")).count(), 1u);
}

// Question 1 has empty note lists and its favourite flag as text, question 2 has both lists filled
// and the flag as a number, and question 3 has neither.
TEST(QuestionLookupsTest, FillsEachLookupByItsOwnRule) {
    auto lookups = QuestionLookups::create();
    lookups->fillFromQuestion(question(R"({"qid": 1, "is_collect": "1", "notes": {"me": [], "other": []}})"));
    lookups->fillFromQuestion(
        question(R"({"qid": 2, "is_collect": 1, "notes": {"me": [{"id": 9}], "other": [{"id": 4}]}})"));
    lookups->fillFromQuestion(question(R"({"qid": 3})"));

    // Own notes: set also when empty; nothing for a question without them.
    EXPECT_TRUE(lookups->allMeNotesDic()["1"].isArray());
    EXPECT_EQ(lookups->allMeNotesDic()["1"].count(), 0u);
    EXPECT_FALSE(lookups->allMeNotesDic().contains("3"));
    // Other notes: only when there are some.
    EXPECT_FALSE(lookups->allOtherNotesDic().contains("1"));
    EXPECT_EQ(lookups->otherNotes(2)[0]["id"].intValue(), 4);
    // Favourite flag: "1" from text or number, "0" when absent.
    EXPECT_EQ(lookups->allCollectDic()["1"].text(), "1");
    EXPECT_EQ(lookups->allCollectDic()["2"].text(), "1");
    EXPECT_EQ(lookups->allCollectDic()["3"].text(), "0");
    EXPECT_TRUE(lookups->allCollectDic()["1"].isText());
}

// A fill left for the first use runs once, before whatever comes first reads or changes the lookups: a
// change made first is not undone by the fill.
TEST(QuestionLookupsTest, AFillLeftForTheFirstUseRunsOnceBeforeAnyReadOrChange) {
    // Each case names the first use and gives what isCollected(5) and the own-note count of 5 must
    // be afterwards. In the last case the deferred fill runs first, then question 5 is recorded
    // again without notes or flag, which leaves "0" and no own notes.
    const struct {
        const char* firstUse;
        std::function<void(QuestionLookups&)> use;
        bool collected;
        std::size_t ownNotes;
    } cases[] = {
        {"a read", [](QuestionLookups& l) { (void)l.otherNotes(5); }, true, 1},
        {"a whole lookup read", [](QuestionLookups& l) { (void)l.allCollectDic(); }, true, 1},
        {"a favourite changed", [](QuestionLookups& l) { l.setCollect(5, false); }, false, 1},
        {"a question recorded", [](QuestionLookups& l) { l.fillFromQuestion(question(R"({"qid": 5})")); }, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstUse);
        int fills = 0;
        auto lookups = QuestionLookups::create();
        // The fill receives the lookups it fills, and counting its runs shows that it runs exactly
        // once per case.
        lookups->fillOnFirstUse([&fills](QuestionLookups& filled) {
            ++fills;
            filled.fillFromQuestion(question(R"({"qid": 5, "is_collect": 1, "notes": {"me": [{"id": 2}]}})"));
        });
        EXPECT_EQ(fills, 0);
        c.use(*lookups);
        EXPECT_EQ(lookups->isCollected(5), c.collected);
        EXPECT_EQ(lookups->meNotes(5).count(), c.ownNotes);
        EXPECT_EQ(fills, 1);
    }
}

TEST(QuestionLookupsTest, ChangesAreSeenByEveryHolderAndLeaveTheSuiteAlone) {
    Value q = question(R"({"qid": "12", "is_collect": 0, "notes": {"me": [{"id": 1, "time_text": ""}]}})");
    auto practice = QuestionLookups::create();
    practice->fillFromQuestion(q);
    // A second pointer to the same instance stands for another screen that holds the lookups.
    std::shared_ptr<QuestionLookups> analysisPager = practice;
    // Taken before any change: the check below shows this value still sees later changes, so the
    // whole lookup is handed out shared.
    Value collectSeenByReport = practice->allCollectDic();

    analysisPager->setCollect(12, true);
    // The saved note replaces the own-note list instead of being added to it: the count stays 1
    // and the id becomes 30.
    analysisPager->setSavedNote("12", Value::fromJson(R"({"id": 30, "content": "新笔记"})"));

    EXPECT_TRUE(practice->isCollected("12"));
    EXPECT_EQ(collectSeenByReport["12"].text(), "1");
    EXPECT_EQ(practice->meNotes(12).count(), 1u);
    EXPECT_EQ(practice->meNotes(12)[0]["id"].intValue(), 30);
    // The question's own list is not written to.
    EXPECT_EQ(q["notes"]["me"][0]["id"].intValue(), 1);

    // Clearing the favourite stores the text "0" rather than removing the key.
    analysisPager->setCollect(12, false);
    EXPECT_FALSE(practice->isCollected(12));
    EXPECT_EQ(practice->allCollectDic()["12"].text(), "0");
}

}  // namespace
