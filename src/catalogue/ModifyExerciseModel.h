#pragma once
// What the exam and subject chooser lists and sends, without views: type 0 lists the exams of the exam
// structure (one not yet open carries " (即将推出)" and cannot be chosen), type 1 the subjects of the
// stored user's exam (none when that exam is not in the structure). The row whose title is the user
// record's exam_name or subject_name carries the check mark. A choice sends the one changed field.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class ModifyExerciseModel {
public:
    enum Type { Exam = 0, Subject = 1 };

    static constexpr const char* kExamTitle = "修改报考学科";
    static constexpr const char* kSubjectTitle = "修改练习科目";

    struct Row {
        std::string title;
        bool open = true;  // false: shown light grey and inert
        bool checked = false;
        Value key;
    };

    ModifyExerciseModel(int modifyType, const Value& examStructure, const Value& userInfo);

    int modifyType() const { return type_; }
    std::string title() const { return type_ == Exam ? kExamTitle : kSubjectTitle; }
    const std::vector<Row>& rows() const { return rows_; }
    // The fields a tap on the row sends ({exam} or {subject}); nothing for a closed exam or no such row.
    std::optional<Value> changes(std::size_t row) const;

private:
    int type_;
    std::vector<Row> rows_;
};
