/*
 * Walks the dictionary's entries once and copies the text of each recognised key into its field,
 * so the order of keys in the reply does not matter.
 */
#include "review/MyNotesModel.h"

MyNotesModel::MyNotesModel(const Value& dict) {
    for (const auto& [key, value] : dict.entries()) {
        if (key == "id") id_ = value.serverText();
        else if (key == "points") points_ = value.serverText();
        else if (key == "qid") qid_ = value.serverText();
        else if (key == "time_text") time_text_ = value.serverText();
        else if (key == "content") content_ = value.serverText();
    }
}
