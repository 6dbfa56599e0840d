#pragma once
// The three per-question lookups of an open suite, keyed by the question's `qid` as the decimal text of
// its integer value (7, "7" and "007" meet at "7"):
//   allMeNotesDic    the question's own-note list (`notes.me`), or the saved note alone after an edit
//   allOtherNotesDic other users' notes (`notes.other`), only for questions that have some
//   allCollectDic    "1" or "0": the favourite flag
// One instance is shared by every screen that works on the suite (practice and test screens, reports,
// analysis pager): it is changed in place, so a change made on one screen is seen by the others.
// A screen that does not read them while it runs (the timed test) leaves the filling to the first reader.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class QuestionLookups {
public:
    static std::shared_ptr<QuestionLookups> create();
    QuestionLookups(const QuestionLookups&) = delete;
    QuestionLookups& operator=(const QuestionLookups&) = delete;

    static std::string keyFor(const Value& qid);

    // Records one question dictionary; a later call for the same question replaces what an earlier one set.
    void fillFromQuestion(const Value& question);
    // Records every question the infos show (SuiteReply::questionsOfInfo), in order.
    void fillFromInfos(const Value& infos);
    // `fill` records its questions on the first use of these lookups, before anything else reads or
    // changes them, instead of now: a test of thousands of questions pays for it at its report, not at
    // its opening.
    void fillOnFirstUse(std::function<void(QuestionLookups&)> fill);
    // After a favourite toggle succeeded.
    void setCollect(const Value& qid, bool collected);
    // After the note editor saved: the own-note list becomes this note alone.
    void setSavedNote(const Value& qid, const Value& note);

    Value meNotes(const Value& qid) const;
    Value otherNotes(const Value& qid) const;
    bool isCollected(const Value& qid) const;

    // The dictionaries themselves (shared, mutable).
    const Value& allMeNotesDic() const;
    const Value& allOtherNotesDic() const;
    const Value& allCollectDic() const;

private:
    QuestionLookups() = default;
    // Runs the fill left for the first use, once.
    void settle() const;

    mutable std::function<void(QuestionLookups&)> pendingFill_;

    Value allMeNotesDic_ = Value::dictionary();
    Value allOtherNotesDic_ = Value::dictionary();
    Value allCollectDic_ = Value::dictionary();
};
