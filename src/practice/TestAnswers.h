#pragma once
// The answers of a timed test: the current answer of each question (`answerDic`, by the text of `no`) and
// the answer records {`no`, `answer`} (`totalAnswerarray`), at most one a question, in order of last
// change. A recorded answer leaves through on_answer at once; a withdrawn one (every option of a
// multiple choice taken back) drops its record and is not sent: the service keeps the last answer it had.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class TestAnswers {
public:
    // Called with the question's `no` and the answer in record form.
    std::function<void(const std::string& no, const std::string& answer)> on_answer;

    // A tap on option `key` of a question of `type`: multiple choice takes the key in or out (keys sorted,
    // joined by ","), every other type answers with the key alone. Returns the new answer ("" when withdrawn).
    std::string choose(std::string_view no, long long type, std::string_view key);
    // Records `answer` for `no`, as the tap left it: a blank answer drops the question's record.
    void addAnswer(std::string_view answer, std::string_view no);

    // The current answer; "" when the question has none.
    std::string answer(std::string_view no) const;
    bool isAnswered(std::string_view no) const;
    std::size_t recordCount() const { return totalAnswerarray_.count(); }
    const Value& answerDic() const { return answerDic_; }
    const Value& totalAnswerarray() const { return totalAnswerarray_; }

private:
    void removeRecord(std::string_view no);

    Value answerDic_ = Value::dictionary();
    Value totalAnswerarray_ = Value::array();
};
