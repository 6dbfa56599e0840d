#include "practice/NotesModel.h"

#include "practice/ModelText.h"

NotesModel::NotesModel(const Value& dict) {
    for (const auto& [key, value] : dict.entries()) {
        if (key == "id") id_ = modelText(value);
        else if (key == "icon") icon_ = modelText(value);
        else if (key == "author_name") author_name_ = modelText(value);
        else if (key == "time_text") time_text_ = modelText(value);
        else if (key == "content") content_ = modelText(value);
    }
}
