/*
 * Copies the five known keys from the dictionary through serverText; other keys are skipped and
 * missing ones stay empty.
 */
#include "practice/NotesModel.h"

NotesModel::NotesModel(const Value& dict) {
    for (const auto& [key, value] : dict.entries()) {
        if (key == "id") id_ = value.serverText();
        else if (key == "icon") icon_ = value.serverText();
        else if (key == "author_name") author_name_ = value.serverText();
        else if (key == "time_text") time_text_ = value.serverText();
        else if (key == "content") content_ = value.serverText();
    }
}
