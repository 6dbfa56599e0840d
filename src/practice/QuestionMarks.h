#pragma once
// The marks of one question as its section draws them: the badge of each option and the two answers of
// the answer line. Right or wrong is AnswerMarking's, so badges and summary never disagree.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class QuestionMarks {
public:
    enum class State { Open, Selecting, Answered };

    // `live`: keys joined by "、" or ",", "?" for don't know. `state` matters for practice; `testStyle`
    // draws chosen / not chosen only.
    QuestionMarks(const Value& question, std::string live, State state, bool testStyle = false);

    // The badge image of option `index` (from 0): a prefix and the option's position from 1 ("r_2").
    std::string badge(std::size_t index) const;
    // "正确答案是 X , 你的答案是 Y": the right keys joined by "、" (√/X for true/false) and the user's.
    std::string rightAnswerText() const;
    std::string userAnswerText() const;

private:
    std::string prefix(const std::string& key) const;
    bool chosen(const std::string& key) const;
    bool isTrueFalse() const { return type_ == 3 || type_ == 4; }

    Value question_;
    long long type_ = 0;
    std::string live_;
    std::vector<std::string> chosenKeys_;
    std::vector<std::string> correctKeys_;
    State state_;
    bool testStyle_;
};
