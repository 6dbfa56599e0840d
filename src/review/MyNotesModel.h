#pragma once
// One entry of the user's own notes as get_user_note lists them: the note, its question's id and the
// question's knowledge points. Every property is text, as the service sent it; keys the record does not
// declare are ignored, missing ones stay empty.
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class MyNotesModel {
public:
    MyNotesModel() = default;
    explicit MyNotesModel(const Value& dict);
    static MyNotesModel myNotesWithDict(const Value& dict) { return MyNotesModel(dict); }

    const std::string& id() const { return id_; }
    const std::string& points() const { return points_; }
    const std::string& qid() const { return qid_; }
    const std::string& time_text() const { return time_text_; }
    const std::string& content() const { return content_; }

private:
    std::string id_;
    std::string points_;
    std::string qid_;
    std::string time_text_;
    std::string content_;
};
