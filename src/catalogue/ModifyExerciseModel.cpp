/*
 * Builds the chooser's rows from the stored exam structure and user record, and turns a tapped row
 * into the one-field dictionary that the user-record update sends. The constructor fills rows_
 * once, and changes() only reads them.
 */
#include "catalogue/ModifyExerciseModel.h"

#include "core/KeyedLookup.h"
#include "platform/UsingPlatform.h"

ModifyExerciseModel::ModifyExerciseModel(int modifyType, const Value& examStructure, const Value& userInfo)
    : type_(modifyType == Subject ? Subject : Exam) {
    if (type_ == Exam) {
        const std::string checked = userInfo["exam_name"].shownText();
        for (const Value& exam : examStructure.items()) {
            Row row;
            row.open = exam["status"].boolValue();
            // The check mark compares the full title, suffix included, with exam_name.
            row.title = row.open ? exam["n"].shownText() : exam["n"].shownText() + " (即将推出)";
            row.checked = row.title == checked;
            row.key = exam["k"];
            rows_.push_back(std::move(row));
        }
        return;
    }
    const Value exam = KeyedLookup::byText(examStructure, "k")[userInfo["exam"].serverText()];
    const std::string checked = userInfo["subject_name"].shownText();
    const Value subjects = exam["subjects"];
    // Subject rows keep the default open = true, so every subject can be chosen.
    for (const Value& subject : subjects.items()) {
        Row row;
        row.title = subject["n"].shownText();
        row.checked = row.title == checked;
        row.key = subject["k"];
        rows_.push_back(std::move(row));
    }
}

std::optional<Value> ModifyExerciseModel::changes(std::size_t row) const {
    // Out-of-range rows and closed exams give nothing. Otherwise the row's "k" value is sent as it
    // stands, under "exam" or "subject".
    if (row >= rows_.size() || !rows_[row].open) return std::nullopt;
    return Value::dictionary({{type_ == Exam ? "exam" : "subject", rows_[row].key}});
}
