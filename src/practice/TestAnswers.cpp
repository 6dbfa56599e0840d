/*
 * Turns option taps into a test's answers. choose works out the new answer and hands it to
 * addAnswer. addAnswer first drops the question's old record, then either clears the question
 * (blank answer) or stores it, appends a fresh record and reports it through on_answer. answer
 * reads the dictionary; isAnswered reads the records.
 */
#include "practice/TestAnswers.h"

#include "practice/AnswerMarking.h"
#include "practice/AnswerModel.h"

std::string TestAnswers::choose(std::string_view no, long long type, std::string_view key) {
    // Multiple choice toggles `key` inside the current answer, so tapping a chosen key again takes
    // it out; any other type replaces the answer with the key.
    std::string chosen = type == AnswerMarking::kMultipleChoice
                             ? AnswerModel::toggleKey(answer(no), key, AnswerModel::kRecordSeparator)
                             : std::string(key);
    addAnswer(chosen, no);
    return chosen;
}

void TestAnswers::addAnswer(std::string_view answer, std::string_view no) {
    // Removing first keeps at most one record per question and moves a changed answer's record to
    // the end.
    removeRecord(no);
    if (Value(answer).isBlank()) {
        answerDic_.remove(no);
        return;
    }
    answerDic_.set(no, std::string(answer));
    const Value record = AnswerModel::record(Value(no), answer);
    totalAnswerarray_.append(record);
    if (on_answer) on_answer(record["no"].serverText(), record["answer"].serverText());
}

std::string TestAnswers::answer(std::string_view no) const {
    const Value current = answerDic_[no];
    return current.isText() ? current.string() : std::string();
}

bool TestAnswers::isAnswered(std::string_view no) const {
    for (const Value& record : totalAnswerarray_.items())
        if (record["no"].serverText() == no) return true;
    return false;
}

void TestAnswers::removeRecord(std::string_view no) {
    for (std::size_t i = 0; i < totalAnswerarray_.count(); ++i) {
        if (totalAnswerarray_[i]["no"].serverText() != no) continue;
        totalAnswerarray_.removeAt(i);
        return;
    }
}
