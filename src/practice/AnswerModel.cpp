/*
 * Converts an answer between record form (",") and live form ("、") by plain substring replacement.
 * It splits and re-joins keys when a multiple-choice option is toggled, and turns answers and
 * `correct` lists into the text that the pager, the reports and the practice screen show. Among
 * the display helpers, only displayAnswer converts to live form itself; the others use the text as
 * the Value or string holds it.
 */
#include "practice/AnswerModel.h"

#include <algorithm>

namespace {

constexpr std::string_view kTrueKey = "t";
constexpr std::string_view kTrueMark = "√";
constexpr std::string_view kFalseMark = "×";
constexpr std::string_view kPracticeFalseMark = "X";
constexpr std::string_view kDontKnowText = "不会";
constexpr std::string_view kUnansweredText = "未作答";

// Replaces each non-overlapping match from left to right. An empty `from` would be found at
// `start` again and again, so the callers pass only the separator constants.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(from, start)) != std::string_view::npos; start = found + from.size()) {
        result.append(text.substr(start, found - start));
        result.append(to);
    }
    result.append(text.substr(start));
    return result;
}

std::string joined(const std::vector<std::string>& keys, std::string_view separator) {
    std::string result;
    for (const std::string& key : keys) {
        if (!result.empty()) result.append(separator);
        result.append(key);
    }
    return result;
}

}  // namespace

Value AnswerModel::record(const Value& no, std::string_view answer) {
    return Value::dictionary({{"no", no.serverText()}, {"answer", recordForm(answer)}});
}

std::string AnswerModel::recordForm(std::string_view liveAnswer) {
    return replaceAll(liveAnswer, kLiveSeparator, kRecordSeparator);
}

std::string AnswerModel::liveForm(std::string_view recordAnswer) {
    return replaceAll(recordAnswer, kRecordSeparator, kLiveSeparator);
}

std::vector<std::string> AnswerModel::keys(std::string_view answer, std::string_view separator) {
    std::vector<std::string> result;
    // An empty answer gives no pieces rather than one empty piece, so an unanswered question has
    // zero keys; "a,,b" still gives "a", "" and "b".
    if (answer.empty()) return result;
    std::size_t start = 0;
    for (std::size_t found; (found = answer.find(separator, start)) != std::string_view::npos;
         start = found + separator.size())
        result.emplace_back(answer.substr(start, found - start));
    result.emplace_back(answer.substr(start));
    return result;
}

std::string AnswerModel::toggleKey(std::string_view answer, std::string_view key, std::string_view separator) {
    std::vector<std::string> chosen = keys(answer, separator);
    // An empty piece is no key: after every key was taken back the answer is "".
    std::erase(chosen, std::string());
    auto found = std::find(chosen.begin(), chosen.end(), key);
    if (found != chosen.end()) chosen.erase(found);
    else if (!key.empty()) chosen.emplace_back(key);
    // Sorting keeps the selection ascending whatever order the taps came in: toggling "c" into
    // "a,d" gives "a,c,d".
    std::sort(chosen.begin(), chosen.end());
    return joined(chosen, separator);
}

std::string AnswerModel::displayAnswer(long long type, const Value& answer) {
    std::string text = answer.shownText();
    // Don't know and blank are checked before the type, so a true/false question left unanswered
    // shows the unanswered text rather than "×".
    if (text == kDontKnow) return std::string(kDontKnowText);
    if (text.empty()) return std::string(kUnansweredText);
    if (isTrueFalse(type)) return std::string(text == kTrueKey ? kTrueMark : kFalseMark);
    return liveForm(text);
}

std::string AnswerModel::displayCorrect(long long type, const Value& correct) {
    return correctText(type, correct, kFalseMark);
}

std::string AnswerModel::practiceAnswer(long long type, std::string_view liveAnswer) {
    if (liveAnswer == kDontKnow) return std::string(kDontKnowText);
    // Unlike displayAnswer, there is no blank check and no form conversion here. For true/false,
    // anything but "t", including "", becomes "X".
    if (isTrueFalse(type)) return std::string(liveAnswer == kTrueKey ? kTrueMark : kPracticeFalseMark);
    return std::string(liveAnswer);
}

std::string AnswerModel::practiceCorrect(long long type, const Value& correct) {
    return correctText(type, correct, kPracticeFalseMark);
}

std::string AnswerModel::suitAnswers(const Value& records) { return records.toJson(); }

std::string AnswerModel::correctText(long long type, const Value& correct, std::string_view falseMark) {
    std::string result;
    bool first = true;
    for (const Value& key : correct.items()) {
        // Only the first entry becomes √ or the given false mark; any later entry is appended as
        // plain text after "、", so ["t","x"] gives "√、x".
        if (!first) result.append(kLiveSeparator).append(key.text());
        else if (isTrueFalse(type)) result = key.text() == kTrueKey ? kTrueMark : falseMark;
        else result = key.text();
        first = false;
    }
    return result;
}
