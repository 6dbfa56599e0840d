#pragma once
// The answer record {`no`, `answer`} and the text forms of an answer.
//   record form: option keys in ascending order joined by ","; "?" for don't know ("不会")
//   live form:   the same keys joined by "、", as the practice screen keeps an answer while a group is worked
// An unanswered question has no record (a blank answer).
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class AnswerModel {
public:
    static constexpr std::string_view kRecordSeparator = ",";
    static constexpr std::string_view kLiveSeparator = "、";
    static constexpr std::string_view kDontKnow = "?";

    // A new record: `no` written as text, the answer in record form (a live answer is converted).
    static Value record(const Value& no, std::string_view answer);

    static std::string recordForm(std::string_view liveAnswer);
    static std::string liveForm(std::string_view recordAnswer);

    // The pieces of an answer split at `separator` ("" gives none).
    static std::vector<std::string> keys(std::string_view answer, std::string_view separator);
    // A multiple-choice selection with `key` added or taken out; keys sorted by text, joined by
    // `separator`; "" when none is left.
    static std::string toggleKey(std::string_view answer, std::string_view key, std::string_view separator);

    // The forms shown by the analysis pager and the reports: "不会" for "?", "未作答" when blank, for a
    // true/false question (types 3, 4) "√" for "t" and "×" for anything else, otherwise keys joined by "、".
    static std::string displayAnswer(long long type, const Value& answer);
    // The right answer: `correct`'s keys joined by "、", a true/false question's first key as "√"/"×";
    // "" when `correct` is not a list.
    static std::string displayCorrect(long long type, const Value& correct);

    // The practice screen's own answer line, which writes a false answer as "X": the user's live answer
    // ("不会" for "?") and the right answer.
    static std::string practiceAnswer(long long type, std::string_view liveAnswer);
    static std::string practiceCorrect(long long type, const Value& correct);

    // `suit_answers`: the records as compact JSON text, UTF-8 left as it is.
    static std::string suitAnswers(const Value& records);

    static bool isTrueFalse(long long type) { return type == 3 || type == 4; }

private:
    static std::string correctText(long long type, const Value& correct, std::string_view falseMark);
};
