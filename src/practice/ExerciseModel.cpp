/*
 * Builds the model in one pass over the dictionary's entries, matching each key by name. A missing
 * key leaves the member at its default: "", 0, false or an empty Value.
 */
#include "practice/ExerciseModel.h"

ExerciseModel::ExerciseModel(const Value& dict) {
    for (const auto& [key, value] : dict.entries()) {
        if (key == "qid") qid_ = value.serverText();
        else if (key == "no") no_ = value.serverText();
        else if (key == "no_g") no_g_ = value.serverText();
        else if (key == "type") type_ = value.intValue();
        else if (key == "content") content_ = value.serverText();
        else if (key == "img") img_ = value;
        else if (key == "opt") opt_ = value;
        else if (key == "correct") correct_ = value;
        else if (key == "analyze") analyze_ = value;
        else if (key == "points") points_ = value;
        else if (key == "answer") answer_ = value.serverText();
        else if (key == "is_collect") is_collect_ = value.boolValue();
        else if (key == "notes") notes_ = value;
        else if (key == "questions") questions_ = value;
    }
}
