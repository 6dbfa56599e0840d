/*
 * Builds the side menu's exam list from the exam structure and the stored user record, then
 * answers every question against the exam on display. reload must run first. display, lastSubject
 * and nextSubject move index_ and shownExamKey_ together. progressText reads the table that
 * takeProgress fills, looked up by the displayed exam's key. With an empty list the accessors give
 * empty text, an empty list or false.
 */
#include "home/LeftViewModel.h"

#include "core/KeyedLookup.h"
#include "platform/UsingPlatform.h"

void LeftViewModel::reload(const Value& examStructure, const Value& userInfo) {
    ownExam_ = userInfo["exam"].serverText();
    ownSubject_ = userInfo["subject"].serverText();
    exams_ = Value::array();
    const Value byKey = KeyedLookup::byText(examStructure, "k");
    // The user's own exam goes first only when its key is non-blank and the structure holds a
    // dictionary under it; its status is not checked.
    if (!userInfo["exam"].isBlank() && byKey[ownExam_].isDictionary()) exams_.append(byKey[ownExam_]);
    // The other open exams keep the order the exam structure gives them.
    for (const Value& exam : examStructure.items()) {
        const std::string key = exam["k"].serverText();
        if (key == ownExam_ || !exam["status"].boolValue()) continue;
        if (!byKey[key].sameObject(exam)) continue;  // a key given twice: the later entry stands, once
        exams_.append(exam);
    }
    // Resetting to the first entry also clears shownExamKey_ when the list came out empty.
    display(0);
}

void LeftViewModel::display(std::size_t index) {
    index_ = index;
    shownExamKey_ = exams_.count() == 0 ? std::string() : exams_[index_]["k"].serverText();
}

void LeftViewModel::lastSubject() {
    if (exams_.count() == 0) return;
    // Wraps backwards: with three exams, index 0 goes to 2.
    display(index_ == 0 ? exams_.count() - 1 : index_ - 1);
}

void LeftViewModel::nextSubject() {
    if (exams_.count() == 0) return;
    // Wraps forwards: with three exams, index 2 gives (2 + 1) % 3 = 0.
    display((index_ + 1) % exams_.count());
}

std::string LeftViewModel::title() const {
    return exams_.count() == 0 ? std::string() : exams_[index_]["n"].shownText();
}

Value LeftViewModel::subjects() const {
    const Value list = exams_.count() == 0 ? Value() : exams_[index_]["subjects"];
    return list.isArray() ? list : Value::array();
}

bool LeftViewModel::isCurrent(const Value& subject) const {
    // The subject key alone is not enough; the same subject key under another displayed exam is
    // not current.
    return exams_.count() > 0 && subject["k"].serverText() == ownSubject_ && shownExamKey_ == ownExam_;
}

bool LeftViewModel::takeProgress(const Value& data) {
    if (!data.isArray()) return false;
    progressArrived_ = true;
    progress_ = KeyedLookup::byText(data, "exam");
    return true;
}

std::string LeftViewModel::progressText(const Value& subject) const {
    // The displayed exam's subjects are re-indexed by "k" on each call.
    const Value entries = KeyedLookup::byText(progress_[shownExamKey_]["subjects"], "k");
    const Value entry = entries[subject["k"].serverText()];
    // Any lookup that does not end in a dictionary gives kNoProgress.
    return entry.isDictionary() ? entry["progress"].shownText() : std::string(kNoProgress);
}

void LeftViewModel::rowBuilt(std::size_t row) {
    // Only the last row of the displayed subjects clears the flag; with four subjects, row 3 does
    // it, so later rebuilds fade again.
    if (row + 1 == subjects().count()) progressArrived_ = false;
}

Value LeftViewModel::choice(const Value& subject) const {
    return Value::dictionary({{"subject", subject["k"]}, {"exam", Value(shownExamKey_)}});
}

bool LeftViewModel::panKeepsOpen(double velocity, double translation, double panelWidth) {
    if (velocity > kKeepVelocity) return true;
    if (velocity < kCloseVelocity) return false;
    // Between the two velocities the distance decides: 100 points moved in a 300-wide panel beats
    // 99 and keeps the menu open.
    return translation > panelWidth * kKeepShare;
}
