/*
 * Holds the three shared per-question dictionaries and can defer their bulk fill. fillOnFirstUse
 * parks a function, and settle, called first by every reader and writer, runs it once. As a
 * result, every read or change behaves as if the fill had happened before it. All keys pass
 * through keyFor, so differently written forms of one qid meet in a single entry.
 */
#include "practice/QuestionLookups.h"

#include <utility>

#include "core/IdKey.h"
#include "core/WholeNumber.h"
#include "practice/SuiteReply.h"

std::shared_ptr<QuestionLookups> QuestionLookups::create() {
    return std::shared_ptr<QuestionLookups>(new QuestionLookups());
}

std::string QuestionLookups::keyFor(const Value& qid) { return idKey(qid); }

void QuestionLookups::settle() const {
    if (!pendingFill_) return;
    // The pending fill is cleared before it runs. Its own fillFromQuestion calls then settle again
    // and return at once instead of recursing.
    const auto fill = std::exchange(pendingFill_, nullptr);
    // Only ever made through create(), never const: the const readers fill it in place.
    fill(const_cast<QuestionLookups&>(*this));
}

void QuestionLookups::fillOnFirstUse(std::function<void(QuestionLookups&)> fill) {
    // A fill that is already pending runs before it is replaced, so two deferred fills both apply,
    // in the order given.
    settle();
    pendingFill_ = std::move(fill);
}

void QuestionLookups::fillFromInfos(const Value& infos) {
    for (const Value& info : infos.items()) {
        for (const Value questions = SuiteReply::questionsOfInfo(info); const Value& question : questions.items())
            fillFromQuestion(question);
    }
}

void QuestionLookups::fillFromQuestion(const Value& question) {
    settle();
    // Anything that is not a dictionary is skipped. A later question with the same key overwrites
    // the own-note and favourite entries. The other-notes entry is written only for a non-empty
    // array, so an earlier list survives a later question that has none.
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
    settle();
    allCollectDic_.set(keyFor(qid), collected ? "1" : "0");
}

void QuestionLookups::setSavedNote(const Value& qid, const Value& note) {
    settle();
    // The own-note list is replaced by a one-element array holding only the saved note.
    allMeNotesDic_.set(keyFor(qid), Value::array({note}));
}

// The readers go through the all*Dic accessors, which settle any pending fill before they look up
// the key.
Value QuestionLookups::meNotes(const Value& qid) const { return allMeNotesDic()[keyFor(qid)]; }

Value QuestionLookups::otherNotes(const Value& qid) const { return allOtherNotesDic()[keyFor(qid)]; }

bool QuestionLookups::isCollected(const Value& qid) const { return allCollectDic()[keyFor(qid)].boolValue(); }

const Value& QuestionLookups::allMeNotesDic() const {
    settle();
    return allMeNotesDic_;
}

const Value& QuestionLookups::allOtherNotesDic() const {
    settle();
    return allOtherNotesDic_;
}

const Value& QuestionLookups::allCollectDic() const {
    settle();
    return allCollectDic_;
}
