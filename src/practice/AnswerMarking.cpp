/*
 * Marks an answer against a question's `correct` list. The answer is converted to record form,
 * split at "," into keys, and compared as text with `correct`'s entries: by the first key for
 * single choice and true/false, and as whole lists for multiple choice.
 */
#include "practice/AnswerMarking.h"

#include <algorithm>

#include "practice/AnswerModel.h"

bool AnswerMarking::isRight(long long type, const Value& correct, const Value& answer) {
    if (!correct.isArray() || answer.isBlank()) return false;
    std::string text = AnswerModel::recordForm(answer.text());
    if (text == AnswerModel::kDontKnow) return false;
    std::vector<std::string> chosen = AnswerModel::keys(text, AnswerModel::kRecordSeparator);
    std::vector<std::string> expected = correctKeys(correct);
    if (type != kMultipleChoice) return chosen.size() == 1 && !expected.empty() && chosen.front() == expected.front();
    // Sorting both sides ignores order but keeps counts. Chosen "b,a" against ["a","b"] compares
    // ["a","b"] with ["a","b"] and is right, while "a,a" against ["a"] is wrong.
    std::sort(chosen.begin(), chosen.end());
    std::sort(expected.begin(), expected.end());
    return chosen == expected;
}

bool AnswerMarking::isRight(const Value& question, const Value& answer) {
    return isRight(question["type"].intValue(), question["correct"], answer);
}

std::vector<std::string> AnswerMarking::correctKeys(const Value& correct) {
    std::vector<std::string> keys;
    for (const Value& key : correct.items()) keys.push_back(key.serverText());
    return keys;
}

std::string AnswerMarking::rightKey(long long type, const Value& correct) {
    if (type == kMultipleChoice || !correct.isArray() || correct.count() == 0) return std::string();
    return correct[0].serverText();
}
