/*
 * Works out, for one question and the user's live answer, the badge prefix of each option and the
 * two texts of the answer line. The constructor splits the live answer into chosen keys and takes
 * the right keys from AnswerMarking once. prefix then decides per key from the question type, the
 * state and the test style.
 */
#include "practice/QuestionMarks.h"

#include <algorithm>

#include "practice/AnswerMarking.h"

namespace {

// For example, "A、B,C" gives A, B and C. Empty pieces are dropped, so "A,,B" gives A and B. The
// code skips three bytes past "、", its UTF-8 length.
std::vector<std::string> splitKeys(const std::string& live) {
    // Keys are joined by "、" in the live form and by "," in the record form.
    std::vector<std::string> keys;
    std::string current;
    for (std::size_t i = 0; i < live.size();) {
        if (live.compare(i, 3, "、") == 0 || live[i] == ',') {
            if (!current.empty()) keys.push_back(current);
            current.clear();
            i += live[i] == ',' ? 1 : 3;
            continue;
        }
        current += live[i++];
    }
    if (!current.empty()) keys.push_back(current);
    return keys;
}

std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& key : keys) text += (text.empty() ? "" : "、") + key;
    return text;
}

std::string trueFalseMark(const std::string& key) { return key == "t" ? "√" : "X"; }

}  // namespace

QuestionMarks::QuestionMarks(const Value& question, std::string live, State state, bool testStyle)
    : question_(question), type_(question["type"].intValue()), live_(std::move(live)),
      chosenKeys_(live_ == "?" ? std::vector<std::string>{} : splitKeys(live_)),
      correctKeys_(AnswerMarking::correctKeys(question["correct"])), state_(state), testStyle_(testStyle) {}

bool QuestionMarks::chosen(const std::string& key) const {
    return std::find(chosenKeys_.begin(), chosenKeys_.end(), key) != chosenKeys_.end();
}

// In test style, a single choice is chosen only when the whole live answer equals the key. For
// answered multiple choice with right keys A and B and a live answer of "A、C", the results are A
// ddc_, B dr_, C dc_ and D dn_. A right answer draws just dr_ and dn_.
std::string QuestionMarks::prefix(const std::string& key) const {
    const bool multiple = type_ == AnswerMarking::kMultipleChoice;
    if (testStyle_) {
        if (multiple) return chosen(key) ? "dr_" : "dn_";
        const bool isChosen = live_ == key;
        if (isTrueFalse()) return isChosen ? "rpd_" : "npd_";
        return isChosen ? "r_" : "n_";
    }
    if (multiple) {
        if (state_ != State::Answered) return chosen(key) ? "dr_" : "dn_";
        const bool inCorrect = std::find(correctKeys_.begin(), correctKeys_.end(), key) != correctKeys_.end();
        if (AnswerMarking::isRight(question_, Value(live_))) return inCorrect ? "dr_" : "dn_";
        if (inCorrect) return chosen(key) ? "ddc_" : "dr_";
        return chosen(key) ? "dc_" : "dn_";
    }
    // For answered single choice, the right key gets r_, the user's own wrong key gets w_ and
    // every other key gets none. True/false questions use the "pd" forms of these prefixes.
    std::string none = isTrueFalse() ? "npd_" : "n_";
    if (state_ != State::Answered) return none;
    const std::string right = AnswerMarking::rightKey(type_, question_["correct"]);
    if (!right.empty() && key == right) return isTrueFalse() ? "rpd_" : "r_";
    if (key == live_ && live_ != right) return isTrueFalse() ? "wpd_" : "w_";
    return none;
}

std::string QuestionMarks::badge(std::size_t index) const {
    // For example, option index 1 with key "B" as the right answer gives "r_2".
    return prefix(question_["opt"][index]["k"].serverText()) + std::to_string(index + 1);
}

std::string QuestionMarks::rightAnswerText() const {
    // A true/false answer shows "√" for "t" and "X" for any other key, taken from the first right
    // key. It is empty when there are no right keys.
    if (isTrueFalse()) return correctKeys_.empty() ? std::string() : trueFalseMark(correctKeys_.front());
    return joined(correctKeys_);
}

std::string QuestionMarks::userAnswerText() const {
    if (live_ == "?") return "不会";
    if (isTrueFalse()) return trueFalseMark(live_);
    // Splitting and rejoining normalises the separator, so "A,B" is shown as "A、B".
    return joined(splitKeys(live_));
}
