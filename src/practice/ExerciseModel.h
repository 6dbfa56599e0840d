#pragma once
// The object form of one question dictionary. Only the declared keys are taken; any other key is ignored.
// Ids and numbers become text whether the service sends them as numbers or as text; `type` is an integer.
// Lists and dictionaries stay Values (shared with the suite, never written to) and are checked by readers.
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class ExerciseModel {
public:
    ExerciseModel() = default;
    explicit ExerciseModel(const Value& dict);
    static ExerciseModel ExerWithDict(const Value& dict) { return ExerciseModel(dict); }

    const std::string& qid() const { return qid_; }
    const std::string& no() const { return no_; }
    const std::string& no_g() const { return no_g_; }
    // 1 single choice, 2 multiple choice, 3 true/false, 4 true/false without the don't-know row.
    long long type() const { return type_; }
    const std::string& content() const { return content_; }
    const Value& img() const { return img_; }
    const Value& opt() const { return opt_; }
    const Value& correct() const { return correct_; }
    const Value& analyze() const { return analyze_; }
    const Value& points() const { return points_; }
    const std::string& answer() const { return answer_; }
    bool is_collect() const { return is_collect_; }
    const Value& notes() const { return notes_; }
    const Value& questions() const { return questions_; }

private:
    std::string qid_;
    std::string no_;
    std::string no_g_;
    long long type_ = 0;
    std::string content_;
    Value img_;
    Value opt_;
    Value correct_;
    Value analyze_;
    Value points_;
    std::string answer_;
    bool is_collect_ = false;
    Value notes_;
    Value questions_;
};
