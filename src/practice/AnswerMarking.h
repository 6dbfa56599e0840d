#pragma once
// Whether an answer is right: one rule for the live marking of the practice screen, the resumed suite,
// the reports and the analysis pager, so a question keeps its mark wherever it is shown.
//   single choice and true/false (every type but 2): right exactly when the answer is one key and that key
//     equals `correct`'s first entry;
//   multiple choice (type 2): right when the chosen keys and `correct` hold the same keys the same number of
//     times, whatever order `correct` lists them in;
//   don't know ("?"), an unanswered question (blank answer) and a `correct` that is not a list: wrong.
// The answer may be in record form (",") or live form ("、").
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class AnswerMarking {
public:
    static constexpr long long kMultipleChoice = 2;

    static bool isRight(long long type, const Value& correct, const Value& answer);
    // Reads `type` and `correct` from the question dictionary.
    static bool isRight(const Value& question, const Value& answer);

    // The keys of `correct` as text; none when it is not a list.
    static std::vector<std::string> correctKeys(const Value& correct);
    // The one right key of a single-choice or true/false question: `correct`'s first entry; "" for multiple
    // choice and when `correct` is not a list or is empty.
    static std::string rightKey(long long type, const Value& correct);
};
