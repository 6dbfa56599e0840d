#include "practice/QuestionLookups.h"

#include "core/IdKey.h"
#include "core/WholeNumber.h"

std::shared_ptr<QuestionLookups> QuestionLookups::create() {
    return std::shared_ptr<QuestionLookups>(new QuestionLookups());
}

std::string QuestionLookups::keyFor(const Value& qid) { return idKey(qid); }

void QuestionLookups::fillFromQuestion(const Value& question) {
    if (!question.isDictionary()) return;
    std::string key = keyFor(question["qid"]);
    Value notes = question["notes"];
    // A question without `notes.me` stores nothing: missing leaves no entry.
    allMeNotesDic_.set(key, notes["me"]);
    Value other = notes["other"];
    if (other.isArray() && other.count() > 0) allOtherNotesDic_.set(key, other);
    allCollectDic_.set(key, wholeNumber(question["is_collect"]));
}

void QuestionLookups::setCollect(const Value& qid, bool collected) {
    allCollectDic_.set(keyFor(qid), collected ? "1" : "0");
}

void QuestionLookups::setSavedNote(const Value& qid, const Value& note) {
    allMeNotesDic_.set(keyFor(qid), Value::array({note}));
}
