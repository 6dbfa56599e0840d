#include "review/MyNotesModel.h"

#include "practice/ModelText.h"

MyNotesModel::MyNotesModel(const Value& dict) {
    for (const auto& [key, value] : dict.entries()) {
        if (key == "id") id_ = modelText(value);
        else if (key == "points") points_ = modelText(value);
        else if (key == "qid") qid_ = modelText(value);
        else if (key == "time_text") time_text_ = modelText(value);
        else if (key == "content") content_ = modelText(value);
    }
}
