#pragma once
// The three per-question lookups of an open suite, keyed by the question's `qid` as the decimal text of
// its integer value (7, "7" and "007" meet at "7"):
//   allMeNotesDic    the question's own-note list (`notes.me`), or the saved note alone after an edit
//   allOtherNotesDic other users' notes (`notes.other`), only for questions that have some
//   allCollectDic    "1" or "0": the favourite flag
// One instance is shared by every screen that works on the suite (practice and test screens, reports,
// analysis pager): it is changed in place, so a change made on one screen is seen by the others.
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
    // After a favourite toggle succeeded.
    void setCollect(const Value& qid, bool collected);
    // After the note editor saved: the own-note list becomes this note alone.
    void setSavedNote(const Value& qid, const Value& note);

    Value meNotes(const Value& qid) const { return allMeNotesDic_[keyFor(qid)]; }
    Value otherNotes(const Value& qid) const { return allOtherNotesDic_[keyFor(qid)]; }
    bool isCollected(const Value& qid) const { return allCollectDic_[keyFor(qid)].boolValue(); }

    // The dictionaries themselves (shared, mutable).
    const Value& allMeNotesDic() const { return allMeNotesDic_; }
    const Value& allOtherNotesDic() const { return allOtherNotesDic_; }
    const Value& allCollectDic() const { return allCollectDic_; }

private:
    QuestionLookups() = default;

    Value allMeNotesDic_ = Value::dictionary();
    Value allOtherNotesDic_ = Value::dictionary();
    Value allCollectDic_ = Value::dictionary();
};
