#include "catalogue/ModifyExerciseModel.h"

#include "core/AppUtils.h"
#include "platform/UsingPlatform.h"

namespace {

std::string shownText(const Value& value) { return value.isBlank() ? std::string() : value.text(); }

}  // namespace

ModifyExerciseModel::ModifyExerciseModel(int modifyType, const Value& examStructure, const Value& userInfo)
    : type_(modifyType == Subject ? Subject : Exam) {
    if (type_ == Exam) {
        const std::string checked = shownText(userInfo["exam_name"]);
        for (const Value& exam : examStructure.items()) {
            Row row;
            row.open = exam["status"].boolValue();
            row.title = row.open ? shownText(exam["n"]) : shownText(exam["n"]) + " (即将推出)";
            row.checked = row.title == checked;
            row.key = exam["k"];
            rows_.push_back(std::move(row));
        }
        return;
    }
    const Value exam = AppUtils::getNewDictionaryByArray(examStructure, "k")[userInfo["exam"].text()];
    const std::string checked = shownText(userInfo["subject_name"]);
    const Value subjects = exam["subjects"];
    for (const Value& subject : subjects.items()) {
        Row row;
        row.title = shownText(subject["n"]);
        row.checked = row.title == checked;
        row.key = subject["k"];
        rows_.push_back(std::move(row));
    }
}

std::optional<Value> ModifyExerciseModel::changes(std::size_t row) const {
    if (row >= rows_.size() || !rows_[row].open) return std::nullopt;
    return Value::dictionary({{type_ == Exam ? "exam" : "subject", rows_[row].key}});
}
