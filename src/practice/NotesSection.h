#pragma once
// Section 1 of an answered question's table: "学习笔记" with the add/edit button, the user's own note, other
// users' notes and "查看全部笔记" when there are any; its footer holds the favourite toggle and "错题举报".
// Everything is read from the shared lookups on each request, so a reload follows a saved note or a
// favourite change made anywhere.
#include <cstddef>
#include <memory>

#include "platform/foundation/Value.h"
#include "practice/NotesModel.h"
#include "practice/QuestionPageHost.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TableViewCell;
class View;
}  // namespace platform

class NotesSection {
public:
    static constexpr double kFooterHeight = 140;

    NotesSection(const QuestionPageHost& host, std::size_t q);

    std::size_t otherCount() const { return others_.isArray() ? others_.count() : 0; }
    std::size_t rowCount() const { return otherCount() > 0 ? otherCount() + 3 : 2; }
    double rowHeight(std::size_t row) const;
    std::shared_ptr<TableViewCell> cell(std::size_t row, QuestionPageHost& host) const;
    std::shared_ptr<View> footer(QuestionPageHost& host) const;

    // The own note, or a note with blank fields when the user has none.
    const Value& ownNote() const { return own_; }
    bool hasOwnNote() const { return !own_["time_text"].isBlank(); }

private:
    std::shared_ptr<TableViewCell> headerCell(QuestionPageHost& host) const;
    std::shared_ptr<TableViewCell> noteCell(const Value& note, bool self) const;
    std::shared_ptr<TableViewCell> moreCell(QuestionPageHost& host) const;

    const QuestionPageHost& host_;
    std::size_t q_;
    Value qid_;
    Value own_;
    Value others_;
    bool collected_;
    double viewWidth_;
};
