#pragma once
// The object form of one note entry (`notes.me`, `notes.other`, or the all-notes list). Every property is
// text; keys the record does not declare are ignored. A blank `time_text` means the user has no note.
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class NotesModel {
public:
    NotesModel() = default;
    explicit NotesModel(const Value& dict);
    static NotesModel NotesWithDict(const Value& dict) { return NotesModel(dict); }

    const std::string& id() const { return id_; }
    const std::string& icon() const { return icon_; }
    const std::string& author_name() const { return author_name_; }
    const std::string& time_text() const { return time_text_; }
    const std::string& content() const { return content_; }

private:
    std::string id_;
    std::string icon_;
    std::string author_name_;
    std::string time_text_;
    std::string content_;
};
